/*
 * Floats a bubble sprite over the gold mine, or over the base centre when there is none, and
 * answers taps on it. initAnimal fills the sprite and attaches it to the game layer; showBox,
 * hideBox and resetBoxPostion then work with that same sprite. Because the sprite is a child of
 * the layer and not of this node, its removal from the scene has to be done by hand.
 */
#include "View/UI/v2/dlg/goldMine/QVGoldMineMessageUI.h"

#include "Foundation/RTSDirector.h"
#include "Foundation/QVCommUtil.h"
#include "Game/QVEntityManager.h"
#include "Foundation/QVTextureController.h"
#include "Game/QVBuilding.h"
#include "Platform/Draw/ParticleSystem.h"
#include "Platform/Draw/Sprite.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"

namespace Quarvel {

namespace {

QVGoldMineMessageUI* messageBox = nullptr;
QVGoldMineSendBoxUI* sendBox = nullptr;

const char* const kBubble = "images/icon_tips.png";
const char* const kStars = "kvtResources/Chest_Star.plist";
const int kBubbleZ = 999990;
// Particles that follow their emitter as it moves.
const int kParticlesGrouped = 2;
const float kFocusSeconds = 1;

// Falls back to an empty sprite, so that initAnimal can use the result without a null test.
platform::Sprite* pictureOf(const std::string& file) {
    platform::Sprite* sprite = QVTextureController::shared()->createSprite(file);
    return sprite ? sprite : platform::Sprite::create();
}

} // namespace

QVGoldMineMessageUI* QVGoldMineMessageUI::shared() {
    if (!messageBox) messageBox = new QVGoldMineMessageUI(1, "images/act_recharge.png");
    return messageBox;
}

void QVGoldMineMessageUI::purge() { platform::releaseAndNull(messageBox); }

// Hides the base class's shared(), so the two bubbles are separate instances, each with its own
// sprite and visibility.
QVGoldMineSendBoxUI* QVGoldMineSendBoxUI::shared() {
    if (!sendBox) sendBox = new QVGoldMineSendBoxUI();
    return sendBox;
}

void QVGoldMineSendBoxUI::purge() { platform::releaseAndNull(sendBox); }

QVGoldMineMessageUI::~QVGoldMineMessageUI() {
    // The layer holds a reference of its own, so releasing box_ alone would leave the bubble in
    // the scene.
    if (box_) box_->removeFromParent();
    platform::releaseAndNull(box_);
}

// Searched afresh on each call, so a mine built after the bubble was made is found the next time
// it is placed or tapped. The result can be null when there is neither a mine nor a base centre.
QVBuilding* QVGoldMineMessageUI::anchorBuilding() {
    QVEntityManager* manager = QVEntityManager::shared();
    for (const auto& entry : manager->getEntities()) {
        if (entry.second && entry.second->getType() == QVGoldMineManager::GOLD_MINE) return entry.second;
    }
    return manager->getBaseCenter();
}

void QVGoldMineMessageUI::place() {
    QVBuilding* building = anchorBuilding();
    if (!box_ || !building) return;
    // The building's y is a ground coordinate and becomes z here, while the height takes the
    // middle axis: a building at (300, 500) puts the bubble at (300, 120, 500).
    box_->setPosition3D(platform::Vec3(building->getX(), HEIGHT, building->getY()));
}

void QVGoldMineMessageUI::initAnimal() {
    if (!box_) {
        platform::assignRetained(box_, pictureOf(kBubble));
    } else {
        // The sprite is reused, so the old icon and stars must go or they would pile up, and it
        // must leave its parent before addChild attaches it again.
        box_->removeAllChildren();
        box_->removeFromParent();
    }
    platform::Sprite* icon = pictureOf(icon_);
    icon->setPosition(35, 35);
    icon->setScale(0.7f);
    box_->addChild(icon);
    if (showParticle_) {
        if (platform::ParticleSystem* stars = platform::ParticleSystem::create(kStars)) {
            stars->setPosition(-120, -300);
            stars->setPositionType(kParticlesGrouped);
            stars->setAutoRemoveOnFinish(true);
            box_->addChild(stars);
        }
    }
    QVGameLayer* layer = QVGameLayer::shared();
    if (layer) layer->getUpperBuildingEffectLayer()->addChild(box_, kBubbleZ);
    RTSDirector::getInstance()->setAerialView(box_, RTSDirector::NO_ANGLE);
    place();
    QVBuilding* building = anchorBuilding();
    if (focusTo_ && layer && building) layer->focus(platform::Vec2(building->getX(), building->getY()), true, kFocusSeconds);
}

// Rebuilds when the bubble is first made or goes from hidden to shown. A call while it is visible
// does nothing, so repeated counters neither restart the stars nor move the focus again.
void QVGoldMineMessageUI::showBox() {
    if (!box_) {
        initAnimal();
    } else if (!box_->isVisible()) {
        box_->setVisible(true);
        initAnimal();
    }
}

void QVGoldMineMessageUI::hideBox() {
    if (isShow()) box_->setVisible(false);
}

bool QVGoldMineMessageUI::isShow() const { return box_ && box_->isVisible(); }

bool QVGoldMineMessageUI::hitTest(const platform::Vec2& point) {
    // A hidden bubble takes no tap; true tells the caller that the point was used.
    if (!isShow() || !QVCommUtil::hitTest(box_, point)) return false;
    onClick();
    return true;
}

void QVGoldMineMessageUI::resetBoxPostion() {
    if (!QVGoldMineManager::shared()->getIsShowMessage()) return;
    if (!box_) {
        initAnimal();
        return;
    }
    // Unlike showBox, this moves an existing bubble without rebuilding it, so the view is not
    // focused again.
    box_->setVisible(true);
    place();
}

void QVGoldMineMessageUI::onClick() {
    QVBuilding* building = anchorBuilding();
    // The anchor may be the base centre, so its type decides. Without a mine, confirmation type 5
    // offers to build one.
    if (building && building->getType() == QVGoldMineManager::GOLD_MINE) {
        QVGoldMineDlg::shared()->openDialog(2);
    } else {
        QVGoldMineManager::shared()->showLoginFBConfirm(5);
    }
    hideBox();
}

} // namespace Quarvel
