#include "View/Core/QVGetGoodsLayer.h"

namespace Quarvel {

QVGetGoodsLayer* QVGetGoodsLayer::create() {
    return platform::createAutoreleased<QVGetGoodsLayer>();
}

} // namespace Quarvel
