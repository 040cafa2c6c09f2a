/*
 * Turns C++ calls into calls on the static methods of one Java class. The first shared() creates
 * the instance, and bind() walks kMethods once, storing each id it finds under its key. From then
 * on a public call fetches its id by key, packs its arguments and hands both to JavaBridge. bind()
 * runs just when the instance is created, so after a failed bind the calls stay without effect
 * until purge() and a new shared().
 */
#include "Foundation/QVDeviceHelper.h"

#include <vector>

#include "Foundation/QVStringUtil.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Log.h"
#include "Platform/Vendor/AnalyticsSdk.h"

namespace Quarvel {

namespace {

QVDeviceHelper* s_instance = nullptr;

// One row of the lookup table. Java overloads share a name, so the key has to tell them apart: all
// six sendMessage keys lead to a Java method called invoke. The signature is a JNI descriptor;
// (I)V takes an int and returns nothing.
struct JavaMethod {
    const char* key;
    const char* name;
    const char* signature;
};

// In the order they are looked up; "isWifiEnabled" comes twice and is stored once.
const JavaMethod kMethods[] = {
    {"isWifiEnabled", "isWifiEnabled", "()Z"},
    {"getValue", "getValue", "(Ljava/lang/String;)Ljava/lang/String;"},
    {"setValue", "setValue", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"getMetaData", "getMetaData", "(Ljava/lang/String;)Ljava/lang/String;"},
    {"sendMessage5", "invoke",
     "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"sendMessage4", "invoke", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"sendMessage3", "invoke", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"sendMessage2", "invoke", "(ILjava/lang/String;Ljava/lang/String;)V"},
    {"sendMessage1", "invoke", "(ILjava/lang/String;)V"},
    {"sendMessage0", "invoke", "(I)V"},
    {"cancelNotify", "cancelNotify", "(I)V"},
    {"sendNotify", "sendNotify", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
    {"isWifiEnabled", "isWifiEnabled", "()Z"},
    {"isConnectedToNetwork", "isConnectedToNetwork", "()Z"},
};

// Indexed by the number of texts sent, 0 to 5, so the order must follow the count and each entry
// must match a key in kMethods.
const char* const kInvokeKeys[] = {"sendMessage0", "sendMessage1", "sendMessage2",
                                   "sendMessage3", "sendMessage4", "sendMessage5"};

} // namespace

QVDeviceHelper* QVDeviceHelper::shared() {
    if (!s_instance) {
        s_instance = new QVDeviceHelper();
        s_instance->bind();
    }
    return s_instance;
}

void QVDeviceHelper::purge() {
    delete s_instance;
    s_instance = nullptr;
}

void QVDeviceHelper::bind() {
    if (!methods_.empty()) return;
    platform::JavaBridge& java = platform::JavaBridge::shared();
    // The analytics SDK calls into Java on its own and needs the VM before its first report.
    platform::log("init TDGA");
    platform::AnalyticsSdk::shared().setJavaVM(java.getJavaVM());
    platform::log("start load DeviceHelper functions");
    if (!java.getEnv()) {
        platform::log("Failed to get the environment using GetEnv()");
        return;
    }
    if (!java.attachCurrentThread()) {
        platform::log("Failed to get the environment using AttachCurrentThread()");
        return;
    }
    if (!java.findClass(kClassName)) {
        platform::log("Failed to get class");
        return;
    }
    for (const JavaMethod& entry : kMethods) {
        const int id = java.getStaticMethodID(kClassName, entry.name, entry.signature);
        if (id != 0) {
            // A method that is not found costs just its own key; the loop goes on to the rest.
            // When every lookup succeeds the count logged below is 13, as the 14 rows hold one key
            // twice.
            methods_[entry.key] = id;
        } else {
            platform::log("Failed to get function %s by [%s][%s]", entry.key, entry.name, entry.signature);
        }
    }
    platform::log("DeviceHelper functions count: %d", getFunctionCount());
}

int QVDeviceHelper::method(const char* key) const {
    auto found = methods_.find(key);
    return found == methods_.end() ? 0 : found->second;
}

std::string QVDeviceHelper::call(const char* key, const std::string& text) {
    const int id = method(key);
    if (id == 0) return std::string();
    platform::log("call java function %s", key);
    // A Java call that yields no string gives an empty one, the same answer as an unbound method,
    // so callers cannot tell the two apart.
    auto result = platform::JavaBridge::shared().callStaticStringMethod(
        id, {platform::JavaArg::text(text)});
    return result.value_or(std::string());
}

std::string QVDeviceHelper::getValue(const std::string& key) { return call("getValue", key); }

std::string QVDeviceHelper::getMetaData(const std::string& name) { return call("getMetaData", name); }

void QVDeviceHelper::setValue(const std::string& key, const std::string& value) {
    const int id = method("setValue");
    if (id == 0) return;
    platform::log("call java function setValue");
    platform::JavaBridge::shared().callStaticVoidMethod(
        id, {platform::JavaArg::text(key), platform::JavaArg::text(value)});
}

bool QVDeviceHelper::isWifiEnabled() {
    const int id = method("isWifiEnabled");
    // The id is tested first, so an unbound method answers false without reaching the bridge.
    return id != 0 && platform::JavaBridge::shared().callStaticBooleanMethod(id);
}

bool QVDeviceHelper::isConnectedToNetwork() {
    const int id = method("isConnectedToNetwork");
    return id != 0 && platform::JavaBridge::shared().callStaticBooleanMethod(id);
}

void QVDeviceHelper::invoke(int code, const char* text1, const char* text2, const char* text3,
                            const char* text4, const char* text5) {
    const char* const texts[] = {text1, text2, text3, text4, text5};
    std::vector<platform::JavaArg> arguments{platform::JavaArg::number(code)};
    int count = 0;
    // The count picks the overload: invoke(7, "a", nullptr, "b") sends 7 and "a" through
    // sendMessage1, and "b" is dropped.
    while (count < 5 && texts[count]) {
        arguments.push_back(platform::JavaArg::text(texts[count]));
        ++count;
    }
    const int id = method(kInvokeKeys[count]);
    if (id == 0) return;
    platform::log("call java function invoke %d", count);
    platform::JavaBridge::shared().callStaticVoidMethod(id, arguments);
}

void QVDeviceHelper::sendNotify(const std::string& key, const std::string& message, int delaySeconds,
                                const char* title, const char* extra) {
    const int id = method("sendNotify");
    if (id == 0) return;
    platform::log("call java function sendNotify");
    // The Java order differs from the C++ one: hash, extra, title, message, delay. The three texts
    // have the same type, so swapping them would still fit the signature.
    platform::JavaBridge::shared().callStaticVoidMethod(
        id, {platform::JavaArg::number(QVStringUtil::calcHashKey(key)),
             platform::JavaArg::text(extra ? extra : ""), platform::JavaArg::text(title ? title : ""),
             platform::JavaArg::text(message), platform::JavaArg::number(delaySeconds)});
}

void QVDeviceHelper::cancelNotify(const std::string& key) {
    const int id = method("cancelNotify");
    if (id == 0) return;
    platform::log("call java function cancelNotify");
    // Must hash the key just as sendNotify does, or the number would not match the scheduled
    // notification.
    platform::JavaBridge::shared().callStaticVoidMethod(
        id, {platform::JavaArg::number(QVStringUtil::calcHashKey(key))});
}

} // namespace Quarvel
