/*
 * Detaches the target from its parent and hides it, holding a reference until both are done.
 */
#include "Foundation/QVActionRemove.h"

#include "Platform/Scene/Node.h"

namespace Quarvel {

QVActionRemove* QVActionRemove::create() {
    auto* action = new QVActionRemove();
    if (!action->init()) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

void QVActionRemove::update(float) {
    platform::Node* node = getTarget();
    if (!node) return;
    node->retain();   // removal may drop the last reference of an unpooled node
    // A node already out of the scene keeps its tag and actions and is only hidden.
    if (node->getParent()) {
        node->setTag(0);
        node->stopAllActions();
        node->removeFromParentAndCleanup(true);
    }
    node->setVisible(false);
    node->release();
}

} // namespace Quarvel
