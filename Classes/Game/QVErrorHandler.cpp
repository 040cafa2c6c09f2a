#include "Game/QVErrorHandler.h"

#include <cctype>

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStringUtil.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Foundation/IQVUIFacade.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
QVErrorHandler* s_handler = nullptr;
// Device action: open the store page of an update address.
constexpr int kOpenStorePage = 13;

// The update address comes from a server answer: only an http:// or https:// address
// with a host (the scheme in any case) goes to the store page or the browser, never a
// file, a script or an intent.
bool isWebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t hostAt = 0;
    if (head.rfind("http://", 0) == 0) hostAt = 7;
    else if (head.rfind("https://", 0) == 0) hostAt = 8;
    else return false;
    if (url.size() <= hostAt || url[hostAt] == '/') return false;
    for (const char c : url) {
        if (static_cast<unsigned char>(c) <= ' ') return false;
    }
    return true;
}
} // namespace

QVErrorHandler* QVErrorHandler::shared() {
    if (!s_handler) s_handler = new QVErrorHandler();
    return s_handler;
}

void QVErrorHandler::purge() {
    platform::releaseAndNull(s_handler);
}

void QVErrorHandler::clear() {
    blockTip_.clear();
    calls_.clear();
}

void QVErrorHandler::reloadCallback() {
    calls_.push_back("reloadCallback");
    QVGlobals::shared()->paused = false;
    QVGameWorld::shared()->reload();
}

void QVErrorHandler::sessionTimeoutCallback() {
    calls_.push_back("sessionTimeoutCallback");
    QVGlobals::shared()->paused = false;
    IQVUIFacade::close();
    QVGameWorld::shared()->reload();
}

std::string QVErrorHandler::getAppealUrl() const {
    QVLoginUser* user = QVLoginUser::shared();
    // The texts that come from outside (the block tip, the device language) are encoded.
    return QVStringUtil::format("%s/complain.php?player=%d-%d-appeal&language=%s&playerinfo=%s",
                                QVGlobals::getServerPath(nullptr, -1).c_str(), user->getUserId(),
                                user->getServerId(), QVDevice::URLEncode(QVDevice::getLanguage()).c_str(),
                                QVDevice::URLEncode(blockTip_).c_str());
}

void QVErrorHandler::accountBlockedCallback() {
    calls_.push_back("accountBlockedCallback");
    QVDevice::showWebDialog(getAppealUrl(), "", 0, "");
}

void QVErrorHandler::showVersionUpdateCallback(QVData* answer) {
    calls_.push_back("showVersionUpdateCallback");
    const std::string url = answer ? answer->getString("url") : std::string();
    if (!isWebAddress(url)) {
        platform::log("update address refused: not an http or https address");
        return;
    }
    if (QVDevice::getLanguage() == "zh-CN" && QVDevice::getMetaData("MOX_CHANNEL").find("google") != std::string::npos) {
        QVDevice::invoke(kOpenStorePage, url.c_str());
    } else {
        QVDevice::openUrl(url);
        QVDevice::exitApp();
    }
}

void QVErrorHandler::showVersionUpdateCallbackSkip(void*) {
    calls_.push_back("showVersionUpdateCallbackSkip");
    QVGlobals::shared()->paused = false;
    IQVUIFacade::shared()->closeAllDialogs(false);
}

void QVErrorHandler::normalErrorCallback(const std::string& key) {
    const std::string tip = QVLanguage::shared()->get(key, nullptr, "game");
    IQVUIFacade::shared()->addScrollTip(tip.c_str(), 1003);
}

} // namespace Quarvel
