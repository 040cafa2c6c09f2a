#pragma once

#include "Model/QVResourceFactory.h"

namespace Quarvel {

// A store filled by the forts held on the world map; the power rate does not apply. All
// map stores share one production counter, so they produce in turn, one per step.
class QVMapResStore : public QVResourceFactory {
public:
    explicit QVMapResStore(QVData* record) : QVResourceFactory(record) {}

    // The held forts' hourly production of the store's resource, for that many seconds.
    float getProduction(int seconds) override;
    // Only the flag: no drone rests in a map store.
    void setProducing(bool producing) override { producing_ = producing; }
    // The held forts' capacity of the store's resource.
    virtual int getResourceMax();
    int getCapacity() override { return getResourceMax(); }

    void tick(float dt) override;
    using QVResourceFactory::tick;
    void attach() override;
    using QVBuilding::update;
    void update(unsigned id, void* user) override;
    BUILDING::STATE_ICON getStateIcon() override;

    // How full the store is, 0 to 100; an empty capacity reads as 1.
    int percentFullPixels();

    // The counter all map stores share.
    static int getSharedCounter();
    static void setSharedCounter(int counter);

private:
    // The sum of one element of the held forts' island entries of the store's resource.
    int sumOverForts(int element);
};

} // namespace Quarvel
