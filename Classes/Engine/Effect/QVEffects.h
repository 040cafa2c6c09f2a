#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace Quarvel {

class IRTSBuilding;

// The pool of plain effect pictures shared by the battle and the base views: one-off
// explosions and flashes at a ground point, the clips that hit pictures and bursts take,
// and the remains that destroyed units leave on the ground. Each picture is a node whose
// movie clip is its child with tag 1 and carries the effect id as its type.
class QVEffects : public platform::Node {
public:
    static QVEffects* shared();   // created on first use
    static void purge();

    // A node of the effect id showing the item's display for the state, or null. A
    // pooled node is reused once free (no parent, hidden, or its clip hidden); the
    // reference taken on an unpooled node passes to the caller.
    platform::Node* getPool(int id, const std::string& state, bool pooled);
    // A pooled node out of any parent, its clip restarted for the loops; the caller
    // places it.
    platform::Node* createMovieClip(int id, int loops);
    // A pooled effect at a ground point in the upper building effect layer; lifetime > 0
    // ends it after that many seconds; frame >= 0 shows that frame still.
    platform::Node* spawn(int id, const platform::Vec2& point, double lifetime, int loops, int frame);
    // The remains of a destroyed unit of the type at a ground point, on a random frame.
    // At most MAX_REMAINS lie on the ground; the oldest then gives way, so a long battle
    // does not grow without bound.
    platform::Node* spawnBody(int id, const platform::Vec2& point);
    // A burst of coins for a gain of amount of the resource (RESOURCE_TYPE) at a building;
    // in the own base the coins fly up to the header's resource bar instead.
    void spawnResourcesEffect(int resource, IRTSBuilding* building, int64_t amount);
    // The flight of the coins from the building to the header's counter of the resource.
    void spawnResourcesEffect2(int resource, IRTSBuilding* building, int64_t amount);
    // Every node leaves its parent and is released.
    void clear();

    // How many coins show a gain of amount (resource 8, experience, counts apart).
    static int coinCount(int resource, int64_t amount, bool flight);
    // Where the coins of a resource fly, in screen points with the origin at the top left.
    static platform::Vec2 headerTarget(int resource);
    // The coin picture of a resource: in the burst and in the flight.
    static int coinEffect(int resource, bool flight);

    static constexpr size_t MAX_REMAINS = 60;

    const std::vector<platform::Node*>& getEffectPool() const { return pool_; }
    const std::vector<platform::Node*>& getRemainsPool() const { return remainsPool_; }

private:
    QVEffects() = default;
    ~QVEffects() override;
    friend platform::Node;
    template <typename T, typename... Args> friend T* platform::createAutoreleased(Args&&...);

    platform::Node* take(std::vector<platform::Node*>& pool, int id, const std::string& state);

    std::vector<platform::Node*> pool_;          // retained
    std::vector<platform::Node*> remainsPool_;   // retained; the remains, pooled apart
    std::deque<platform::Node*> remainsShown_;   // the remains on the ground, oldest first
};

} // namespace Quarvel
