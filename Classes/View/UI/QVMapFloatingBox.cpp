/*
 * Shows one shared pop-up box on the world map in two forms: a box pointing at a picked base or
 * fort, kept under main_, and a battle report summary, kept under info_. init() or
 * initWithReportCell() fills one form, hides the other and leaves the place in storedPosition_;
 * show() must follow, as it alone attaches and moves the box. The nodes of the first form are made
 * on first need and reused by switching their visibility, while the report is rebuilt each time.
 * Touches go through onTouchBegan(), which closes the box on a touch outside it, and button taps
 * through onTouchClick().
 */
#include "View/UI/QVMapFloatingBox.h"

#include <algorithm>

#include "Foundation/RTSDirector.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Foundation/QVTextureController.h"
#include "Game/QVBuilding.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVTalkingDataModel.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Core/QVUIUtilies.h"
#include "View/UI/IQVSceneDialogs.h"
#include "View/UI/QVWorldMap.h"

namespace Quarvel {

namespace {
QVMapFloatingBox* instance = nullptr;

const char* const kBackground = "images/worldmap/boxpng_ui_userinfo_bg.png";
const char* const kArrow = "images/worldmap/boxpng_ui_userinfo_bg_arrow.png";
const char* const kResourceIcons[3] = {"images/worldmap/boxpng_coin.png", "images/worldmap/boxpng_oil.png",
                                       "images/worldmap/boxpng_icon_uranium.png"};
const platform::Color3B kCyan{102, 255, 255};
const platform::Color3B kRed{179, 2, 0};
const platform::Color3B kTitleCyan{115, 253, 255};
const platform::Color3B kLostTeal{0, 167, 169};
constexpr int kViewButtonType = 10;
// The least distance the arrow keeps from either side of the box.
constexpr float kArrowSideMargin = 20;
// The space between the pointed-at place and the nearer edge of the box.
constexpr float kPointGap = 18;
// Tags of the amount labels. The icon of the same row has the tag plus 10, so 1001 goes with 1011.
constexpr int kLootTags[3] = {1001, 1002, 1003};
// Gold, oil and uranium must stay consecutive and in the order of kResourceIcons, because the
// icons are tagged and found as TAG_GOLD plus an index.
enum ProduceTag { TAG_POWER = 1, TAG_GOLD = 2, TAG_OIL = 3, TAG_URANIUM = 4, TAG_AMOUNT = 5, TAG_TIP = 6 };

// The measures are worked out on each call from the screen's scale. At a scale of 1 they are W =
// 190, Hb = 70 and H2 = 100, the values used in the examples below.
float sizeS() { return QVUIUtilies::getFitScreenScale(); }
float widthW() { return 190 * sizeS(); }
float heightHb() { return 70 * sizeS(); }
float heightH2() { return 100 * sizeS(); }

// The left-middle anchor means that every position given to such a label is that of its left edge,
// whatever the text's length.
platform::Label* normalLabel(const std::string& text) {
    platform::Label* label = platform::Label::createWithSystemFont(text, "Helvetica", 20);
    QVUIUtilies::setLabelNomalStyle2(label, false);
    label->setAnchorPoint(platform::Vec2(0, 0.5f));
    return label;
}

// A resource icon scaled to 30 points high, anchored at its left middle.
platform::Sprite* rowIcon(const char* name, float y) {
    platform::Sprite* icon = QVTextureController::shared()->createSprite(name);
    if (!icon) return nullptr;
    icon->setAnchorPoint(platform::Vec2(0, 0.5f));
    const float height = icon->getContentSize().height;
    if (height > 0) icon->setScale(30 / height);
    icon->setPositionY(y);
    return icon;
}

// Accepts null because most nodes of the box do not exist until a record first needs them.
void showNode(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

std::string gameText(const char* key) { return QVLanguage::shared()->getGame(key); }
}

QVMapFloatingBox* QVMapFloatingBox::shared() {
    if (!instance) {
        instance = new QVMapFloatingBox();
        // The qualified call is needed: this class declares an init() of its own with other
        // parameters, which hides the inherited one.
        instance->QVUIElement::init();
        instance->setElementTouchPriority(kTouchPriority);
        instance->setElementTouchBlock(true);
    }
    return instance;
}

void QVMapFloatingBox::purge() {
    if (!instance) return;
    // Leaves the parent first, so the reference held by the tooltip layer goes before the one held
    // by the instance pointer.
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

// Only the two data objects are retained by hand; the nodes are children and go with the tree.
QVMapFloatingBox::~QVMapFloatingBox() {
    platform::releaseAndNull(record_);
    platform::releaseAndNull(report_);
}

void QVMapFloatingBox::onEnter() {
    QVUIElement::onEnter();
    registerButtons();
}

// blueButton() registers a button when it is made; this repeats it for the buttons that already
// exist when the box enters the stage again.
void QVMapFloatingBox::registerButtons() {
    addTouchEventListener(goHomeButton_);
    addTouchEventListener(viewButton_);
    addTouchEventListener(radarButton_);
}

// Can be called repeatedly: each part is made only while it is missing, so a background that could
// not be created is tried again next time.
void QVMapFloatingBox::ensureMain() {
    if (!main_) {
        main_ = platform::Node::create();
        addChild(main_);
    }
    if (!background_) {
        background_ = QVTextureController::shared()->createScale9Sprite(kBackground);
        if (background_) {
            // With the anchor at the middle of the lower edge, positions inside main_ count x from
            // the box's centre line and y from its bottom. The layout in init() relies on this.
            background_->setAnchorPoint(platform::Vec2(0.5f, 0));
            main_->addChild(background_, -1);
        }
    }
}

// Expects ensureMain() to have run, as the button is added to main_. It may return null, so the
// callers test the member before placing it.
platform::ControlButton* QVMapFloatingBox::blueButton(const char* titleKey) {
    platform::ControlButton* button = QVUIUtilies::createBlueButton(gameText(titleKey), true, true);
    if (!button) return nullptr;
    if (QVDevice::isLowEnd()) {
        // The low-end skin's picture is drawn at a quarter of the pixels.
        if (platform::Node* background = button->getBackgroundSpriteForState(platform::ControlButton::NORMAL)) {
            background->setContentSize(platform::Size(90, 31));
            background->setScale(2);
            background->setAnchorPoint(platform::Vec2(0.5f, 0.45f));
        }
    }
    button->setTouchEnabled(false);   // the box routes the taps
    main_->addChild(button);
    addTouchEventListener(button);
    return button;
}

// Lays the box out for one map record. All parts are hidden first and the matching branch then
// turns its own on again, so nothing of the previous record stays visible. A null record changes
// nothing.
void QVMapFloatingBox::init(QVData* record, const platform::Vec2& groundPosition) {
    if (!record) return;
    platform::assignRetained(record_, record);
    groundPosition_ = groundPosition;
    ensureMain();
    showNode(lootPanel_, false);
    showNode(nameLabel_, false);
    showNode(goHomeButton_, false);
    showNode(viewButton_, false);
    showNode(radarButton_, false);
    showNode(tipLabel_, false);
    showNode(produceRow_, false);
    main_->setVisible(true);
    showNode(info_, false);

    const float W = widthW(), Hb = heightHb(), H2 = heightH2();
    // The normal width, 230 at a scale of 1.
    const int B = static_cast<int>(W + 40);
    const int kind = record->getInteger("bt");
    // The mark is written by onTouchClick() when the view button is tapped, so loot and production
    // appear from the next opening of that base on.
    const bool viewed =
        QVStorage::shared()->getValue("view_look" + std::to_string(record->getInteger("id"))) == "true";
    const int state = record->getInteger("st");
    tipKey_.clear();
    nameText_.clear();
    lootShown_ = false;
    extraWidth_ = 0;
    bool content = true;
    int width = B;
    // Starts from the present height, so a record without content of its own leaves the box's size
    // unchanged.
    int height = height_;
    // One label serves all the tips, so its text, font size and place are set on each use and not
    // just when it is made. The text is centred in a field W wide and 80 high.
    auto showTip = [&](const char* key, float fontSize, const platform::Vec2& at) {
        tipKey_ = key;
        if (!tipLabel_) {
            tipLabel_ = platform::Label::createWithSystemFont("", "Helvetica", fontSize);
            tipLabel_->setAlignment(platform::TextHAlignment::CENTER, platform::TextVAlignment::CENTER);
            main_->addChild(tipLabel_);
        }
        tipLabel_->setString(gameText(key));
        tipLabel_->setColor(kCyan);
        tipLabel_->setSystemFontSize(fontSize);
        tipLabel_->setDimensions(W, 80);
        tipLabel_->setPosition(at);
        tipLabel_->setVisible(true);
    };
    // The state is tested before the kind: -1 and 1 take their own layouts whatever kind the
    // record has.
    if (state == -1) {
        const QVBuilding* tower = QVEntityManager::shared()->getWatchTower();
        // A missing tower counts as not upgrading. onTouchClick() makes the same distinction at
        // one second, so the button's title and its action must be changed together.
        const bool upgrading = tower && tower->getCountdownUpgrade() >= 1;
        if (!radarButton_) radarButton_ = blueButton("to_upgrade");
        if (radarButton_) {
            radarButton_->setTitleForState(gameText(upgrading ? "btn_speedup" : "to_upgrade"),
                                           platform::ControlButton::NORMAL);
            radarButton_->setPosition(platform::Vec2(0, Hb / 2 + 20));
            radarButton_->setVisible(true);
        }
        showTip(upgrading ? "radar_upgrading" : "to_upgrade_tip", 20, platform::Vec2(0, Hb + 60));
        // 190 at a scale of 1.
        height = static_cast<int>(Hb + 120);
    } else if (state == 1) {
        showTip("world_base_captured", 25, platform::Vec2(0, 120));
        // The x passed is 112 - 47.5 cut to 64, which showproduce() turns into -136. The next line
        // widens the box to 230 + 95 = 325 to make room for the longer text.
        showproduce(true, true, static_cast<int>(112 - W / 4), 30);
        width = static_cast<int>(B + W / 2);
        height = 160;
    } else if (kind == 9) {
        if (!goHomeButton_) goHomeButton_ = blueButton("battle_gohome");
        if (goHomeButton_) {
            goHomeButton_->setPosition(platform::Vec2(0, Hb / 2 + 20));
            goHomeButton_->setVisible(true);
        }
        height = static_cast<int>(Hb + 40);
    } else if (kind == 1 || kind == 2) {
        if (!viewButton_) viewButton_ = blueButton("btn_jinjun");
        if (viewButton_) {
            viewButton_->setPosition(platform::Vec2(0, H2 - 20));
            viewButton_->setVisible(true);
        }
        // The name may be null or empty; the title then falls back to the record's id.
        const std::string name = record->getString("n") ? record->getString("n") : "";
        QVLanguage* language = QVLanguage::shared();
        nameText_ = name.empty() ? language->getText("enemy_uid", "%d", record->getInteger("id"))
                                 : language->getText("enemy_uid", "%s", name.c_str());
        if (!nameLabel_) {
            nameLabel_ = normalLabel("");
            main_->addChild(nameLabel_);
        }
        nameLabel_->setString(nameText_);
        nameLabel_->setPosition(platform::Vec2(-0.45f * W, H2 + 30 + 0.2f * Hb));
        nameLabel_->setVisible(true);
        // 100 + 50 + 35 = 185 at a scale of 1.
        height = static_cast<int>(H2 + 50 + Hb / 2);
    } else {
        content = false;
    }
    if (content) {
        if (state != -1 && state != 1 && (kind == 1 || kind == 2 || kind == 9) && viewed) {
            // The loot panel gets the height before the extra 10 are added, as its own place is
            // measured from it.
            showRewardResources(20, static_cast<float>(height));
            height += 10;
            showproduce(true, false, 20, -20);
            // The background is centred, so 200 more points move its left edge 100 to the left.
            // Shifting the button and the name by 100 to the right keeps their distance to the
            // right edge and frees the left part for the loot. The shift does not add up over
            // several openings, because both positions were set anew above.
            extraWidth_ = 200;
            for (platform::Node* moved : {static_cast<platform::Node*>(viewButton_), static_cast<platform::Node*>(nameLabel_)})
                if (moved && moved->isVisible()) moved->setPositionX(moved->getPositionX() + 100);
        }
        width_ = width;
        height_ = height;
        if (background_) background_->setPreferredSize(platform::Size(width + extraWidth_, height));
    }
    QVWorldMap* map = QVWorldMap::shared();
    const platform::Vec2 screen = RTSDirector::getInstance()->convertToUI(
        platform::Vec3(groundPosition.x, 0, groundPosition.y), map ? map->getContainer() : nullptr);
    // The vertical coordinate is turned round here, since the converted one counts from the top of
    // the screen while node positions count from the bottom.
    place(platform::Vec2(screen.x, platform::Director::shared().getWinSize().height - screen.y));
}

// Puts the box above the point p, or below it when there is no room above, and pushes it back
// inside the left or right edge. With p = (1000, 700) in a 1024 x 768 window and a box of 230 x
// 185, 700 + 185 + 18 passes 768, so the box goes below with y = 497; 1000 + 115 passes 1024, so x
// becomes 909. It needs width_ and height_ set beforehand.
void QVMapFloatingBox::place(const platform::Vec2& p) {
    const platform::Size& win = platform::Director::shared().getWinSize();
    below_ = p.y + height_ + kPointGap > win.height;
    const float y = below_ ? p.y - (height_ + kPointGap) : p.y + kPointGap;
    const int half = width_ / 2;
    bool left = false;
    float x = p.x;
    if (p.x + half > win.width) {
        x = win.width - half;
    } else if (p.x - half < 0) {
        x = static_cast<float>(half);
        left = true;
    }
    // The arrow's place is relative to the box, so it keeps aiming at p after the box was pushed
    // sideways. In the example above 1010 - 909 = 101 is limited to 95, which is half the width
    // less the margin.
    float ax = (left ? p.x - 10 : p.x + 10) - x;
    ax = std::min(std::max(ax, -half + kArrowSideMargin), half - kArrowSideMargin);
    // Vertically this is -18 for a box above the point and height_ + 18 for one below it.
    arrowPosition_ = platform::Vec2(ax, p.y - y);
    arrowFlippedY_ = below_;
    arrowFlippedX_ = left;
    if (main_ && !arrow_) {
        arrow_ = QVTextureController::shared()->createSprite(kArrow);
        if (arrow_) main_->addChild(arrow_);
    }
    if (arrow_) {
        arrow_->setPosition(arrowPosition_);
        arrow_->setFlippedY(below_);
        arrow_->setFlippedX(left);
        // The anchor changes along with the flips, so the same corner of the picture stays the one
        // that is placed.
        arrow_->setAnchorPoint(platform::Vec2(left ? 0.0f : 1.0f, below_ ? 1.0f : 0.0f));
    }
    if (background_) {
        // Turned by half a circle about its upper edge, the background still covers 0 to height_
        // upwards, so the contents of main_ need no other positions when the box hangs below the
        // point.
        background_->setRotation(below_ ? 180 : 0);
        background_->setAnchorPoint(platform::Vec2(0.5f, below_ ? 1.0f : 0.0f));
    }
    // Only remembered here; the box itself moves in show().
    storedPosition_ = platform::Vec2(x, y);
}

// Fills the loot list at the left of a widened box. The title and the first two rows are made
// once; the third row is added later, when the own base has reached the level for it.
void QVMapFloatingBox::showRewardResources(float x, float height) {
    if (!lootPanel_) {
        lootPanel_ = platform::Layer::create();
        main_->addChild(lootPanel_);
        platform::Label* title = normalLabel(gameText("can_loot_resources"));
        title->setPosition(platform::Vec2(0, 0));
        lootPanel_->addChild(title);
        for (int i = 0; i < 2; ++i) {
            const float y = -30.0f * (i + 1);
            if (platform::Sprite* icon = rowIcon(kResourceIcons[i], y)) lootPanel_->addChild(icon, 0, kLootTags[i] + 10);
            platform::Label* value = normalLabel("");
            value->setPosition(platform::Vec2(35, y));
            lootPanel_->addChild(value, 0, kLootTags[i]);
        }
    }
    const QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
    // The flag makes sure the third row is added a single time; the row then stays in the panel
    // and is only shown or hidden.
    if (!uraniumMade_ && centre && centre->getLevel() > 4) {
        uraniumMade_ = true;
        if (platform::Sprite* icon = rowIcon(kResourceIcons[2], -90)) lootPanel_->addChild(icon, 0, kLootTags[2] + 10);
        platform::Label* value = normalLabel("");
        value->setPosition(platform::Vec2(35, -90));
        lootPanel_->addChild(value, 0, kLootTags[2]);
    }
    lootPanel_->setAnchorPoint(platform::Vec2(0, 1));
    // For x = 20 and a height of 185 the panel's origin is (-180, 155), which puts the rows at
    // 125, 95 and 65.
    lootPanel_->setPosition(platform::Vec2(x - 200, height - 1.5f * x));
    lootPanel_->setContentSize(platform::Size(150, height / 2.5f));
    lootPanel_->setVisible(true);
    lootShown_ = true;
    const char* keys[3] = {"rr1", "rr2", "rr3"};
    for (int i = 0; i < 3; ++i) {
        // Half of the recorded amount is offered, with the fraction cut off: 1001 gives 500.
        // Without a record all the values are 0.
        loot_[i] = record_ ? static_cast<int>(record_->getDouble(keys[i]) / 2) : 0;
        // The cast yields null for a row that was not made yet, so the third amount can be
        // computed before its label exists.
        if (auto* value = dynamic_cast<platform::Label*>(lootPanel_->getChildByTag(kLootTags[i])))
            value->setString(std::to_string(loot_[i]));
    }
    // Tested on the halved value: a recorded amount of 1 becomes 0 and the row stays hidden.
    uraniumShown_ = uraniumMade_ && loot_[2] > 0;
    showNode(lootPanel_->getChildByTag(kLootTags[2]), uraniumShown_);
    showNode(lootPanel_->getChildByTag(kLootTags[2] + 10), uraniumShown_);
}

// Shows the production line of the record's fort. The flag captured selects the layout with the
// explanatory tip; whether the fort is among the player's territories then decides on colour and
// wording.
void QVMapFloatingBox::showproduce(bool visible, bool captured, float x, float y) {
    const int fortId = record_ ? record_->getInteger("ld") : 0;
    QVWorldMap* map = QVWorldMap::shared();
    const bool occupied = map && map->isOccupiedTerritory(fortId);
    // May be null, for instance when there is no entry for the id, which is 0 without a record;
    // the uses below test for it.
    QVData* island = QVConfigs::shared()->getIsLandConfig(fortId);
    if (!produceRow_) {
        produceRow_ = platform::Layer::create();
        main_->addChild(produceRow_);
        platform::Label* power = normalLabel(gameText("power_pro"));
        produceRow_->addChild(power, 0, TAG_POWER);
        for (int kind = 0; kind < 3; ++kind) {
            if (platform::Sprite* icon = rowIcon(kResourceIcons[kind], 0)) {
                icon->setPositionX(105);
                produceRow_->addChild(icon, 0, TAG_GOLD + kind);
            }
        }
        platform::Label* amount = normalLabel("");
        amount->setPositionX(135);
        produceRow_->addChild(amount, 0, TAG_AMOUNT);
        platform::Label* tip = normalLabel(gameText("world_base_tips1"));
        tip->setPositionY(37.5f);
        tip->setWidth(1.5f * widthW());
        produceRow_->addChild(tip, 0, TAG_TIP);
    }
    // The configured kinds run from 1 to 3 and the icon tags from 0 upwards, hence the minus one
    // below: kind 1 shows the coin. Without a configuration the kind is 0 and no icon shows.
    const int resourceKind = island ? island->getInteger(3) : 0;
    for (int kind = 1; kind <= 3; ++kind) showNode(produceRow_->getChildByTag(TAG_GOLD + kind - 1), kind == resourceKind);
    auto* power = dynamic_cast<platform::Label*>(produceRow_->getChildByTag(TAG_POWER));
    auto* amount = dynamic_cast<platform::Label*>(produceRow_->getChildByTag(TAG_AMOUNT));
    auto* tip = dynamic_cast<platform::Label*>(produceRow_->getChildByTag(TAG_TIP));
    // Set back to red on every call because the row is reused and may still be cyan from the fort
    // shown before.
    power->setColor(kRed);
    amount->setColor(kRed);
    if (captured) {
        tip->setString(gameText("world_base_tips1"));
        if (occupied) {
            power->setColor(kCyan);
            amount->setColor(kCyan);
            tip->setString(gameText("world_base_tips2"));
        }
    }
    produceRow_->setAnchorPoint(platform::Vec2(0, 0));
    // In the captured layout y is used as it is; otherwise it is multiplied by -1.5. The calls in
    // init() pass 30 and -20, and both end up at a height of 30.
    produceRow_->setPosition(captured ? platform::Vec2(x - 200, y) : platform::Vec2(x - 200, -1.5f * y));
    produceRow_->setContentSize(platform::Size(0, 40));
    produceRow_->setVisible(visible);
    if (island) {
        amount->setString(std::to_string(island->getInteger(4)) + "/" + gameText("global_hour"));
        tip->setVisible(captured);
    }
}

// Takes a battle report instead of a map record. The position is used as given, without the edge
// handling of place(). A null record keeps the previous report, and a report of another type or
// with a non-zero getLd() under type 1 builds no summary.
void QVMapFloatingBox::initWithReportCell(QVBaseObject* record, const platform::Vec2& screenPosition) {
    if (record) platform::assignRetained(report_, record);
    storedPosition_ = screenPosition;
    if (!report_) return;
    if (report_->getBattleType() == 1 && report_->getLd() == 0) showBattleInfoView();
    else if (report_->getBattleType() == 2) showBattleInfo2View();
}

// Gives both summaries an empty container. The old contents are removed before the new background
// is made, since the removal also sets infoBackground_ to null.
void QVMapFloatingBox::prepareInfoContainer() {
    if (!info_) {
        info_ = platform::Node::create();
        addChild(info_);
    }
    removeBattleInfoView();
    if (main_) main_->setVisible(false);
    info_->setVisible(true);
    infoBackground_ = QVTextureController::shared()->createScale9Sprite(kBackground);
    if (infoBackground_) {
        // The anchor is the upper left corner, so everything in a summary is placed with a
        // positive x and a negative y.
        infoBackground_->setAnchorPoint(platform::Vec2(0, 1));
        // Drawn at half scale, so the preferred sizes set later are twice what is seen: 840 x 500
        // covers 420 x 250.
        infoBackground_->setScale(0.5f);
        info_->addChild(infoBackground_, -1);
    }
}

// The label becomes a child of info_, so prepareInfoContainer() has to come first and the returned
// pointer ends with removeBattleInfoView().
platform::Label* QVMapFloatingBox::infoLabel(const std::string& text, float fontSize, const platform::Vec2& at) {
    platform::Label* label = normalLabel(text);
    label->setSystemFontSize(fontSize);
    label->setPosition(at);
    info_->addChild(label);
    return label;
}

void QVMapFloatingBox::showBattleInfoView() {
    prepareInfoContainer();
    platform::Label* title = infoLabel(gameText(report_ && report_->getR() ? "report_subtitle2" : "report_subtitle1"), 20,
                                       platform::Vec2(20, -30));
    title->setColor(kTitleCyan);
    const platform::Vec2 header(45, -100);
    if (platform::Sprite* picture = QVTextureController::shared()->createSprite("images/worldmap/boxpng_ui_header_bg2.png")) {
        picture->setPosition(header);
        info_->addChild(picture);
    }
    platform::Label* level = infoLabel(std::to_string(report_ ? report_->getLevel() : 0), 20,
                                       platform::Vec2(header.x + 2, header.y - 5));
    // The level is centred on its point, unlike the other labels, so that one and two digits both
    // sit in the middle of the emblem.
    level->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    reportTitle_ = title;
    reportLevel_ = level;
    reportName_ = infoLabel(report_ ? report_->getName() : "", 26, platform::Vec2(header.x + 35, header.y));
    int shown = 0;
    const platform::Vec2 lostAt(20, -155);
    for (int kind = 0; kind < 3; ++kind) {
        const int amount = report_ ? report_->getResource(kind) : 0;
        // Resources without a loss are left out. The places follow the count of entries shown and
        // not the kind, so there are no gaps: the entries go to (30, -185), (140, -185) and (30,
        // -215). The heading is added along with the first of them.
        if (amount <= 0) continue;
        if (shown == 0) infoLabel(gameText("resource_lost"), 20, lostAt)->setColor(kLostTeal);
        const platform::Vec2 at(lostAt.x + 10 + (shown % 2) * 110, lostAt.y - 30 - (shown / 2) * 30);
        if (platform::Sprite* icon = QVTextureController::shared()->createSprite(kResourceIcons[kind])) {
            icon->setScale(0.6f * QVGlobals::shared()->getUIScale());
            icon->setPosition(at);
            info_->addChild(icon);
        }
        infoLabel(std::to_string(amount), 20, platform::Vec2(at.x + 20, at.y));
        ++shown;
    }
    // The visible height: no loss row needs 200, one row with up to two entries 250, and a second
    // row 280. It is doubled below because of the half scale.
    const float b = shown == 0 ? 200 : shown < 3 ? 250 : 280;
    if (infoBackground_) infoBackground_->setPreferredSize(platform::Size(840, 2 * b));
}

void QVMapFloatingBox::showBattleInfo2View() {
    prepareInfoContainer();
    // The texts of this summary are fixed and nothing is read from the report; the level and name
    // pointers stay null from the clean-up.
    reportTitle_ = infoLabel(gameText("village_lost_desc1"), 20, platform::Vec2(20, -30));
    platform::Label* honour = infoLabel("-1", 26, platform::Vec2(270, -50));
    if (platform::Sprite* picture = QVTextureController::shared()->createSprite("images/worldmap/boxpng_ui_honor.png")) {
        picture->setPosition(platform::Vec2(honour->getPositionX() + 35, honour->getPositionY()));
        info_->addChild(picture);
    }
    infoLabel(gameText("village_lost_desc2"), 20, platform::Vec2(20, -80));
    if (infoBackground_) infoBackground_->setPreferredSize(platform::Size(700, 340));
}

void QVMapFloatingBox::removeBattleInfoView() {
    // The labels die with the container's children, so the pointers to them are cleared at once;
    // memberNamed() would otherwise hand out dead nodes. The empty container is kept for the next
    // report.
    if (info_) info_->removeAllChildren();
    infoBackground_ = nullptr;
    reportTitle_ = nullptr;
    reportLevel_ = nullptr;
    reportName_ = nullptr;
}

void QVMapFloatingBox::show() {
    // A hidden box stays attached, so it is added to the layer only when it has no parent. Without
    // a tooltip layer it is positioned but remains off the stage.
    if (!getParent()) {
        if (platform::Node* layer = QVUILayers::shared()->tooltipLayer()) layer->addChild(this);
    }
    setVisible(true);
    setPosition(storedPosition_);
}

void QVMapFloatingBox::hide() {
    // The box remains in the tree with its map layout intact for reuse; only the report's contents
    // are thrown away.
    setVisible(false);
    if (info_) removeBattleInfoView();
}

bool QVMapFloatingBox::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    if (!isVisible() || !touch) return false;
    // Buttons come first, so that one of them gets the touch before the background claims it.
    if (doCCTouchBegan(touch, event)) return true;
    // The visible background is the box's outline.
    platform::Node* outline = info_ && info_->isVisible() ? static_cast<platform::Node*>(infoBackground_)
                                                          : static_cast<platform::Node*>(background_);
    if (outline && outline->getParent()) {
        // The conversion undoes the half scale of the report and the half turn of the map box, so
        // both can be compared with the unscaled content size. A touch inside is claimed without
        // further effect; one outside closes the box and is not claimed.
        const platform::Vec2 local = outline->convertToNodeSpace(touch->getLocation());
        const platform::Size& size = outline->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return true;
    }
    hide();
    return false;
}

// A button is null until a record first needed it, and a report label is null while no report
// shows, so a known name can also give null.
platform::Node* QVMapFloatingBox::memberNamed(const std::string& name) const {
    if (name == "btnView") return viewButton_;
    if (name == "btnGoHome") return goHomeButton_;
    if (name == "btnRadar") return radarButton_;
    // The battle summary of a report, while it shows.
    if (name == "lblReportTitle") return reportTitle_;
    if (name == "lblReportLevel") return reportLevel_;
    if (name == "lblReportName") return reportName_;
    return nullptr;
}

// Lists only the names that lead to a node at this moment; the result changes as the box is filled
// and hidden.
std::vector<std::string> QVMapFloatingBox::boundMemberNames() const {
    std::vector<std::string> names;
    for (const char* name : {"btnView", "btnGoHome", "btnRadar", "lblReportTitle", "lblReportLevel", "lblReportName"}) {
        if (memberNamed(name)) names.push_back(name);
    }
    return names;
}

void QVMapFloatingBox::onTouchClick(platform::Node* node, platform::Touch*) {
    // Holds the box until the end of the method, because a handler may drop the last other
    // reference while hide() is still to come.
    retain();
    // The test of node itself keeps a null node from matching a button that was not made yet.
    if (node && node == goHomeButton_) {
        QVUIManager::shared()->setWorldMapVisible(false);
    } else if (node && node == viewButton_ && record_) {
        RTSTriggersBiz::shared()->setButtonType(kViewButtonType);
        RTSTriggers::notify("onButtonClick");
        QVData* record = record_;
        // Kept alive on its own, since the trigger or the attack may give the box another record
        // while this one is still read afterwards.
        record->retain();
        // Written before the visit starts, so the base already counts as viewed when the box is
        // next filled for it.
        QVStorage::shared()->setValue("view_look" + std::to_string(record->getInteger("id")), "true");
        attack(true);
        if (record->getInteger("bt") == 1) QVTalkingDataModel::shared()->pvpScoutRecord(record->getInteger("l"));
        record->release();
    } else if (node && node == radarButton_) {
        QVBuilding* tower = QVEntityManager::shared()->getWatchTower();
        if (!tower || tower->getCountdownUpgrade() < 1) {
            IQVSceneDialogs::shared()->showBuildingInfo(tower, false);
        } else {
            QVUIFacade::shared()->showSpeedup(tower);
        }
    }
    // Reached on every path, so a tap that matches none of the buttons closes the box too.
    hide();
    release();
}

// Makes the current record the target and starts the visit. Without a record nothing happens.
void QVMapFloatingBox::attack(bool isView) {
    if (!record_) return;
    QVUIManager::shared()->setIsUnion(false);
    auto* target = new QVBaseObject(record_);
    QVAttack::shared()->setTarget(target);
    // Gives up the reference that came with new, once the target has been handed to QVAttack.
    target->release();
    QVAttack::shared()->attackViewBase(isView);
}

} // namespace Quarvel
