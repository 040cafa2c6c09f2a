#pragma once

namespace Quarvel {

// The buildings of the shown base as a whole: their countdowns, repairs and production
// once a second, and their animation every frame.
class QVEntityManager {
public:
    static QVEntityManager* shared();   // created on first use
    static void purge();
    void clear();

    // Once a second with the seconds gathered since the last call.
    void tick(float dt);
    // Every battle frame.
    void tickFast(float dt);

    unsigned getTickCount() const { return tickCount_; }
    float getTickedSeconds() const { return tickedSeconds_; }   // the sum of tick()'s dt
    unsigned getTickFastCount() const { return tickFastCount_; }

private:
    QVEntityManager() = default;
    QVEntityManager(const QVEntityManager&) = delete;
    QVEntityManager& operator=(const QVEntityManager&) = delete;

    unsigned tickCount_ = 0;
    float tickedSeconds_ = 0;
    unsigned tickFastCount_ = 0;
};

} // namespace Quarvel
