#pragma once

#include "Engine/UI/RTSUnitIconKinds.h"

namespace platform {
class Node;
}

namespace Quarvel {

// The mark on the ground under a unit (the selection ring); the unit display draws it.
class IRTSUnitFooterIcon {
public:
    IRTSUnitFooterIcon() = default;
    virtual ~IRTSUnitFooterIcon();

    virtual void showFooterIcon(QV_ENGINE_UNIT_FOOTER_ICON /*kind*/) {}
    virtual void hideFooterIcon() {}
    virtual void updateFooterIcon() {}

    platform::Node* getFooterIconNode() const { return footerNode; }

protected:
    platform::Node* footerNode = nullptr;   // retained

private:
    IRTSUnitFooterIcon(const IRTSUnitFooterIcon&) = delete;
    IRTSUnitFooterIcon& operator=(const IRTSUnitFooterIcon&) = delete;
};

} // namespace Quarvel
