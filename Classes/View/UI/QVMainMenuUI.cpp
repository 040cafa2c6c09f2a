/*
 * Builds four buttons and keeps them in step with the game's state. Each button carries a numeric
 * code, and all taps arrive in onMenuClick(), which turns the code into a dialog or the world map.
 * update() refreshes the badges, while tick() sets which buttons show and moves the tutorial
 * pointer. Both use the button pointers without testing them, so init() has to succeed before
 * either is called.
 */
#include "View/UI/QVMainMenuUI.h"

#include <algorithm>
#include <string>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Foundation/QVConfigs.h"
#include "Game/QVLoginUser.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUILayers.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/IQVSceneDialogs.h"
#include "View/UI/QVMenuBtn.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/QVWorldMapUI.h"

namespace Quarvel {

namespace {

const char* kBadge = "images/icon/ui_bg_push.png";
// Upper limit of the number in the build badge: 120 possible buildings show as 99.
constexpr int kMaxBadge = 99;
// These are the targets the prompt system names: this one stands for the build button, the next
// for the world map button. The third is recognised only when the world map button is tapped,
// where it takes the pointer away as well.
constexpr int kBuildPrompt = 10000;
constexpr int kWorldMapPrompt = 20000;
constexpr int kWorldMapPromptAlt = 10001;

// A map that was never created counts as not shown.
bool worldMapShown() {
    QVWorldMap* map = QVWorldMap::shared();
    return map && map->isVisible();
}

} // namespace

QVMainMenuUI* QVMainMenuUI::create() {
    return platform::createAutoreleased<QVMainMenuUI>();
}

QVMainMenuUI::~QVMainMenuUI() = default;

// The code is stored as the button's data and is what onMenuClick() switches on. The button
// belongs to the menu as a child; the members keep plain pointers that are good only as long as it
// stays one.
QVMenuBtn* QVMainMenuUI::makeButton(int code, int size, float x, float y) {
    QVMenuBtn* button = QVMenuBtn::create(size, size);
    button->setPosition(x, y);
    button->setData(code);
    button->setCallBack(this, &QVMainMenuUI::onMenuClick);
    addChild(button);
    return button;
}

// Needs setRTIcon() to have been called on the button, since the text box takes its size and place
// from the badge picture. If the label or the picture is missing, the placement is skipped.
void QVMainMenuUI::putBadgeText(QVMenuBtn* button) {
    button->setTopDesc("", 18);
    platform::Label* label = button->getLblTopDesc();
    platform::Sprite* badge = button->getImgRTIcon();
    if (!label || !badge) return;
    label->setDimensions(badge->getContentSize());
    label->setPosition(badge->getPosition() - platform::Vec2(3, 1));
}

bool QVMainMenuUI::init() {
    if (!QVUIElement::init()) return false;
    const float w = platform::Director::shared().getWinSize().width;

    build_ = makeButton(BUILD, 100, 5, 5);
    build_->setBG("images/icon/icon_build.png");
    build_->setRTIcon(kBadge, 1, platform::Vec2());

    quickRefill_ = makeButton(QUICK_REFILL, 80, w - 83, 110);
    quickRefill_->setIcon("images/icon/icon_quick_add.png", 0, 0, 0);
    quickRefill_->setBG("images/icon/icon_btn_bg_green.png");
    // Multiplies the scale already on the picture, so whatever setIcon() and setBG() chose is kept
    // and only made a tenth smaller.
    if (quickRefill_->getImgIcon()) quickRefill_->getImgIcon()->setScale(quickRefill_->getImgIcon()->getScale() * 0.9f);
    if (quickRefill_->getImgBg()) quickRefill_->getImgBg()->setScale(quickRefill_->getImgBg()->getScale() * 0.9f);
    quickRefill_->setVisible(false);

    speedArmy_ = makeButton(SPEED_ARMY, 80, w - 83, 190);
    speedArmy_->setBG("images/icon/icon_btn_bg_green.png");
    speedArmy_->setIcon("images/icon/icon_speed_create.png", 0, 0, 0);
    if (speedArmy_->getImgIcon()) speedArmy_->getImgIcon()->setScale(speedArmy_->getImgIcon()->getScale() * 0.9f);
    if (speedArmy_->getImgBg()) speedArmy_->getImgBg()->setScale(speedArmy_->getImgBg()->getScale() * 0.9f);
    // Without an icon the cost is placed from (40, 40), the middle of the 80-point button.
    const platform::Vec2 iconAt = speedArmy_->getImgIcon() ? speedArmy_->getImgIcon()->getPosition() : platform::Vec2(40, 40);
    speedArmy_->setIconNum(std::to_string(IQVSceneDialogs::shared()->getSpeedArmyCost()), iconAt - platform::Vec2(0, 15), 14);
    speedArmy_->setVisible(false);

    worldMap_ = makeButton(WORLD_MAP, 100, w - 105, 5);
    worldMap_->setBG("kvtResources/ui_new/kvtpng_icon_home.png");
    worldMap_->setRTIcon(kBadge, 1, platform::Vec2());
    worldMap_->setVisible(false);

    putBadgeText(build_);
    putBadgeText(worldMap_);
    // Follows the badge set-up because it writes to and hides the labels made there.
    update();
    return true;
}

void QVMainMenuUI::update() {
    const int count = std::min(kMaxBadge, QVConfigs::shared()->getCanBuildingCount(0));
    // buildable_ starts at -1, so the first call applies even a count of 0 and hides the empty
    // badge. Later calls touch the label only when the count has changed.
    if (count != buildable_) {
        buildable_ = count;
        if (count > 0) build_->setTopDesc(std::to_string(count), 18);
        if (build_->getLblTopDesc()) build_->getLblTopDesc()->setVisible(count > 0);
        if (build_->getImgRTIcon()) build_->getImgRTIcon()->setVisible(count > 0);
    }
    // Runs once: -1 marks the untouched badge, and the 0 set here keeps later calls out. The world
    // map badge is hidden from then on as far as this method goes.
    if (worldMapBadge_ == -1) {
        worldMapBadge_ = 0;
        if (worldMap_->getLblTopDesc()) worldMap_->getLblTopDesc()->setVisible(false);
        if (worldMap_->getImgRTIcon()) worldMap_->getImgRTIcon()->setVisible(false);
    }
}

void QVMainMenuUI::tick(float) {
    worldMap_->setVisible(RTSTriggersBiz::shared()->getUIComponentVisibled("btnWorldMap"));

    if (QVLoginUser::shared()->isInTutorial()) {
        quickRefill_->setVisible(false);
        speedArmy_->setVisible(false);
    } else {
        IQVSceneDialogs* dialogs = IQVSceneDialogs::shared();
        speedArmy_->setVisible(dialogs->isArmyInTraining());
        quickRefill_->setVisible(dialogs->isQuickRefillNeeded());
        if (platform::Label* number = speedArmy_->getLblNum()) {
            // The price is read again on each tick because it can change while training goes on.
            number->setString(std::to_string(dialogs->getSpeedArmyCost()));
        }
    }

    RTSTriggerActionPromptUI* prompt = RTSTriggerActionPromptUI::shared();
    platform::Node* dialogs = QVUILayers::shared()->dialogLayer();
    // The pointer belongs on the menu only while nothing covers it: no open dialog, no map and no
    // map controls. A missing dialog layer counts as no dialog.
    const bool noDialog = !dialogs || dialogs->getChildrenCount() == 0;
    QVWorldMapUI* mapHud = QVUIManager::shared()->getWorldMapUI();
    const bool mapHudShown = mapHud && mapHud->isRunning() && mapHud->isVisible();
    if (noDialog && !worldMapShown() && !mapHudShown) {
        if (prompt->isPrompt(kBuildPrompt)) RTSUIPrompt::shared()->show(build_);
        if (prompt->isPrompt(kWorldMapPrompt)) RTSUIPrompt::shared()->show(worldMap_);
    } else {
        QVWorldMap* map = QVWorldMap::shared();
        const bool fortSelected = map && map->getLastClick();
        // With something covering the menu, only the world map pointer is taken away, and not
        // while a place on the map is selected, since the prompt may then be needed there.
        if (!fortSelected && prompt->isPrompt(kWorldMapPrompt)) RTSUIPrompt::shared()->hide();
    }
}

void QVMainMenuUI::onMenuClick(int code) {
    RTSAudio::shared()->play("snd_click");
    // Read before the switch, because hiding the prompt or opening a dialog could change the
    // current target.
    const int target = RTSTriggerActionPromptUI::shared()->getCurrentTarget();
    switch (code) {
    case WORLD_MAP:
        if (target == kWorldMapPrompt || target == kWorldMapPromptAlt) RTSUIPrompt::shared()->hide();
        QVUIManager::shared()->setWorldMapVisible(true);
        break;
    case BUILD:
        if (target == kBuildPrompt) {
            RTSUIPrompt::shared()->hide();
        } else if (RTSTriggersBiz::shared()->getGameIsPaused()) {
            return;
        }
        IQVSceneDialogs::shared()->showBuild();
        break;
    case AWARD:
        QVUIFacade::shared()->showAwards();
        break;
    case QUICK_REFILL:
        IQVSceneDialogs::shared()->showQuickRefill();
        break;
    case SPEED_ARMY:
        IQVSceneDialogs::shared()->showSpeedArmy();
        break;
    default:
        break;
    }
}

} // namespace Quarvel
