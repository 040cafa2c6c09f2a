/*
 * Wraps one keyboard listener: start registers it with the dispatcher, its lambda handles key
 * releases, and stop unregisters and releases it, after which start works again.
 */
#include "View/UI/QVBackKeyListener.h"

#include "Platform/Core/Log.h"
#include "Platform/Input/EventListenerKeyboard.h"
#include "Platform/Input/KeyboardDispatcher.h"

namespace Quarvel {

namespace {
constexpr int kBackKeyPriority = -200;   // ahead of the listeners of the scene graph
}

void QVBackKeyListener::start(const std::string& owner, std::function<void()> onBack) {
    // A second start without a stop is ignored, so the first owner and callback stay in force.
    if (listener_) return;
    listener_ = platform::EventListenerKeyboard::create();
    listener_->retain();
    listener_->onKeyReleased = [owner, onBack](platform::EventKeyboard::KeyCode code,
                                               platform::EventKeyboard* event) {
        platform::log("%s.onKeyReleased:%d", owner.c_str(), static_cast<int>(code));
        if (code == platform::EventKeyboard::KeyCode::KEY_BACK) {
            // Propagation stops even when onBack is empty.
            event->stopPropagation();
            if (onBack) onBack();
        }
    };
    platform::KeyboardDispatcher::shared().addEventListenerWithFixedPriority(listener_, kBackKeyPriority);
}

void QVBackKeyListener::stop() {
    if (!listener_) return;
    platform::KeyboardDispatcher::shared().removeEventListener(listener_);
    platform::releaseAndNull(listener_);
}

} // namespace Quarvel
