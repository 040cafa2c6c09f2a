/*
 * Turns taps during a battle into orders. A tap is first resolved to a building or unit, then
 * passes through the trigger checks, an armed hero skill and finally the choice between a ground
 * order, a target order and selecting a group. The selection and the orders live in the shared
 * unit manager, while this mode itself keeps only the chosen deploy container.
 */
#include "Game/QVAttackMode.h"

#include <string>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Game/RTSMap.h"
#include "Engine/RTSMapCoordinate.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSHeroesManager.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVInputMode.h"
#include "Game/QVBuilding.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {
constexpr int kBattleMapWidth = 50;
constexpr int kBattleMapHeight = 41;
constexpr int kRefusalTipStyle = 1003;

void showAttackIcon(IRTSUnit* unit) {
    // Units that are not a QVEntity are passed over silently.
    if (auto* entity = dynamic_cast<QVEntity*>(unit)) entity->showAttackIcon();
}
} // namespace

QVAttackMode* QVAttackMode::create() { return platform::autoreleased(new QVAttackMode()); }

void QVAttackMode::setDropUnitContainer(int container) {
    dropUnitContainer_ = container;
    // Zero or a negative value is stored but leaves the current selection as it is.
    if (container > 0) RTSUnitManager::shared()->setSelect(true, static_cast<unsigned>(container));
}

IRTSUnit* QVAttackMode::unitAt(const platform::Vec2& view) {
    if (IQVGameLayer* layer = gameLayer()) {
        if (QVBuilding* building = layer->hitTest(view, false, true, false)) return building;
    }
    return RTSUnitManager::shared()->getUnitByPosition(view);
}

void QVAttackMode::orderToGround(const platform::Vec2& view) {
    RTSUnitManager* units = RTSUnitManager::shared();
    IQVGameLayer* layer = gameLayer();
    // Either condition failing skips the order; the retreat tip below then appears only if the
    // cause was that no order can be given.
    if (units->canOrder() && RTSTriggersBiz::shared()->getAllowOrderPosition()) {
        const platform::Vec2 ground = groundOf(view);
        const platform::Vec2 cell = RTSMapCoordinate::shared()->screen2CellByNewZero(ground);
        const bool inside = isInsideMap(cell, kBattleMapWidth, kBattleMapHeight);
        // The marker appears for a point outside the map too, with its flag set to true, but no
        // order follows.
        if (layer) layer->showCurorMove(ground, !inside);
        if (inside) units->order(ground);
        return;
    }
    if (!units->canOrder() && dropUnitContainer_ > 0 && RTSAttack::shared()->isRetreating()) {
        IQVUIFacade::shared()->addScrollTip(QVLanguage::shared()->getGame("deploy_error_during_retreat").c_str(),
                                 kRefusalTipStyle);
    }
}

void QVAttackMode::onTouchClick(float x, float y) {
    const platform::Vec2 view(x, y);
    IRTSUnit* hit = unitAt(view);
    RTSTriggersBiz* triggers = RTSTriggersBiz::shared();
    if (hit) {
        // A disallowed tap on a unit ends here, so it neither fires an armed skill nor becomes a
        // ground order.
        if (!triggers->getAllowClickUnit()) return;
        triggers->setUnit(hit);
        RTSTriggers::notify("onUnitSelected");
    }
    // Tested after the notification, so a tap on a unit is still reported to the triggers while
    // the game is paused.
    if (triggers->getGameIsPaused()) return;

    RTSAttack* attack = RTSAttack::shared();
    if (const int skill = attack->getSelectSkillID()) {
        // Disarmed before the hero is checked, so one tap uses up the choice even when the skill
        // cannot fire; in that case the tap carries on as an ordinary one.
        attack->setSelectSkillID(0);
        RTSMap* map = RTSGame::shared()->getCurrentMap();
        IRTSPlayer* attacker = map ? map->getPlayer(1, 0) : nullptr;
        if (RTSHeroesManager::shared()->isAttached(attacker, skill)) {
            RTSHerosUtility::shared()->fireSkill(std::to_string(skill), groundOf(view), hit);
            if (hit && hit->isStructure()) showAttackIcon(hit);
            return;
        }
    }

    const IRTSUnitModel* model = hit ? hit->getModel() : nullptr;
    // A trap is treated as bare ground, so tapping one moves the units there instead of targeting
    // it.
    if (!hit || !hit->isBattle() || (model && model->isTrap())) {
        orderToGround(view);
        return;
    }
    RTSUnitManager* units = RTSUnitManager::shared();
    IQVGameLayer* layer = gameLayer();
    if (layer) layer->hideCurorMove();
    if (hit->isInvincible()) {
        // An invincible target gets the same marker as a point outside the map, and no order is
        // sent.
        if (units->canOrder() && layer) layer->showCurorMove(groundOf(view), true);
        return;
    }
    if (hit->isStructure()) showAttackIcon(hit);
    // The null test keeps an ownerless unit from matching when there is no current player either;
    // such a unit is ordered against as a target.
    if (hit->getOwnerPlayer() && hit->getOwnerPlayer() == RTSGame::shared()->getCurrentPlayer()) {
        units->setSelect(true, model ? model->getContainer() : 0);
        hit->onClick();
    } else {
        units->order(hit);
    }
}

void QVAttackMode::onTouchDoubleClick(float x, float y) {
    const platform::Vec2 view(x, y);
    IRTSUnit* hit = unitAt(view);
    if (!hit) {
        // A double tap on empty ground still acts as a move order or a skill shot.
        onTouchClick(x, y);
        return;
    }
    // Double taps on structures or on units of other players do nothing here.
    if (hit->getOwnerPlayer() && hit->getOwnerPlayer() == RTSGame::shared()->getCurrentPlayer() &&
        !hit->isStructure() && hit->getModel()) {
        RTSUnitManager::shared()->setSelect(true, hit->getModel()->getContainer());
    }
}

} // namespace Quarvel
