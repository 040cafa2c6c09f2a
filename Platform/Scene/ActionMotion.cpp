/*
 * Builds motion on top of ActionInterval: parallel groups, eased timing, jumps, curves and
 * rotation. Spawn and the eases are wrappers that retain the actions they hold and pass start and
 * stop on to them. Spawn steps its parts itself, while an ease bends the fraction and hands it
 * straight to the inner update. The other actions save the node's state at the start and compute
 * each frame from it; the variants that aim at a fixed end turn that end into an offset at each
 * start and reuse the update of their base.
 */
#include "Platform/Scene/ActionMotion.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Log.h"
#include "Platform/Scene/Node.h"

namespace platform {

namespace {
constexpr float kHalfPi = 1.57079632679f;

// The same ease around a copy of the inner action; none when that cannot be copied.
template <typename E, typename... Args>
ActionInterval* easeOfClone(const ActionInterval* inner, Args... args) {
    // The inner action is copied, not shared, because it holds its own target, elapsed time and
    // starting state.
    ActionInterval* copy = inner->clone();
    if (!copy) {
        log("ActionEase::clone: the inner action cannot be copied");
        return nullptr;
    }
    return E::create(copy, args...);
}
}

// --- spawn ---------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<ActionInterval*> actions) {
    return create(std::vector<ActionInterval*>(actions));
}

Spawn* Spawn::create(const std::vector<ActionInterval*>& actions) {
    return autoreleased(new Spawn(actions));
}

static float longest(const std::vector<ActionInterval*>& actions) {
    float d = 0;
    for (ActionInterval* a : actions) {
        if (a) d = std::max(d, a->getDuration());
    }
    return d;
}

// The length is that of the longest part, since all of them run side by side; null entries are
// skipped both there and here.
Spawn::Spawn(const std::vector<ActionInterval*>& actions) : ActionInterval(longest(actions)) {
    for (ActionInterval* a : actions) {
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
    }
}

Spawn::~Spawn() {
    for (ActionInterval* a : actions_) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (ActionInterval* a : actions_) a->startWithTarget(target);
}

void Spawn::step(float dt) {
    // Advances the group's own elapsed time and clears firstTick_, which isDone reads.
    ActionInterval::step(dt);
    for (ActionInterval* a : actions_) {
        // A part that finished early is left alone while the longer ones go on. A zero-length part
        // still gets its one step, as it is not done before that.
        if (!a->isDone()) a->step(dt);
    }
}

bool Spawn::isDone() const {
    // Needed for an empty group, where the loop below finds nothing unfinished: it is done after
    // its first step, not before.
    if (firstTick_) return false;
    for (ActionInterval* a : actions_) {
        if (!a->isDone()) return false;
    }
    return true;
}

void Spawn::stop() {
    // Parts are not stopped one by one as they finish, so this stops all of them, finished or not.
    for (ActionInterval* a : actions_) a->stop();
    ActionInterval::stop();
}

ActionInterval* Spawn::clone() const {
    std::vector<ActionInterval*> copies;
    for (ActionInterval* a : actions_) {
        ActionInterval* copy = a->clone();
        if (!copy) {
            log("Spawn::clone: a part cannot be copied");
            return nullptr;
        }
        copies.push_back(copy);
    }
    return create(copies);
}

