/*
 * Answers Java static calls from a table of handlers keyed by class, name and signature. A caller
 * turns those three texts into an id with getStaticMethodID and passes the id to one of the call
 * functions, which go through callStatic: it checks the id, records the call and runs the handler.
 * The device helper's handlers work on the bridge's own maps and flags, so a value set through a
 * setter shows in the next call. Methods and classes are hidden by marks, not erased, which keeps
 * ids valid across a reset.
 */
#include "Platform/Android/JavaBridge.h"

namespace platform {

namespace {

// The signature is part of the look-up key and is compared as text, so a caller must ask with
// exactly these characters or it gets id 0.
const char* const kStringToString = "(Ljava/lang/String;)Ljava/lang/String;";
const char* const kSetValue = "(Ljava/lang/String;Ljava/lang/String;)V";
const char* const kSendNotify = "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";

// The int is the action code and the texts follow it: for 2 texts the result is
// "(ILjava/lang/String;Ljava/lang/String;)V".
std::string invokeSignature(int texts) {
    std::string signature = "(I";
    for (int i = 0; i < texts; ++i) signature += "Ljava/lang/String;";
    return signature + ")V";
}

// A null Java string arrives in Java as null; the helper treats it as "".
std::string textOf(const std::vector<JavaArg>& arguments, size_t index) {
    if (index >= arguments.size() || arguments[index].isNull) return std::string();
    return arguments[index].stringValue;
}

// A missing argument counts as 0, and so does a text argument, whose intValue is 0.
int intOf(const std::vector<JavaArg>& arguments, size_t index) {
    return index < arguments.size() ? arguments[index].intValue : 0;
}

} // namespace

JavaBridge& JavaBridge::shared() {
    static JavaBridge bridge;
    return bridge;
}

JavaBridge::JavaBridge() { reset(); }

void JavaBridge::reset() {
    // Entries are marked instead of erased because an id is a position in this table; erasing
    // would make ids that callers hold point at other methods.
    for (Method& method : methods_) method.removed = true;
    classes_.clear();
    persisted_.clear();
    metaData_.clear();
    notifications_.clear();
    actionHandlers_.clear();
    calls_.clear();
    wifiEnabled_ = true;
    connected_ = true;
    getEnvFails_ = false;
    attachFails_ = false;
    attached_ = false;
    attachedThread_ = std::thread::id();
    // Has to follow the marking above: it revives the device helper's entries in place, so they
    // keep the ids they had before the reset.
    installDeviceHelper();
}

void JavaBridge::installDeviceHelper() {
    const std::string cls = kDeviceHelperClass;
    // The handlers capture the bridge and read its fields when called, so a later setWifiEnabled
    // takes effect without installing again.
    setStaticMethod(cls, "isWifiEnabled", "()Z",
                    [this](const std::vector<JavaArg>&) { return JavaResult::boolean(wifiEnabled_); });
    setStaticMethod(cls, "isConnectedToNetwork", "()Z",
                    [this](const std::vector<JavaArg>&) { return JavaResult::boolean(connected_); });
    setStaticMethod(cls, "getValue", kStringToString, [this](const std::vector<JavaArg>& args) {
        auto found = persisted_.find(textOf(args, 0));
        // An unknown key answers a Java null, which a caller can tell apart from a stored empty
        // text.
        return found == persisted_.end() ? JavaResult::none() : JavaResult::text(found->second);
    });
    setStaticMethod(cls, "setValue", kSetValue, [this](const std::vector<JavaArg>& args) {
        // A null value is stored as "", so a later getValue answers an empty text and not null.
        persisted_[textOf(args, 0)] = textOf(args, 1);
        return JavaResult::none();
    });
    setStaticMethod(cls, "getMetaData", kStringToString, [this](const std::vector<JavaArg>& args) {
        auto found = metaData_.find(textOf(args, 0));
        return found == metaData_.end() ? JavaResult::none() : JavaResult::text(found->second);
    });
    // The numbered requests are recorded; what Java does with them is its own affair,
    // unless a fake of that service has been set.
    for (int texts = 0; texts <= 5; ++texts) {
        // Each count of texts from 0 to 5 is a separate overload with its own id; a look-up with
        // six texts finds nothing.
        setStaticMethod(cls, "invoke", invokeSignature(texts), [this](const std::vector<JavaArg>& args) {
            // callStatic has already recorded the call, so a code without a handler still leaves
            // its trace.
            auto found = actionHandlers_.find(intOf(args, 0));
            if (found != actionHandlers_.end()) {
                ActionHandler handler = found->second;   // it may replace itself
                std::vector<std::string> texts;
                // Starts at 1 because argument 0 is the code; the handler gets only the texts,
                // with nulls as "".
                for (size_t i = 1; i < args.size(); ++i) texts.push_back(textOf(args, i));
                handler(texts);
            }
            return JavaResult::none();
        });
    }
    setStaticMethod(cls, "sendNotify", kSendNotify, [this](const std::vector<JavaArg>& args) {
        JavaNotification notification;
        notification.id = intOf(args, 0);
        notification.extra = textOf(args, 1);
        notification.title = textOf(args, 2);
        notification.message = textOf(args, 3);
        notification.delaySeconds = intOf(args, 4);
        notifications_[notification.id] = notification;   // the same id replaces
        return JavaResult::none();
    });
    setStaticMethod(cls, "cancelNotify", "(I)V", [this](const std::vector<JavaArg>& args) {
        notifications_.erase(intOf(args, 0));
        return JavaResult::none();
    });
}

void JavaBridge::setActionHandler(int code, ActionHandler handler) {
    if (handler) actionHandlers_[code] = std::move(handler);
    else actionHandlers_.erase(code);
}

bool JavaBridge::attachCurrentThread() {
    // A failed attach leaves an earlier binding as it was.
    if (attachFails_) return false;
    attached_ = true;
    attachedThread_ = std::this_thread::get_id();
    return true;
}

bool JavaBridge::isAttachedThread() const {
    return attached_ && attachedThread_ == std::this_thread::get_id();
}

bool JavaBridge::findClass(const std::string& className) const {
    // removeClass puts false here, and that hides the class even while its methods are unmarked.
    // Otherwise a class exists as long as one of its methods is not removed.
    if (classes_.count(className) && !classes_.at(className)) return false;
    for (const Method& method : methods_) {
        if (!method.removed && std::get<0>(method.key) == className) return true;
    }
    return false;
}

JavaBridge::MethodId JavaBridge::getStaticMethodID(const std::string& className,
                                                   const std::string& name,
                                                   const std::string& signature) const {
    if (!findClass(className)) return 0;
    const Key key(className, name, signature);
    for (size_t i = 0; i < methods_.size(); ++i) {
        // The shift by one keeps 0 free to mean no method: the entry at index 0 has id 1.
        if (!methods_[i].removed && methods_[i].key == key) return static_cast<MethodId>(i + 1);
    }
    return 0;
}

JavaResult JavaBridge::callStatic(MethodId method, const std::vector<JavaArg>& arguments) {
    if (method <= 0 || static_cast<size_t>(method) > methods_.size()) return JavaResult::none();
    Method& target = methods_[static_cast<size_t>(method) - 1];
    // Checked again at call time, since the method or class may have been removed after the id was
    // looked up. Such a call returns before the recording below and does not appear in calls().
    if (target.removed || !findClass(std::get<0>(target.key))) return JavaResult::none();
    // Drops the oldest tenth at once, so the costly shift of the vector does not happen on every
    // call: at 10000 records 1000 go, and the new call makes 9001.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 10);
    calls_.push_back(JavaCall{std::get<0>(target.key), std::get<1>(target.key),
                              std::get<2>(target.key), arguments});
    // A copy: the handler may replace methods while it runs.
    Handler handler = target.handler;
    return handler ? handler(arguments) : JavaResult::none();
}

bool JavaBridge::callStaticBooleanMethod(MethodId method, const std::vector<JavaArg>& arguments) {
    // Handlers that answer none() or a text leave boolValue at false.
    return callStatic(method, arguments).boolValue;
}

std::optional<std::string> JavaBridge::callStaticStringMethod(MethodId method,
                                                              const std::vector<JavaArg>& arguments) {
    return callStatic(method, arguments).stringValue;
}

void JavaBridge::callStaticVoidMethod(MethodId method, const std::vector<JavaArg>& arguments) {
    callStatic(method, arguments);
}

std::optional<std::string> JavaBridge::persistedValue(const std::string& key) const {
    auto found = persisted_.find(key);
    if (found == persisted_.end()) return std::nullopt;
    return found->second;
}

void JavaBridge::setStaticMethod(const std::string& className, const std::string& name,
                                 const std::string& signature, Handler handler) {
    const Key key(className, name, signature);
    // Lifts the mark of removeClass, so defining one method also brings back the class's other
    // methods that were not removed one by one.
    classes_.erase(className);
    for (Method& method : methods_) {
        if (method.key == key) {
            // Reusing the entry, even a removed one, keeps its id, so callers that stored it reach
            // the new handler.
            method.handler = std::move(handler);
            method.removed = false;
            return;
        }
    }
    methods_.push_back(Method{key, std::move(handler), false});
}

void JavaBridge::removeStaticMethod(const std::string& className, const std::string& name,
                                    const std::string& signature) {
    const Key key(className, name, signature);
    for (Method& method : methods_) {
        if (method.key == key) method.removed = true;
    }
}

// Hides the whole class without touching its methods; the next setStaticMethod on it, or a reset,
// lifts this.
void JavaBridge::removeClass(const std::string& className) { classes_[className] = false; }

std::vector<JavaCall> JavaBridge::callsOf(const std::string& method) const {
    std::vector<JavaCall> found;
    for (const JavaCall& call : calls_) {
        if (call.method == method) found.push_back(call);
    }
    return found;
}

} // namespace platform
