#include "Game/QVInputManager.h"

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

QVInputManager::~QVInputManager() {
    for (QVAbstractMode* mode : modes_) mode->release();
}

void QVInputManager::addMode(QVAbstractMode* mode) {
    if (!mode) return;
    mode->retain();
    modes_.push_back(mode);
}

QVAbstractMode* QVInputManager::getCurrent() const { return modes_.empty() ? nullptr : modes_.back(); }

QVAbstractMode* QVInputManager::getMode(INPUT_MODE_TYPE type) const {
    for (QVAbstractMode* mode : modes_) {
        if (mode->getType() == type) return mode;
    }
    return nullptr;
}

void QVInputManager::exitCurrentMode() {
    if (modes_.empty()) return;
    QVAbstractMode* mode = modes_.back();
    modes_.pop_back();
    mode->onExit();
    mode->release();
}

void QVInputManager::ccTouchesBegan(const Touches& touches, platform::EventTouch* event) {
    if (QVAbstractMode* mode = getCurrent()) mode->ccTouchesBegan(touches, event);
}

void QVInputManager::ccTouchesMoved(const Touches& touches, platform::EventTouch* event) {
    if (QVAbstractMode* mode = getCurrent()) mode->ccTouchesMoved(touches, event);
}

void QVInputManager::ccTouchesEnded(const Touches& touches, platform::EventTouch* event) {
    if (QVAbstractMode* mode = getCurrent()) mode->ccTouchesEnded(touches, event);
}

void QVInputManager::ccTouchesCancelled(const Touches& touches, platform::EventTouch* event) {
    if (QVAbstractMode* mode = getCurrent()) mode->ccTouchesCancelled(touches, event);
}

} // namespace Quarvel
