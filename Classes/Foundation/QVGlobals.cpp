#include "Foundation/QVGlobals.h"

#include "Foundation/QVDevice.h"
#include "Foundation/QVRandom.h"
#include "Platform/Core/Clock.h"
#include "View/UI/QVWorldMap.h"

namespace Quarvel {

namespace {

QVGlobals* s_globals = nullptr;

// The build's game server; the headless launcher's --server replaces it.
const char* const kBuildServerAddress = "http://127.0.0.1:8000";

std::string& serverAddress() {
    static std::string address;
    return address;
}

} // namespace

QVGlobals* QVGlobals::shared() {
    if (!s_globals) s_globals = new QVGlobals();
    return s_globals;
}

void QVGlobals::purge() {
    platform::releaseAndNull(s_globals);
}

QVGlobals::QVGlobals() {
    random_ = new QVRandom();
    worldMap_ = QVWorldMap::create();
    worldMap_->retain();
    touchTime_ = platform::Clock::nowSeconds();
}

QVGlobals::~QVGlobals() {
    platform::releaseAndNull(random_);
    platform::releaseAndNull(worldMap_);
}

std::string QVGlobals::getServerPath(const char* name, int length) {
    std::string& address = serverAddress();
    if (address.empty()) {
        address = kBuildServerAddress;
        QVDevice::log(("server: " + address).c_str());
    }
    if (!name) return address;
    std::string part = length >= 1 ? std::string(name, static_cast<size_t>(length)) : std::string(name);
    return address + part;
}

void QVGlobals::setServerAddress(const std::string& address) {
    std::string trimmed = address;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    serverAddress() = trimmed;
}

std::string QVGlobals::getAppVersion() {
    return QVDevice::shared()->getAppVersion();
}

} // namespace Quarvel
