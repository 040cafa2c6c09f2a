#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The floating menu over a tapped building of the own base; its buttons stand in the
// 3D world, so touch elements take world nodes only while it is shown.
class QVMenuInfoUI : public platform::Layer {
public:
    static QVMenuInfoUI* shared();   // created on first use
    static void purge();

    // Forgets the building shown.
    void clear() { clearCount_++; }
    // True while the menu is attached to a parent.
    bool isShow() const { return getParent() != nullptr; }
    unsigned getClearCount() const { return clearCount_; }
    // Takes the menu off the screen; the flag has no effect here.
    void hideMenu(bool animated);
    unsigned getHideCount() const { return hideCount_; }

private:
    unsigned clearCount_ = 0;
    unsigned hideCount_ = 0;
};

} // namespace Quarvel
