#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace Quarvel {

class QVData;

// A fort of the world map: a player base, a computer base or the player's own position,
// standing on its territory at a ground point of the map's container.
class QVFort : public platform::Node {
public:
    static QVFort* create();

    // Takes the fort's place from an entry of the island list: [0] the fort id, [1] its
    // type, [7] x and [8] y; the fort stands at (x, y + 80). A short entry keeps what it
    // does not name.
    void initData(const QVData* entry);

    int getFortId() const { return fortId_; }
    int getFortType() const { return fortType_; }
    // The ground point on the world map, (x, y) of the map's container.
    const platform::Vec2& getGroundPosition() const { return groundPosition_; }

private:
    int fortId_ = 0;
    int fortType_ = 0;
    platform::Vec2 groundPosition_;
};

} // namespace Quarvel
