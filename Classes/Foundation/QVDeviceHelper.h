#pragma once

#include <map>
#include <string>

namespace Quarvel {

// The game's binding to the static methods of the Android device helper class: looked
// up once by name and signature, then called by key. Every Java call goes through here,
// on the main thread. A method that could not be bound does nothing when called: texts
// come back empty, yes/no answers false.
class QVDeviceHelper {
public:
    static constexpr const char* kClassName = "com/nuvarotech/ext/DeviceHelper";

    static QVDeviceHelper* shared();   // created and bound on first use
    static void purge();               // drops the bindings; the next shared() binds again

    std::string getValue(const std::string& key);
    std::string getMetaData(const std::string& name);
    void setValue(const std::string& key, const std::string& value);
    bool isWifiEnabled();
    bool isConnectedToNetwork();

    // A numbered request with the texts up to the first null one.
    void invoke(int code, const char* text1 = nullptr, const char* text2 = nullptr,
                const char* text3 = nullptr, const char* text4 = nullptr,
                const char* text5 = nullptr);

    // Local notifications under a text key; the Java side knows them by the key's hash,
    // so scheduling under the same key replaces, and cancelling removes, the earlier one.
    void sendNotify(const std::string& key, const std::string& message, int delaySeconds,
                    const char* title, const char* extra);
    void cancelNotify(const std::string& key);

    int getFunctionCount() const { return static_cast<int>(methods_.size()); }

private:
    QVDeviceHelper() = default;
    void bind();
    int method(const char* key) const;   // 0 when unbound
    std::string call(const char* key, const std::string& text);

    std::map<std::string, int> methods_;   // method key to the bridge's method id
};

} // namespace Quarvel
