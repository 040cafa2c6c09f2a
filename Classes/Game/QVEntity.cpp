/*
 * Holds what a placed game object needs: its record values, an optional unit model, its picture
 * and its life bar. The constructor reads the record, initialize sets properties and attaches, and
 * getDisplay builds the picture on first use. Position is kept three times, for the logic, for hit
 * tests and for the picture; setPosition moves them together, while moveDisplay shifts only the
 * picture. Code that touches the model or the node checks for null first, since an entity can
 * exist without either.
 */
#include "Game/QVEntity.h"

#include <algorithm>
#include <cmath>

#include "Foundation/RTSConfiguration.h"
#include "Foundation/RTSSprite.h"
#include "Foundation/RTSDirector.h"
#include "Engine/Unit/RTSUnitModel.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVItem.h"
#include "Foundation/ENTITY_DATA.h"
#include "Game/QVModeManager.h"
#include "Platform/Scene/Director.h"
#include "Foundation/QVMovieClip.h"
#include "config.pb.h"

namespace Quarvel {

namespace {
// 0.70710677: the ground depth of one footprint unit in the turned grid.
constexpr float kHalfDiagonal = 0.70710677f;
constexpr float kDisplayScale = 0.8f;
constexpr float kPi = 3.14159265f;
constexpr int kFrontOrder = 100000;
// Items of this group always show their life bar.
constexpr int kFullBarGroup = 6;
constexpr int kBuildingBarItem = 250;
constexpr int kUnitBarItem = 251;
}

// The field "t" is read twice: as text to look up a unit configuration, and as a number to find
// the item. The model is made only when that configuration exists, so an entity may have an item
// and no model. A null record leaves the members at their defaults.
QVEntity::QVEntity(QVData* record) {
    if (!record) return;
    std::string typeName;
    if (QVData* t = record->getItem("t")) t->getString(typeName);
    if (!typeName.empty() && RTSConfiguration::shared()->getUnit(typeName)) {
        RTSUnitModel* model = new RTSUnitModel();
        model->initObject(record);
        setModel(model);
    }
    if (record->getInteger("id") > 0) id_ = record->getUInteger("id");
    if (record->getInteger("t") > 0) {
        type_ = record->getInteger("t");
        item_ = QVConfigs::shared()->getItem(type_);
    }
    x_ = record->getFloat("x");
    y_ = record->getFloat("y");
    gridFlag_ = record->getInteger("f");
    hitPosition_ = platform::Vec2(x_, y_);
    displayPosition_ = hitPosition_;
}

QVEntity::~QVEntity() {
    platform::releaseAndNull(displayNode_);
}

RTSUnitModel* QVEntity::unitModel() const {
    // The result is null both without a model and with a model of another class.
    return dynamic_cast<RTSUnitModel*>(model_);
}

float QVEntity::getLevel() const {
    return model_ ? model_->getLevel() : 0;
}

float QVEntity::getLife() const {
    return model_ ? model_->getLife() : 0;
}

float QVEntity::getMaxLife() const {
    return model_ ? model_->getMaxLife() : 0;
}

bool QVEntity::isAlive() const {
    return model_ && model_->isAlive();
}

void QVEntity::setId(unsigned int id) {
    id_ = id;
    if (model_) model_->setId(id);
}

bool QVEntity::isDebris() const {
    // Debris and map stores are both invincible structures; the resource flag parts them, so an
    // entity is never both.
    return model_ && model_->isStructure() && model_->isInvincible() && !model_->isTrap() && !model_->isResource();
}

bool QVEntity::isMapSotre() const {
    return model_ && model_->isStructure() && model_->isInvincible() && model_->isResource() && model_->isGround();
}

bool QVEntity::hitTest(const platform::Vec2& point) {
    return RTSUnit::hitTest(point);
}

void QVEntity::reorder(int order) {
    if (!displayNode_) return;
    // A ruin of a battle lies under everything standing.
    if (model_ && model_->getLife() <= 0 && !QVModeManager::shared()->isBuildMode()) {
        // Zero lies below the orders computed further down, which start from 100000.
        displayNode_->setLocalZOrder(0);
        return;
    }
    int footprint = 0;
    // A larger y gives a higher order, so objects further down the ground are drawn over those
    // behind. With y 500 and radius 4 the sum is about 100502.8. An order of 1 or more from the
    // caller is used unchanged.
    if (model_ && model_->getConfig() && model_->getConfig()->has_radius()) footprint = model_->getConfig()->radius();
    // The position may come from a record: beyond every int the order is the nearest int.
    if (order < 1) order = platform::saturatingInt(y_ + 100000 + kHalfDiagonal * static_cast<float>(footprint));
    displayNode_->setLocalZOrder(order);
}

void QVEntity::initialize() {
    setProps();
    attach();
}

void QVEntity::attach() {
    if (attached_) return;
    // The flag is set even if no picture could be made; a later getDisplay call can still try
    // again.
    if (!displayNode_) getDisplay();
    attached_ = true;
}

void QVEntity::dettach() {
    // A delayed call aimed at the entity must not outlive its time on the scene.
    QVDelayCall* calls = QVDelayCall::shared();
    // The slot count is read once, before the first stop, so the number of rounds stays fixed
    // while slots are being cleared.
    for (size_t i = calls->slotCount(); i > 0; --i) calls->stop(this);
    attached_ = false;
    if (displayNode_) {
        displayNode_->removeFromParent();
        platform::releaseAndNull(displayNode_);
    }
    // The bar is a child of the display node and is not retained here, so the pointer must not be
    // kept once that node is released.
    headBar_ = nullptr;
}

void QVEntity::update() {
    if (!displayNode_ || !item_) return;
    const float life = getLife();
    const float maxLife = getMaxLife();
    // Outside the full-bar group, a bar shows only for life strictly between zero and the maximum.
    if (item_->group != kFullBarGroup && (life >= maxLife || life <= 0)) {
        if (headBar_) headBar_->setVisible(false);
        return;
    }
    if (!headBar_) {
        const bool building = item_->group == kFullBarGroup || item_->category == "building";
        QVItem* barItem = QVConfigs::shared()->getItem(building ? kBuildingBarItem : kUnitBarItem);
        headBar_ = barItem ? barItem->getDisplay("static", false) : nullptr;
        if (!headBar_) return;
        // The offset depends on the state name stored by getDisplay and is applied once, when the
        // bar is made.
        const QVItem::STATE_DATA* state = item_->getState(displayStateName_);
        headBar_->setPosition(platform::Vec2(0, static_cast<float>(item_->getHeadBarOffset(state))));
        displayNode_->addChild(headBar_);
    }
    headBar_->setVisible(true);
    headBar_->setLocalZOrder(kFrontOrder);
    QVMovieClip* clip = dynamic_cast<QVMovieClip*>(headBar_);
    if (!clip) {
        // The bar item may wrap its clip in another node, so the first child that is a movie clip
        // is taken.
        for (platform::Node* child : headBar_->getChildren()) {
            if ((clip = dynamic_cast<QVMovieClip*>(child))) break;
        }
    }
    if (!clip || clip->getAnimFrameCount() < 1) return;
    const int frames = clip->getAnimFrameCount();
    // Without a maximum life the bar reads empty rather than dividing by zero.
    const int frame = maxLife > 0 ? frames - static_cast<int>(std::ceil(frames * life / maxLife)) : frames - 1;
    // Frame 0 is full and the last frame empty. With 20 frames and life 30 of 100, 6 are filled
    // and frame 14 shows. Rounding up keeps a sliver of life from reading as more loss than it is;
    // at life 0 the sum gives 20, which the clamp brings back to 19.
    clip->gotoAndStop(std::max(0, std::min(frames - 1, frame)));
}

void QVEntity::tick(float) {}

void QVEntity::exportData(ENTITY_DATA& record) {
    record.id = static_cast<int>(id_);
    record.t = type_;
    record.x = platform::saturatingInt(x_);
    record.y = platform::saturatingInt(y_);
    record.l = platform::saturatingInt(getLevel());
    // Life is written only when below the maximum, with its fraction cut off; otherwise h keeps
    // what the caller put there.
    if (model_ && model_->getLife() < model_->getMaxLife()) record.h = static_cast<int>(model_->getLife());
}

void QVEntity::setPosition(float x, float y) {
    x_ = x;
    y_ = y;
    hitPosition_ = platform::Vec2(x, y);
    displayPosition_ = hitPosition_;
    // The model is told the new position too, which moveDisplay does not do.
    if (displayNode_) placeDisplay(displayPosition_);
    if (model_) model_->setPosition(platform::Vec2(x, y));
}

void QVEntity::moveDisplay(const platform::Vec2& point) {
    displayPosition_ = point;
    if (displayNode_) placeDisplay(point);
}

void QVEntity::placeDisplay(const platform::Vec2& point) {
    int footprint = item_ ? item_->sizeX : 0;
    const bool top = displayStateName_ == "top";
    const float depth = top ? 0.2f : 0.9f;
    // The picture stands near the front of its footprint, or near the back in the "top" state. For
    // size 3 that adds about 1.91 to y, or 0.42 for "top".
    const float y1 = point.y + kHalfDiagonal * static_cast<float>(footprint) * depth;
    const QVItem::STATE_DATA* state = item_ ? item_->getState(displayStateName_) : nullptr;
    // The picture's foot is lifted off the ground by the state's ground offset, along the
    // camera's line of sight.
    const float g = static_cast<float>(static_cast<int>((item_ ? item_->getGroundOffset(state) : 0) * kDisplayScale));
    const float angle = static_cast<float>(platform::Director::shared().getAerialViewAngle()) * kPi / 180.0f;
    const float height = g * std::cos(angle);
    const float tangent = std::tan(angle);
    // Moving the lifted picture along the ground by height / tangent makes up for the tilted view.
    // At 45 degrees an offset of 10 gives about 7.07 for both height and shift. A tangent of zero
    // would divide by zero, so the shift is then left out.
    displayNode_->setPosition3D(platform::Vec3(point.x, height, y1 + (tangent != 0 ? height / tangent : 0)));
}

platform::Node* QVEntity::getDisplay() {
    if (displayNode_ || !item_) return displayNode_;
    // The state name must be stored before setPosition, because placeDisplay reads it for depth
    // and ground offset.
    displayStateName_ = getState();
    RTSSprite* sprite = item_->getRTSSprite(displayStateName_);
    if (!sprite) return nullptr;
    sprite->setScale(kDisplayScale);
    platform::assignRetained(displayNode_, static_cast<platform::Node*>(sprite));
    RTSDirector::getInstance()->setAerialView(displayNode_, RTSDirector::NO_ANGLE);
    setPosition(x_, y_);
    return displayNode_;
}

std::string QVEntity::getState() {
    // This name selects the picture in getDisplay.
    return "static";
}

} // namespace Quarvel
