#pragma once

#include <vector>

namespace platform {
class EventTouch;
class Node;
class Touch;
}

namespace Quarvel {

// The touch part of a screen element: its registered nodes get press, release and click
// from the element's touch stream. A press shrinks the node to 0.95; a release less than
// 20 points from the press clicks the first registered node under it.
class IQVTouchElement {
public:
    virtual void initQVTouchElement();
    virtual void cleanQVTouchElement();
    virtual void doElementEnter() {}
    virtual void doElementExit() { clearTouchEventListener(); }
    virtual bool doCCTouchBegan(platform::Touch* touch, platform::EventTouch* event);
    virtual void doCCTouchMoved(platform::Touch* touch, platform::EventTouch* event);
    virtual void doCCTouchEnded(platform::Touch* touch, platform::EventTouch* event);
    virtual void doCCTouchCancelled(platform::Touch* touch, platform::EventTouch* event);
    virtual void onTouchPress(platform::Node*, platform::Touch*) {}
    virtual void onTouchRelease(platform::Node*, platform::Touch*) {}
    virtual void onTouchClick(platform::Node*, platform::Touch*) {}
    virtual void onTouchMove(platform::Touch*, platform::EventTouch*) {}
    virtual void onTouchCancel(platform::Node*, platform::Touch*) {}

    // Take effect the next time the owner installs its listener (when it enters the scene).
    void setElementTouchPriority(int priority) { touchPriority_ = priority; }
    int getElementTouchPriority() const { return touchPriority_; }
    void setElementTouchBlock(bool block) { touchBlock_ = block; }
    bool getElementTouchBlock() const { return touchBlock_; }

    // A negative index appends; null or listed nodes are ignored.
    void addTouchEventListener(platform::Node* node, int index = -1);
    void removeTouchEventListener(platform::Node* node);
    void clearTouchEventListener();
    const std::vector<platform::Node*>& getTouchNodes() const;

protected:
    ~IQVTouchElement() = default;

private:
    // Whether the node answers the touch; world nodes only when live.
    static bool hits(platform::Node* node, platform::Touch* touch, bool worldLive);
    static bool worldNodesLive();
    // The element itself as a node, when it is one: listed like any node but never held,
    // or it would keep itself alive.
    platform::Node* asNode();

    int touchPriority_ = -200;
    bool touchBlock_ = true;
    std::vector<platform::Node*>* nodes_ = nullptr;   // each retained while listed, but the element itself
};

} // namespace Quarvel
