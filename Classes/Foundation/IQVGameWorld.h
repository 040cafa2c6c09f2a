#pragma once

namespace Quarvel {

// The game world as the layers below the game read it: the server's clock (the chat's
// and the reports' "time ago"), and the own base's buildings as the configuration counts
// what may still be built. The game installs its world at start-up; until then, and in
// the tests of the layers below the game, there is no world: the server clock is the
// device's and the base has no buildings.
class IQVGameWorld {
public:
    // The installed world (not owned), or the empty one.
    static IQVGameWorld* shared();
    // Installs it; null goes back to the empty one.
    static void install(IQVGameWorld* world);

    virtual ~IQVGameWorld() = default;

    // Seconds to add to the device's clock to read the server's.
    virtual int getServerTimeOffset() const { return 0; }
    // The level of the own base's centre; -1 while the base has none.
    virtual int getBaseCenterLevel() const { return -1; }
    // How many placed buildings of the configuration type are at least at the level.
    virtual int getBuildingCount(int /*type*/, int /*minimumLevel*/) const { return 0; }
};

} // namespace Quarvel
