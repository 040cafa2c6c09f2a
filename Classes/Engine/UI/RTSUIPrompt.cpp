/*
 * Points an animated arrow at a node or at a fixed screen point. The work is split over two nodes:
 * the container carries place and rotation, while the arrow inside it only moves back and forth. A
 * target node is retained, and each tick() places the container anew so that the pointer follows
 * it. Pointing at a fixed spot skips that calculation, but a target still held takes the pointer
 * back on the next tick. hide() keeps the target, clear() lets it go.
 */
#include "Engine/UI/RTSUIPrompt.h"

#include <algorithm>

#include "Engine/IQVWorldMap.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVTextureController.h"
#include "Foundation/RTSDirector.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionRepeat.h"
#include "Platform/Scene/Director.h"

namespace Quarvel {

namespace {
RTSUIPrompt* instance = nullptr;

constexpr const char* kArrowImage = "images/tutorials/uiprompt.png";
constexpr float kMargin = 100;     // room needed above or below a target
constexpr float kEdge = 50;        // a target this close to a side is pointed at from inside
constexpr float kPokeRest = 1.0f;  // seconds back at rest
constexpr float kPokeThrust = 0.2f;
constexpr float kPokeLength = 10;
constexpr float kPointUp = 270;    // the pointer below its point, pointing up
}

RTSUIPrompt* RTSUIPrompt::shared() {
    if (!instance) instance = new RTSUIPrompt();
    return instance;
}

void RTSUIPrompt::purge() {
    delete instance;
    instance = nullptr;
}

RTSUIPrompt::RTSUIPrompt() {
    container = platform::Node::create();
    container->retain();
    arrow = platform::Sprite::create();
    arrow->retain();
    QVTextureController::shared()->setTexture(arrow, kArrowImage);
    arrow->setAnchorPoint(platform::Vec2(1, 0.5f));   // the tip
    arrow->setIgnoreAnchorPointForPosition(false);
    container->addChild(arrow);
    // Last in the stack, so it is drawn above every screen layer.
    platform::Node* layers = IQVUIFacade::shared()->getUILayers();
    if (!layers) return;   // no screen to point at
    // Siblings of equal z order are drawn in the order they were added, so sharing the highest
    // order is enough to come last.
    int top = 0;
    for (platform::Node* child : layers->getChildren()) top = std::max(top, child->getLocalZOrder());
    layers->addChild(container, top);
}

RTSUIPrompt::~RTSUIPrompt() {
    container->removeFromParent();
    platform::releaseAndNull(target);
    platform::releaseAndNull(arrow);
    platform::releaseAndNull(container);
}

void RTSUIPrompt::clear() {
    platform::releaseAndNull(target);
    tickCount_ = 0;
    arrow->stopAllActions();
    container->setVisible(false);
}

void RTSUIPrompt::show(platform::Node* node) {
    if (node) container->setVisible(true);
    // Asking for the same target again leaves the running poke alone instead of restarting it on
    // every call.
    if (node == target) return;
    platform::assignRetained(target, node);
    arrange();
    ani();
}

void RTSUIPrompt::show(const platform::Vec2& point, float angle) {
    container->setPosition(point);
    container->setRotation(angle);
    ani();
}

void RTSUIPrompt::show(float x, float y, float angle) {
    show(platform::Vec2(x, y), angle);
}

void RTSUIPrompt::hide() {
    container->setVisible(false);
}

void RTSUIPrompt::targetExit(platform::Node* node) {
    // Drops the reference when the target itself leaves, so later ticks stop measuring it; other
    // nodes are ignored.
    if (node && node == target) platform::releaseAndNull(target);
}

void RTSUIPrompt::tick() {
    QVCallLog::note("RTSUIPrompt::tick");
    ++tickCount_;
    if (target) arrange();
}

platform::Rect RTSUIPrompt::getTargetPosition() const {
    if (!target || !target->getParent()) return platform::Rect();
    const platform::Rect box = target->getBoundingBox();
    // A bounding box is given in the parent's space, so the parent, not the target, has to convert
    // it.
    const platform::Vec2 origin = target->getParent()->convertToWorldSpace(box.origin);
    return platform::Rect(origin.x, origin.y, box.size.width, box.size.height);
}

void RTSUIPrompt::arrange() {
    if (!target) return;
    const platform::Size& win = platform::Director::shared().getWinSize();
    IQVWorldMap* map = IQVWorldMap::shared();
    platform::Vec2 ground;
    if (map && map->getFortGroundPosition(target, &ground)) {
        // A fort stands on the tilted world map: its ground point is seen through the camera.
        if (!map->getContainer()) return;
        const platform::Vec2 screen =
            RTSDirector::getInstance()->convertToUI(platform::Vec3(ground.x, 0, ground.y), map->getContainer());
        container->setRotation(kPointUp);
        // The converted point counts from the top and the container from the bottom: in a window
        // 640 high, 200 becomes 440.
        container->setPosition(platform::Vec2(screen.x, win.height - screen.y));
        return;
    }
    const platform::Rect r = getTargetPosition();
    const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    const float c = x + w / 2;
    platform::Vec2 p;
    float rotation = 0;
    // Room above the target puts the pointer on its top edge, facing down. In a 960 x 640 window a
    // target at (400, 300) of 100 x 60 leaves 280 above, so the tip goes to (450, 360) with
    // rotation 90. Without that room the lower edge is used, facing up.
    if (win.height - (y + h) > kMargin) {
        // Near a side, room below as well allows a level arrow at mid-height; otherwise it slants
        // in at the top corner. A 40 x 40 target at (10, 300) gets (50, 320) and 180, while at
        // (10, 50) it gets (50, 90) and 135.
        const bool low = y > kMargin;
        if (c < kEdge) {
            p = platform::Vec2(x + w, low ? y + h / 2 : y + h);
            rotation = low ? 180 : 135;
        } else if (c + kEdge > win.width) {
            p = platform::Vec2(x, low ? y + h / 2 : y + h);
            rotation = low ? 0 : 45;
        } else {
            p = platform::Vec2(c, y + h);
            rotation = 90;
        }
    } else if (c < kEdge) {
        p = platform::Vec2(x + w, y);
        rotation = 225;
    } else if (c + kEdge > win.width) {
        p = platform::Vec2(x, y);
        rotation = 315;
    } else {
        p = platform::Vec2(c, y);
        rotation = 270;
    }
    // Targets partly outside the window would pull the tip out with them, so it is held at the
    // border.
    p.x = std::min(std::max(p.x, 0.0f), win.width);
    p.y = std::min(std::max(p.y, 0.0f), win.height);
    container->setRotation(rotation);
    container->setPosition(p);
}

void RTSUIPrompt::ani() {
    arrow->stopAllActions();
    // Stopping can leave the arrow in mid-thrust, so it goes back to the origin before the new
    // loop starts.
    arrow->setPosition(platform::Vec2(0, 0));
    // The thrust runs along the container's x axis, which turns with its rotation, so it goes the
    // way the arrow points. The first second is a pause, as the arrow is already at rest; in later
    // rounds it is the slow way back.
    arrow->runAction(platform::RepeatForever::create(
        platform::Sequence::create({platform::MoveTo::create(kPokeRest, platform::Vec2(0, 0)),
                                    platform::MoveTo::create(kPokeThrust, platform::Vec2(kPokeLength, 0))})));
    container->setVisible(true);
}

} // namespace Quarvel
