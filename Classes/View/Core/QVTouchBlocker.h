#pragma once

#include "Platform/Draw/Layer.h"

namespace platform {
class EventListenerTouchOneByOne;
class Touch;
}

namespace Quarvel {

// The dimming layer under an open dialog: the window in black at alpha 160. It takes no
// touches itself; the dialog above swallows them.
class QVTouchBlocker : public platform::Layer {
public:
    static QVTouchBlocker* create();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(platform::Touch*) const { return getParent() != nullptr; }

    platform::Node* getShade() const { return shade_; }

private:
    platform::Node* shade_ = nullptr;   // a child
    platform::EventListenerTouchOneByOne* listener_ = nullptr;   // never set
};

} // namespace Quarvel
