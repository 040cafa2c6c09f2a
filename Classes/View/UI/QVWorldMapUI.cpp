#include "View/UI/QVWorldMapUI.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "Engine/Triggers/RTSTriggers.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVShakeManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreloadedData.h"
#include "Game/QVTextureController.h"
#include "Game/QVUIManager.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/QVMapFloatingBox.h"
#include "View/UI/QVWorldMap.h"

namespace Quarvel {

namespace {
constexpr int kMenuBack = 2;
constexpr int kMenuRefresh = 3;
constexpr float kButtonSize = 100;
constexpr float kFontSize = 18;
const platform::Color3B kOrange{255, 153, 0};
const platform::Color3B kWhite{255, 255, 255};
const char* const kNoCountdown = "--:--:--";

platform::Label* label(platform::Node* parent, const platform::Vec2& at) {
    platform::Label* text = platform::Label::createWithSystemFont("", "", kFontSize);
    text->setPosition(at);
    parent->addChild(text);
    return text;
}
}

QVWorldMapUI* QVWorldMapUI::create() {
    return platform::createAutoreleased<QVWorldMapUI>();
}

QVWorldMapUI::~QVWorldMapUI() {
    QVShakeManager::shared()->removeShakeListener(this);
}

bool QVWorldMapUI::init() {
    if (!QVUIElement::init()) return false;
    QVTextureController* textures = QVTextureController::shared();
    refreshButton_ = platform::Node::create();
    refreshButton_->setContentSize(platform::Size(kButtonSize, kButtonSize));
    refreshButton_->setPosition(platform::Vec2(5, 5));
    addChild(refreshButton_);
    if (platform::Sprite* background = textures->createSprite("images/icon/icon_refresh.png"))
        refreshButton_->addChild(background);
    moneyIcon_ = textures->createSprite("images/icon/money.png");
    if (moneyIcon_) {
        moneyIcon_->setScale(0.6f);
        moneyIcon_->setVisible(false);
        refreshButton_->addChild(moneyIcon_);
    }
    badge_ = textures->createSprite("images/icon/ui_bg_push.png");
    const platform::Vec2 badgeAt(kButtonSize - 15, kButtonSize - 15);
    if (badge_) {
        badge_->setPosition(badgeAt);
        refreshButton_->addChild(badge_);
    }
    topLabel_ = label(refreshButton_, platform::Vec2(badgeAt.x - 3, badgeAt.y - 1));
    bottomLabel_ = label(refreshButton_, platform::Vec2(kButtonSize / 2, 30));
    numberLabel_ = label(this, platform::Vec2(85, 10));

    backButton_ = platform::Node::create();
    backButton_->setContentSize(platform::Size(kButtonSize, kButtonSize));
    backButton_->setPosition(platform::Vec2(platform::Director::shared().getWinSize().width - 105, 5));
    addChild(backButton_);
    if (platform::Sprite* background = textures->createSprite("images/icon/icon_back.png"))
        backButton_->addChild(background);
    return true;
}

const std::string& QVWorldMapUI::getBottomText() const { return bottomLabel_->getString(); }
const std::string& QVWorldMapUI::getTopText() const { return topLabel_->getString(); }
const std::string& QVWorldMapUI::getNumberText() const { return numberLabel_->getString(); }

int QVWorldMapUI::refreshCost(int paidRefreshes) {
    // The count comes from the server: a double keeps 5 x 2^n from overflowing.
    const double cost = std::ldexp(5.0, paidRefreshes);
    if (!(cost < static_cast<double>(INT_MAX))) return INT_MAX;
    return static_cast<int>(cost);
}

std::string QVWorldMapUI::secondsToTime(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "0%d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

void QVWorldMapUI::setUIVisible(bool visible) {
    if (QVLoginUser::shared()->isInTutorial()) return;
    if (visible == isVisible()) return;
    if (visible) {
        RTSTriggers::notify("onMap");
        setVisible(true);
        busy_ = false;
        QVShakeManager::shared()->addShakeListener(this);
        setRefreshNumber();
    } else {
        setVisible(false);
        QVShakeManager::shared()->removeShakeListener(this);
    }
}

void QVWorldMapUI::showFreeOffer() {
    bottomLabel_->setString(QVLanguage::shared()->getGame("str_buy_free"));
    if (moneyIcon_) moneyIcon_->setVisible(true);
}

void QVWorldMapUI::setRefreshNumber() {
    ++refreshNumberCount_;
    if (!isVisible()) return;
    QVPreloadedData* preloaded = QVPreloadedData::shared();
    cost_ = refreshCost(preloaded->getMapCostRefreshNum());
    if (cost_ < 1) {
        bottomLabel_->setString("");
        if (moneyIcon_) moneyIcon_->setVisible(false);
    } else {
        bottomLabel_->setString(std::to_string(cost_));
        if (moneyIcon_) moneyIcon_->setVisible(true);
        bottomLabel_->setColor(QVLoginUser::shared()->getCredits() < cost_ ? kOrange : kWhite);
    }
    freeCount_ = std::min(preloaded->getMapFreeRefreshNum(), kFreeShownMost);
    if (freeCount_ > 0) {
        topLabel_->setString(std::to_string(freeCount_));
        showFreeOffer();
    }
    const int64_t now = static_cast<int64_t>(QVCommUtil::secondNow()) + QVGameWorld::shared()->getServerTimeOffset();
    const int64_t left = static_cast<int64_t>(preloaded->getMapFreeRefreshLastTime()) + kFreeInterval - now;
    countdown_ = static_cast<int>(std::min<int64_t>(left, kFreeInterval));
    numberLabel_->setString(freeCount_ > kFreeStockFull - 1 ? kNoCountdown : secondsToTime(countdown_));
    numberLabel_->setVisible(true);
    topLabel_->setVisible(freeCount_ >= 1);
    if (badge_) badge_->setVisible(freeCount_ >= 1);
}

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
    if (busy_ || user->isInTutorial()) return;
    if (user->getCredits() < cost_) {
        QVUIFacade::showGetCredits();
        return;
    }
    if (QVWorldMap* map = QVGlobals::shared()->worldMap) {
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

void QVWorldMapUI::neighbourOnSuccess(QVData* answer) {
    if (!answer) {
        busy_ = false;
        return;
    }
    QVWorldMap* map = QVGlobals::shared()->worldMap;
    if (QVData* worldmaps = answer->getItem("worldmaps")) {
        if (worldmaps->hasProperty("have")) {
            if (map) map->refreshForts(worldmaps, true);
        } else {
            QVUIFacade::addScrollTip(QVLanguage::shared()->getGame("map_refresh").c_str(), 1003);
        }
    }
    if (map) map->setScanningEnd(true);
    busy_ = false;
}

} // namespace Quarvel
