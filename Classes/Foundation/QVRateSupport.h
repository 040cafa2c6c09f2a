#pragma once

#include <string>

namespace Quarvel {

// Sends the player to the game's page in the Android app store to rate the game.
class QVRateSupport {
public:
    // The store's details page of the game's package unless the settings name another
    // (QV_STORE_PAGE, else STORE_PAGE in the settings file).
    static constexpr const char* kDefaultStorePage = "market://details?id=com.quarvel.rts";

    static void rateApp();
    static std::string getStorePage();
};

} // namespace Quarvel
