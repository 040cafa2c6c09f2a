#pragma once

#include "Game/QVBuilding.h"

namespace Quarvel {

// A store of one resource: it raises the base's capacity of that resource and shows how
// full the base is.
class QVStoreHouse : public QVBuilding {
public:
    explicit QVStoreHouse(QVData* record) : QVBuilding(record) {}

    // The game world's stock and capacity of the store's resource.
    virtual int getResource();
    virtual int getResourceMax();
    // How full the base's resource is, 0 to 100; 0 for a capacity of 0.
    int percentFullPixels();

    void tick(float dt) override;
    using QVBuilding::tick;
    using QVBuilding::update;
    void update(unsigned id, void* user) override;
    BUILDING::STATE_ICON getStateIcon() override;
    // "capacity" at the current, the next and the maximum level.
    void getDescription(std::map<std::string, std::vector<int>>& out) override;

    // The capacities a producer or store describes at the current, the next and the
    // maximum level: the upgraded ones when all are known, else the item's.
    static std::vector<int> describedCapacity(QVBuilding* building, const QVItem* item, int level, int maxLevel);

    // The resource kind (RESOURCE_TYPE) the store holds.
    int getKind() const { return kind_; }
    // The display frame the fill shows.
    int getFillFrame() const { return fillFrame_; }

protected:
    // The frame for a fill with that many animation frames.
    static int frameForFill(int fill, int frames);

    int kind_ = 0;
    int fillFrame_ = 0;
};

} // namespace Quarvel
