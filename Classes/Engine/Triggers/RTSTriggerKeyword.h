#pragma once

namespace Quarvel {

// The singleton of a keyword class that keeps no state: shared() for every user, and a
// purge() with nothing to release.
template <class T>
class RTSTriggerKeyword {
public:
    static T* shared() {
        static T keyword;
        return &keyword;
    }
    static void purge() {}
};

} // namespace Quarvel
