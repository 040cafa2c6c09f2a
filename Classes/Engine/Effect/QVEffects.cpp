#include "Engine/Effect/QVEffects.h"

#include "Engine/Display/RTSBattleLayers.h"
#include "Engine/RTSDirector.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVRandom.h"
#include "Model/QVEntity.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionMotion.h"
#include "View/Core/QVActionRemove.h"
#include "View/Core/QVMovieClip.h"

namespace Quarvel {

namespace {
QVEffects* instance = nullptr;

constexpr int kClipTag = 1;
constexpr int kEffectFps = 12;
constexpr int kSlowEffect = 9017;   // plays at half the rate
constexpr int kSlowEffectFps = 6;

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
    QVGameLayer* layer = battleGameLayer();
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

void QVEffects::spawnResourcesEffect(int resource, QVEntity* building, int amount) {
    if (!building) return;
    const int effect = resource == 1 ? 727 : resource == 2 ? 728 : resource == 8 ? 733 : 726;
    // More coins for larger gains.
    int count = 1;
    if (amount >= 100000) count = 15;
    else if (amount >= 50000) count = 12;
    else if (amount >= 10000) count = 9;
    else if (amount >= 5000) count = 6;
    else if (amount >= 500) count = 3;
    const platform::Vec2 from(building->getX(), building->getY() + 30);
    QVGameLayer* layer = battleGameLayer();
    QVRandom* random = QVGlobals::shared()->random;
    for (int i = 0; i < count; ++i) {
        platform::Node* coin = createMovieClip(effect, 1);
        if (!coin) continue;
        coin->setScale(0.7f);
        coin->setOpacity(0);
        coin->setPosition3D(platform::Vec3(from.x, 0, from.y));
        const platform::Vec2 offset(static_cast<float>(random->nextInt(-150, 150)),
                                    static_cast<float>(random->nextInt(75, 150)));
        coin->runAction(platform::Sequence::create(
            {platform::FadeOut::create(0), platform::DelayTime::create(0.02f * static_cast<float>(i)),
             platform::FadeIn::create(0),
             platform::Spawn::create({platform::JumpBy::create(0.8f, offset, 150, 1),
                                      platform::Sequence::create({platform::DelayTime::create(0.4f),
                                                                  platform::FadeOut::create(0.4f)})}),
             QVActionRemove::create()}));
        if (layer) layer->getUpperBuildingEffectLayer()->addChild(coin);
        coin->set3D(true);
        coin->setCameraAppliedToChildren(true);
    }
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
    QVGameLayer* layer = battleGameLayer();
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
