#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// Base of every engine object: reference counted, created with one reference owned by
// its maker. autorelease() hands that reference to the frame's pool, which drops it when
// the main loop drains the pool at the end of the frame.
class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();               // destroys the object when the last reference goes
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref();

private:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    unsigned int referenceCount_;
};

// The pool of autoreleased objects; one per process, drained once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void addObject(Ref* object);
    void drain();                 // releases every object once, in the order they came
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// The engine's create() idiom: a new object whose init(args...) must answer true; the
// result is autoreleased, or null (and destroyed) when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Hands a new object (made with new) to the frame's pool and answers it, typed as made.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Replaces a retained member pointer: retains the new object before releasing the old.
template <class T>
void assignRetained(T*& member, T* value) {
    if (value) value->retain();
    if (member) member->release();
    member = value;
}

template <class T>
void releaseAndNull(T*& member) {
    if (member) {
        member->release();
        member = nullptr;
    }
}

} // namespace platform
