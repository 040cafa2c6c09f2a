/*
 * Runs the start-up steps behind a splash picture and gives way to the game scene when they are
 * done. The steps sit in QVInitManager's queue, which update() advances frame by frame while it
 * also moves the progress bar; the COMPLETE notification leads to onInitComplete(), which replaces
 * the scene. The static s_restart decides both which steps are queued and when: init() fills the
 * queue on a first start, onEnter() on a restart. The static m_show holds back the queue and the
 * bar outside the time between onEnter() and onExit().
 */
#include "View/UI/QVLoadingScene.h"

#include <algorithm>
#include <string>

#include "Engine/RTSAudio.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobalDefine.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVFatalErrorManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVHttpClient.h"
#include "Game/QVInitAction.h"
#include "Game/QVInitManager.h"
#include "Game/QVLoginUser.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVFriendManager.h"
#include "Game/QVStats.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/NotificationCenter.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/QVGameScene.h"

namespace Quarvel {

bool QVLoadingScene::m_show = false;
bool QVLoadingScene::s_restart = false;

namespace {
// The splash picture is drawn for a 1920 x 1080 screen and scaled to cover the window.
constexpr float kSplashWidth = 1920;
constexpr float kSplashHeight = 1080;
// A loading sound every 2 seconds.
constexpr float kEffectInterval = 2.0f;
// The bar runs to this percentage while the world loads, then on to 100.
constexpr int kProgressWhileLoading = 90;
constexpr int kProgressLoaded = 100;
}

QVLoadingScene* QVLoadingScene::create() {
    return platform::createAutoreleased<QVLoadingScene>();
}

// The flag stays down until onEnter(), so constructing a scene does not yet count as showing it.
QVLoadingScene::QVLoadingScene() {
    m_show = false;
    // Texts must be there before anything else runs.
    QVLanguage::shared()->init();
}

QVLoadingScene::~QVLoadingScene() {
    // A scene that goes before its queue completed must not be called back.
    platform::NotificationCenter::shared().removeAllObservers(this);
}

bool QVLoadingScene::init() {
    if (!platform::Scene::init()) return false;
    QVGlobalDefine::shared()->setIsLoadingFinished(false);
    // Registered before the queue can start on the next line, so a COMPLETE posted while start()
    // is still running finds its listener.
    platform::NotificationCenter::shared().addObserver(this, &QVLoadingScene::onInitComplete,
                                                       QVInitManager::COMPLETE);
    // The counterpart sits at the end of onEnter(). The same flag is tested with opposite sense in
    // both places, so the queue is filled by one of them and not by both.
    if (!s_restart) doInitGameData();

    const platform::Size& win = platform::Director::shared().getWinSize();
    splash_ = QVTextureController::shared()->createSprite("images/splash.png",
                                                         platform::Rect(0, 0, kSplashWidth, kSplashHeight));
    if (splash_) {
        // The larger of the two ratios wins, so no edge of the window stays bare. In a 1024 x 768
        // window these are 0.711 by height and 0.533 by width; at 0.711 the picture is about 1365
        // wide, and as it is anchored at the left the surplus is cut off on the right.
        splash_->setScale(std::max(win.height / kSplashHeight, win.width / kSplashWidth));
        splash_->setAnchorPoint(platform::Vec2(0, 0.5f));
        splash_->setPosition(0, win.height / 2);
        addChild(splash_);

        const std::string logoName = QVGlobals::isWQ001() ? "logo_zh-CN.png" : "logo_en.png";
        if (platform::Sprite* logo = platform::Sprite::create("images/" + logoName)) {
            logo->setAnchorPoint(platform::Vec2(0, 0.5f));
            logo->setPosition(20, 960);   // in the splash picture's own coordinates
            splash_->addChild(logo);
        }
    }
    return true;
}

void QVLoadingScene::onEnter() {
    // Time spent loading does not count as the player being away.
    QVUIFacade::setTouchTime();
    platform::Scene::onEnter();
    QVFatalErrorManager::shared()->hide();
    // Comes before the fill is reset further down, because the fill layer is made in here.
    doInitLoadUI();

    backKey_.start("QVLoadingScene", [this] { keyBackClicked(); });

    schedule(&QVLoadingScene::doPlayEffect, kEffectInterval);
    progressCount_ = 0;
    if (progressFill_) progressFill_->setScaleX(0);
    scheduleUpdate();
    m_show = true;
    // Last on purpose: the bar, the update schedule and m_show are in place before a restart's
    // steps begin.
    if (s_restart) doInitGameData();
}

// Builds the bar's frame, its picture and the translucent fill on one common height y. Each
// picture may be missing; without the progress picture there is no fill either, which is why the
// users of progressFill_ test it for null.
void QVLoadingScene::doInitLoadUI() {
    const platform::Size& win = platform::Director::shared().getWinSize();
    platform::Sprite* bar = platform::Sprite::create("loading_bar.png");
    float y = 30 - 2;
    if (bar) {
        // For a frame 37 high this gives 37 / 1.85 - 2 + 30 = 48. Without the frame y stays at 28.
        y = bar->getContentSize().height / 1.85f - 2 + 30;
        bar->setPosition(win.width / 2, y);
        addChild(bar);
    }

    progressSprite_ = platform::Sprite::create("loading_progress.png");
    if (progressSprite_) {
        const platform::Size& size = progressSprite_->getContentSize();
        progressSprite_->setAnchorPoint(platform::Vec2(0, 0.5f));
        progressSprite_->setPosition((win.width - size.width) / 2, y);
        addChild(progressSprite_);

        progressFill_ = platform::LayerColor::create(platform::Color4B(255, 0, 0, 80), size.width, size.height);
        // Placed by its anchor point, not by its corner.
        progressFill_->setIgnoreAnchorPointForPosition(false);
        // Anchored at its left edge, so that raising the horizontal scale from 0 to 1 makes the
        // fill grow to the right over the picture instead of outwards from the middle.
        progressFill_->setAnchorPoint(platform::Vec2(0, 0.5f));
        progressFill_->setPosition(progressSprite_->getPosition().x + 1, y);
        progressFill_->setScaleX(0);
        addChild(progressFill_);
    }

    platform::Label* version = platform::Label::createWithSystemFont(QVDevice::getAppVersion(), "Helvetica-Bold", 24);
    if (version) {
        version->setColor(platform::Color3B(255, 255, 0));
        version->setAnchorPoint(platform::Vec2(0, 1));
        // The label is anchored at its left top, so its own width is subtracted to leave 10 points
        // between its end and the right edge of the window.
        version->setPosition(win.width - version->getContentSize().width - 10, win.height - 3);
        addChild(version);
    }
}

void QVLoadingScene::doInitGameData() {
    QVInitManager* steps = QVInitManager::shared();
    if (s_restart) {
        QVDevice::log("restart Game");
        // The platform is set up and logged in already: a restart checks the user alone.
        steps->addInitAction(QVUserCheck::create());
    } else {
        QVDevice::log("Start Game");
        steps->addInitAction(QVLocaleInit::create());
        steps->addInitAction(QVUserCheck::create());
        steps->addInitAction(QVUpdateInit::create());
        steps->addInitAction(QVChannelLoginInit::create());
    }
    steps->start();
}

void QVLoadingScene::update(float dt) {
    secondAccumulator_ += dt;
    // The accumulator is emptied, not reduced by one, so the interval is at least a second: with
    // frames of 0.3 s the ticks come every 1.2 s. They run ahead of the m_show test and so do not
    // depend on it.
    if (secondAccumulator_ >= 1.0f) {
        QVGateway::shared()->tick();
        QVHttpClient::tick();
        secondAccumulator_ = 0;
    }
    if (!m_show) return;

    QVInitManager::shared()->advanceTime(dt);
    QVDelayCall::shared()->tick(dt);

    // The bar gains one percent per frame, not per unit of time. While the world loads it stops
    // with the fill at 0.90 and the count at 91, one past the limit; once the limit is 100 it goes
    // on from there and ends at a fill of 1.0 with the count at 101.
    const int limit = QVGameWorld::shared()->isLoaded() ? kProgressLoaded : kProgressWhileLoading;
    if (progressCount_ > limit) return;
    if (progressFill_) progressFill_->setScaleX(progressCount_ / 100.0f);
    ++progressCount_;
}

void QVLoadingScene::onInitComplete(platform::Ref*) {
    // Stops the frame updates first, so the finished queue is no longer driven from here; dropping
    // the observer then keeps a second COMPLETE from running the hand-over twice.
    unscheduleUpdate();
    platform::NotificationCenter::shared().removeObserver(this, QVInitManager::COMPLETE);

    QVLoginUser* user = QVLoginUser::shared();
    if (user->isBorn()) {
        // Cleared before the report, so the "reg" event goes out once for this user object, while
        // "login" is reported on every completed loading.
        user->setBorn(false);
        QVStats::shared()->reportEvent("user", "%s%d", "reg", 1);
    }
    QVStats::shared()->reportEvent("user", "%s", "login");

    s_restart = true;
    QVGlobalDefine::shared()->setIsLoadingFinished(true);
    platform::log("++++++ 游戏初始化完成！");

    if (!user->isInTutorial()) QVFriendManager::shared()->getFaceBookDatas("nobind");

    unschedule(&QVLoadingScene::doPlayEffect);
    platform::Director::shared().replaceScene(QVGameScene::create());
}

void QVLoadingScene::onExit() {
    // These point to child nodes and are not retained here, so they are dropped when the scene
    // leaves the stage; update() and the getters then see null.
    splash_ = nullptr;
    progressSprite_ = nullptr;
    progressFill_ = nullptr;
    backKey_.stop();
    QVInitManager::shared()->clear();
    platform::Scene::onExit();
    s_restart = true;
    m_show = false;
}

void QVLoadingScene::doPlayEffect(float) {
    RTSAudio::shared()->play("snd_loadingScene_rnd");
}

void QVLoadingScene::keyBackClicked() {
    QVGlobals::showExitAlert();
}

} // namespace Quarvel
