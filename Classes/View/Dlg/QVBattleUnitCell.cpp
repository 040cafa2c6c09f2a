/*
 * Fills one table cell from a QVVoBattleUnit row. The first onUpdate with such a row builds the
 * background, the icon holder and the count label; later calls keep these nodes and change what
 * they show. The icon sprite is replaced on each update, while the skull and its label are made
 * when a row first needs them.
 */
#include "View/Dlg/QVBattleUnitCell.h"

#include <string>

#include "Foundation/QVTextureController.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVVoObject.h"
#include "View/UI/v2/QVUIv2Factory.h"

namespace Quarvel {

namespace {

const platform::Color4B kOutline(0, 0, 0, 255);
const platform::Color3B kGreen(0, 255, 0);
const float kIconWidth = 50;

platform::Label* countLabel() {
    return platform::Label::createWithSystemFont("", "Helvetica-Bold", 14, platform::Size(50, 25),
                                                 platform::TextHAlignment::CENTER, platform::TextVAlignment::CENTER);
}

std::string times(int count) { return "X" + std::to_string(count); }

} // namespace

QVBattleUnitCell* QVBattleUnitCell::create() {
    auto* cell = new QVBattleUnitCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

void QVBattleUnitCell::onUpdate() {
    auto* row = dynamic_cast<QVVoBattleUnit*>(vo_);
    if (!row) return;
    if (!background_) {
        platform::Node* back = QVUIv2Factory::shared()->getScale9Sprite("dizi_3.png", platform::Rect(0, 0, 0, 0));
        // An empty node stands in when the factory yields no sprite, so the calls below have an
        // object to work on, and background_ can mark the cell as built.
        background_ = back ? back : platform::Node::create();
        background_->setContentSize(platform::Size(60, 70));
        background_->setPosition(30, 35);
        addChild(background_);
        iconNode_ = platform::Node::create();
        iconNode_->setPosition(5, 4);
        addChild(iconNode_);
        count_ = countLabel();
        count_->setPosition(33, 58);
        addChild(count_);
    }
    // A reused cell still carries the previous row's icon, which has to leave the icon node before
    // the member is overwritten.
    if (icon_) icon_->removeFromParent();
    platform::Sprite* icon =
        QVTextureController::shared()->createSprite("images/troops/icon/icon_" + std::to_string(row->unitType) + ".png");
    icon_ = icon ? icon : platform::Sprite::create();
    icon_->setAnchorPoint(platform::Vec2(0, 0));
    const float width = icon_->getContentSize().width;
    if (width > 0) icon_->setScale(kIconWidth / width);
    iconNode_->addChild(icon_);

    // With 12 deployed and 3 dead, count_ reads X12 in green and dead_ reads X3. With none
    // deployed, the dead count goes into count_ instead.
    if (row->deployCount > 0) {
        if (!skull_) {
            platform::Sprite* skull = QVTextureController::shared()->createSprite("kvtResources/kuloutubiao.png");
            skull_ = skull ? skull : platform::Sprite::create();
            skull_->setScale(0.9f);
            skull_->setPosition(20, 10);
            addChild(skull_);
            dead_ = countLabel();
            dead_->setPosition(50, 11);
            addChild(dead_);
        }
        count_->setColor(kGreen);
        count_->setString(times(row->deployCount));
        dead_->setString(times(row->deadCount));
        dead_->enableOutline(kOutline, 2);
    } else {
        count_->setString(times(row->deadCount));
    }
    count_->enableOutline(kOutline, 2);
}

} // namespace Quarvel
