/*
 * Lends one kept overlay to the loading layer. The first shared() call builds it and reads its
 * layout, which supplies the label and the satellite. show() picks the message and attaches the
 * overlay, and entering the scene then writes the message and starts the animation. The instance
 * outlives each showing, so onEnter() has to set up whatever must be fresh.
 */
#include "View/Core/QVLoading.h"

#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "View/Core/QVUILayers.h"

namespace Quarvel {

namespace {
QVLoading* instance = nullptr;
// Above everything, the scene-switch curtain alike.
constexpr int kTouchPriority = -999999999;
}

QVLoading* QVLoading::shared() {
    if (!instance) {
        instance = new QVLoading();
        // A failed init leaves no half-built instance behind: the pointer returns to null, the
        // caller gets null, and the next call tries again.
        if (!instance->init()) {
            platform::releaseAndNull(instance);
            return nullptr;
        }
    }
    return instance;
}

void QVLoading::purge() {
    if (!instance) return;
    // Detaching gives up the parent's reference; the release then gives up the one held since new,
    // and a later shared() builds a fresh overlay.
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

bool QVLoading::init() {
    if (!QVUIElement::init()) return false;
    setElementTouchPriority(kTouchPriority);
    setElementTouchBlock(true);
    read("kvti/Loading.kvti", this, this, 0, 0, true);
    return true;
}

void QVLoading::show(const char* text) {
    if (text) {
        message_ = text;
    } else {
        // The flag, not the text, records the lookup, so even an empty result is kept and not
        // looked up again.
        if (!loadingTextRead_) {
            loadingText_ = QVLanguage::shared()->get("msg_loading", nullptr, "game");
            loadingTextRead_ = true;
        }
        message_ = loadingText_;
    }
    // While the overlay is attached, a call only changes message_; the label takes it at the next
    // onEnter().
    if (!getParent()) QVUILayers::shared()->loadingLayer()->addChild(this);
}

void QVLoading::onEnter() {
    QVUIElement::onEnter();
    if (m_txtContent) {
        // The bar behind the message spans the screen whatever the text.
        if (platform::Node* holder = m_txtContent->getParent()) {
            for (platform::Node* child : holder->getChildren()) {
                auto* bar = dynamic_cast<platform::Scale9Sprite*>(child);
                if (!bar) continue;
                bar->setPositionX(-220);
                bar->setPreferredSize(platform::Size(840, 55));
                break;
            }
        }
        m_txtContent->setString(message_);
        m_txtContent->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
    }
    if (nodeSatellite) nodeSatellite->setScale(QVGlobals::shared()->getUIScale());
    // A negative id means there is no sequence to play; zero is a valid one.
    if (animationManager_ && animationManager_->getAutoPlaySequenceId() >= 0) {
        animationManager_->runAnimationsForSequenceIdTweenDuration(animationManager_->getAutoPlaySequenceId(), 0);
    }
}

bool QVLoading::onTouchBegan(platform::Touch*, platform::EventTouch*) {
    return true;
}

bool QVLoading::onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) {
    if (target != this) return false;
    QV_KVT_MEMBER("m_txtContent", m_txtContent);
    QV_KVT_MEMBER("nodeSatellite", nodeSatellite);
    return false;
}

} // namespace Quarvel
