#include "Foundation/QVDevice.h"

#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
QVDevice* s_device = nullptr;
}

QVDevice* QVDevice::shared() {
    if (!s_device) s_device = new QVDevice();
    return s_device;
}

void QVDevice::purge() {
    platform::releaseAndNull(s_device);
}

void QVDevice::log(const char* text) {
    platform::log("(QVDevice)%s", text ? text : "");
}

std::string QVDevice::URLEncode(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string QVDevice::getMetaData(const std::string& name) const {
    auto found = metaData_.find(name);
    if (found != metaData_.end()) return found->second;
    if (name == "MOX_CHANNEL") return "googleplay";
    return "";
}

} // namespace Quarvel
