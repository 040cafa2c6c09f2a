#pragma once

#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Node.h"

namespace testsupport {

// The view point (origin top left) of a GL point of the window (origin bottom left).
inline platform::Vec2 viewPoint(const platform::Vec2& gl) {
    return platform::Vec2(gl.x, platform::Director::shared().getWinSize().height - gl.y);
}
// The centre of a node on screen (GL points).
inline platform::Vec2 centreOf(const platform::Node* node) {
    const platform::Size& size = node->getContentSize();
    return node->convertToWorldSpace(platform::Vec2(size.width / 2, size.height / 2));
}
// A finger down and up at a GL point of the window.
inline void tapAt(const platform::Vec2& gl) {
    const platform::Vec2 at = viewPoint(gl);
    platform::TouchDispatcher::shared().touchesBegan({{1, at}});
    platform::TouchDispatcher::shared().touchesEnded({{1, at}});
}
// A finger down and up on the centre of a node on screen.
inline void tapCentreOf(const platform::Node* node) { tapAt(centreOf(node)); }

} // namespace testsupport
