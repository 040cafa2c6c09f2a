#pragma once

#include "Platform/Scene/Node.h"

namespace Quarvel {

// The trigger engine's full-screen fade, between the HUD and the dialogs.
class RTSCurtain : public platform::Node {
public:
    static RTSCurtain* shared();   // created on first use, kept for the process
    static void purge();

private:
    RTSCurtain() = default;
};

} // namespace Quarvel
