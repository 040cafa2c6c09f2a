#pragma once

namespace Quarvel {

class QVData;

// What the game world asks of the credit store: to take the store record of a base that
// loads, and to let it go when the world is emptied. The store installs itself when the
// game starts; until then, and in the tests of the layers below it, there is no store.
class IQVStore {
public:
    // The installed store (made on first use), or the one that keeps nothing.
    static IQVStore* shared();
    // Installs the accessor of the store, which a restart may make anew; null goes back
    // to the one that keeps nothing.
    static void install(IQVStore* (*store)());

    virtual ~IQVStore() = default;

    virtual void clear() {}
    virtual void setup(QVData*, QVData*) {}
};

} // namespace Quarvel
