#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The world map on which forts and territories stand and from which attacks start.
class QVWorldMap : public platform::Layer {
public:
    static QVWorldMap* create();
    bool init() override;
};

} // namespace Quarvel
