#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Unit/RTSUnitGrid.h"
#include "Platform/Core/Math.h"

namespace Quarvel {

struct ENTITY_DATA;
class IRTSPlayer;
class IRTSProjectile;
class IRTSUnit;
class RTSBattleHash;
class RTSHero;
class RTSUnit;

// Everything that lives on the battle map (units, buildings' battle halves, heroes and
// projectiles) and the battle's frame: projectiles first, then every living unit. It
// carries out the current player's selection, orders, stance changes and retreat, hands
// each order to the replay recorder and the battle audio, gives out unit ids and exports
// the army as unit entity records.
//
// Units that die leave the list at the end of their frame but stay owned by the manager
// until clear(), so that weapons, projectiles, effects and attackers that still point at
// them never point at freed memory; they are never ticked or found again.
class RTSUnitManager {
public:
    static RTSUnitManager* shared();   // created on first use
    static void purge();
    // Deletes the projectiles, the heroes, the units that are neither structures nor
    // heroes (living or dead) and empties every list; structures belong to the base's
    // buildings and are only dropped.
    void clear();

    // --- registration ---
    void addUnit(IRTSUnit* unit);
    void removeUnit(IRTSUnit* unit);
    void removeUnitsByContainer(unsigned container);
    void removeHeroes(const std::vector<uint32_t>& ids);

    // --- queries ---
    IRTSUnit* getUnit(uint32_t id) const;
    RTSHero* getHero(uint32_t id) const;
    RTSHero* getHeroByContainer(unsigned container) const;
    IRTSUnit* getUnitByContainer(unsigned container) const;
    void getUnitsByContainer(unsigned container, bool withHeroes, std::vector<IRTSUnit*>& out) const;
    RTSHero* getHeroByPlayer(const std::string& type, IRTSPlayer* player) const;
    int getUnitCountById(const std::string& type) const;
    int getUnitCount(bool ownOnly, const std::string& type) const;
    bool hasUnitSelected(unsigned container) const;
    bool canOrder() const;
    bool isAllUnitSelected() const;
    bool hasUnitsBattle() const;
    bool isAllUnitStop() const;
    bool isRetreatFinished() const;
    // The unit under a tap, nearest to the ground point under the screen point.
    RTSUnit* getUnitByPosition(const platform::Vec2& screenPoint) const;

    RTSUnit* getSelectedUnit() const { return selectedUnit_; }
    void setSelectedUnit(RTSUnit* unit) { selectedUnit_ = unit; }
    const std::vector<IRTSUnit*>& getUnits() const { return units_; }
    const std::vector<RTSHero*>& getHeroes() const { return heroes_; }
    const std::vector<IRTSProjectile*>& getProjectiles() const { return projectiles_; }
    // Units that died and left the list, kept until clear().
    const std::vector<IRTSUnit*>& getDeadUnits() const { return graveyard_; }

    // --- the spatial index ---
    // The list's spatial index, brought up to date.
    const RTSUnitGrid& getGrid() {
        grid_.sync(units_);
        return grid_;
    }
    // Whether the searches ask the spatial index (the default) or walk the whole list;
    // both answer alike.
    bool hasSpatialIndex() const { return spatialIndex_; }
    void setSpatialIndex(bool on) { spatialIndex_ = on; }

    // --- the frame ---
    void tick(float dt);
    // Every unit's counters back to 0, when a battle recording or its replay starts.
    void resetTick();
    // Frames ticked since the last clear, and the frame time of the last one.
    unsigned getTickCount() const { return tickCount_; }
    float getLastTickTime() const { return lastTickTime_; }

    // --- the current player's commands ---
    void startDrones();
    // Selects (or deselects) the player's units of a group; group 0 means all.
    void setSelect(bool flag, unsigned container);
    // How the current selection of the own commandable units reads: 4 all selected,
    // 5 none, otherwise 3 with the container of the last selected unit met.
    int getSelectionOutcome(unsigned* container) const;
    void order(const platform::Vec2& point);
    void order(IRTSUnit* target);
    void changeStance(unsigned stance, bool all);
    void retreat();

    // --- ids ---
    // The first free id between two used positive ids, else one above the largest.
    int getNextId() const;
    // n free ids: the gaps between used ids filled from below, then ids above the largest
    // (the lowest free ones once the largest int is in use).
    // Never an id below 1: 0 asks for a free id and negative ids are the drones' own.
    std::vector<int> getNextIds(int n) const;

    // --- export ---
    void exportUnit(IRTSUnit* unit, ENTITY_DATA& record) const;
    // The living army of a player (null: the current player) and its heroes, by id.
    void exportUnits(std::map<int, ENTITY_DATA>& out, IRTSPlayer* player) const;

    // Feeds every unit, shot and hero into the battle hash, in list order, then the
    // path requests.
    void hashState(RTSBattleHash& hash) const;
    // The order in which the unit first came to the manager since it was last cleared,
    // from 1 (0: never): how a unit that no recording numbers is told apart across runs.
    uint32_t getArrival(const IRTSUnit* unit) const;
    // The arrivals before the battle began (its recording or replay, see resetTick).
    uint32_t getArrivalsAtStart() const { return arrivalsAtStart_; }

private:
    RTSUnitManager() = default;
    ~RTSUnitManager();
    RTSUnitManager(const RTSUnitManager&) = delete;
    RTSUnitManager& operator=(const RTSUnitManager&) = delete;

    // Every id in use (units, then heroes not among them), ascending.
    std::vector<int> usedIds() const;
    bool isOwn(const IRTSUnit* unit) const;
    bool isCommandable(const IRTSUnit* unit) const;

    RTSUnit* selectedUnit_ = nullptr;
    std::vector<IRTSProjectile*> projectiles_;   // owned
    std::vector<IRTSUnit*> units_;
    std::vector<RTSHero*> heroes_;               // owned
    std::vector<IRTSUnit*> graveyard_;           // owned: dead units out of the list
    unsigned tickCount_ = 0;
    float lastTickTime_ = 0;
    mutable RTSUnitGrid grid_;   // brought up to date by the look-ups
    bool spatialIndex_ = true;
    // Looked up only, never walked: addresses decide nothing.
    std::unordered_map<const IRTSUnit*, uint32_t> arrivals_;
    uint32_t arrivalsAtStart_ = 0;
};

} // namespace Quarvel
