/*
 * Takes the ground mark's node off the scene before dropping the reference held on it.
 */
#include "Engine/UI/IRTSUnitFooterIcon.h"

#include "Platform/Scene/Node.h"

namespace Quarvel {

IRTSUnitFooterIcon::~IRTSUnitFooterIcon() {
    if (footerNode) {
        footerNode->removeFromParent();
        platform::releaseAndNull(footerNode);
    }
}

} // namespace Quarvel
