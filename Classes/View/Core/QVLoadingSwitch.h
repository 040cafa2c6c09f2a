#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The scene-switch curtain in the loading layer: it closes over the screen while a scene
// is switched and opens again afterwards.
class QVLoadingSwitch : public platform::Layer {
public:
    static QVLoadingSwitch* shared();   // created on first use
    static void purge();

    // Closes the curtain (puts it into the loading layer).
    static void showIn();
    // Opens it again; it stays in the loading layer, open.
    static void showOut();
    bool isClosed() const { return closed_; }

private:
    bool closed_ = false;
};

} // namespace Quarvel
