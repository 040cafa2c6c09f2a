#include "Game/QVLoginUser.h"

#include "Game/QVUIManager.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
QVLoginUser* s_user = nullptr;
}

QVLoginUser* QVLoginUser::shared() {
    if (!s_user) s_user = new QVLoginUser();
    return s_user;
}

void QVLoginUser::purge() {
    platform::releaseAndNull(s_user);
}

void QVLoginUser::setCredits(int free, int bought) {
    if (free >= 0) credits_ = free;
    if (bought >= 0) chargedCredits_ = bought;
    platform::log("(set) %d, %d", free, bought);
    QVUIManager::shared()->update();
}

} // namespace Quarvel
