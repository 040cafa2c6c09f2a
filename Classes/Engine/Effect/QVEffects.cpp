#include "Engine/Effect/QVEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Engine/Display/RTSBattleLayers.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/Unit/IRTSBuilding.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVActionRemove.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVMovieClip.h"
#include "Foundation/QVRandom.h"
#include "Foundation/RTSDirector.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionMotion.h"
#include "Platform/Scene/Director.h"

namespace Quarvel {

namespace {
QVEffects* instance = nullptr;

constexpr int kClipTag = 1;
constexpr int kEffectFps = 12;
constexpr int kSlowEffect = 9017;   // plays at half the rate
constexpr int kSlowEffectFps = 6;

// Coins.
constexpr int kResourceMetal = 0;
constexpr int kResourceOil = 1;
constexpr int kResourceUranium = 2;
constexpr int kResourceExperience = 8;   // what upgrades and research pass
constexpr float kBurstScale = 0.7f;
constexpr float kBurstRise = 30;         // the burst starts above the building's point
constexpr float kBurstStagger = 0.02f;
constexpr float kBurstJump = 0.8f;
constexpr float kBurstJumpHeight = 150;
constexpr float kBurstFadeDelay = 0.4f;
constexpr float kBurstFade = 0.4f;
constexpr float kFlightStagger = 0.01f;
constexpr float kFlightEaseRate = 3.5f;
constexpr double kFlightSecondsPerHeight = 1.8;
constexpr double kFlightMinSeconds = 1.0;
constexpr float kCoinWidth = 20;
constexpr float kCoinHeight = 17;
constexpr float kExperienceTurn = 720;
// The header's layout is drawn for a window of 1020 x 765.
constexpr float kLayoutWidth = 1020;
constexpr float kLayoutHeight = 765;

// A draw of the C library's generator as a fraction in [0, 1): the curves of flying coins
// are only drawn and never touch either of the game's generators.
double curveFraction() {
    return static_cast<double>(lrand48()) * std::ldexp(1.0, -31);
}

QVMovieClip* clipOf(const platform::Node* node) {
    return node ? dynamic_cast<QVMovieClip*>(node->getChildByTag(kClipTag)) : nullptr;
}

bool isFree(const platform::Node* node) {
    const QVMovieClip* clip = clipOf(node);
    return !node->getParent() || !node->isVisible() || (clip && !clip->isVisible());
}
}

QVEffects* QVEffects::shared() {
    if (!instance) {
        instance = new QVEffects();
        instance->init();
    }
    return instance;
}

void QVEffects::purge() {
    if (!instance) return;
    instance->clear();
    instance->release();
    instance = nullptr;
}

QVEffects::~QVEffects() {
    clear();
}

void QVEffects::clear() {
    for (std::vector<platform::Node*>* pool : {&pool_, &remainsPool_}) {
        for (platform::Node* node : *pool) {
            if (node->getParent()) node->removeFromParent();
            node->release();
        }
        pool->clear();
    }
    remainsShown_.clear();
}

platform::Node* QVEffects::take(std::vector<platform::Node*>& pool, int id, const std::string& state) {
    for (platform::Node* node : pool) {
        QVMovieClip* clip = clipOf(node);
        if (!clip || clip->getType() != id || !isFree(node)) continue;
        clip->setVisible(true);
        return node;
    }
    QVItem* item = QVConfigs::shared()->getItem(id);
    if (!item) return nullptr;
    platform::Node* node = item->getDisplay(state, false);
    if (!node) return nullptr;
    node->retain();
    if (QVMovieClip* clip = clipOf(node)) {
        clip->setType(id);
        clip->setFPS(id == kSlowEffect ? kSlowEffectFps : kEffectFps);
    }
    pool.push_back(node);
    return node;
}

platform::Node* QVEffects::getPool(int id, const std::string& state, bool pooled) {
    if (pooled) return take(pool_, id, state);
    QVItem* item = QVConfigs::shared()->getItem(id);
    platform::Node* node = item ? item->getDisplay(state, false) : nullptr;
    if (!node) return nullptr;
    node->retain();
    if (QVMovieClip* clip = clipOf(node)) {
        clip->setType(id);
        clip->setFPS(id == kSlowEffect ? kSlowEffectFps : kEffectFps);
    }
    return node;
}

platform::Node* QVEffects::createMovieClip(int id, int loops) {
    platform::Node* node = getPool(id, "static", true);
    if (!node) return nullptr;
    if (node->getParent()) {
        node->stopAllActions();
        node->removeFromParent();
    }
    node->setVisible(true);
    if (QVMovieClip* clip = clipOf(node)) {
        clip->stop();
        clip->setLoopCount(loops);
        clip->play();
    }
    return node;
}

platform::Node* QVEffects::spawn(int id, const platform::Vec2& point, double lifetime, int loops, int frame) {
    platform::Node* node = getPool(id, "static", true);
    if (!node) return nullptr;
    IQVGameLayer* layer = battleGameLayer();
    if (!node->getParent() && layer) layer->getUpperBuildingEffectLayer()->addChild(node);
    node->setPosition3D(platform::Vec3(point.x, 0, point.y));
    node->setVisible(true);
    RTSDirector::getInstance()->setAerialView(node, RTSDirector::NO_ANGLE);
    if (QVMovieClip* clip = clipOf(node)) {
        if (lifetime > 0) clip->setLifecycle(lifetime);
        clip->setLoopCount(loops);
        if (frame < 0) clip->play();
        else clip->gotoAndStop(frame);
    }
    return node;
}

platform::Node* QVEffects::spawnBody(int id, const platform::Vec2& point) {
    // The oldest remains give way to the newest once the ground holds its share.
    while (remainsShown_.size() >= MAX_REMAINS) {
        platform::Node* oldest = remainsShown_.front();
        remainsShown_.pop_front();
        oldest->removeFromParent();
    }
    platform::Node* node = take(remainsPool_, id, "dead");
    if (!node) return nullptr;
    for (auto it = remainsShown_.begin(); it != remainsShown_.end(); ++it) {
        if (*it == node) {
            remainsShown_.erase(it);
            break;
        }
    }
    IQVGameLayer* layer = battleGameLayer();
    if (node->getParent()) node->removeFromParent();
    if (layer) layer->getBodiesLayer()->addChild(node, 0);
    node->setPosition3D(platform::Vec3(point.x, 0, point.y));
    node->setVisible(true);
    node->set3D(true);
    node->setCameraAppliedToChildren(true);
    if (QVMovieClip* clip = clipOf(node)) {
        QVRandom* random = QVGlobals::shared()->random;
        const int frames = clip->getAnimFrameCount();
        clip->gotoAndStop(random && frames > 0 ? random->nextInt(frames) : 0);
    }
    remainsShown_.push_back(node);
    return node;
}

} // namespace Quarvel

