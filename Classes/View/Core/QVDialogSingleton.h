#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The one window of its kind that the process keeps: T::create() makes it on first use and
// it is held until purge(). Callbacks that may outlive it ask current().
template <class T>
class QVDialogSingleton {
public:
    static T* shared() {
        T*& one = slot();
        if (!one) {
            one = T::create();
            one->retain();
        }
        return one;
    }
    static void purge() {
        T*& one = slot();
        if (!one) return;
        one->removeFromParent();
        platform::releaseAndNull(one);
    }
    static T* current() { return slot(); }
    // A window just constructed: initialised and autoreleased, as T::create() hands it out.
    static T* made(T* window) {
        window->init();
        window->autorelease();
        return window;
    }

private:
    static T*& slot() {
        static T* one = nullptr;
        return one;
    }
};

} // namespace Quarvel
