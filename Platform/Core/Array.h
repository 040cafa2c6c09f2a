#pragma once

#include <vector>

#include "Platform/Core/Ref.h"

namespace platform {

// The engine's ordered list of objects; it holds one reference on each element.
class Array : public Ref {
public:
    static Array* create();
    bool init() { return true; }
    ~Array() override;

    unsigned int count() const { return static_cast<unsigned int>(objects_.size()); }
    Ref* objectAtIndex(unsigned int index) const;   // null when out of range
    Ref* lastObject() const;
    int indexOfObject(const Ref* object) const;     // -1 when absent
    bool containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

    void addObject(Ref* object);                     // a null object is ignored
    void insertObject(Ref* object, unsigned int index);
    void removeObject(Ref* object);                  // the first occurrence
    void removeObjectAtIndex(unsigned int index);
    void removeLastObject();
    void removeAllObjects();

    template <class T>
    T* at(unsigned int index) const { return dynamic_cast<T*>(objectAtIndex(index)); }

    std::vector<Ref*>::const_iterator begin() const { return objects_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return objects_.end(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace platform
