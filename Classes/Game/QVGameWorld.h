#pragma once

#include <string>

#include "Foundation/RESOURCE_DATA_2.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;
class QVResourceDelta;

// The state of the base on screen and of the player around it: the stocks and
// capacities of the own and of the shown base, experience and level, honour, the
// shield, the power balance that slows the towers, the resource changes not yet saved
// and the offset between the server's clock and the device's. It derives the base's
// numbers from its buildings, charges and funds every economic action and writes its
// part of each save.
class QVGameWorld : public platform::Ref {
public:
    static QVGameWorld* shared();   // created on first use
    static void purge();
    // Empties every manager of the world for a new base or a new start.
    void clear();

    // --- the loaded base ---
    // From a loaded base record: the own stocks (negatives raised to 0), ids, name,
    // shield, level, honour and points; then the alliance model reads it.
    void setup(QVData* base);
    // The own stocks from the record's "resources" (when it has them), then the whole own
    // block copied into the shown block.
    void prepareAttackData(QVData* record);

    // Seconds to add to the device clock to get the server's time: the last answer's
    // "currenttime" minus the device time when it arrived.
    int getServerTimeOffset() const { return serverTimeOffset_; }
    void setServerTimeOffset(int seconds) { serverTimeOffset_ = seconds; }

    // --- resources of the current block (the own base in build mode, else the shown) ---
    // The stock r1..r5 for types 0..4; 0 for any other type.
    int getResource(int type) const;
    void setResurce(int type, int value);   // (spelled so) sets a stock of type 0..4
    int getCapacity(int type) const;
    void setCapacity(int type, int value);
    // Takes amount of a stock and answers it; 0 (nothing taken) for an amount not above
    // 0, a bad type or a shortfall. With checkOnly nothing changes; with record the
    // change counts for the next save.
    int charge(int type, int amount, bool checkOnly, bool record);
    // Whether every non-zero amount is affordable; unless checkOnly all five are then
    // charged and recorded.
    bool chargeEach(int r1, int r2, int r3, int r4, int r5, bool checkOnly);
    // Adds to a stock of type 0..4 and answers what was added: 0 for an amount below 1;
    // without ignoreCapacity only what the free room takes (none: the tip
    // "not_enough_room" in build mode); with record the change counts for the next save.
    int fund(int type, int amount, bool ignoreCapacity, bool record);
    void fundEach(int r1, int r2, int r3, int r4, int r5, bool ignoreCapacity, bool record);
    // The shortfall of r1..r4 of the cost against the stocks, by key, and their "total".
    void calcResourceNeed(QVData* cost, QVData* out);
    const RESOURCE_DATA_2& getOwnResources() const { return own_; }
    const RESOURCE_DATA_2& getShownResources() const { return shown_; }
    // The recorded resource changes since the last acknowledged save.
    QVResourceDelta* getResourceDelta() const { return resourceDelta_; }

    // --- the player ---
    int getPoints() const { return basePoints_; }
    void addPoints(float points) { basePoints_ += static_cast<int>(points); }
    int getLevel() const { return level_; }
    int getHonor() const { return honor_; }
    int getHeroHonor() const { return heroHonor_; }
    int getBaseId() const { return baseId_; }
    void setBaseId(int id) { baseId_ = id; }
    int getUserId() const { return userId_; }
    void setUserId(int id) { userId_ = id; }
    // The shield value, as the server sent it.
    unsigned int getProtected() const { return protected_; }
    void setProtected(unsigned int value) { protected_ = value; }
    const std::string& getPlayerName() const { return playerName_; }
    void setPlayerName(const std::string& name) { playerName_ = name; }
    bool isOwnerOnline() const { return ownerOnline_; }
    void setOwnerOnline(bool online) { ownerOnline_ = online; }

    // --- power ---
    // Kind 1: the towers' slow-down factor 1 / (0.75 p + 0.25); kind 2: the ratio p;
    // any other kind 1.
    float getPowerAddition(int kind) const;
    double getPowerRatio() const { return powerRatio_; }
    // Sets the ratio until the next update, kept between 0.01 and 1.
    void setPowerRatio(double ratio);
    int getPowerProduced() const { return powerProduced_; }
    int getPowerUsed() const { return powerUsed_; }

