#pragma once

#include <vector>

#include "Game/QVBuilding.h"

namespace Quarvel {

class IRTSUnit;

// A building that trains units: one unit in production counted down once a second in
// the own base, and a queue of one entry of units of one type waiting behind it. Each
// finished unit becomes a battle unit kept in the building.
class QVWeaponFactory : public QVBuilding {
public:
    // One queue entry: a training type (unit type x 100 + research level) and a count.
    struct TRAINING_UNITS {
        int type = 0;
        int count = 0;
    };

    // Reads "rCP", "rIP" and "mq" and rebuilds the totals from them.
    explicit QVWeaponFactory(QVData* record);

    // Creates one finished unit of a unit or training type, kept in the factory.
    virtual IRTSUnit* produced(int type, int id);

    // Adds one unit of the item's type, paid from the base; false when the base cannot pay.
    bool addQueue(QVItem* item);
    // Sets the queue to count units of the item's type at that level, unpaid.
    void addQueue(QVItem* item, int count, int level);
    // Cancels all production and refunds it in full.
    void stop();
    // Finishes all production at once.
    void instantProduce();
    int getRemainingQueueTime() const;
    // Units in production and queued.
    int getQueuedUnitCount() const;
    int costToFinishQueue() const;
    // A unit type (1..29999) with its research level; a training type unchanged.
    static int getTrainingType(int type);

    void tick(float dt) override;
    using QVBuilding::tick;
    void exportData(ENTITY_DATA& record) override;
    void upgradeCheck(QVData*& result) const override;
    BUILDING::STATE_ICON getStateIcon() override;
    using QVBuilding::update;
    void update(unsigned id, void* user) override;

    const std::vector<TRAINING_UNITS>& getQueue() const { return queue_; }
    int getUnitInProduction() const { return unitInProduction_; }
    int getProductionCountdown() const { return productionCountdown_; }
    void setProductionCountdown(int seconds) { productionCountdown_ = seconds; }
    int getRemainingTotal() const { return remainingTotal_; }
    int getTotal() const { return total_; }
    // The training badge: shown, with the clock text of what remains and its bar frame.
    bool isTrainingBadgeShown() const { return badgeShown_; }
    const std::string& getTrainingBadgeText() const { return badgeText_; }

protected:
    // Adds count units of a training type to the one queue entry, which takes that type.
    void joinQueue(int type, int count);
    // Leaves the factory idle: nothing in production, nothing queued, no time left.
    void clearTraining();
    // Takes the next unit of the queue into production.
    void setTrainingItem();
    // The production time of one unit of a unit type at a research level (0: the
    // current one).
    static int productionTime(int unitType, int level);
    // What a unit produced by the factory also does (barracks: formation and news).
    virtual void onProduced(IRTSUnit* /*unit*/) {}

    std::vector<TRAINING_UNITS> queue_;
    int remainingTotal_ = 0;
    int productionCountdown_ = 0;
    int unitInProduction_ = 0;
    int total_ = 0;
    bool badgeShown_ = false;
    std::string badgeText_;
};

} // namespace Quarvel
