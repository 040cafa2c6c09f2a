#pragma once

#include "Foundation/IQVMap.h"

namespace Quarvel {

// The base map every base uses: 4000 x 4000 ground units.
class QVMapDefaultV2 : public IQVMap {
public:
    int getMapWidth() override { return mapWidth_; }
    int getMapHeight() override { return mapHeight_; }

private:
    int mapWidth_ = 4000;
    int mapHeight_ = 4000;
};

} // namespace Quarvel
