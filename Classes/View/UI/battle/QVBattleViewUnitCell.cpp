/*
 * Draws one army group per cell for three different lists, picking the record's source, the
 * background and the number's format by the table's type. Each draw looks up the row's record,
 * rebuilds the common parts if the table's type has changed, then fills the picture and the
 * number. The parts are children of the cell and stay between draws, so a draw has to replace what
 * an earlier row left in them.
 */
#include "View/UI/battle/QVBattleViewUnitCell.h"

#include <string>

#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/UI/RTSUIFactory.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVHeroModel.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "View/UI/IQVSceneDialogs.h"
#include "View/UI/battle/QVVisitorUI.h"
#include "View/UI/replay/QVReplayResultUI.h"

namespace Quarvel {

namespace {

constexpr int kAttackResultRows = 1;
constexpr int kReplayResultRows = 2;
constexpr int kLastUnitType = 5999;   // above: heroes

// Scales the node so that its picture is WIDTH x HEIGHT.
void fit(platform::Node* node, float width, float height) {
    // A picture of 160 x 140 fitted to 80 x 70 gets a scale of 0.5 on both axes. The axes are
    // scaled apart, so the proportions may change. A side of zero is skipped, which avoids a
    // division by zero and keeps the old scale.
    const platform::Size& size = node->getContentSize();
    if (size.width > 0) node->setScaleX(width / size.width);
    if (size.height > 0) node->setScaleY(height / size.height);
}

} // namespace

QVBattleViewUnitCell* QVBattleViewUnitCell::create() {
    return platform::createAutoreleased<QVBattleViewUnitCell>();
}

// The cell keeps no pointer to the record and asks again on each draw, so a source may replace its
// records between draws. The visitor HUD answers null for a row it does not hold.
QVData* QVBattleViewUnitCell::recordOf(int row) const {
    switch (getType()) {
    case kAttackResultRows: return IQVSceneDialogs::shared()->getAttackResultRow(row);
    case kReplayResultRows: return QVReplayResultUI::shared()->getDataByIndex(row);
    default: return QVVisitorUI::shared()->getDataByIndex(row);
    }
}

void QVBattleViewUnitCell::build() {
    // The parts depend only on the table's type, so a cell drawn again for another row of the same
    // table keeps them.
    if (builtType_ == getType()) return;
    removeAllChildren();
    // The icons were children and have just been removed. Their pointers must be cleared, because
    // showIcon and drawCell create an icon only when its pointer is null.
    icon_ = smallIcon_ = nullptr;
    const bool visitor = getType() != kAttackResultRows && getType() != kReplayResultRows;
    QVTextureController* textures = QVTextureController::shared();
    if (visitor) {
        background_ = textures->createScale9Sprite(kSlotImage);
        bottom_ = textures->createScale9Sprite(kSlotBottomImage);
    } else {
        background_ = textures->createSprite(kSlotImage);
        bottom_ = textures->createSprite(kSlotBottomImage);
    }
    // An empty node stands in for a picture that could not be made, so the calls on both parts
    // here and in drawCell need no null checks.
    if (!background_) background_ = platform::Node::create();
    if (!bottom_) bottom_ = platform::Node::create();
    for (platform::Node* part : {background_, bottom_}) {
        part->setAnchorPoint(platform::Vec2::ZERO);
        part->setScale(0.8f);
    }
    // The visitor's background lies behind every other part.
    addChild(background_, visitor ? -1 : 0);
    addChild(bottom_);
    number_ = platform::Label::createWithSystemFont("-", "Helvetica-Bold", 16, platform::Size(40, 20));
    number_->setAnchorPoint(platform::Vec2::ZERO);
    number_->setPosition(50, 15);
    addChild(number_, 2);
    builtType_ = getType();
}

// The sprite is made on first use and then only given another picture. Its order of 1 puts it
// above the bottom part and below the number, which has 2.
void QVBattleViewUnitCell::showIcon(int unitType, float width, float height) {
    RTSUIFactory* factory = RTSUIFactory::shared();
    if (!icon_) {
        icon_ = platform::Sprite::create();
        icon_->setAnchorPoint(platform::Vec2::ZERO);
        icon_->setPosition(10, 12);
        addChild(icon_, 1);
    }
    if (unitType <= kLastUnitType) {
        factory->setMediumUnitIcon(icon_, unitType, false);
    } else {
        factory->setSmallUnitIcon(icon_, unitType, false);
    }
    // Fitted after the picture is set, since the scale is worked out from the new picture's size.
    fit(icon_, width, height);
}

void QVBattleViewUnitCell::drawCell(int row) {
    QVData* record = recordOf(row);
    if (!record) {
        // A row without a record draws nothing.
        for (platform::Node* child : getChildren()) child->setVisible(false);
        return;
    }
    build();
    // Undoes the hiding done when this cell was last drawn for a row without a record.
    for (platform::Node* child : getChildren()) child->setVisible(true);
    const int type = record->getInteger("type");
    switch (getType()) {
    case kAttackResultRows:
        showIcon(record->getInteger("unittype"), 80, 70);
        number_->setString(std::to_string(record->getInteger("count")));
        break;
    case kReplayResultRows: {
        // White clears the tint of the row drawn before. It stays when the type is not positive or
        // has no item.
        background_->setColor(platform::Color3B(255, 255, 255));
        if (type > 0) {
            QVItem* item = QVConfigs::shared()->getItem(type);
            if (item) background_->setColor(QVHeroModel::colorOf(item->quality));
        }
        // Type 5999 is still fitted to 80 x 70, while 6000 counts as a hero and gets the square 80
        // x 80.
        if (type <= kLastUnitType) {
            showIcon(type, 80, 70);
        } else {
            showIcon(type, 80, 80);
        }
        number_->setString(std::to_string(record->getInteger("deadcount")));
        break;
    }
    default: {
        background_->setColor(QVHeroModel::colorOf(record->getInteger("quality")));
        showIcon(type, 81, 77);
        if (!smallIcon_) {
            smallIcon_ = platform::Sprite::create();
            smallIcon_->setAnchorPoint(platform::Vec2::ZERO);
            smallIcon_->setPosition(10, 62);
            addChild(smallIcon_, 1);
        }
        RTSUIFactory::shared()->setSmallUnitIcon(smallIcon_, record->getInteger("unittype"), false);
        fit(smallIcon_, 20, 20);
        const bool heroGroup = RTSUnitAttributesUtil::isHeroic(std::to_string(type));
        // The hero is not counted among the units: a hero group with a count of 11 shows "x10", a
        // plain group of 11 shows "x11".
        const int count = record->getInteger("count") - (heroGroup ? 1 : 0);
        number_->setString("x" + std::to_string(count));
        number_->setHorizontalAlignment(platform::TextHAlignment::RIGHT);
        number_->enableOutline(platform::Color4B(0, 0, 0, 255), 1);
        break;
    }
    }
}

} // namespace Quarvel
