/*
 * Builds and drives a health bar that floats in the battle's unit layer rather than under the
 * unit's own node. Init makes the holder and its clip, update then copies the unit's position and
 * draw order and picks the frame for its life, and remove takes the holder down. Update does
 * nothing until init has made both holder and clip. The info stack is set separately, and the add,
 * remove and clear calls do nothing without it.
 */
#include "Engine/UI/IRTSUnitHeaderInfoUI.h"

#include <cmath>

#include "Engine/Display/IRTSDisplay.h"
#include "Engine/IRTSBattleWorld.h"
#include "Foundation/RTSSprite.h"
#include "Foundation/RTSDirector.h"
#include "Engine/UI/RTSHeaderInfoUI.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVMovieClip.h"
#include "Engine/Display/RTSBattleLayers.h"

namespace Quarvel {

namespace {
// Units wider than this carry the long health bar.
constexpr int kLongBarRadius = 40;
constexpr int kLongBarItem = 500;
constexpr int kShortBarItem = 502;
}

// In a destructor this virtual call runs this class's own version, even if a subclass overrides
// it.
IRTSUnitHeaderInfoUI::~IRTSUnitHeaderInfoUI() {
    removeUnitHeaderInfoUI();
}

void IRTSUnitHeaderInfoUI::initUnitHeaderInfoUI(IRTSUnit* unit) {
    // An existing holder ends the call, so calling again cannot build a second bar; only a removal
    // allows a new one.
    if (!unit || !unit->getModel() || !unit->getModel()->getConfig() || infoHolder) return;
    if (IRTSBattleWorld::shared()->isBuildMode()) return;
    IRTSUnitModel* model = unit->getModel();
    infoHolder = platform::Node::create();
    infoHolder->retain();
    IQVGameLayer* gameLayer = battleGameLayer();
    if (gameLayer) gameLayer->getUnitLayer()->addChild(infoHolder);
    const int maxLife = static_cast<int>(std::trunc(model->getMaxLife()));
    if (maxLife > 0) {
        const int itemId = model->getConfig()->radius() > kLongBarRadius ? kLongBarItem : kShortBarItem;
        QVItem* item = QVConfigs::shared()->getItem(itemId);
        healthClip = item ? dynamic_cast<QVMovieClip*>(item->getDisplay("static", true)) : nullptr;
        if (healthClip) {
            healthClip->setPositionY(unit->getDisplay() ? static_cast<float>(unit->getDisplay()->getHeight()) : 0);
            infoHolder->addChild(healthClip);
        }
        if (model->getLife() >= maxLife) infoHolder->setVisible(false);
    }
    RTSDirector::getInstance()->setAerialView(infoHolder, RTSDirector::NO_ANGLE);
}

void IRTSUnitHeaderInfoUI::updateUnitHeaderInfoUI(IRTSUnit* unit) {
    if (!IRTSBattleWorld::shared()->isAttack() || !unit || !unit->getModel() || !infoHolder || !healthClip) return;
    IRTSUnitModel* model = unit->getModel();
    infoHolder->setPosition3D(model->getPosition3D());
    RTSSprite* sprite = unit->getDisplay() ? unit->getDisplay()->getDisplaySprite() : nullptr;
    if (sprite) infoHolder->setLocalZOrder(sprite->getLocalZOrder());
    const int maxLife = static_cast<int>(std::trunc(model->getMaxLife()));
    if (model->getLife() >= maxLife) {
        infoHolder->setVisible(false);
        return;
    }
    infoHolder->setVisible(true);
    const int n = healthClip->getAnimFrameCount();
    // Frame 0 is the full bar; a unit without maximum life shows the empty one.
    const double share = maxLife > 0 ? n * model->getLife() / maxLife : 0;
    // Rounding up favours the unit. With 20 frames, life 99 of 100 gives a share of 19.8, rounded
    // to 20, so frame 0; life 50 gives frame 10, and life 1 gives frame 19.
    healthClip->setCurrentFrame(static_cast<int>(std::trunc(n - std::ceil(share))));
}

void IRTSUnitHeaderInfoUI::removeUnitHeaderInfoUI() {
    if (!infoHolder) return;
    infoHolder->removeFromParent();
    platform::releaseAndNull(infoHolder);
    // The clip is not retained here and goes with the holder, so its pointer must be cleared too.
    healthClip = nullptr;
}

void IRTSUnitHeaderInfoUI::addToUnitHeaderInfoUI(platform::Node* node) {
    if (!infoStack || !infoStack->getContainer() || !node) return;
    infoStack->getContainer()->addChild(node);
    // Places are worked out only in updateLayout, so each change to the container has to be
    // followed by it.
    infoStack->updateLayout();
}

void IRTSUnitHeaderInfoUI::removeFromUnitHeaderInfoUI(platform::Node* node) {
    if (!infoStack || !infoStack->getContainer() || !node) return;
    node->removeFromParent();
    infoStack->updateLayout();
}

void IRTSUnitHeaderInfoUI::clearUnitHeaderInfoUI() {
    if (!infoStack || !infoStack->getContainer()) return;
    infoStack->getContainer()->removeAllChildren();
    infoStack->updateLayout();
}

} // namespace Quarvel
