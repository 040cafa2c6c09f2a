#pragma once

#include <map>
#include <string>

#include "Engine/UI/RTSUnitIconKinds.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

class IRTSUnit;

// Makes the small icons shown above units (what a worker carries, a building without
// power) and the selection ring under them.
class RTSGameElementFactory {
public:
    static RTSGameElementFactory* shared();   // created on first use
    static void purge();

    // A new sprite for the kind, standing on its anchor; null for a kind without picture
    // or a picture that is not loaded (logged).
    platform::Sprite* getUnitHeaderIcon(int kind);
    // The selection ring sized to the unit, laid flat; null for any other kind or a
    // picture that is not loaded (logged).
    platform::Sprite* getUnitFooterIcon(int kind, IRTSUnit* unit);

private:
    RTSGameElementFactory();
    RTSGameElementFactory(const RTSGameElementFactory&) = delete;
    RTSGameElementFactory& operator=(const RTSGameElementFactory&) = delete;

    std::map<int, std::string> headerFrames_;
};

} // namespace Quarvel
