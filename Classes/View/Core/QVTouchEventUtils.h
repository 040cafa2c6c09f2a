#pragma once

#include "Platform/Core/Math.h"

namespace platform {
class Node;
class Touch;
}

namespace Quarvel {

// The hit test shared by every touch element, and the one press under way in the process.
class QVTouchEventUtils {
public:
    static bool hitTest(platform::Node* node, platform::Touch* touch);
    // The point is in world coordinates (origin bottom left). A node without an area
    // stands for its children.
    static bool hitTest(platform::Node* node, const platform::Vec2& point);
    // Every scroll view around the node must show the point.
    static bool hitTestInView(platform::Node* node, const platform::Vec2& point);
    static bool isVisible(platform::Node* node);

    static void press(platform::Node* node, const platform::Vec2& point);
    // Ends the press: restores the pressed node and answers whether the release is a
    // click (less than 20 points from the press).
    static bool release(const platform::Vec2& point);
    static void clean();

    static platform::Node* getPressedNode();
    static bool isPressed();

    // Runs the press effect's scale on a node.
    static void scaleTo(platform::Node* node, float scale);
};

} // namespace Quarvel
