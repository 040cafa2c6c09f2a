#pragma once

#include <vector>

namespace Quarvel {

class QVBuilding;

// The buildings of the shown base as a whole: their countdowns, repairs and production
// once a second, their animation every frame, and what the game asks of the base (its
// base centre, how many buildings of a type stand).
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

    // Keeps the building (retained) among the base's buildings.
    void addBuilding(QVBuilding* building);
    const std::vector<QVBuilding*>& getBuildings() const { return buildings_; }
    // The base centre (type 14), or null.
    QVBuilding* getBaseCenter() const;
    // The placed buildings of the type whose level is at least the minimum.
    int getBuildingCount(int type, int minimumLevel) const;

private:
    QVEntityManager() = default;
    ~QVEntityManager();
    QVEntityManager(const QVEntityManager&) = delete;
    QVEntityManager& operator=(const QVEntityManager&) = delete;

    unsigned tickCount_ = 0;
    float tickedSeconds_ = 0;
    unsigned tickFastCount_ = 0;
    std::vector<QVBuilding*> buildings_;   // retained
};

} // namespace Quarvel
