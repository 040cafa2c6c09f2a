#include "Game/QVLoginUser.h"

#include "Foundation/QVGlobals.h"
#include "Game/QVUIManager.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
QVLoginUser* instance = nullptr;
}

QVLoginUser* QVLoginUser::shared() {
    if (!instance) instance = new QVLoginUser();
    return instance;
}

void QVLoginUser::purge() {
    delete instance;
    instance = nullptr;
}

void QVLoginUser::clear() {
    inTutorial_ = false;
    born_ = false;
    userId_ = 0;
    baseId_ = 0;
    serverId_ = 0;
    mail_.clear();
    session_.clear();
    platformUserId_.clear();
    expId_.clear();
    level_ = 1;
    credits_ = 0;
    chargedCredits_ = 0;
}

std::string QVLoginUser::getPlatformUserId() const {
    return platformUserId_.empty() ? QVGlobals::getDeviceIdentify() : platformUserId_;
}

void QVLoginUser::setCredits(int free, int bought) {
    if (free >= 0) credits_ = free;
    if (bought >= 0) chargedCredits_ = bought;
    platform::log("(set) %d, %d", free, bought);
    QVUIManager::shared()->update();
}

} // namespace Quarvel
