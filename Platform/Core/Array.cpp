/*
 * Holds an ordered list of reference-counted objects and owns one reference per entry: adding
 * retains, removing releases. Null is never stored, and the same object may appear several times.
 */
#include "Platform/Core/Array.h"

#include <algorithm>

namespace platform {

Array* Array::create() {
    return createAutoreleased<Array>();
}

Array::~Array() {
    removeAllObjects();
}

Ref* Array::objectAtIndex(unsigned int index) const {
    return index < objects_.size() ? objects_[index] : nullptr;
}

Ref* Array::lastObject() const {
    return objects_.empty() ? nullptr : objects_.back();
}

int Array::indexOfObject(const Ref* object) const {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? -1 : static_cast<int>(it - objects_.begin());
}

void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    objects_.push_back(object);
}

void Array::insertObject(Ref* object, unsigned int index) {
    if (!object) return;
    object->retain();
    // An index past the end appends: 9 in a list of 3 becomes 3.
    if (index > objects_.size()) index = static_cast<unsigned int>(objects_.size());
    objects_.insert(objects_.begin() + index, object);
}

void Array::removeObject(Ref* object) {
    // Only the first occurrence goes; duplicates stay.
    int index = indexOfObject(object);
    if (index >= 0) removeObjectAtIndex(static_cast<unsigned int>(index));
}

void Array::removeObjectAtIndex(unsigned int index) {
    if (index >= objects_.size()) return;
    Ref* object = objects_[index];
    // The entry leaves the list before the release, which may destroy the object.
    objects_.erase(objects_.begin() + index);
    object->release();
}

void Array::removeLastObject() {
    if (!objects_.empty()) removeObjectAtIndex(static_cast<unsigned int>(objects_.size() - 1));
}

void Array::removeAllObjects() {
    std::vector<Ref*> objects;
    // The list is already empty when the releases run, so a destructor that reaches back finds no
    // dying entries.
    objects.swap(objects_);
    for (Ref* object : objects) object->release();
}

} // namespace platform
