#pragma once

#include "Game/QVBuilding.h"

namespace Quarvel {

// The watch tower: how far the player sees on the world map.
class QVWatchTower : public QVBuilding {
public:
    explicit QVWatchTower(QVData* record) : QVBuilding(record) { type_ = 11; }

    // "watch_tower_range": the world-map areas open at this, the next and the last level,
    // while the next level opens any.
    void getDescription(std::map<std::string, std::vector<int>>& out) override {
        const int level = static_cast<int>(getLevel());
        const int next = calPolygonNum(level + 1);
        if (next > 0) out["watch_tower_range"] = {calPolygonNum(level), next, calPolygonNum(getMaxLevel())};
    }

    // The world-map areas a tower of the level opens: one more than the level up to 10,
    // then two a level.
    static int calPolygonNum(int level) { return level <= 10 ? level + 1 : 2 * level - 9; }
};

} // namespace Quarvel
