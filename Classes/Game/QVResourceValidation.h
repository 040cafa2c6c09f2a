#pragma once

#include <string>
#include <vector>

namespace Quarvel {

// One resource movement: what kind of action, the changes of r1, r2 and r3 (negative for
// what the player paid, positive for what he got back or collected), and the action's
// details as the compact JSON of a small object.
struct RESOURCE_VALIDATION_ENTITY {
    int kind = 0;
    int r1 = 0;
    int r2 = 0;
    int r3 = 0;
    std::string detail;
};

// The log of resource movements (costs, refunds, collections) that the server checks
// the base's resources against with the next base save. It freezes, resends and drops
// its entries with the saves exactly as the pre-save requests do.
class QVResourceValidation {
public:
    enum KIND {
        KIND_CANCEL_BUILDING_UPGRADE = 1,
        KIND_CANCEL_ACADEMY_UPGRADE = 2,
        KIND_CANCEL_UNITS_PRODUCE = 3,
        KIND_COLLECT_RESOURCE = 4,
        KIND_BUILDING_UPGRADE = 5,
        KIND_ACADEMY_UPGRADE = 6,
        KIND_UNITS_PRODUCE = 7,
    };

    static QVResourceValidation* shared();   // created on first use
    static void purge();
    void clear();   // drops every entry and unfreezes

    // Refunds and collections (positive changes).
    void addCancelBuildingUpgradeRequest(int id, int type, int level, int r1, int r2, int r3);
    void addCancelAcademyUpgradeRequest(int type, int r1, int r2, int r3);
    void addCancelUnitsProduceRequest(int type, int level, int count, int r1, int r2, int r3);
    void addCollectResourceRequest(int id, int max, int r1, int r2, int r3);
    // Costs (the amounts are given positive and logged negative).
    void addBuildingUpgradeRequest(int id, int type, int level, int r1, int r2, int r3);
    void addAcademyUpgradeRequest(int type, int r1, int r2, int r3);
    void addUnitsProduceRequest(int type, int level, int count, int r1, int r2, int r3);
    // Loot is checked by the attack's own save fields; nothing is logged.
    void addLootResourceRequest(int r1, int r2, int r3, int r4, int r5);
    // Appends one entry as it stands; the operations above build theirs through it.
    void addEntity(const RESOURCE_VALIDATION_ENTITY& entity);

    // The save's "resourcevalidation": a JSON array of texts "kind,r1,r2,r3,detail" of the
    // frozen entries, freezing the logged ones when nothing is frozen yet; empty when
    // there is nothing to send.
    std::string getResourceValidationData();
    // The save was acknowledged: the frozen entries leave, later ones stay in order.
    void clearSaveStatus();

    int getCount() const { return static_cast<int>(entities_.size()); }
    int getFrozenCount() const { return frozen_; }
    const std::vector<RESOURCE_VALIDATION_ENTITY>& getEntities() const { return entities_; }

private:
    QVResourceValidation() = default;
    QVResourceValidation(const QVResourceValidation&) = delete;
    QVResourceValidation& operator=(const QVResourceValidation&) = delete;

    std::vector<RESOURCE_VALIDATION_ENTITY> entities_;   // oldest first
    int frozen_ = 0;   // the first this many went out with the save in flight
};

} // namespace Quarvel
