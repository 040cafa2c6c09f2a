#pragma once

#include <functional>
#include <map>
#include <vector>

#include "Platform/Core/Math.h"

namespace Quarvel {

struct ENTITY_DATA;
class IRTSPlayer;
class IRTSUnit;
class QVBuilding;
class QVData;
class QVEntity;
class QVItem;
class QVWorker;

// Every building of the base on screen: built from the base record by type (as the kind
// the model registered for the type), kept by id, ticked once a second and every frame,
// checked before a build or an upgrade, counted for the repair offer and the battle's
// stars, and exported for the save. It also sends out the base's drones and owns the
// base's single builder.
class QVEntityManager {
public:
    // Makes the building of one kind from its base record, or null when it makes none.
    using BuildingMaker = std::function<QVBuilding*(QVData* record)>;

    static QVEntityManager* shared();   // created on first use
    static void purge();

    // --- the kinds of building ---
    // The model registers its building kinds by configuration type when the game starts
    // (a restart keeps them); a later registration of the same types replaces the earlier
    // one. A type without a kind makes no building.
    static void registerBuildingKind(int type, BuildingMaker make);
    // One kind for every type from the first to the last (the debris, say).
    static void registerBuildingKind(int firstType, int lastType, BuildingMaker make);
    // Forgets every kind: no type makes a building until they are registered again.
    static void unregisterBuildingKinds();
    // Detaches and frees every building, frees the builder and forgets the special
    // buildings.
    void clear();

    // --- building the base ---
    // (Re)builds the base from the three arrays of a base record (each may be null).
    void setup(QVData* buildings, QVData* monsters, QVData* heroes);
    // The building for the record's type "t", initialised, owned by player 0 of the
    // current map and added; null for a type without a building.
    QVBuilding* createBuilding(QVData* record);
    // Takes a building (anything else is ignored, null answered): an id already present
    // answers the present building; id 0 takes the battle's next unit id.
    QVBuilding* addEntity(QVEntity* entity);
    // Detaches the entity; it is released at the next fast tick.
    void removeEntity(QVEntity* entity);
    // Forgets a destroyed building among the towers, damageable and storages.
    void removeDestroyedBuilding(unsigned int id);

    // --- queries ---
    QVBuilding* getBuilding(unsigned int id) const;
    QVBuilding* getBaseCenter() const { return baseCenter_; }
    QVBuilding* getBarracks() const { return barracks_; }
    QVBuilding* getTechnologyCenter() const { return technologyCenter_; }
    QVBuilding* getWatchTower() const { return watchTower_; }
    // The placed buildings of the type whose level is at least the minimum.
    int getBuildingCount(int type, int minimumLevel) const;
    QVWorker* getWorker() const { return worker_; }
    const std::map<unsigned int, QVBuilding*>& getEntities() const { return entities_; }
    const std::map<unsigned int, QVBuilding*>& getTowers() const { return towers_; }
    const std::map<unsigned int, QVBuilding*>& getDamageable() const { return damageable_; }
    const std::map<unsigned int, QVBuilding*>& getStorages() const { return storages_; }
    const std::vector<unsigned int>& getIdList() const { return idList_; }
    const std::vector<QVEntity*>& getRemovalList() const { return removalList_; }
    IRTSUnit* getTransportCar() const { return transportCar_; }

    // Rescans the base centre, watch tower, barracks and technology centre.
    void updateGlobalBuildingHandler();
    // With an entity its refresh; with null every placed building's view refresh.
    void update(QVEntity* entity);
    bool canShowIcon() const { return showIcons_; }
    // Set the show-icons flag and hide or show every placed building's state icon.
    void hideIcons();
    void showIcons();
    // Every placed building shows or hides its base information; showing also draws the
    // base range and hides the icons, hiding the reverse.
    void setAllBaseInfoVisible(bool visible);
    // Every placed building hides its direction arrows and base information, then the
    // building context menu hides.
    void deselectAllBuilding();

    // --- checks ---
    // "error" and "errorMsg" of building (level 0) or upgrading an item; with
    // checkResources also the missing resources.
    void upgradeCheck(int level, QVItem* item, QVData* out, bool checkResources);
    // The repair offer: damaged buildings, their share, the longest repair, its price and
    // the base's health.
    void damageCheck(QVData* out, bool skipRepairing);
    void startRepairs();
    // The battle's destruction percentage, mines left out.
    int getDamagePercent() const;
    // The share of destroyed hit points, mines counted, for the save and the battle's end.
    double getPercentDamaged() const;
    int getAttackStar() const;

    // --- placing ---
    // A free place next to an attached building, or (10000, 10000) when there is none.
    platform::Vec2 findPlacePt(QVBuilding* building);
    // Starts the construction of a placed new building: 0, or the countdown of the
    // building that keeps the builder busy.
    int startBuild(QVBuilding* building);

    // --- frame ---
    void createDrones();
    // Once a second with the seconds gathered since the last call.
    void tick(float dt);
    // Every frame: the removal list first, then the buildings' frame.
    void tickFast(float dt);
    unsigned getTickCount() const { return tickCount_; }
    float getTickedSeconds() const { return tickedSeconds_; }   // the sum of tick()'s dt
    unsigned getTickFastCount() const { return tickFastCount_; }

    // --- save ---
    void exportBuildings(std::map<int, ENTITY_DATA>& out);
    // Ids for units that live only on this device: -1, -2, ...
    int getNewLocalId() { return --localId_; }

private:
    QVEntityManager();
    ~QVEntityManager();
    QVEntityManager(const QVEntityManager&) = delete;
    QVEntityManager& operator=(const QVEntityManager&) = delete;

    // The placed buildings in id order.
    std::vector<QVBuilding*> placedBuildings() const;
    // The walk of a tick: the id list in attack and replay, else every entity by id.
    std::vector<QVBuilding*> tickOrder() const;
    // The arm stored for the barracks, remembered by the army dialog.
    void rememberArm(unsigned barracksId);
    void setupHeroes(QVData* heroes, IRTSPlayer* owner);
    void recordAchievement(const QVBuilding* building);

    QVBuilding* baseCenter_ = nullptr;
    QVBuilding* barracks_ = nullptr;
    QVBuilding* technologyCenter_ = nullptr;
    QVBuilding* watchTower_ = nullptr;
    QVWorker* worker_ = nullptr;                       // owned
    std::map<unsigned int, QVBuilding*> entities_;     // each holds one reference
    std::map<unsigned int, QVBuilding*> towers_;
    std::map<unsigned int, QVBuilding*> damageable_;
    std::map<unsigned int, QVBuilding*> storages_;
    std::vector<unsigned int> idList_;
    IRTSUnit* transportCar_ = nullptr;                 // owned by the unit manager
    std::vector<QVEntity*> removalList_;
    int localId_ = 0;
    bool showIcons_ = true;
    unsigned tickCount_ = 0;
    float tickedSeconds_ = 0;
    unsigned tickFastCount_ = 0;
};

} // namespace Quarvel
