/*
 * Keeps a tree of nodes, their placement, and their ties to the director's scheduler and action
 * manager. A parent retains its children, while parent_ is a plain back pointer. running_ links
 * the parts: onEnter() and onExit() carry it down the tree and resume or pause callbacks and
 * actions, and an update or action added to a node that is not running starts paused. Child order
 * is sorted lazily through getChildren(). Loops that call hooks walk a copy of the list, because a
 * hook may add or remove children.
 */
#include "Platform/Scene/Node.h"

#include <algorithm>

#include "Platform/Core/Log.h"
#include "Platform/Scene/Action.h"
#include "Platform/Scene/Director.h"

namespace platform {

namespace {
unsigned long long nextArrival = 0;
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() {
    orderOfArrival_ = ++nextArrival;
}

Node::~Node() {
    // A node that goes without cleanup() must not leave callbacks behind.
    scheduler().unscheduleAllForTarget(this);
    Director::shared().getActionManager().removeAllActionsFromTarget(this);
    // Children retained elsewhere live on, so their back pointer is cleared.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
}

Scheduler& Node::scheduler() {
    return Director::shared().getScheduler();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this) return;
    if (child->parent_) {
        PLATFORM_ASSERT_LOG("child already added to another node");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // INVALID_TAG leaves the child the tag it already has.
    if (tag != INVALID_TAG) child->tag_ = tag;
    child->orderOfArrival_ = ++nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    // Under a node that is not running yet, the child is entered later by this node's onEnter().
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Takes a child out in a fixed order: exit hooks while it still has its parent, then cleanup, then
// the links, and the release last, as it may destroy the child. Without cleanup its actions and
// schedules stay, paused by onExit(), and go on when it is entered again.
void Node::detachChild(Node* child, bool cleanup) {
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

// Sorts by z order, then by arrival, and only after a change. It is const so that getChildren()
// can call it, though it reorders the list.
void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

// The new arrival number puts the child after its siblings of equal z: with a, b, c all at 0,
// moving a to 0 gives b, c, a.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++nextArrival;
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::onEnter() {
    // Set before the loop, so a child that a hook adds to this node meanwhile is entered by
    // addChild().
    running_ = true;
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (!child->running_) child->onEnter();
    }
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    running_ = false;
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (child->running_) child->onExit();
    }
}

void Node::cleanup() {
    // Removes rather than pauses, here and in the whole subtree, so nothing scheduled or run
    // earlier comes back when the node is entered again.
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = getChildren();
    for (Node* child : children) child->cleanup();
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
}

void Node::setPosition3D(const Vec3& position) {
    position_ = Vec2(position.x, position.y);
    positionZ_ = position.z;
}

void Node::setRotation(float degrees) {
    rotation_.z = degrees;
}

void Node::setRotation3D(const Vec3& degrees) {
    rotation_ = degrees;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scaleZ_ = scale;
}

void Node::setScaleX(float x) { scaleX_ = x; }
void Node::setScaleY(float y) { scaleY_ = y; }
void Node::setScaleZ(float z) { scaleZ_ = z; }

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

// Builds the matrix so that a point is first shifted by minus the anchor, then scaled, turned
// about x, y and z, and last moved to the position. Steps that would change nothing are left out.
Mat4 Node::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // With size 100 x 50, anchor (0.5, 0.5) and position (10, 20), the anchor goes to (60, 45), so
    // an unscaled, unturned node has its (0, 0) corner at (10, 20).
    if (ignoreAnchorPointForPosition_) {
        x += anchor.x;
        y += anchor.y;
    }
    Mat4 t = Mat4::translation(x, y, positionZ_);
    // Degrees count clockwise, hence the minus sign.
    if (rotation_.z != 0) t = t * Mat4::rotationZ(-degreesToRadians(rotation_.z));
    if (rotation_.y != 0) t = t * Mat4::rotationY(degreesToRadians(rotation_.y));
    if (rotation_.x != 0) t = t * Mat4::rotationX(degreesToRadians(rotation_.x));
    if (scaleX_ != 1 || scaleY_ != 1 || scaleZ_ != 1) t = t * Mat4::scale(scaleX_, scaleY_, scaleZ_);
    if (anchor.x != 0 || anchor.y != 0) t = t * Mat4::translation(-anchor.x, -anchor.y, 0);
    return t;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform acts first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

// Measures from the anchor instead of the (0, 0) corner: in a 100 x 50 node with a centred anchor,
// node-space (60, 25) becomes (10, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    Mat4 t = getNodeToParentTransform();
    // All four corners are needed, since rotation or a negative scale can make a different one the
    // extreme: a 100 x 50 node turned by 90 degrees has a box 50 wide and 100 high.
    Vec2 corners[4] = {t.transformPoint(Vec2(0, 0)),
                       t.transformPoint(Vec2(contentSize_.width, 0)),
                       t.transformPoint(Vec2(0, contentSize_.height)),
                       t.transformPoint(Vec2(contentSize_.width, contentSize_.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a plain pointer to this node, so the destructor has to unschedule it.
    scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::pause() {
    scheduler().pauseTarget(this);
    Director::shared().getActionManager().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    Director::shared().getActionManager().resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    Director::shared().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::shared().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::shared().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::shared().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::shared().getActionManager().getActionByTag(tag, this);
}

unsigned int Node::getNumberOfRunningActions() const {
    return Director::shared().getActionManager().getNumberOfRunningActionsInTarget(this);
}

} // namespace platform
