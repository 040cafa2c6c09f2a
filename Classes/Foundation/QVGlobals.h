#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVRandom;
class QVWorldMap;

// The registry of the game's shared managers and process-wide values.
class QVGlobals : public platform::Ref {
public:
    static QVGlobals* shared();
    static void purge();

    // The game server's base address (scheme and host, no trailing slash) followed by the
    // name; a null name gives the address alone. The address is a setting of the build,
    // fixed on first use; the launcher may set another one before that.
    static std::string getServerPath(const char* name, int length);
    static void setServerAddress(const std::string& address);

    static std::string getAppVersion();

    QVRandom* getRandom() const { return random_; }   // the general generator
    QVWorldMap* getWorldMap() const { return worldMap_; }

    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool isHalted() const { return halted_; }
    void setHalted(bool halted) { halted_ = halted; }
    double getTouchTime() const { return touchTime_; }
    void setTouchTime(double seconds) { touchTime_ = seconds; }

private:
    QVGlobals();
    ~QVGlobals() override;

    QVRandom* random_ = nullptr;       // retained
    QVWorldMap* worldMap_ = nullptr;   // retained
    bool paused_ = false;
    bool halted_ = false;
    double touchTime_ = 0;
};

} // namespace Quarvel
