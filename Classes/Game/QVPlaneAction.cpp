#include "Game/QVPlaneAction.h"

#include <string>

#include "Engine/RTSAudio.h"
#include "Foundation/RTSDirector.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Game/QVModeManager.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionMotion.h"
#include "Foundation/QVActionRemove.h"

namespace Quarvel {

namespace {

QVPlaneAction* instance = nullptr;
constexpr float kFlightHeight = 500;
constexpr int kShadowZ = 88888;
constexpr float kShortestFlight = 5;   // seconds

struct Flight {
    const char* image;
    float seconds;
    const char* sound;   // null: silent
    bool mirrored;
};

double roll() {
    QVRandom* random = QVGlobals::shared()->random;
    return random ? random->nextDouble() : 0.0;
}

} // namespace

QVPlaneAction* QVPlaneAction::shared() {
    if (!instance) instance = new QVPlaneAction();
    return instance;
}

void QVPlaneAction::purge() {
    if (!instance) return;
    instance->hide();
    platform::releaseAndNull(instance);
}

QVPlaneAction::~QVPlaneAction() {
    for (platform::Sprite* sprite : planes_) sprite->release();
    for (platform::Sprite* sprite : shadows_) sprite->release();
}

void QVPlaneAction::clear() {
    hide();
}

void QVPlaneAction::tick() {
    if (QVModeManager::shared()->getCurrentModeName() != GAME_MODE_BUILD) {
        if (counter_ != 0) hide();
        return;
    }
    ++counter_;
    if (counter_ - lastLaunch_ > static_cast<int>(roll() * 20 + 10)) show();
}

void QVPlaneAction::show() {
    while (planes_.size() < MAX_PLANES) {
        platform::Sprite* plane = platform::Sprite::create();
        platform::Sprite* shadow = platform::Sprite::create();
        if (!plane || !shadow) break;
        plane->retain();
        shadow->retain();
        planes_.push_back(plane);
        shadows_.push_back(shadow);
    }
    size_t free = planes_.size();
    for (size_t i = 0; i < planes_.size(); ++i) {
        if (!planes_[i]->getParent() && !shadows_[i]->getParent()) {
            free = i;
            break;
        }
    }
    if (free == planes_.size()) return;   // all in the air: the next tick tries again
    IQVGameLayer* gameLayer = IQVGameLayer::shared();
    if (!gameLayer) return;
    platform::Layer* air = gameLayer->getAirLayer();
    if (!air) return;
    lastLaunch_ = counter_;

    const int a = static_cast<int>(roll() * 100);
    const int b = static_cast<int>(roll() * 100);
    platform::Vec2 start, end;
    Flight flight{};
    if (a >= 50) {
        start = platform::Vec2(-3000, 2000);
        end = platform::Vec2(3000, -5000);
        if (b > 80) {
            flight = {"images/plane/322_1.png", 20, nullptr, false};
        } else if (b > 60) {
            flight = {"images/plane/326_1.png", 10, "snd_chopper_move", false};
        } else {
            flight = {"images/plane/327_1.png", static_cast<float>(roll() * 15), "snd_plane_move", false};
        }
    } else {
        start = platform::Vec2(3000, -1500);
        end = platform::Vec2(-3000, 5500);
        if (b > 20) {
            flight = {"images/plane/322_0.png", 20, nullptr, false};
        } else if (b > 10) {
            flight = {"images/plane/326_0.png", 10, "snd_chopper_move", true};
        } else {
            flight = {"images/plane/327_0.png", static_cast<float>(roll() * 15), "snd_plane_move", true};
        }
    }
    if (flight.seconds < kShortestFlight) flight.seconds = kShortestFlight;

    platform::Sprite* plane = planes_[free];
    platform::Sprite* shadow = shadows_[free];
    QVTextureController* textures = QVTextureController::shared();
    for (platform::Sprite* sprite : {plane, shadow}) {
        textures->setTexture(sprite, flight.image);
        sprite->setFlippedX(flight.mirrored);
        sprite->setVisible(true);
        sprite->setOpacity(255);
        sprite->setScale(1);
        sprite->setColor(platform::Color3B(255, 255, 255));
    }
    shadow->setColor(platform::Color3B(10, 10, 10));
    shadow->setOpacity(100);
    shadow->setScale(0.7f);
    shadow->setPosition3D(platform::Vec3(start.x, 0, start.y));
    plane->setPosition3D(platform::Vec3(start.x, kFlightHeight, start.y));
    air->addChild(shadow, kShadowZ);
    air->addChild(plane, 0);
    for (platform::Sprite* sprite : {plane, shadow}) {
        RTSDirector::getInstance()->setAerialView(sprite, RTSDirector::NO_ANGLE);
        sprite->runAction(platform::Spawn::create(
            {platform::MoveTo::create(flight.seconds, end),
             platform::Sequence::create({platform::DelayTime::create(flight.seconds), QVActionRemove::create()})}));
    }
    if (flight.sound) {
        RTSAudio::shared()->play(flight.sound);
    }
}

void QVPlaneAction::hide() {
    counter_ = 0;
    lastLaunch_ = 0;
    for (size_t i = 0; i < planes_.size(); ++i) {
        for (platform::Sprite* sprite : {planes_[i], shadows_[i]}) {
            sprite->stopAllActions();
            sprite->removeFromParent();
        }
    }
}

} // namespace Quarvel
