#pragma once

#include <vector>

#include "Platform/Scene/Node.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

// The decorative aircraft that fly over the player's own base: now and then a jet, a
// helicopter or a propeller plane crosses the map with its shadow on the ground, at
// most three at a time. Nothing flies outside the build mode.
class QVPlaneAction : public platform::Node {
public:
    static constexpr size_t MAX_PLANES = 3;

    static QVPlaneAction* shared();   // created on first use, never in the scene
    static void purge();
    void clear();
    ~QVPlaneAction() override;

    // Once a second from the UI manager: counts in the build mode and launches after a
    // random 10 to 29 s since the last launch; elsewhere takes every aircraft away.
    void tick();
    // Launches one aircraft on a free pair; none free: nothing happens.
    void show();
    // Takes every aircraft away and starts counting afresh.
    void hide();

    int getCounter() const { return counter_; }
    int getLastLaunch() const { return lastLaunch_; }
    void setCounters(int counter, int lastLaunch) {
        counter_ = counter;
        lastLaunch_ = lastLaunch;
    }
    const std::vector<platform::Sprite*>& getPlanes() const { return planes_; }
    const std::vector<platform::Sprite*>& getShadows() const { return shadows_; }

private:
    QVPlaneAction() = default;

    std::vector<platform::Sprite*> planes_;    // each retained
    std::vector<platform::Sprite*> shadows_;   // each retained, one per aircraft
    int counter_ = 0;
    int lastLaunch_ = 0;
};

} // namespace Quarvel
