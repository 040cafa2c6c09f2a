#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The layer on which rewards fly in to the resource bars.
class QVGetGoodsLayer : public platform::Layer {
public:
    static QVGetGoodsLayer* create();
};

} // namespace Quarvel