namespace Quarvel {

int QVEffects::coinEffect(int resource, bool flight) {
    switch (resource) {
    case kResourceOil:
        return 727;
    case kResourceUranium:
        return 728;
    case kResourceExperience:
        return flight ? 733 : 726;
    default:
        return 726;
    }
}

int QVEffects::coinCount(int resource, int64_t amount, bool flight) {
    if (flight && resource == kResourceExperience) {
        const double n = std::sqrt(static_cast<double>(amount) * 0.1);
        return n >= 1 ? static_cast<int>(n) : 1;   // a loss or nothing still shows a coin
    }
    if (amount >= 100000) return 15;
    if (amount >= 50000) return 12;
    if (amount >= 10000) return 9;
    if (amount >= 5000) return 6;
    if (amount >= 500) return 3;
    return 1;
}

platform::Vec2 QVEffects::headerTarget(int resource) {
    const platform::Size& win = platform::Director::shared().getWinSize();
    // Without the third counter metal and oil take the places one further right.
    const bool threeCounters = IQVUIFacade::shared()->isHeaderThirdResourceShown();
    float x = 0, y = 34;
    switch (resource) {
    case kResourceMetal:
        x = threeCounters ? 535 : 700;
        break;
    case kResourceOil:
        x = threeCounters ? 700 : 865;
        break;
    case kResourceUranium:
        x = 865;
        break;
    case kResourceExperience:
        x = 88;
        y = 75;
        break;
    default:
        return platform::Vec2(0, 0);
    }
    return platform::Vec2(win.width * x / kLayoutWidth, win.height * y / kLayoutHeight);
}

void QVEffects::spawnResourcesEffect(int resource, IRTSBuilding* building, int64_t amount) {
    if (!building) return;
    if (IRTSBattleWorld::shared()->isBuildMode()) {
        spawnResourcesEffect2(resource, building, amount);
        return;
    }
    const int effect = coinEffect(resource, false);
    const int count = coinCount(resource, amount, false);
    const platform::Vec2 p(building->getX(), building->getY() + kBurstRise);
    QVRandom* random = QVGlobals::shared()->random;
    IQVGameLayer* layer = battleGameLayer();
    for (int i = 0; i < count; ++i) {
        platform::Node* coin = createMovieClip(effect, 1);
        if (!coin) continue;
        coin->setScale(kBurstScale);
        coin->setOpacity(0);
        coin->setPosition3D(platform::Vec3(p.x, 0, p.y));
        const float dx = random ? static_cast<float>(random->nextInt(-150, 150)) : 0;
        const float dy = random ? static_cast<float>(random->nextInt(75, 150)) : 75;
        coin->runAction(platform::Sequence::create(
            {platform::FadeOut::create(0), platform::DelayTime::create(kBurstStagger * static_cast<float>(i)),
             platform::FadeIn::create(0),
             platform::Spawn::create(
                 {platform::JumpBy::create(kBurstJump, platform::Vec2(dx, dy), kBurstJumpHeight, 1),
                  platform::Sequence::create(
                      {platform::DelayTime::create(kBurstFadeDelay), platform::FadeOut::create(kBurstFade)})}),
             QVActionRemove::create()}));
        if (layer) layer->getUpperBuildingEffectLayer()->addChild(coin);
        coin->set3D(true);
        coin->setCameraAppliedToChildren(true);
    }
}

void QVEffects::spawnResourcesEffect2(int resource, IRTSBuilding* building, int64_t amount) {
    if (!building) return;
    if (IQVUIFacade::shared()->isWorldMapShown()) return;
    const platform::Size& win = platform::Director::shared().getWinSize();
    const float height = win.height;
    const platform::Vec2 fromTop =
        RTSDirector::getInstance()->convertToUI(platform::Vec3(building->getX(), 0, building->getY()));
    const platform::Vec2 s(fromTop.x, height - fromTop.y);
    const platform::Vec2 targetTop = headerTarget(resource);
    const platform::Vec2 t(targetTop.x, height - targetTop.y);
    double seconds = height > 0 ? s.distance(t) / height * kFlightSecondsPerHeight : kFlightMinSeconds;
    seconds = std::max(seconds, kFlightMinSeconds);
    const float duration = static_cast<float>(seconds);
    const int effect = coinEffect(resource, true);
    const int count = coinCount(resource, amount, true);
    const bool experience = resource == kResourceExperience;
    for (int i = 0; i < count; ++i) {
        platform::Node* coin = createMovieClip(effect, 1);
        if (!coin) continue;
        coin->setContentSize(platform::Size(kCoinWidth, kCoinHeight));
        if (platform::Node* layers = IQVUIFacade::shared()->getUILayers()) layers->addChild(coin);
        coin->setPosition(s);
        coin->setRotation(0);
        const float k = static_cast<float>((curveFraction() - 0.5) * 200);
        const float u = static_cast<float>(curveFraction());
        platform::BezierConfig curve;
        curve.controlPoint1 = platform::Vec2(s.x + 2 * k, s.y - k * (4 * u - 2));
        curve.controlPoint2 = platform::Vec2(t.x + k / 2, t.y - k / 2);
        curve.endPosition = t;
        std::vector<platform::ActionInterval*> together;
        together.push_back(platform::EaseIn::create(platform::BezierTo::create(duration, curve), kFlightEaseRate));
        if (experience) {
            together.push_back(platform::Sequence::create({platform::ScaleTo::create(0.4f * duration, 1.3f),
                                                           platform::ScaleTo::create(0.6f * duration, 0.6f)}));
            // Two whole turns on the way up.
            together.push_back(platform::RotateBy::create(duration, kExperienceTurn));
        } else {
            together.push_back(platform::Sequence::create({platform::ScaleTo::create(0.3f * duration, 1.0f),
                                                           platform::ScaleTo::create(0.7f * duration, 0.6f)}));
        }
        coin->runAction(platform::Sequence::create(
            {platform::DelayTime::create(kFlightStagger * static_cast<float>(i)), platform::Spawn::create(together),
             QVActionRemove::create()}));
    }
}

} // namespace Quarvel
