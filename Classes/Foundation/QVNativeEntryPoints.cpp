// The native methods the Java layer calls (declared by the platform's Android layer).
#include "Platform/Android/NativeEntryPoints.h"

#include <functional>
#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVShakeManager.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Director.h"

namespace {

using Quarvel::QVData;
using Quarvel::QVDevice;

// Start parameters that identify the player or the phone; their values never reach the log.
bool isPersonal(const std::string& key) {
    static const char* const kPersonal[] = {"Mail", "IMEI", "MacAddress", "PushId", "UUID",
                                            "GooglePlusId", "Reffer", "DeviceId"};
    for (const char* personal : kPersonal) {
        if (key == personal) return true;
    }
    return false;
}

// Work that touches game state runs on the main thread: at once when Java calls from it,
// otherwise through the engine's queue at the start of the next frame.
void onMainThread(std::function<void()> work) {
    if (platform::JavaBridge::shared().isAttachedThread()) {
        work();
    } else {
        platform::Director::shared().performInMainThread(std::move(work));
    }
}

void handOverPushToken(const std::string& token) {
    platform::log("push token received (%zu characters)", token.size());
    QVDevice::setPushToken(token);
}

} // namespace

extern "C" void Java_com_nuvarotech_mox2_Quarvel2_initApp(const char* startParameters) {
    const char* text = startParameters ? startParameters : "";
    // The text holds personal identifiers: only its size is logged, and the members by name.
    platform::log("initApp: %zu bytes", std::string(text).size());
    QVDevice::setStartParameters(text);
    QVData* parameters = QVDevice::getStartParameters();
    std::vector<std::string> keys;
    parameters->getKeys(keys);
    for (const std::string& key : keys) {
        if (isPersonal(key)) {
            platform::log("%s=%s", key.c_str(), "<hidden>");
        } else {
            platform::log("%s=%s", key.c_str(), parameters->getString(key.c_str()));
        }
    }
    if (parameters->hasProperty("PushId")) handOverPushToken(parameters->getString("PushId"));
}

extern "C" void Java_com_nuvarotech_ext_ShakeHelper_onAndroidCallback() {
    Quarvel::QVShakeManager::shared()->doShake();
}

extern "C" void Java_com_nuvarotech_ext_DeviceHelper_RealInvokeC(int code, const char* text) {
    const std::string value = text ? text : "";
    switch (code) {
    case 0:   // the activity is being destroyed
        onMainThread([] {
            platform::Director::shared().end();
            platform::log("call onActivityDestroy from java");
        });
        break;
    case 4:   // a new push token
        onMainThread([value] { handOverPushToken(value); });
        break;
    default:
        break;
    }
}
