#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace platform {

// The application's Java VM: an opaque handle that the engine holds for the process and
// that native SDK bindings need before they can call into Java.
struct JavaVM {};

// One argument of a Java static call: an int or a Java string (which may be null).
struct JavaArg {
    enum class Type { Int, String };

    static JavaArg number(int value) { return JavaArg{Type::Int, value, std::string(), false}; }
    static JavaArg text(const std::string& value) { return JavaArg{Type::String, 0, value, false}; }
    static JavaArg nullText() { return JavaArg{Type::String, 0, std::string(), true}; }

    Type type;
    int intValue;
    std::string stringValue;
    bool isNull;
};

// The answer of a Java static call: a boolean, or a Java string that may be null.
struct JavaResult {
    static JavaResult none() { return JavaResult{}; }
    static JavaResult boolean(bool value) { JavaResult r; r.boolValue = value; return r; }
    static JavaResult text(const std::string& value) { JavaResult r; r.stringValue = value; return r; }

    bool boolValue = false;
    std::optional<std::string> stringValue;   // nullopt is a Java null
};

// One recorded call: the Java method's name and signature, and what was passed.
struct JavaCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<JavaArg> arguments;
};

// A local notification the Java side holds, scheduled by its numeric id.
struct JavaNotification {
    int id = 0;
    std::string extra;
    std::string title;
    std::string message;
    int delaySeconds = 0;
};

// The Android application's Java layer, headless: the class look-ups and static calls that
// the game makes through JNI, answered from tables that the launcher or a test sets.
//
// The device helper class ("com/nuvarotech/ext/DeviceHelper") is installed with its static
// methods: Wi-Fi and network state, getValue/setValue over the values Java persists across
// starts (the device id among them), manifest meta-data, the numbered invoke forms, and
// local notifications kept by id. Every call is recorded for tests to read. Failures of
// the JNI steps (environment, thread attach, a missing class or method) can be switched on.
//
// Calls are made on the main thread; only the recorded thread id is read elsewhere.
class JavaBridge {
public:
    using MethodId = int;   // 0 is no method
    using Handler = std::function<JavaResult(const std::vector<JavaArg>&)>;

    static constexpr const char* kDeviceHelperClass = "com/nuvarotech/ext/DeviceHelper";

    static JavaBridge& shared();

    // Back to a fresh installation: the device helper's methods, no persisted values, no
    // meta-data, Wi-Fi and network on, no failures, nothing recorded.
    void reset();

    // --- the JNI steps ---
    JavaVM* getJavaVM() { return &vm_; }   // the same handle for the whole process
    bool getEnv() const { return !getEnvFails_; }
    // Binds the calling thread as the thread the Java calls come from (the main thread).
    bool attachCurrentThread();
    bool isAttachedThread() const;
    bool findClass(const std::string& className) const;
    MethodId getStaticMethodID(const std::string& className, const std::string& name,
                               const std::string& signature) const;

    // --- calls; an unknown method id does nothing and answers false / null ---
    JavaResult callStatic(MethodId method, const std::vector<JavaArg>& arguments);
    bool callStaticBooleanMethod(MethodId method, const std::vector<JavaArg>& arguments = {});
    std::optional<std::string> callStaticStringMethod(MethodId method,
                                                      const std::vector<JavaArg>& arguments = {});
    void callStaticVoidMethod(MethodId method, const std::vector<JavaArg>& arguments = {});

    // --- what the Java side answers and keeps ---
    void setWifiEnabled(bool enabled) { wifiEnabled_ = enabled; }
    void setConnectedToNetwork(bool connected) { connected_ = connected; }
    void setMetaData(const std::string& name, const std::string& value) { metaData_[name] = value; }
    void setPersistedValue(const std::string& key, const std::string& value) { persisted_[key] = value; }
    std::optional<std::string> persistedValue(const std::string& key) const;
    const std::map<int, JavaNotification>& notifications() const { return notifications_; }
    // What the Java side does with a numbered action (the helper's "invoke") beyond
    // recording it: the fakes of its services, such as a payment screen that answers
    // through the game's payment entry point. The handler gets the texts after the code;
    // an empty handler removes it. A reset removes them all.
    using ActionHandler = std::function<void(const std::vector<std::string>& texts)>;
    void setActionHandler(int code, ActionHandler handler);

    // Replaces (or adds) a static method; removing one makes its look-up fail.
    void setStaticMethod(const std::string& className, const std::string& name,
                         const std::string& signature, Handler handler);
    void removeStaticMethod(const std::string& className, const std::string& name,
                            const std::string& signature);
    void removeClass(const std::string& className);
    void setGetEnvFails(bool fails) { getEnvFails_ = fails; }
    void setAttachFails(bool fails) { attachFails_ = fails; }

    // --- records ---
    // The calls since the last clearCalls(), in order; like the log, the record keeps the
    // last kMaxCalls of them, so that a long run does not keep every call it made.
    static constexpr size_t kMaxCalls = 10000;
    const std::vector<JavaCall>& calls() const { return calls_; }
    std::vector<JavaCall> callsOf(const std::string& method) const;
    void clearCalls() { calls_.clear(); }

private:
    JavaBridge();
    void installDeviceHelper();

    using Key = std::tuple<std::string, std::string, std::string>;   // class, name, signature
    struct Method {
        Key key;
        Handler handler;
        bool removed = false;
    };

    JavaVM vm_;
    std::vector<Method> methods_;   // a method id is its index + 1, stable for the process
    std::map<std::string, bool> classes_;
    std::map<std::string, std::string> persisted_;
    std::map<std::string, std::string> metaData_;
    std::map<int, JavaNotification> notifications_;
    std::map<int, ActionHandler> actionHandlers_;
    std::vector<JavaCall> calls_;
    bool wifiEnabled_ = true;
    bool connected_ = true;
    bool getEnvFails_ = false;
    bool attachFails_ = false;
    bool attached_ = false;
    std::thread::id attachedThread_;
};

} // namespace platform
