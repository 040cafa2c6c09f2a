/*
 * Builds an autoreleased layer and, when a priority is given, overwrites the default once creation
 * succeeded.
 */
#include "View/Core/QVMaskLayer.h"

namespace Quarvel {

QVMaskLayer* QVMaskLayer::create() {
    return platform::createAutoreleased<QVMaskLayer>();
}

QVMaskLayer* QVMaskLayer::create(int priority) {
    QVMaskLayer* layer = create();
    if (layer) layer->priority_ = priority;
    return layer;
}

} // namespace Quarvel
