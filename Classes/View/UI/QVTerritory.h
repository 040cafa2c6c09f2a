#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Math.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

class QVFort;

// A region of the world map with its forts: grey while every fort is locked, its own
// colour (and occupied) once the player holds them all, red otherwise.
class QVTerritory {
public:
    static const platform::Color3B GREY;
    static const platform::Color3B RED;

    QVTerritory() = default;
    ~QVTerritory();
    QVTerritory(const QVTerritory&) = delete;
    QVTerritory& operator=(const QVTerritory&) = delete;

    // From a sheet frame named territory_<id>_<x>_<y>: the territory (id, x, -y) with the
    // configuration's forts of that id. A name of another shape keeps id 0 at (0, 0).
    void initData(const std::string& spriteName);
    void update();
    void setDisplayColor();

    int getId() const { return id_; }
    const platform::Vec2& getPosition() const { return position_; }
    platform::Sprite* getSprite() const { return sprite_; }
    const std::string& getSpriteName() const { return spriteName_; }
    const std::vector<QVFort*>& getForts() const { return forts_; }
    bool isOccupied() const { return occupied_; }

private:
    int id_ = 0;
    platform::Vec2 position_;
    platform::Sprite* sprite_ = nullptr;   // retained
    std::string spriteName_;
    std::vector<QVFort*> forts_;           // retained
    platform::Color3B ownColor_{255, 255, 255};
    bool occupied_ = false;
};

} // namespace Quarvel
