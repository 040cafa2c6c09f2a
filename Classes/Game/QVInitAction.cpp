#include "Game/QVInitAction.h"

#include "Platform/Scene/NotificationCenter.h"

namespace Quarvel {

void QVInitAction::advanceTime(float) {
}

void QVInitAction::finish() {
    if (finished_) return;
    finished_ = true;
    platform::NotificationCenter::shared().postNotification(STEP_OVER, this);
}

} // namespace Quarvel
