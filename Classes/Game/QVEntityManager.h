#pragma once

#include <vector>

namespace Quarvel {

class QVBuilding;

// The buildings of the base shown, ordered by id: what the game asks of the base as a
// whole (its base centre, how many buildings of a type stand).
class QVEntityManager {
public:
    static QVEntityManager* shared();   // created on first use
    static void purge();
    void clear();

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

    std::vector<QVBuilding*> buildings_;   // retained
};

} // namespace Quarvel
