#pragma once

#include <functional>

namespace platform {
class Ref;
}

namespace Quarvel {

class QVBuilding;

// The credit store: what credits buy and the purchases waiting for the next save.
class QVStore {
public:
    // The caller hears of a purchase that went through with its cost (and no record).
    typedef std::function<void(int cost, void* record)> Callback;

    static QVStore* shared();   // created on first use
    static void purge();
    void clear();

    // Finishes everything a building does so that its builder is free: its construction,
    // upgrade and repair, priced by their time. With too few credits the get-credits
    // message opens instead and the callback does not run.
    void speedupDozer(QVBuilding* building, platform::Ref* target, Callback callback);
    unsigned getSpeedupCount() const { return speedups_; }

private:
    QVStore() = default;
    QVStore(const QVStore&) = delete;
    QVStore& operator=(const QVStore&) = delete;

    unsigned speedups_ = 0;
};

} // namespace Quarvel
