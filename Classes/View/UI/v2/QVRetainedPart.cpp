/*
 * Replaces the node in a caller's slot so that the slot keeps one reference on whatever it
 * currently holds.
 */
#include "View/UI/v2/QVRetainedPart.h"

#include "Platform/Scene/Node.h"

namespace Quarvel {

bool swapRetainedPart(platform::Node*& part, platform::Node* node) {
    if (!node || part == node) return false;
    if (part) {
        part->removeFromParent();
        part->release();
    }
    part = node;
    part->retain();
    part->setAnchorPoint(platform::Vec2(0, 0));
    return true;
}

} // namespace Quarvel
