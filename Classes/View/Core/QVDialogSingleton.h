#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The one window (or screen piece) of its kind that the process keeps: T::create() makes
// it on first use and it is held until purge(). Callbacks that may outlive it ask current().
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
    // shared() for a screen piece that has no create(): made and initialised as the
    // engine makes a node, then held.
    static T* sharedNode() {
        T*& one = slot();
        if (!one) {
            one = platform::createAutoreleased<T>();
            one->retain();
        }
        return one;
    }
    // shared() for a window that the slot owns from its construction: construct() makes it
    // with new and the slot keeps that reference, so the window never waits in the frame's
    // pool; it is held already while its init() runs.
    template <class Construct>
    static T* sharedOwned(Construct construct) {
        T*& one = slot();
        if (!one) {
            one = construct();
            one->init();
        }
        return one;
    }
    static void purge() {
        T*& one = slot();
        if (!one) return;
        one->removeFromParent();
        platform::releaseAndNull(one);
    }
    // purge() with the slot emptied before the window leaves its parent: whatever its exit
    // asks of its kind finds none held, and shared() there makes a new one.
    static void purgeDetached() {
        T* one = slot();
        if (!one) return;
        slot() = nullptr;
        one->removeFromParent();
        one->release();
    }
    static T* current() { return slot(); }
    // For the window's destructor: a held window that goes away empties the slot, so that
    // nothing answers a window that is gone.
    static void forget(const T* window) {
        if (slot() == window) slot() = nullptr;
    }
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