// --- eases ---------------------------------------------------------------------------

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner ? inner->getDuration() : 0), inner_(inner) {
    if (inner_) inner_->retain();
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The inner step is not called, so the inner elapsed time stands still. An inner action must
    // do its work in update to have an effect here.
    if (inner_) inner_->update(ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return action ? autoreleased(new EaseIn(action, rate)) : nullptr;
}
ActionInterval* EaseIn::clone() const {
    return easeOfClone<EaseIn>(inner_, rate_);
}
float EaseIn::ease(float t) const {
    // With rate 2 the halfway point maps to 0.25: a slow start and a fast end. A rate of 1 leaves
    // the timing linear.
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return action ? autoreleased(new EaseOut(action, rate)) : nullptr;
}
ActionInterval* EaseOut::clone() const {
    return easeOfClone<EaseOut>(inner_, rate_);
}
float EaseOut::ease(float t) const {
    // The inverse of EaseIn's curve: with rate 2 the halfway point maps to about 0.71. A rate of 0
    // or less falls back to linear timing, which avoids dividing by zero.
    return rate_ > 0 ? std::pow(t, 1 / rate_) : t;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return action ? autoreleased(new EaseInOut(action, rate)) : nullptr;
}
ActionInterval* EaseInOut::clone() const {
    return easeOfClone<EaseInOut>(inner_, rate_);
}
float EaseInOut::ease(float t) const {
    // The range is split into two mirrored halves. With rate 2, t = 0.25 gives 0.5 * 0.25 = 0.125
    // and t = 0.75 gives 1 - 0.125 = 0.875; both halves meet at 0.5.
    const float u = t * 2;
    if (u < 1) return 0.5f * std::pow(u, rate_);
    return 1.0f - 0.5f * std::pow(2 - u, rate_);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return action ? autoreleased(new EaseSineIn(action)) : nullptr;
}
ActionInterval* EaseSineIn::clone() const {
    return easeOfClone<EaseSineIn>(inner_);
}
float EaseSineIn::ease(float t) const {
    // The end is returned as exactly 1, because the cosine of a rounded half pi is not exactly 0.
    // Halfway gives about 0.29.
    return t >= 1 ? 1 : 1 - std::cos(t * kHalfPi);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return action ? autoreleased(new EaseSineOut(action)) : nullptr;
}
ActionInterval* EaseSineOut::clone() const {
    return easeOfClone<EaseSineOut>(inner_);
}
float EaseSineOut::ease(float t) const {
    // The mirror of EaseSineIn: halfway is already about 0.71, so the motion slows towards the
    // end.
    return t >= 1 ? 1 : std::sin(t * kHalfPi);
}

// --- jumps ---------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition3D() : Vec3();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Each hop is a parabola: height 4h u (1 - u) over its share of the time.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // Forces the lift to 0 at the end, so the node lands exactly on the start plus the offset.
    if (t >= 1) frac = 0;
    // With two jumps, t = 0.25 gives frac 0.5 and a lift of the full height_; at t = 0.5 frac is
    // back to 0 and the node touches down between hops.
    const float lift = height_ * 4 * frac * (1 - frac);
    if (target_->is3D()) {
        // In 3D the lift is the only change in height, as delta_.y runs along z. In 2D both add up
        // in y.
        target_->setPosition3D(Vec3(start_.x + delta_.x * t, start_.y + lift, start_.z + delta_.y * t));
    } else {
        target_->setPosition(Vec2(start_.x + delta_.x * t, start_.y + delta_.y * t + lift));
    }
}

ActionInterval* JumpBy::reverse() const {
    // The height keeps its sign: the way back also hops upwards.
    return create(duration_, Vec2(-delta_.x, -delta_.y), height_, jumps_);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow the base start, which fills start_. The base update then ends on the point
    // itself.
    delta_ = offsetTo(target, start_, end_);
}

// --- Bezier curves -------------------------------------------------------------------

namespace {
float bezier(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    // The four weights add up to 1. At t = 0 only a counts and at t = 1 only d; halfway they are
    // 1/8, 3/8, 3/8 and 1/8.
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierBy(duration, config));
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Works on the 2D position only, with no separate branch for nodes marked 3D as in JumpBy.
    start_ = target ? target->getPosition() : Vec2();
}

void BezierBy::update(float t) {
    if (!target_) return;
    // The curve starts at 0 because its points are offsets from start_, which is added afterwards.
    const float x = bezier(0, config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t);
    const float y = bezier(0, config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t);
    target_->setPosition(Vec2(start_.x + x, start_.y + y));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // The absolute points stay untouched in toConfig_, so a restart from another place gets fresh
    // offsets. From (10, 0), an end at (30, 5) becomes (20, 5).
    auto offset = [this](const Vec2& p) { return Vec2(p.x - start_.x, p.y - start_.y); };
    config_.controlPoint1 = offset(toConfig_.controlPoint1);
    config_.controlPoint2 = offset(toConfig_.controlPoint2);
    config_.endPosition = offset(toConfig_.endPosition);
}

// --- rotation ------------------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getRotation() : 0;
}

void RotateBy::update(float t) {
    // The angle is not wrapped, so 720 degrees makes two full turns.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Takes the shorter way round. From 10 to 350 the difference 340 becomes -20, so the node ends
    // at -10, the same direction as 350. fmod keeps the difference within one turn either way, so
    // a single correction is enough; exactly 180 or -180 is left as it is.
    float d = std::fmod(end_ - start_, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    delta_ = d;
}

} // namespace platform
