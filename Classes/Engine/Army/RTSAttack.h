#pragma once

#include <map>
#include <vector>

#include "Foundation/ENTITY_DATA.h"
#include "Foundation/RESOURCE_DATA_2.h"
#include "Platform/Core/Math.h"

namespace Quarvel {

class IRTSUnit;
class RTSBattleHash;
class QVData;

// The attacking army of the current battle: its squads (containers) filled before the
// battle from the attack's record or the player's own army, deployed at five fixed
// points, their living units counted; its once-a-second tick ends the battle when the
// retreat is over, the attacker has nothing left or the base is destroyed; afterwards
// the loot and the surviving and undeployed attackers under their army ids.
class RTSAttack {
public:
    // A container's values, in order.
    enum ContainerValue {
        SPAWN_TYPE = 0,       // the first unit's type, replaced by each hero's
        UNIT_TYPE = 1,        // the non-hero units' type; 0 while only a hero was added
        UNDEPLOYED = 2,       // units still to deploy; 0 once deployed
        TOTAL = 3,            // units added
        LIVING = 4,           // units still alive
        HERO_QUALITY = 5,     // the last hero's quality, 0 without a hero
        CONTAINER_VALUES = 6,
    };
    using Container = std::vector<float>;

    static RTSAttack* shared();   // created on first use
    static void purge();
    // Back to the state at creation.
    void clear();

    // --- queries ---
    // Some container still has two or more units to deploy.
    bool hasDeployUnit() const;
    // Containers already deployed.
    int getSpawnContainerCount() const;
    bool getSpawnContainerDie() const;
    void getContainers(std::vector<int>& out) const;
    int getCount(int c) const;
    int getDeployCount(int c) const;
    int getTotalCount(int c) const;
    int getSpawnUnitType(int c, bool withHero) const;
    int getSpawnHeroQuality(int c) const;
    int getSpawnSkillType(int c) const;
    // Every resource building of the defending base is destroyed (none standing that is
    // damagable, built, of item group 1 and alive).
    bool getIsResAllDie() const;
    // The loot of the attacked base once its base centre is destroyed: half of it in mode
    // 1, three quarters in mode 2, all of it otherwise; with apply it moves from the game
    // world's delta to the attack's.
    RESOURCE_DATA_2 getLootResources(bool apply, int mode) const;

    // --- commands ---
    // Fills the containers from the attack's record ("monsters", "heroes"), or from the
    // player's own army without one; containers holding only a hero are dropped.
    void setup(QVData* record);
    void addAttacker(int c, ENTITY_DATA entity);
    void clearAttacker();
    // Ids that no unit on the map uses for the queued units; their army ids are kept.
    void renewAttackerIds();
    // Deploys every container, the i-th at deploy point i mod 5.
    void spawnAll();
    // The same but for the containers listed, which the battle deploys later itself (a
    // replay leaves those its recording deploys during its frames); each other container
    // takes the deploy point of its place among all.
    void spawnAll(const std::vector<int>& later);
    // Deploys one container in formation around the point, once.
    void spawn(int c, const platform::Vec2& point);
    // The deployed squads (heroes aside) stand still on their entry points, facing the
    // base, wherever their walk in had got them: a recorded battle and its replay start
    // from that same rest.
    void settleAtEntry();
    // A unit that is not a structure died.
    void logDeath(IRTSUnit* unit);
    // Once a second: ends the battle when it is over.
    void tick();
    // The battle is over by its rules: the retreat has come back, the army is spent (none
    // left to deploy and no own unit living), or the base is wholly destroyed.
    bool isOver() const;
    // The surviving attackers and the undeployed ones, by id; unless keepIds under their
    // army ids.
    void exportAttackers(std::map<int, ENTITY_DATA>& out, bool keepIds) const;

    // True once the attacker has called the army back: orders are then ignored.
    bool isRetreating() const { return retreating_; }
    void setRetreating(bool retreating) { retreating_ = retreating; }
    int getSelectSkillID() const { return selectSkillId_; }
    void setSelectSkillID(int id) { selectSkillId_ = id; }

    const std::map<int, Container>& getContainerRecords() const { return containers_; }
    const std::map<int, std::vector<ENTITY_DATA>>& getEntityLists() const { return entities_; }
    const std::map<int, int>& getIdMap() const { return idMap_; }
    static const platform::Vec2& getDeployPoint(int index);

    // Once-a-second ticks and non-structure deaths since the last clear.
    unsigned getTickCount() const { return tickCount_; }
    unsigned getDeathCount() const { return deathCount_; }

    // Feeds the army's deciding state (containers, undeployed units, entry points, the
    // retreat) into the battle hash.
    void hashState(RTSBattleHash& hash) const;

private:
    RTSAttack() = default;
    RTSAttack(const RTSAttack&) = delete;
    RTSAttack& operator=(const RTSAttack&) = delete;

    int armyId(int id) const;

    // Ordered by container number: ids are renewed and deployments made in that order.
    std::map<int, Container> containers_;
    std::map<int, std::vector<ENTITY_DATA>> entities_;
    std::map<int, int> idMap_;   // id for this battle -> army id
    std::map<uint32_t, platform::Vec2> entries_;   // a deployed soldier's entry point by unit id
    bool retreating_ = false;
    int selectSkillId_ = 0;
    unsigned tickCount_ = 0;
    unsigned deathCount_ = 0;
};

} // namespace Quarvel
