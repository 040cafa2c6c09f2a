#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Ref.h"

namespace platform {
class Layer;
}

namespace Quarvel {

class QVRandom;
class QVStorage;

// The registry of the process-wide values below the battle engine: the general and the
// battle random generators, the stored settings, the flags of the frame loop, the build
// settings, the device identifier and push token, the UI scale, and the formulas that
// price waiting time and missing resources in credits. The managers of the layers above
// are each reached through their own shared(); the registry's first use still brings
// them up, through the function the game's wiring installs.
class QVGlobals : public platform::Ref {
public:
    static QVGlobals* shared();   // created on first use
    // What the registry's first use brings up after building itself: the game's managers
    // (the statistics sender, for one, sends the last crash's report when it is created,
    // and the game layer and the world map are made there). Null brings up nothing.
    static void setBringUp(void (*bringUp)());
    // Drops the registry (the managers stay) and the build settings and device values it
    // cached; the next shared() builds a new one.
    static void purge();
    ~QVGlobals() override;

    // --- fields, in the order the constructor fills them ---
    bool halted = false;             // set by the popups of fatal states
    // While set the frame loop ticks neither the world nor the battle: set when the world
    // is cleared, cleared once a base has loaded or a reload runs.
    bool paused = false;
    std::string currency;            // "RMB": the currency of prices
    std::string priceCurrency;       // the credit-purchase list's currency; empty: use currency
    std::string domain;              // filled by getDomain
    std::string splashImage;         // see setNewSplashImage
    float uiScale = 0;               // computed by getUIScale
    int32_t timeZone = 0;            // the server's time-zone offset in hours
    platform::Layer* uiLayer = nullptr;  // retained
    QVRandom* random = nullptr;          // the general generator; owned
    QVRandom* battleRandom = nullptr;    // "battle", re-seeded by the recording; owned
    QVStorage* storage = nullptr;
    float lowResScale = 1.0f;            // 2 on a low-end device

    // The time of the last touch in seconds, written and compared by the UI facade.
    static float m_nTouchTime;

    // --- build settings and device values ---
    // The server's base address followed by the name (its first length bytes when
    // length is 1 or more); a null name gives the base address alone.
    static std::string getServerPath(const char* name, int length = -1);
    // Replaces the server base address, a build setting; for the launcher and tests.
    static void setServerBaseAddress(const std::string& address);
    static bool isWQ001();
    static bool isFACEBOOK();
    const std::string& getDomain();
    static std::string getChannel();
    static std::string getAppVersion();
    static std::string getDeviceIdentify();
    static void setDeviceIdentify(const std::string& id);
    static void setParseToken(const std::string& token);
    static std::string getParseToken();
    static std::string getReferrer();

    // --- texts ---
    static std::string formatNumber(int32_t value, bool abbreviate);
    static std::string toTime(int32_t seconds, bool flag1, bool flag2);
    static std::string sliceName(const std::string& name) { return name; }

    // --- credit formulas ---
    static uint32_t timeToCredits(uint32_t seconds, uint32_t totalSeconds);
    static uint32_t resourceToCreditsByType(int32_t amount, int type);
    static float getResourceDiscount(int32_t amount, int type);
    static uint32_t resourceToCredits(int32_t r1, int32_t r2, int32_t r3, int32_t r4, int32_t r5,
                                      uint32_t seconds, uint32_t totalSeconds);

    // --- others ---
    static void showExitAlert();
    float getUIScale();
    void setNewSplashImage(const std::string& path);
    const char* getNewSplashImage();   // null once the splash is the stored one
    std::string genorderId();
    std::string getUserInfo(char separator);

private:
    QVGlobals();
};

} // namespace Quarvel
