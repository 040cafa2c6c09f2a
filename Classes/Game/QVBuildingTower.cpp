/*
 * Runs a powered tower's idle countdown, battle and wander frames, and handles its picture, range
 * marker and info values. While lacksPower returns true, tick, tickFast and resetTick all return
 * at once, so countdown, turret and weapon stand still together. In battle the state, mover,
 * weapon and display are stepped in that order on shared model data. The range marker hangs on a
 * game layer rather than on the tower's own node, so it is moved and removed separately here.
 */
#include "Game/QVBuildingTower.h"

#include <cmath>

#include "Engine/Display/IRTSDisplay.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/State/RTSStates.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSPowerBiz.h"
#include "Engine/Upgrade/RTSUpgradeSystem.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/Sprite.h"
#include "Foundation/QVDrawUtils.h"
#include "config.pb.h"

namespace Quarvel {

namespace {
// A unit under this skill state has its state machine stopped.
constexpr int kSkillStateStopped = 4;
constexpr float kRestingAngle = 135;
constexpr float kHalfDiagonal = 0.70710677f;
constexpr float kDisplayScale = 0.8f;
}

QVBuildingTower::QVBuildingTower(QVData* record) : QVBuilding(record) {
    // The count starts at a random value, so towers built together need not reach zero on the same
    // tick.
    idleTurnCountdown_ = QVGlobals::shared()->random->nextInt(10, 30);
}

QVBuildingTower::~QVBuildingTower() {
    // This gives up only the tower's own reference; dettach is what takes the marker off its
    // layer.
    platform::releaseAndNull(rangeMarker_);
}

bool QVBuildingTower::lacksPower() {
    return RTSPowerBiz::shared()->checkThresholdPower(this);
}

BUILDING::STATE_ICON QVBuildingTower::getStateIcon() {
    // Traps must be sorted out before the power test, or they would show the low-power icon too.
    if (model_ && model_->isTrap()) return BUILDING::STATE_ICON_NONE;
    if (QVGameWorld::shared()->getPowerRatio() < 1) return BUILDING::STATE_ICON_LOW_POWER;
    return QVBuilding::getStateIcon();
}

void QVBuildingTower::tick(float dt) {
    if (lacksPower()) return;
    QVBuilding::tick(dt);
    // Nothing here stops the count at zero: it runs on into negative numbers until
    // setIdleTurnCountdown is called.
    --idleTurnCountdown_;
}

void QVBuildingTower::tickFast() {
    if (lacksPower()) return;
    const int mode = QVModeManager::shared()->getCurrentModeName();
    IRTSMove* mover = getMover();
    if (mode == 3 || mode == 4) {
        IRTSWeapon* weapon = getWeapon();
        // This leaves the whole method, so the display tick at the end is skipped as well.
        if (!weapon || !model_ || !model_->isAlive() || existSkillState(kSkillStateStopped)) return;
        RTSStateAggressiveIdle::shared()->tick(0, this);
        if (mover) mover->face2Target();
        // The turret turns and fires by the battle's model whether or not its picture has
        // been drawn yet; a picture still to draw takes the turret's heading.
        if (display_ && display_->getShootPosition() == platform::Vec2() && mover && mover->getModel()) {
            // A shoot position still equal to a default Vec2 is what counts as not drawn yet.
            display_->setMoveAngle(mover->getModel()->getAngle());
        }
        // The mover steps after a target has been faced and before the weapon, so the weapon works
        // with this frame's heading.
        if (mover) mover->tick(0);
        weapon->tick(0);
        tickSkillStates(this);
    } else {
        RTSStateWander::shared()->tick(0, this);
        if (mover) mover->tick(0);
    }
    if (display_) display_->tick(0);
}

void QVBuildingTower::resetTick() {
    if (lacksPower()) return;
    IRTSUnit::resetTick();
    if (IRTSMove* mover = getMover()) {
        // The turret rests when the battle begins, whatever it looked at before (the
        // visit's idle looking around, which its replay never had).
        if (IRTSMoveModel* model = mover->getModel()) {
            // Angle and target angle must match and turning must be off, otherwise the mover would
            // still have a rotation to finish.
            model->setAngle(kRestingAngle);
            model->setTargetAngle(kRestingAngle);
            model->setNextX(0);
            model->setNextZ(0);
            model->turning = false;
        }
        if (display_) display_->setMoveAngle(kRestingAngle);
    }
}

void QVBuildingTower::getDescription(std::map<std::string, std::vector<int>>& out) {
    const int level = static_cast<int>(getLevel());
    const int maxLevel = getMaxLevel();
    // Outside 1 to the maximum level the map is left as it came, without either key.
    if (level < 1 || level > maxLevel) return;
    const std::string id = std::to_string(type_) + "_damage";
    RTSUpgradeSystem* upgrades = RTSUpgradeSystem::shared();
    const auto damageType = static_cast<RTSConfig::RTS_PROPERTY_TYPE>(1);
    const float base = upgrades->getAmount(damageType, id);
    // The sign is dropped and the fraction cut off, so an amount of -12.7 reads 12.
    auto damage = [&](int at) { return static_cast<int>(std::fabs(upgrades->getAmount(damageType, id, at, base))); };
    // The values are for this level, the next and the highest: level 3 of 10 gives levels 3, 4 and
    // 10. At the highest level all three are equal.
    out["damage"] = {damage(level), damage(std::min(level + 1, maxLevel)), damage(maxLevel)};
    if (model_ && model_->isTrap()) return;
    if (!item_) return;
    // The cost list counts from zero, so level 3 of 10 reads indexes 2, 3 and 9.
    out["power_label"] = {item_->get("eleccost", level - 1), item_->get("eleccost", level),
                          item_->get("eleccost", maxLevel - 1)};
}

void QVBuildingTower::showRange(bool show) {
    const int mode = QVModeManager::shared()->getCurrentModeName();
    // The mode and hidden tests come before the show flag, so they hold for hiding as well.
    if ((mode != 1 && mode != 2) || isHidden()) return;
    IRTSWeapon* weapon = getWeapon();
    IRTSWeaponModel* model = weapon ? weapon->getModel() : nullptr;
    if (!model || model->getMaxRange() <= 0) return;
    if (!show) {
        if (rangeMarker_) rangeMarker_->setVisible(false);
        return;
    }
    if (!rangeMarker_) {
        IQVGameLayer* layer = IQVGameLayer::shared();
        if (!layer) return;
        // The marker takes the weapon's ranges at its first showing and is then reused until
        // dettach drops it.
        platform::Node* marker = QVDrawUtils::getAreaSprite(model->getMaxRange(), model->getMinRange());
        platform::assignRetained(rangeMarker_, marker);
        layer->getUpperBuildingEffectLayer()->addChild(rangeMarker_);
    }
    // Half the diagonal of a square footprint leads from its corner to its middle: a size of 3
    // gives about 2.12.
    const float depth = kHalfDiagonal * static_cast<float>(item_ ? item_->sizeX : 0);
    rangeMarker_->setPosition3D(platform::Vec3(displayPosition_.x, 0, displayPosition_.y + depth));
    rangeMarker_->setVisible(true);
}

platform::Node* QVBuildingTower::getDisplay() {
    if (displayNode_) return displayNode_;
    if (!display_) return QVBuilding::getDisplay();
    displayStateName_ = getState();
    display_->changeState(displayStateName_);
    RTSSprite* sprite = display_->getDisplaySprite();
    if (!sprite) return nullptr;
    sprite->setScale(kDisplayScale);
    // The node must be stored before setPosition, which places the picture only when displayNode_
    // is set.
    platform::assignRetained(displayNode_, static_cast<platform::Node*>(sprite));
    setPosition(x_, y_);
    return displayNode_;
}

void QVBuildingTower::dettach() {
    // The base dettach knows nothing of the marker. Clearing the pointer also makes the next
    // showRange build a new one.
    if (rangeMarker_) {
        rangeMarker_->removeFromParent();
        platform::releaseAndNull(rangeMarker_);
    }
    if (display_) display_->dettach();
    QVBuilding::dettach();
}

void QVBuildingTower::moveDisplay(const platform::Vec2& point) {
    QVBuilding::moveDisplay(point);
    // A hidden marker may lag behind, because showRange sets its position again before showing it.
    if (rangeMarker_ && rangeMarker_->isVisible()) {
        const float depth = kHalfDiagonal * static_cast<float>(item_ ? item_->sizeX : 0);
        rangeMarker_->setPosition3D(platform::Vec3(point.x, 0, point.y + depth));
    }
}

void QVBuildingTower::hideDirectionArrows() {
    QVBuilding::hideDirectionArrows();
    showRange(false);
}

} // namespace Quarvel
