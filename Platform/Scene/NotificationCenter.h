#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Ref;

// The engine's notification centre: observers register a callback for a name and a
// target; posting calls every observer of the name synchronously, in registration
// order. An observer removed while a notification is being delivered is not called
// afterwards; one added during delivery first hears the next post.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& shared();

    void addObserver(Ref* target, const std::string& name, Callback callback);
    template <class T>
    void addObserver(T* target, void (T::*method)(Ref*), const std::string& name) {
        addObserver(target, name, [target, method](Ref* object) { (target->*method)(object); });
    }
    void removeObserver(Ref* target, const std::string& name);
    int removeAllObservers(Ref* target);   // the number removed
    bool hasObserver(const Ref* target, const std::string& name) const;

    void postNotification(const std::string& name, Ref* object = nullptr);

    void reset();   // drops every observer

private:
    struct Observer {
        Ref* target;
        std::string name;
        Callback callback;
        bool removed;
    };
    void compact();

    std::vector<Observer> observers_;
    int posting_ = 0;
};

} // namespace platform
