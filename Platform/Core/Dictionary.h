/*
 * Maps ordered keys to reference-counted objects, taking a reference when a value goes in and
 * dropping it when the value is replaced, removed or cleared, or the dictionary dies. Lookups hand
 * out the plain pointer without a reference of their own. Each change brings the map up to date
 * before it releases the old value, since a release can run a destructor that reaches back into
 * the same dictionary.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace platform {

// The engine's keyed collections of objects (int or text keys); each holds one
// reference on every value. Keys iterate in ascending order, so walks are repeatable.
template <class Key>
class KeyedDictionary : public Ref {
public:
    static KeyedDictionary* create() { return createAutoreleased<KeyedDictionary>(); }
    bool init() { return true; }
    ~KeyedDictionary() override { removeAllObjects(); }

    unsigned int count() const { return static_cast<unsigned int>(objects_.size()); }

    Ref* objectForKey(const Key& key) const {
        auto it = objects_.find(key);
        return it == objects_.end() ? nullptr : it->second;
    }

    // Null when the key is absent and also when its object is not a T.
    template <class T>
    T* get(const Key& key) const { return dynamic_cast<T*>(objectForKey(key)); }

    // Replaces any object under the key; a null object removes the key.
    void setObject(Ref* object, const Key& key) {
        if (!object) {
            removeObjectForKey(key);
            return;
        }
        // Retained before the old value is released: setting the same object again under its key
        // could otherwise destroy it.
        object->retain();
        auto it = objects_.find(key);
        if (it != objects_.end()) {
            Ref* old = it->second;
            it->second = object;
            old->release();
        } else {
            objects_.emplace(key, object);
        }
    }

    void removeObjectForKey(const Key& key) {
        auto it = objects_.find(key);
        if (it == objects_.end()) return;
        Ref* old = it->second;
        objects_.erase(it);
        old->release();
    }

    void removeAllObjects() {
        std::map<Key, Ref*> objects;
        // Destructors run by the releases below find the dictionary already empty, and cannot
        // disturb the loop.
        objects.swap(objects_);
        for (auto& entry : objects) entry.second->release();
    }

    std::vector<Key> allKeys() const {
        std::vector<Key> keys;
        keys.reserve(objects_.size());
        for (const auto& entry : objects_) keys.push_back(entry.first);
        return keys;
    }

    typename std::map<Key, Ref*>::const_iterator begin() const { return objects_.begin(); }
    typename std::map<Key, Ref*>::const_iterator end() const { return objects_.end(); }

private:
    std::map<Key, Ref*> objects_;
};

using IntDictionary = KeyedDictionary<int>;
using StringDictionary = KeyedDictionary<std::string>;

} // namespace platform
