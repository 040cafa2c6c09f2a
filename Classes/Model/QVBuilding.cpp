/*
 * Takes a building through construction, upgrade and repair, and answers for its costs, its place
 * on the grid and its part of the save. The two countdowns and repairing_ drive it: in build mode
 * tick raises the life or lowers one countdown, and a countdown that runs out ends in upgraded,
 * which gives points, frees the worker and saves. Positions are kept in layer units and turned
 * into cells for collision, touch and export. Stamps and collected resources wait in the object
 * until diff writes them to a record, and clearSaveStatus then empties them.
 */
#include "Model/QVBuilding.h"

#include <algorithm>
#include <cmath>

#include "Engine/Game/RTSGame.h"
#include "Engine/Game/RTSMap.h"
#include "Engine/RTSAudio.h"
#include "Engine/RTSDirector.h"
#include "Engine/RTSMapCoordinate.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVResourceDelta.h"
#include "Game/ENTITY_DATA.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Game/QVUIManager.h"
#include "Model/QVWorker.h"
#include "config.pb.h"

namespace Quarvel {

namespace {
constexpr int kCellSize = 40;
constexpr int kBlinkStart = 250;
// A destroyed building is back to full life in at most this many ticks.
constexpr int kRepairTicks = 15;
// Life at or below this counts as dead, so a tiny rounding remainder does not keep a building
// alive.
constexpr float kDeadLife = 1.1920929e-7f;
constexpr int kTrapMine = 50;
constexpr int kHighExpMine = 51;

std::string notificationId(int type) {
    return "Nuvaro_Notify_Building_Upgrade_" + std::to_string(type);
}

bool isBuildMode() {
    return QVModeManager::shared()->isBuildMode();
}
} // namespace

QVBuilding::QVBuilding(QVData* record) : QVEntity(record), resourceDelta_(new QVResourceDelta()) {
    if (record) {
        countdownBuild_ = static_cast<int>(record->getUInteger("cB"));
        countdownUpgrade_ = static_cast<int>(record->getUInteger("cU"));
    }
    blinkValue_ = kBlinkStart;
    if (model_ && !model_->isAlive()) repair();
}

QVBuilding::~QVBuilding() {
    platform::releaseAndNull(resourceDelta_);
}

int QVBuilding::getMaxLevel() const {
    return model_ ? static_cast<int>(model_->getLevelCap()) : 0;
}

void QVBuilding::setProps() {
    complete_ = countdownBuild_ == 0;
    // The sum is at least 1 as soon as either countdown runs.
    busy_ = countdownBuild_ + countdownUpgrade_ >= 1;
    if (!model_) return;
    if (model_->getLife() <= kDeadLife) model_->setAlive(false);
    // This must follow the line above: a building under repair may still have no life, and it has
    // to count as alive again after being marked dead.
    if (repairing_) model_->setAlive(true);
}

void QVBuilding::attach() {
    if (attached_) return;
    hidden_ = false;
    QVEntity::attach();
    reorder(-1);
    // hidden_ was reset above, so the building shows by default, but isHidden is virtual and a
    // subclass can still keep it hidden.
    setHidden(isHidden());
}

void QVBuilding::dettach() {
    QVEntity::dettach();
}

void QVBuilding::setHidden(bool hidden) {
    hidden_ = hidden;
    if (displayNode_) displayNode_->setVisible(!hidden);
}

void QVBuilding::tick(float) {
    // The icon is refreshed in every mode; the repair and the countdowns below go on only in build
    // mode.
    stateIcon_ = getStateIcon();
    if (!isBuildMode()) return;
    if (countdownBuild_ < 1 && countdownUpgrade_ < 1 && !repairing_) return;
    if (repairing_) {
        if (model_) {
            const int maxLife = static_cast<int>(model_->getMaxLife());
            // Rounding up keeps the repair within its limit: a maximum of 100 gives steps of 7,
            // and 15 of them make 105, which is then cut back to 100.
            const float step = std::ceil(static_cast<float>(maxLife) / kRepairTicks);
            model_->setLife(model_->getLife() + step);
            if (model_->getLife() >= model_->getMaxLife()) {
                model_->setLife(model_->getMaxLife());
                repaired();
            }
        } else {
            repaired();
        }
    } else if (getLife() == getMaxLife()) {
        // A countdown waits while the building is below full life.
        if (countdownUpgrade_ >= 1) {
            // A running upgrade goes first, and the construction countdown stands still meanwhile.
            if (--countdownUpgrade_ <= 0) upgraded(false);
        } else if (countdownBuild_ > 0) {
            if (--countdownBuild_ <= 0) upgraded(true);
        }
    }
    update(0, nullptr);
}

void QVBuilding::tickFast() {
    tickSkillStates(this);
}

void QVBuilding::update(unsigned, void*) {
    // A state that no longer matches the displayed one needs a fresh attach. attach returns at
    // once while the building is attached, so dettach has to come first.
    if (attached_ && displayNode_ && getState() != displayStateName_) {
        dettach();
        attach();
    }
    QVEntity::update();
}

void QVBuilding::repair() {
    // A second call returns here, so a repair under way is neither restarted nor saved again.
    if (repairing_) return;
    repairing_ = true;
    // The building counts as alive from the start of the repair, while its life climbs back tick
    // by tick.
    if (model_) model_->setAlive(true);
    QVGameWorld::shared()->save(false);
}

void QVBuilding::repaired() {
    repairing_ = false;
    if (model_) model_->setLife(model_->getMaxLife());
    QVUIManager::shared()->update();
    update(0, nullptr);
}

int QVBuilding::getRepairTime() const {
    if (!model_ || !model_->isAlive()) return kRepairTicks;
    if (model_->getLife() >= model_->getMaxLife()) return 0;
    const int maxLife = static_cast<int>(model_->getMaxLife());
    if (maxLife < 1) return 0;
    const int missing = static_cast<int>(model_->getMaxLife() - model_->getLife());
    // This is the missing share of the 15 ticks, rounded up: life 600 of 1000 misses 400, so 15 *
    // 400 / 1000 gives 6. A dead building takes all 15, a full one 0.
    return static_cast<int>(std::ceil(static_cast<double>(kRepairTicks) * missing / maxLife));
}

QVItem::COST_DATA* QVBuilding::getCosts() const {
    if (!item_ || item_->costs.empty()) return nullptr;
    const int count = static_cast<int>(item_->costs.size());
    const int level = static_cast<int>(getLevel());
    int index = 0;
    if (placed_ && countdownBuild_ <= 0) {
        index = level;
    } else if (type_ == kTrapMine || type_ == kHighExpMine) {
        index = level - 1;
    }
    // Entries count from 0 and levels from 1, so a built level 3 building reads entry 3, the price
    // of level 4. The clamp makes a building at the top level read the last entry instead of one
    // past the end.
    index = std::max(0, std::min(index, count - 1));
    return item_->costs[static_cast<size_t>(index)];
}

int QVBuilding::getTotalTime() const {
    const QVItem::COST_DATA* cost = getCosts();
    return cost ? cost->time : 0;
}

void QVBuilding::setCountdownBuild(int seconds) {
    countdownBuild_ = seconds;
    // A stamp above 0 also makes the next diff write it to the record as "bu".
    buildStamp_ = QVCommUtil::secondNow() + QVGameWorld::shared()->getServerTimeOffset();
}

void QVBuilding::upgraded(bool construction) {
    QVDevice::cancelNotify(notificationId(type_));
    const int level = static_cast<int>(getLevel());
    // A construction reads entry 0. An upgrade uses the old level as the index, so going from 2 to
    // 3 reads entry 2, the one for level 3; the level must therefore be read before it is raised
    // below.
    const int xp = item_ ? item_->get("XpGain", construction ? 0 : level) : 0;
    QVGameWorld::shared()->addPoints(static_cast<float>(xp));
    if (construction) {
        countdownBuild_ = 0;
        complete_ = true;
        busy_ = false;
        QVEntityManager::shared()->updateGlobalBuildingHandler();
        RTSAudio::shared()->play("snd_voice_constructioncomplete");
    } else {
        if (model_) model_->setLevel(std::min(static_cast<float>(level + 1), model_->getLevelCap()));
        countdownUpgrade_ = 0;
        busy_ = false;
        // The flags are derived from the countdowns, so this comes after countdownUpgrade_ is
        // cleared.
        setProps();
        RTSAudio::shared()->play("snd_voice_upgradecomplete");
    }
    QVEntityManager::shared()->getWorker()->cancel();
    // Saving after the level, the countdown and the worker are settled puts the finished state
    // into the save.
    QVGameWorld::shared()->save(false);
    QVUIManager::shared()->update();
    QVEntityManager::shared()->update(nullptr);
}

bool QVBuilding::canFunction() {
    if (!model_) return false;
    return model_->getLife() >= model_->getMaxLife() * 0.5f && countdownBuild_ + countdownUpgrade_ < 1;
}

int QVBuilding::getPowerUsage() {
    return item_ ? item_->get("eleccost", static_cast<int>(getLevel()) - 1) : 0;
}

// The first error found ends the check, so the entity manager's own tests are reached only when no
// countdown runs. A building not yet placed is checked as level 0. A null result is left alone.
void QVBuilding::upgradeCheck(QVData*& result) const {
    if (!result) return;
    QVLanguage* language = QVLanguage::shared();
    if (countdownBuild_ > 0) {
        result->set("error", true);
        result->set("errorMsg", language->getGame("base_uperr_stillbuilding"));
        return;
    }
    if (countdownUpgrade_ > 0) {
        result->set("error", true);
        result->set("errorMsg", language->getGame("base_uperr_alreadyupgrading"));
        return;
    }
    QVEntityManager::shared()->upgradeCheck(placed_ ? static_cast<int>(getLevel()) : 0, item_, result, true);
}

void QVBuilding::placed(bool moved) {
    placing_ = false;
    if (moved) {
        // exportData takes the cell from x_ and y_, so the display position has to be taken over
        // before the save.
        setPosition(displayPosition_.x, displayPosition_.y);
        reorder(-1);
        QVGameWorld::shared()->save(false);
    }
    // This runs whether or not the building moved: one still under construction gets the worker
    // again.
    if (countdownBuild_ > 0) QVEntityManager::shared()->getWorker()->assign(this);
}

void QVBuilding::recycle() {
    QVEntityManager::shared()->removeEntity(this);
    placed_ = false;
}

platform::Vec2 QVBuilding::getGridCellPosition() {
    platform::Vec2 cell = RTSDirector::getInstance()->layerToGrid(displayPosition_, kCellSize);
    cell.x = std::max(0.0f, cell.x);
    cell.y = std::max(0.0f, cell.y);
    return cell;
}

int QVBuilding::getFootprintSize() const {
    // A unit without a size in the battle data has none, not the unmasked form of a missing value.
    const RTSConfig::RTSCfgUnit* config = model_ ? model_->getConfig() : nullptr;
    return config && config->has_radius() ? config->radius() : 0;
}

namespace {
// Two footprint squares overlap when equal, or when on both axes the last cell of each
// reaches the first cell of the other; squares that only touch at an edge do not.
bool overlaps(const platform::Rect& a, const platform::Rect& b) {
    // Equal squares are tested apart because two squares of size 0 on the same cell would fail the
    // axis test, their last cell lying before their first.
    if (a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
        a.size.height == b.size.height) {
        return true;
    }
    auto axis = [](float startA, float sizeA, float startB, float sizeB) {
        const int endA = static_cast<int>(startA + sizeA - 1);
        const int endB = static_cast<int>(startB + sizeB - 1);
        // A square at cell 2 with size 3 ends at cell 4: one starting at 4 overlaps it, one
        // starting at 5 only touches it.
        return endA >= static_cast<int>(startB) && endB >= static_cast<int>(startA);
    };
    return axis(a.origin.x, a.size.width, b.origin.x, b.size.width) &&
           axis(a.origin.y, a.size.height, b.origin.y, b.size.height);
}
} // namespace

bool QVBuilding::collisionTest() {
    const platform::Vec2 cell = getGridCellPosition();
    const float side = static_cast<float>(getFootprintSize());
    const platform::Rect own(cell.x, cell.y, side, side);
    RTSMap* map = RTSGame::shared()->getCurrentMap();
    // Leaving the building range blocks the place before other buildings are looked at. Without a
    // current map only the buildings count.
    if (map && !map->inBuildingRange(own)) return true;
    for (const auto& entry : QVEntityManager::shared()->getEntities()) {
        QVBuilding* other = entry.second;
        // The building would always overlap itself, and detached ones take up no ground.
        if (other == this || !other->isAttached()) continue;
        const platform::Vec2 otherCell = other->getGridCellPosition();
        const float otherSide = static_cast<float>(other->getFootprintSize());
        if (overlaps(own, platform::Rect(otherCell.x, otherCell.y, otherSide, otherSide))) return true;
    }
    return false;
}

namespace {
float side(const platform::Vec2& a, const platform::Vec2& b, const platform::Vec2& p) {
    // The sign of this cross product tells on which side of the line from a to b the point lies; 0
    // means on the line.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
} // namespace

void QVBuilding::setTouchTriangle(const platform::Vec2& left, const platform::Vec2& right, const platform::Vec2& head) {
    touchTriangle_[0] = left;
    touchTriangle_[1] = right;
    touchTriangle_[2] = head;
    hasTouchTriangle_ = true;
}

bool QVBuilding::hitTestCollide(const platform::Vec2& ground) const {
    if (!hasTouchTriangle_) return false;
    const float d1 = side(touchTriangle_[0], touchTriangle_[1], ground);
    const float d2 = side(touchTriangle_[1], touchTriangle_[2], ground);
    const float d3 = side(touchTriangle_[2], touchTriangle_[0], ground);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    // A point is outside only when the signs are mixed, so the corners may run either way round
    // and an edge counts as inside. For (0,0), (4,0), (0,4) the point (1,1) gives 4, 8, 4 and
    // hits; (5,1) gives 4 and -8 and misses.
    return !(negative && positive);
}

bool QVBuilding::hitTest(const platform::Vec2& ground) {
    const platform::Vec2 cell = RTSMapCoordinate::shared()->screen2CellByNewZero(ground);
    const platform::Vec2 origin = getGridCellPosition();
    const float size = static_cast<float>(getFootprintSize());
    // The far edge is excluded: origin 3 with size 2 takes cells 3 and 4.
    if (cell.x >= origin.x && cell.x < origin.x + size && cell.y >= origin.y && cell.y < origin.y + size) {
        return true;
    }
    return hitTestCollide(ground);
}

void QVBuilding::exportData(ENTITY_DATA& record) {
    // The base class fills the record first; the lines below then overwrite some of its values.
    QVEntity::exportData(record);
    const platform::Vec2 cell = RTSDirector::getInstance()->layerToGrid(platform::Vec2(x_, y_), kCellSize);
    record.x = std::max(0, static_cast<int>(cell.x));
    record.y = std::max(0, static_cast<int>(cell.y));
    record.cB = std::max(0, countdownBuild_);
    // A building under construction is saved as level 0, whatever level its model holds.
    if (countdownBuild_ > 0) record.l = 0;
    record.cU = std::max(0, countdownUpgrade_);
    record.rE = repairing_ ? 1 : 0;
    // The constructor's repair of destroyed buildings relies on this mark when the record is
    // loaded again.
    if (!isAlive()) record.h = -1;
}

void QVBuilding::diff(QVData* record) {
    if (!record) return;
    if (collectStamp_ > 0) {
        record->set("bp", collectStamp_);
        saveDirty_ = true;
    }
    if (buildStamp_ > 0) {
        record->set("bu", buildStamp_);
        saveDirty_ = true;
    }
    QVData* resources = new QVData(QVData::DATA_TYPE_OBJECT);
    const char* keys[] = {"r1", "r2", "r3", "r4", "r5"};
    for (const char* key : keys) {
        const int amount = resourceDelta_->get(key);
        if (amount > 0) resources->set(key, amount);
    }
    // The object is added only when it holds an amount, so a building that collected nothing
    // leaves no empty entry.
    if (resources->count() > 0) {
        record->set("resources", resources);
        saveDirty_ = true;
    }
    resources->release();
}

void QVBuilding::clearSaveStatus() {
    // Only a diff that wrote something sets saveDirty_; without one the stamps and resources stay
    // for a later save.
    if (!saveDirty_) return;
    collectStamp_ = 0;
    buildStamp_ = 0;
    resourceDelta_->clean();
    saveDirty_ = false;
}

} // namespace Quarvel
