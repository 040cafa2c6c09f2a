#include "Game/QVFatalErrorManager.h"

#include <string>

#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"

namespace Quarvel {

namespace {
QVFatalErrorManager* instance = nullptr;
}

QVFatalErrorManager* QVFatalErrorManager::shared() {
    if (!instance) instance = new QVFatalErrorManager();
    return instance;
}

void QVFatalErrorManager::purge() {
    platform::releaseAndNull(instance);
}

void QVFatalErrorManager::clear() {
    inDisplay_ = false;
    target_ = nullptr;
    callback_ = nullptr;
    hideCount_ = 0;
}

void QVFatalErrorManager::show(platform::Ref* target, Callback callback, bool networkError) {
    // One popup at a time: the first caller's callback stays.
    if (inDisplay_) return;
    target_ = target;
    callback_ = callback;
    networkError_ = networkError;
    QVLanguage* language = QVLanguage::shared();
    const std::string title = language->get("error_label", nullptr, "game");
    const std::string reconnect = language->get("btn_reconnect", nullptr, "game");
    auto onButton = static_cast<IQVUIFacade::OpaqueHandler>(&QVFatalErrorManager::onReconnect);
    // The network box shows no text; the message box says whether a network is there.
    std::string text;
    if (!networkError) {
        const char* key = QVDevice::isConnectedToNetwork() ? "error_popup" : "connection_unavailable";
        text = language->get(key, nullptr, "messages");
    }
    IQVUIFacade::shared()->showErrorBox(title, text, reconnect, networkError, this, onButton);
    inDisplay_ = true;
}

void QVFatalErrorManager::hide() {
    ++hideCount_;
    inDisplay_ = false;
    // A hidden popup's button cannot be pressed: its caller is not kept.
    target_ = nullptr;
    callback_ = nullptr;
    IQVUIFacade::shared()->hideNetworkErrorBox();
}

void QVFatalErrorManager::onReconnect(void*) {
    retain();
    platform::Ref* target = target_;
    Callback callback = callback_;
    if (target && callback) (target->*callback)();
    inDisplay_ = false;
    target_ = nullptr;
    callback_ = nullptr;
    release();
}

} // namespace Quarvel
