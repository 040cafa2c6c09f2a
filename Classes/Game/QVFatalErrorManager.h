#pragma once

#include "Platform/Scene/Node.h"

namespace Quarvel {

// The one fatal or network error popup (at most one at a time), whose reconnect button
// runs the first caller's callback.
class QVFatalErrorManager : public platform::Node {
public:
    typedef void (platform::Ref::*Callback)();

    static QVFatalErrorManager* shared();   // created on first use
    static void purge();
    void clear();

    void show(platform::Ref* target, Callback callback, bool networkError);
    void hide();
    bool inDisplay() const { return inDisplay_; }
    void report() {}
    void reconnect() {}
    void test() {}

    // The popup's reconnect button.
    void onReconnect(void*);

    platform::Ref* getTarget() const { return target_; }
    unsigned getHideCount() const { return hideCount_; }

private:
    QVFatalErrorManager() = default;

    bool inDisplay_ = false;
    platform::Ref* target_ = nullptr;   // not retained: the callers are singletons
    Callback callback_ = nullptr;
    bool networkError_ = false;
    unsigned hideCount_ = 0;
};

} // namespace Quarvel
