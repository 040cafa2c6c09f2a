/*
 * Runs the back and refresh buttons and the price, stock and countdown texts on the refresh
 * button. setUIVisible(true) calls setRefreshNumber, which turns the figures in QVPreloadedData
 * into cost_, freeCount_ and countdown_; tick then moves the last two on locally until the next
 * setRefreshNumber replaces them. A tap goes through onMenuClick to refresh, which sets busy_ and
 * sends the request, and neighbourOnSuccess clears busy_ again. init has to succeed first, because
 * the later methods write to the labels it fetches without testing them for null.
 */
#include "View/UI/QVWorldMapUI.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "Engine/Triggers/RTSTriggers.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVShakeManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreloadedData.h"
#include "Foundation/QVTextureController.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/QVMapFloatingBox.h"
#include "View/UI/QVMenuBtn.h"
#include "View/UI/QVWorldMap.h"

namespace Quarvel {

namespace {
constexpr int kMenuBack = 2;
constexpr int kMenuRefresh = 3;
constexpr int kButtonSize = 100;
constexpr float kFontSize = 18;
constexpr float kCostY = 30;
const platform::Color3B kOrange{255, 153, 0};
const platform::Color3B kWhite{255, 255, 255};
const char* const kNoCountdown = "--:--:--";
}

QVWorldMapUI* QVWorldMapUI::create() {
    return platform::createAutoreleased<QVWorldMapUI>();
}

// The HUD can be destroyed while it is still shown, without passing through setUIVisible(false);
// the shake manager would then be left holding a dangling pointer.
QVWorldMapUI::~QVWorldMapUI() {
    QVShakeManager::shared()->removeShakeListener(this);
}

bool QVWorldMapUI::init() {
    if (!QVUIElement::init()) return false;
    refreshButton_ = QVMenuBtn::create(kButtonSize, kButtonSize);
    refreshButton_->setBMIcon("images/icon/money.png");
    moneyIcon_ = refreshButton_->getImgBMIcon();
    if (moneyIcon_) {
        moneyIcon_->setVisible(false);
        moneyIcon_->setScale(0.6f);
    }
    refreshButton_->setBG("images/icon/icon_refresh.png");
    refreshButton_->setRTIcon("images/icon/ui_bg_push.png", 1, platform::Vec2::ZERO);
    badge_ = refreshButton_->getImgRTIcon();
    refreshButton_->setData(kMenuRefresh);
    refreshButton_->setTopDesc("", kFontSize);
    topLabel_ = refreshButton_->getLblTopDesc();
    if (badge_) {
        // The number sits on the badge.
        topLabel_->setDimensions(badge_->getContentSize());
        topLabel_->setPosition(badge_->getPosition() - platform::Vec2(3, 1));
    }
    refreshButton_->setBottomDesc("", kFontSize);
    bottomLabel_ = refreshButton_->getLblDesc();
    refreshButton_->setIconNum("", platform::Vec2(85, 10), kFontSize);
    numberLabel_ = refreshButton_->getLblNum();
    refreshButton_->setPosition(platform::Vec2(5, 5));
    addChild(refreshButton_);

    backButton_ = QVMenuBtn::create(kButtonSize, kButtonSize);
    backButton_->setBG("images/icon/icon_back.png");
    backButton_->setData(kMenuBack);
    backButton_->setPosition(platform::Vec2(platform::Director::shared().getWinSize().width - 105, 5));
    addChild(backButton_);
    refreshButton_->setCallBack(this, &QVWorldMapUI::onMenuClick);
    backButton_->setCallBack(this, &QVWorldMapUI::onMenuClick);
    return true;
}


const std::string& QVWorldMapUI::getBottomText() const { return bottomLabel_->getString(); }
const std::string& QVWorldMapUI::getTopText() const { return topLabel_->getString(); }
const std::string& QVWorldMapUI::getNumberText() const { return numberLabel_->getString(); }

int QVWorldMapUI::refreshCost(int paidRefreshes) {
    // The count comes from the server: a double keeps 5 x 2^n from overflowing.
    const double cost = std::ldexp(5.0, paidRefreshes);
    // Converting a double outside int's range is undefined, so the limit is tested first. 3 paid
    // refreshes give 40 and 28 give 1342177280, but 29 would give 2684354560 and so return
    // INT_MAX, as does the infinity that ldexp yields for a huge count.
    if (!(cost < static_cast<double>(INT_MAX))) return INT_MAX;
    return static_cast<int>(cost);
}

std::string QVWorldMapUI::secondsToTime(int seconds) {
    char text[32];
    // The leading 0 is fixed text, so the hours need to be a single digit, which holds for
    // countdowns up to kFreeInterval: 7200 gives 02:00:00 and 3725 gives 01:02:05.
    std::snprintf(text, sizeof text, "0%d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

void QVWorldMapUI::setUIVisible(bool visible) {
    if (QVLoginUser::shared()->isInTutorial()) return;
    if (visible == isVisible()) return;
    if (visible) {
        RTSTriggers::notify("onMap");
        // Comes before setRefreshNumber, which returns early while the HUD is hidden.
        setVisible(true);
        // A request still waiting when the map was closed does not block the button after
        // reopening.
        busy_ = false;
        QVShakeManager::shared()->addShakeListener(this);
        setRefreshNumber();
    } else {
        setVisible(false);
        QVShakeManager::shared()->removeShakeListener(this);
    }
}

void QVWorldMapUI::centreCost() {
    if (moneyIcon_) moneyIcon_->setPositionY(kCostY);
    bottomLabel_->setPositionY(kCostY);
    QVUIFacade::setSpriteAndTextPosition(moneyIcon_, bottomLabel_, kButtonSize / 2.0f);
}

void QVWorldMapUI::showFreeOffer() {
    bottomLabel_->setString(QVLanguage::shared()->getGame("str_buy_free"));
    if (moneyIcon_) moneyIcon_->setVisible(true);
    centreCost();
}

void QVWorldMapUI::setRefreshNumber() {
    ++refreshNumberCount_;
    if (!isVisible()) return;
    QVPreloadedData* preloaded = QVPreloadedData::shared();
    cost_ = refreshCost(preloaded->getMapCostRefreshNum());
    // Takes a count of -3 or less to get here: -3 gives 0.625, which the cast cuts to 0.
    if (cost_ < 1) {
        bottomLabel_->setString("");
        if (moneyIcon_) moneyIcon_->setVisible(false);
    } else {
        bottomLabel_->setString(std::to_string(cost_));
        if (moneyIcon_) moneyIcon_->setVisible(true);
        centreCost();
        bottomLabel_->setColor(QVLoginUser::shared()->getCredits() < cost_ ? kOrange : kWhite);
    }
    freeCount_ = std::min(preloaded->getMapFreeRefreshNum(), kFreeShownMost);
    // Runs after the price has been written, so that the free text replaces it.
    if (freeCount_ > 0) {
        topLabel_->setString(std::to_string(freeCount_));
        showFreeOffer();
    }
    const int64_t now = static_cast<int64_t>(QVCommUtil::secondNow()) + QVGameWorld::shared()->getServerTimeOffset();
    const int64_t left = static_cast<int64_t>(preloaded->getMapFreeRefreshLastTime()) + kFreeInterval - now;
    // Seconds until the next free refresh: if the last time lies 600 seconds back, 7200 - 600
    // leaves 6600. The sum is done in 64 bits, and the cap keeps a last time ahead of now from
    // showing more than one interval.
    countdown_ = static_cast<int>(std::min<int64_t>(left, kFreeInterval));
    numberLabel_->setString(freeCount_ > kFreeStockFull - 1 ? kNoCountdown : secondsToTime(countdown_));
    numberLabel_->setVisible(true);
    topLabel_->setVisible(freeCount_ >= 1);
    if (badge_) badge_->setVisible(freeCount_ >= 1);
}

// Counts one second per call and ignores the argument. At zero the stock grows and a new interval
// starts, so a stock of 7 becomes 8, and the full stock swaps the countdown for the fixed text.
// From kFreeStockFull upwards both values stand still.
void QVWorldMapUI::tick(float) {
    if (freeCount_ > 0) showFreeOffer();
    topLabel_->setVisible(freeCount_ >= 1);
    if (badge_) badge_->setVisible(freeCount_ >= 1);
    if (freeCount_ < kFreeStockFull) {
        if (countdown_ <= 0) {
            countdown_ = kFreeInterval;
            ++freeCount_;
        } else {
            --countdown_;
        }
        topLabel_->setString(std::to_string(freeCount_));
        numberLabel_->setString(freeCount_ >= kFreeStockFull ? kNoCountdown : secondsToTime(countdown_));
    }
}

void QVWorldMapUI::onMenuClick(int data) {
    QVMapFloatingBox::shared()->hide();
    if (data == kMenuBack) QVUIManager::shared()->setWorldMapVisible(false);
    else if (data == kMenuRefresh) refresh(true);
}

void QVWorldMapUI::refresh(bool) {
    QVLoginUser* user = QVLoginUser::shared();
    // One request at a time: busy_ stays set until the answer arrives or the map is shown again.
    if (busy_ || user->isInTutorial()) return;
    if (user->getCredits() < cost_) {
        QVUIFacade::shared()->showGetCredits();
        return;
    }
    if (QVWorldMap* map = QVWorldMap::shared()) {
        map->setScanningEnd(false);
        if (map->getRadarNode()) map->getRadarNode()->setScaleX(-4.0f);
        map->waitToRefresh();
    }
    busy_ = true;
    auto* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "neighbour");
    request->set("act", "get");
    request->set("baseid", user->getBaseId());
    request->set("userid", user->getUserId());
    QVGateway::shared()->send(request, nullptr, this, &QVWorldMapUI::neighbourOnSuccess);
    request->release();
}

// busy_ is cleared on both ways out; if it stayed set, refresh would return at once. The map may
// be gone by the time the answer comes, hence the null tests. A worldmaps item without "have"
// brings a tip instead of new forts.
void QVWorldMapUI::neighbourOnSuccess(QVData* answer) {
    if (!answer) {
        busy_ = false;
        return;
    }
    QVWorldMap* map = QVWorldMap::shared();
    if (QVData* worldmaps = answer->getItem("worldmaps")) {
        if (worldmaps->hasProperty("have")) {
            if (map) map->refreshForts(worldmaps, true);
        } else {
            QVUIFacade::shared()->addScrollTip(QVLanguage::shared()->getGame("map_refresh").c_str(), 1003);
        }
    }
    if (map) map->setScanningEnd(true);
    busy_ = false;
}

} // namespace Quarvel