    // Recomputes capacities, hourly rates, the power balance and the level from the
    // buildings; with out the numbers the HUD shows.
    void update(QVData* out);
    // The world's part of a save snapshot: the unsaved resource changes, level, honour,
    // points, damage, shield.
    void exportData(QVData* latest);
    // Applies a login (the user-check answer or the tutorial's base): feature switches,
    // the new player's statistics, the logged-in user and the account.
    void render(QVData* login);
    // Takes every building off the scene and empties the UI manager (an attack ended).
    void hide();
    // Takes every building off the scene, out of the battle's frame (the end of a battle,
    // and of its replay).
    void hideBuildings();
    // Hides the world map when it is shown and forgets its data (the account changed).
    void clearAccountData();
    // A random player name from the name list of the language.
    std::string getRandomName();
    // The current ground map in grid cells.
    platform::Size getMapSize() const;

    // --- the app leaving the screen and coming back ---
    // Flushes the settings, stamps the time, pauses the sounds, saves at once when the own
    // base is shown, and schedules the local notifications.
    void doEnterBackground();
    // Reloads the world when the player was away too long; resumes the sounds.
    void doEngerForeground();   // (spelled so)
    // A payment through a platform channel has started: the return that ends it must not
    // reload the world. Cleared at the next return to the foreground.
    void startChannelPay() { inChannelPay_ = true; }
    bool inChannelPay() const { return inChannelPay_; }

    // --- world state read by the frame loop and the scenes ---
    // The world has been rendered at least once.
    bool isRendered() const { return rendered_; }
    void setRendered(bool rendered) { rendered_ = rendered; }
    // Three seconds of frames have passed since the world was first rendered.
    bool isSettled() const { return settled_; }
    void setSettled(bool settled) { settled_ = settled; }
    // The world has been rendered after the user check.
    bool isLoaded() const { return loaded_; }
    void setLoaded(bool loaded) { loaded_ = loaded; }

    // Asks the current mode to save the base; with now the pending changes go at once.
    void save(bool now);
    unsigned getSaveNowCount() const { return saveNowCount_; }
    unsigned getSaveCount() const { return saveCount_; }   // saves asked without now
    // Empties the managers of the world and starts the game again in the own base: the
    // world map hidden and reset, the triggers armed afresh, a new loading scene running
    // the start-up steps.
    void restart();
    // Restarts the world when it has been rendered once.
    void reload();
    unsigned getReloadCount() const { return reloadCount_; }

private:
    QVGameWorld();
    ~QVGameWorld() override;
    QVGameWorld(const QVGameWorld&) = delete;
    QVGameWorld& operator=(const QVGameWorld&) = delete;

    RESOURCE_DATA_2& current();
    const RESOURCE_DATA_2& current() const;
    // Gives every defence tower the power-shortage state.
    void upDateUnitAttackSpeed();
    int levelFromPoints(int points) const;

    int lastNotifiedProduced_ = -1;
    int lastNotifiedUsed_ = -1;
    int baseId_ = 0;
    int userId_ = 0;
    std::string playerName_;
    int basePoints_ = 0;
    int level_ = 1;
    int honor_ = 0;
    int heroHonor_ = 0;
    unsigned int protected_ = 0;
    int serverTimeOffset_ = 0;
    bool rendered_ = false;
    bool settled_ = false;
    QVResourceDelta* resourceDelta_ = nullptr;   // owned
    RESOURCE_DATA_2 own_;
    RESOURCE_DATA_2 shown_;
    int powerProduced_ = 0;
    int powerUsed_ = 0;
    double powerRatio_ = 0;
    QVData* randomNames_ = nullptr;   // owned, read once
    std::string randomNamesFile_;
    bool inChannelPay_ = false;
    bool ownerOnline_ = false;
    bool loaded_ = false;
    unsigned saveNowCount_ = 0;
    unsigned saveCount_ = 0;
    unsigned reloadCount_ = 0;
};

} // namespace Quarvel
