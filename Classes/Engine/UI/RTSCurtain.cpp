/*
 * Fades one black layer by running a two-step sequence on it: the opacity change, then a callback
 * that raises the trigger event. Both public fades go through fade(), which differs only in
 * direction. The single instance is created on demand, and purge() takes it off its parent before
 * releasing it.
 */
#include "Engine/UI/RTSCurtain.h"

#include "Engine/Triggers/RTSTriggers.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/Director.h"

namespace Quarvel {

namespace {
RTSCurtain* instance = nullptr;
}

RTSCurtain* RTSCurtain::shared() {
    if (!instance) instance = new RTSCurtain();
    return instance;
}

void RTSCurtain::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

RTSCurtain::RTSCurtain() {
    const platform::Size& win = platform::Director::shared().getWinSize();
    platform::assignRetained(veil_, platform::LayerColor::create(platform::Color4B(0, 0, 0, 255), win.width, win.height));
    veil_->setAnchorPoint(platform::Vec2(0, 0));
    veil_->setIgnoreAnchorPointForPosition(false);
    veil_->setOpacity(0);
    addChild(veil_);
}

RTSCurtain::~RTSCurtain() {
    platform::releaseAndNull(veil_);
}

void RTSCurtain::FadeIn(float seconds) { fade(seconds, true); }

void RTSCurtain::FadeOut(float seconds) { fade(seconds, false); }

void RTSCurtain::fade(float seconds, bool in) {
    // Written as a negation so that NaN also becomes 0, which a plain test for below 0 would let
    // through.
    if (!(seconds > 0)) seconds = 0;
    if (seconds == 0) {
        veil_->setOpacity(in ? 255 : 0);
        if (in) {
            onFadeIn();
        } else {
            onFadeOut();
        }
    }
    // Stopping the old sequence also drops its closing callback, so a fade cut short does not
    // raise its event later, in the middle of the new one.
    veil_->stopAllActions();
    platform::ActionInterval* fadeAction = in ? static_cast<platform::ActionInterval*>(platform::FadeIn::create(seconds))
                                              : platform::FadeOut::create(seconds);
    platform::ActionInterval* done =
        platform::CallFunc::create([this, in] { in ? onFadeIn() : onFadeOut(); });
    veil_->runAction(platform::Sequence::create({fadeAction, done}));
}

void RTSCurtain::onFadeIn() { RTSTriggers::notify("onCurtainFadeIn"); }

void RTSCurtain::onFadeOut() { RTSTriggers::notify("onCurtainFadeOut"); }

} // namespace Quarvel
