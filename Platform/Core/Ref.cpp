/*
 * Implements the reference count that governs object lifetime and the pool that postpones a
 * release. An autoreleased object stays alive at least until drain, unless its references are
 * released by hand before then. The count and the pool are plain data without locking.
 */
#include "Platform/Core/Ref.h"

#include <algorithm>

#include "Platform/Core/Log.h"

namespace platform {

Ref::Ref() : referenceCount_(1) {}

Ref::~Ref() = default;

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    // Stops the unsigned count from wrapping round to a huge value.
    if (referenceCount_ == 0) {
        PLATFORM_ASSERT_LOG("release of an object without references");
        return;
    }
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    // Nothing is retained here, and an object added twice is released twice by drain.
    if (object) objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects that autorelease others in their destructors;
    // those land in the next frame's pool.
    std::vector<Ref*> objects;
    objects.swap(objects_);
    for (Ref* object : objects) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace platform
