#pragma once

#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Scheduler.h"

namespace platform {

class Action;
class Renderer;

// The engine's scene-graph node: a tree of children ordered by z order then arrival,
// with a position, rotation, scale and anchor that make its node-to-parent transform,
// and enter/exit hooks while it is part of the running scene.
//
// Transform: T(position) * R * S * T(-anchorPointInPoints), where the 2D rotation is in
// degrees clockwise (as seen on screen) and the 3D rotation applies x, then y, then z:
// x and y turn counter-clockwise as seen from the positive end of their axis (so (-90,
// 0, 0) lays a node's +y along -z), z clockwise like the 2D rotation. With "ignore anchor for position" the position names
// the node's origin instead of its anchor point.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    virtual bool init() { return true; }
    ~Node() override;

    // --- tree ---
    virtual void addChild(Node* child, int localZOrder = 0, int tag = INVALID_TAG);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    Node* getChildByTag(int tag) const;   // the first child in order with the tag
    const std::vector<Node*>& getChildren() const;   // by z order, then arrival
    unsigned int getChildrenCount() const { return static_cast<unsigned int>(children_.size()); }
    Node* getParent() const { return parent_; }
    void reorderChild(Node* child, int localZOrder);

    // --- life in the running scene ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();   // stops the actions and schedules of this node and its children

    // --- drawing (record-only) ---
    // Called by the drawing pass with the node-to-world transform; nodes that draw their
    // own lines and polygons record custom commands here.
    virtual void draw(Renderer&, const Mat4&) {}

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setPosition3D(const Vec3& position);
    // Virtual so that a ground view can answer its content's position (see the transform).
    virtual Vec3 getPosition3D() const { return Vec3(position_.x, position_.y, positionZ_); }
    void setPositionZ(float z) { setPosition3D(Vec3(position_.x, position_.y, z)); }
    float getPositionZ() const { return positionZ_; }

    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_.z; }
    virtual void setRotation3D(const Vec3& degrees);
    const Vec3& getRotation3D() const { return rotation_; }

    virtual void setScale(float scale);
    void setScale(float x, float y) { setScaleX(x); setScaleY(y); }
    virtual void setScaleX(float x);
    virtual void setScaleY(float y);
    virtual void setScaleZ(float z);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScaleZ() const { return scaleZ_; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return contentSize_; }

    // --- appearance ---
    virtual void setVisible(bool visible) { visible_ = visible; }
    virtual bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    virtual uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    virtual const Color3B& getColor() const { return color_; }
    // Drawn in grey (disabled or locked pictures); a mark for the drawing only.
    void setGrey(bool grey) { grey_ = grey; }
    bool isGrey() const { return grey_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(int data) { userData_ = data; }
    int getUserData() const { return userData_; }

    // --- the aerial-view camera ---
    // A node marked 3D stands in the battle camera's space, where its ground is the plane
    // (x, z); applying the camera to the children asks that its whole subtree is drawn
    // through that camera. Both are marks for the drawing, which is not done here.
    void set3D(bool is3D) { is3D_ = is3D; }
    bool is3D() const { return is3D_; }
    void setCameraAppliedToChildren(bool applied) { cameraAppliedToChildren_ = applied; }
    bool isCameraAppliedToChildren() const { return cameraAppliedToChildren_; }

    // --- transforms ---
    Mat4 getNodeToParentTransform() const;
    Mat4 getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }
    // Virtual so that a node can give its content's space as its own (the game layer
    // answers its world root's); the world-to-node transform follows it.
    virtual Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with the node's anchor point as origin of the node space.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Rect getBoundingBox() const;   // the content rect in the parent's space

    // --- scheduling (on the director's scheduler, paused while not running) ---
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0,
                  unsigned int repeat = Scheduler::REPEAT_FOREVER, float delay = 0) {
        scheduler().schedule(method, static_cast<T*>(this), interval, repeat, delay, !running_);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        scheduler().unschedule(method, static_cast<T*>(this));
    }
    void unscheduleAllCallbacks();
    void pause();    // its schedules and actions stop running
    void resume();

    // --- actions (on the director's action manager, paused while not running) ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int getNumberOfRunningActions() const;

protected:
    static Scheduler& scheduler();
    void sortChildren() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;

    Vec2 position_;
    float positionZ_ = 0;
    Vec3 rotation_;
    float scaleX_ = 1, scaleY_ = 1, scaleZ_ = 1;
    Vec2 anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool grey_ = false;
    int localZOrder_ = 0;
    float globalZOrder_ = 0;
    unsigned long long orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    int userData_ = 0;
    bool is3D_ = false;
    bool cameraAppliedToChildren_ = false;

private:
    void detachChild(Node* child, bool cleanup);
};

} // namespace platform
