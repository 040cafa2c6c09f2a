/*
 * Keeps a stack of touch modes and hands each touch callback to one of them: the last one pushed,
 * or the default mode while the stack is empty. Every callback goes through takeTouches, which
 * picks the mode and retains it; the mode is called and then released. The choice is made anew for
 * each callback, so a mode pushed between the start of a touch and its moves receives the moves.
 * The manager holds one reference to each stacked mode, given up in pop after onExit or in
 * resetMode without it.
 */
#include "Game/QVInputManager.h"

#include "Game/IQVScenes.h"
#include "Game/QVInputMode.h"

namespace Quarvel {

namespace {
QVInputManager* s_instance = nullptr;
}

QVInputManager* QVInputManager::shared() {
    if (!s_instance) s_instance = new QVInputManager();
    return s_instance;
}

void QVInputManager::purge() {
    delete s_instance;
    s_instance = nullptr;
}

QVInputManager::QVInputManager() : defaultMode_(new QVInputMode()) {}

QVInputManager::~QVInputManager() {
    resetMode();
    defaultMode_->release();
}

void QVInputManager::addMode(QVAbstractMode* mode) {
    if (!mode) return;
    mode->retain();
    modes_.push_back(mode);
}

QVAbstractMode* QVInputManager::getCurrent() const { return modes_.empty() ? defaultMode_ : modes_.back(); }

QVAbstractMode* QVInputManager::getMode(INPUT_MODE_TYPE type) const {
    for (QVAbstractMode* mode : modes_) {
        if (mode->getType() == type) return mode;
    }
    if (modes_.empty() && defaultMode_->getType() == type) return defaultMode_;
    return nullptr;
}

void QVInputManager::pop(size_t index) {
    // The index must lie inside the stack; both callers see to that. The mode is erased before
    // onExit runs, so code in onExit already finds the mode below as the current one and may push
    // another. The release comes last because it can destroy the mode.
    QVAbstractMode* mode = modes_[index];
    modes_.erase(modes_.begin() + static_cast<std::ptrdiff_t>(index));
    mode->onExit();
    mode->release();
}

void QVInputManager::exitMode(INPUT_MODE_TYPE type) {
    for (size_t i = 0; i < modes_.size(); ++i) {
        if (modes_[i]->getType() == type) {
            pop(i);
            return;
        }
    }
}

void QVInputManager::exitCurrentMode() {
    if (!modes_.empty()) pop(modes_.size() - 1);
}

void QVInputManager::resetMode() {
    std::vector<QVAbstractMode*> modes;
    // Swapping first leaves modes_ empty before a release can destroy a mode, and the loop walks a
    // vector that no callback can change.
    modes.swap(modes_);
    for (QVAbstractMode* mode : modes) mode->release();
}

QVAbstractMode* QVInputManager::takeTouches() const {
    if (!IQVScenes::shared()->isGameSceneShown()) return nullptr;
    QVAbstractMode* mode = getCurrent();
    // A mode may leave the stack inside its own callback.
    mode->retain();
    return mode;
}

bool QVInputManager::ccTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    QVAbstractMode* mode = takeTouches();
    if (!mode) return false;
    const bool claimed = mode->ccTouchBegan(touch, event);
    mode->release();
    return claimed;
}

namespace {
template <typename Call>
void passTo(QVAbstractMode* mode, Call call) {
    // Null means the game scene is not shown: the event is dropped, and there is no reference to
    // give back.
    if (!mode) return;
    call(mode);
    mode->release();
}
} // namespace

void QVInputManager::ccTouchMoved(platform::Touch* touch, platform::EventTouch* event) {
    passTo(takeTouches(), [&](QVAbstractMode* mode) { mode->ccTouchMoved(touch, event); });
}
void QVInputManager::ccTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    passTo(takeTouches(), [&](QVAbstractMode* mode) { mode->ccTouchEnded(touch, event); });
}
void QVInputManager::ccTouchCancelled(platform::Touch* touch, platform::EventTouch* event) {
    passTo(takeTouches(), [&](QVAbstractMode* mode) { mode->ccTouchCancelled(touch, event); });
}
void QVInputManager::ccTouchesBegan(const Touches& touches, platform::EventTouch* event) {
    passTo(takeTouches(), [&](QVAbstractMode* mode) { mode->ccTouchesBegan(touches, event); });
}
void QVInputManager::ccTouchesMoved(const Touches& touches, platform::EventTouch* event) {
    passTo(takeTouches(), [&](QVAbstractMode* mode) { mode->ccTouchesMoved(touches, event); });
}
void QVInputManager::ccTouchesEnded(const Touches& touches, platform::EventTouch* event) {
    passTo(takeTouches(), [&](QVAbstractMode* mode) { mode->ccTouchesEnded(touches, event); });
}
void QVInputManager::ccTouchesCancelled(const Touches& touches, platform::EventTouch* event) {
    passTo(takeTouches(), [&](QVAbstractMode* mode) { mode->ccTouchesCancelled(touches, event); });
}

} // namespace Quarvel
