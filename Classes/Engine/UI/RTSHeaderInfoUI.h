#pragma once

#include "Platform/Scene/Node.h"

namespace Quarvel {

// A vertical stack of info nodes over a unit, standing on the node's origin with the
// first child on top.
class RTSHeaderInfoUI : public platform::Node {
public:
    static RTSHeaderInfoUI* create();
    bool init() override;
    virtual void updateLayout();
    virtual platform::Node* getContainer() const { return container; }
    void setSpacing(int value) { spacing = value; }

protected:
    platform::Node* container = nullptr;   // a child of this node
    int spacing = 1;
};

} // namespace Quarvel
