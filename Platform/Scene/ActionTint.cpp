/*
 * Blends a node's colour linearly, channel by channel, from the colour it has when the action
 * starts; every update works from that saved start, so rounding errors do not build up.
 */
#include "Platform/Scene/ActionTint.h"

#include <cmath>

#include "Platform/Scene/Node.h"

namespace platform {

namespace {

// Rounds to the nearest whole value: from 200 to 100 at t = 0.25 gives 175.
uint8_t between(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

} // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    Color3B colour;
    colour.r = red;
    colour.g = green;
    colour.b = blue;
    TintTo* tint = new TintTo(duration, colour);
    tint->autorelease();
    return tint;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    Color3B colour;
    colour.r = between(start_.r, end_.r, t);
    colour.g = between(start_.g, end_.g, t);
    colour.b = between(start_.b, end_.b, t);
    target_->setColor(colour);
}

} // namespace platform
