#pragma once

#include "Platform/Scene/Node.h"

namespace Quarvel {

// The four layers of a code-built button: its normal, pressed (highlight) and disabled
// backgrounds, and the common layer with its label, which is always shown.
class QVButtonFrameElement : public platform::Node {
public:
    static QVButtonFrameElement* create();

    virtual platform::Node* layerCommon() const { return common_; }
    virtual platform::Node* layerNormal() const { return normal_; }
    virtual platform::Node* layerHighlight() const { return highlight_; }
    virtual platform::Node* layerDisable() const { return disable_; }
    virtual void doPressEffect();
    virtual void doDisableEffect();
    virtual void doEnableEffect();
    virtual void initButtonStruct();
    virtual void onContentSizeChange() {}

private:
    QVButtonFrameElement() = default;
    void showOnly(platform::Node* layer);

    platform::Node* normal_ = nullptr;   // children
    platform::Node* highlight_ = nullptr;
    platform::Node* disable_ = nullptr;
    platform::Node* common_ = nullptr;
};

} // namespace Quarvel
