/*
 * Computes what resource stores show: capacities, fill frames and state icons. An ordinary store
 * reads stock and capacity from the game world, so its frame shows the fullness of the base and
 * not a stock of its own. A map store sums its capacity and hourly production over the occupied
 * forts and keeps its own stock, which grows in its tick. Both ticks run the building's tick first
 * and then update, which turns the fill percentage into a frame or into visibility.
 */
#include "Model/QVStoreHouse.h"

#include <algorithm>
#include <cmath>

#include "Engine/IQVWorldMap.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Engine/Upgrade/RTSUpgradeFactory.h"
#include "Foundation/QVItem.h"
#include "Model/QVBaseCenter.h"
#include "Model/QVMapResStore.h"
#include "Model/QVMetalStore.h"

namespace Quarvel {

std::vector<int> QVStoreHouse::describedCapacity(QVBuilding* building, const QVItem* item, int level, int maxLevel) {
    // The upgrade factory knows no capacity per level: its answer stands for all three.
    const int upgraded = RTSUpgradeFactory::shared()->getCapacity(building, -1);
    // An answer below 1 counts as no upgraded value, and the item's own "capacity" figures are
    // read instead.
    if (upgraded >= 1) return {upgraded, upgraded, upgraded};
    return QVBaseCenter::byLevel(item, "capacity", level, maxLevel);
}

void QVStoreHouse::getDescription(std::map<std::string, std::vector<int>>& out) {
    const int level = static_cast<int>(getLevel());
    const int maxLevel = getMaxLevel();
    // A level outside 1 to the maximum leaves out untouched, so callers may find no "capacity"
    // entry.
    if (level < 1 || level > maxLevel) return;
    out["capacity"] = describedCapacity(this, item_, level, maxLevel);
}

namespace {
// The frames of the building's current picture.
int animationFrames(QVEntity* entity) {
    // A missing item or state yields 0 frames, which the fill code treats like a single picture:
    // there is nothing to choose between.
    QVItem* item = entity->getItem();
    const QVItem::STATE_DATA* state = item ? item->getState(entity->getState()) : nullptr;
    return state ? static_cast<int>(state->frames.size()) : 0;
}

// One counter for every map store: they take the 40-second steps in turn.
int sharedMapStoreCounter = 0;
constexpr int kStep = 40;
// Elements of an island entry.
constexpr int kIslandKind = 3;
constexpr int kIslandProduction = 4;
constexpr int kIslandCapacity = 5;
} // namespace

// --- stores -------------------------------------------------------------------------------

int QVStoreHouse::getResource() {
    return QVGameWorld::shared()->getResource(kind_);
}

int QVStoreHouse::getResourceMax() {
    return QVGameWorld::shared()->getCapacity(kind_);
}

int QVStoreHouse::percentFullPixels() {
    const int capacity = getResourceMax();
    if (capacity <= 0) return 0;
    // The product is widened before multiplying: a stock of 30,000,000 times 100 no longer fits 32
    // bits. Stock above capacity still reads as 100.
    return static_cast<int>(std::min<long long>(100, static_cast<long long>(getResource()) * 100 / capacity));
}

// With 5 frames a band is 20, so a fill of 100 gives frame 4 and 50 gives 1.5, cut to 1. A fill of
// 0 gives -1, so the caller has to clamp the result.
int QVStoreHouse::frameForFill(int fill, int frames) {
    if (frames < 2) return 0;
    const int band = 100 / frames;
    return band > 0 ? static_cast<int>(static_cast<double>(fill) / band - 1) : 0;
}

void QVStoreHouse::tick(float dt) {
    QVBuilding::tick(dt);
    update(0, nullptr);
}

void QVStoreHouse::update(unsigned id, void* user) {
    QVBuilding::update(id, user);
    // Below half life the frame is left alone and keeps its last value.
    if (getLife() >= static_cast<int>(getMaxLife() * 0.5f)) {
        const int frames = animationFrames(this);
        fillFrame_ = std::max(0, std::min(frameForFill(percentFullPixels(), frames), std::max(0, frames - 1)));
    }
}

BUILDING::STATE_ICON QVStoreHouse::getStateIcon() {
    if (!QVModeManager::shared()->isBuildMode()) return BUILDING::STATE_ICON_NONE;
    // The full icon gives way to the building's own icon while a build or upgrade countdown is
    // running, or when life is under half.
    if (getLife() >= static_cast<int>(getMaxLife() * 0.5f) && getResource() >= getResourceMax() &&
        getCountdownBuild() + getCountdownUpgrade() < 1) {
        return BUILDING::STATE_ICON_STORE_FULL;
    }
    return QVBuilding::getStateIcon();
}

void QVMetalStore::attach() {
    QVStoreHouse::attach();
    const int frames = animationFrames(this);
    const int capacity = getResourceMax();
    if (frames < 2 || capacity == 0) {
        fillFrame_ = 0;
        return;
    }
    // The opening frame uses one band fewer than update does: 5 frames give bands of 25, so 60
    // percent starts at frame 2 and 100 percent at frame 4.
    const int band = 100 / (frames - 1);
    fillFrame_ = band > 0 ? percentFullPixels() / band : 0;
}

// --- map stores ---------------------------------------------------------------------------

int QVMapResStore::getSharedCounter() {
    return sharedMapStoreCounter;
}

void QVMapResStore::setSharedCounter(int counter) {
    sharedMapStoreCounter = counter;
}

// Walks the forts again on every call, so a fort won or lost counts at once. Without a world map
// the sum is 0.
int QVMapResStore::sumOverForts(int element) {
    int sum = 0;
    const IQVWorldMap* map = IQVWorldMap::shared();
    if (!map) return 0;
    for (int fort : map->getOccupiedForts()) {
        QVData* island = QVConfigs::shared()->getIsLandConfig(fort);
        if (!island || !island->isArray()) continue;
        // Island kinds are numbered one above kind_, so a store of kind 0 matches islands of kind
        // 1.
        if (island->getInteger(kIslandKind) != kind_ + 1) continue;
        sum += island->getInteger(element);
    }
    return sum;
}

float QVMapResStore::getProduction(int seconds) {
    // The table's figure is per hour: a sum of 900 over 40 seconds gives 10.
    return static_cast<float>(sumOverForts(kIslandProduction)) * static_cast<float>(seconds) / 3600.0f;
}

int QVMapResStore::getResourceMax() {
    return sumOverForts(kIslandCapacity);
}

int QVMapResStore::percentFullPixels() {
    int most = getResourceMax();
    const int held = std::min(most, getStored());
    // Raised only after held was limited by the real capacity. With no capacity held is then 0 and
    // the result 0, without a division by zero.
    if (most == 0) most = 1;
    // Rounding up keeps a tiny stock visible: 1 of 5000 is 0.02 percent and becomes 1, which
    // update still draws.
    return std::min(100, static_cast<int>(std::ceil(100.0 * held / most)));
}

void QVMapResStore::tick(float dt) {
    QVBuilding::tick(dt);
    update(0, nullptr);
    if (!producesNow()) return;
    const int most = getResourceMax();
    if (getStored() < most) {
        setProducing(true);
    } else {
        // Losing forts lowers the limit, so a larger stock is cut down to it, to 0 when no
        // matching fort is left.
        stored_ = most;
    }
    if (most == 0) setProducing(false);
    // Ticks between steps end here; production is added only on the tick that brings the count to
    // 40.
    if (++sharedMapStoreCounter % kStep != 0) return;
    sharedMapStoreCounter = 0;
    const float produced = getProduction(kStep);
    if (producing_ && produced > 0) stored_ += produced;
    if (getStored() >= most) {
        stored_ = most;
        setProducing(false);
    }
}

void QVMapResStore::attach() {
    QVResourceFactory::attach();
    setHidden(true);
}

void QVMapResStore::update(unsigned id, void* user) {
    QVBuilding::update(id, user);
    const int frames = animationFrames(this);
    int frame = -1;
    if (frames > 1) {
        const int band = 100 / frames;
        // The cast cuts towards zero, so with 5 frames 1 percent gives -0.95 and frame 0, while an
        // empty store gives exactly -1 and is hidden.
        frame = band > 0 ? static_cast<int>(static_cast<double>(percentFullPixels()) / band - 1) : -1;
    }
    // An empty map store is not drawn.
    setHidden(frame == -1);
}

BUILDING::STATE_ICON QVMapResStore::getStateIcon() {
    if (!producesNow()) return BUILDING::STATE_ICON_NONE;
    const int most = getResourceMax();
    const int held = std::min(getStored(), most);
    // Tested before the full case, because with a capacity of 0 held would equal most and show as
    // full.
    if (held == 0) return BUILDING::STATE_ICON_NONE;
    // Adding kind_ relies on the icons of each group following one another in the order of the
    // resource kinds.
    if (held == most) return static_cast<BUILDING::STATE_ICON>(BUILDING::STATE_ICON_METAL_FULL + kind_);
    // From 1 percent up the plain icon shows: with a capacity of 5000, 50 is enough and 49 is not.
    if (held >= most * 0.01) return static_cast<BUILDING::STATE_ICON>(BUILDING::STATE_ICON_METAL + kind_);
    return BUILDING::STATE_ICON_NONE;
}

} // namespace Quarvel
