/*
 * Runs timed actions: a step turns elapsed time into a fraction, and update applies that fraction
 * to the target node. The moves, scales and fades read the node's state in startWithTarget and
 * compute each frame from that saved start, so rounding does not build up from frame to frame.
 * Sequence replaces step with its own loop, which starts, steps and stops its parts in turn. An
 * action must therefore be started before it is stepped, and starting it again takes a new
 * starting state.
 */
#include "Platform/Scene/ActionInterval.h"

#include <cmath>

#include "Platform/Core/Log.h"
#include "Platform/Scene/Node.h"

namespace platform {

// --- ActionInterval ------------------------------------------------------------------

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // A zero length is done at once: it never divides by its length.
    float t = duration_ > 0 ? elapsed_ / duration_ : 1.0f;
    // A frame usually overshoots the end: 1.2 s into a 1 s action gives 1.2, cut to 1 so that the
    // last update lands exactly on the end value.
    if (t > 1) t = 1;
    if (t < 0) t = 0;
    update(t);
}

bool ActionInterval::isDone() const {
    // Without the firstTick_ test a zero-length action would count as done before its first step,
    // since 0 >= 0, and its update would not run.
    return !firstTick_ && elapsed_ >= duration_;
}

Vec2 ActionInterval::offsetTo(const Node* target, const Vec3& start, const Vec2& end) {
    // The point's y is matched with the node's z: from (1, 5, 2) to the point (4, 6) the offset is
    // (3, 4), and the height 5 plays no part.
    if (target && target->is3D()) return Vec2(end.x - start.x, end.y - start.z);
    return Vec2(end.x - start.x, end.y - start.y);
}

// --- moves ---------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta, float height) {
    return autoreleased(new MoveBy(duration, delta, height));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition3D() : Vec3();
}

void MoveBy::update(float t) {
    // stop() clears target_, so an update that comes after it has no node to move.
    if (!target_) return;
    if (target_->is3D()) {
        const float y = height_ == UNCHANGED ? start_.y : start_.y + height_ * t;
        target_->setPosition3D(Vec3(start_.x + delta_.x * t, y, start_.z + delta_.y * t));
    } else {
        target_->setPosition(Vec2(start_.x + delta_.x * t, start_.y + delta_.y * t));
    }
}

ActionInterval* MoveBy::reverse() const {
    // UNCHANGED is a marker compared by equality. Negated, it would no longer match and would be
    // taken for a huge real height offset.
    return create(duration_, Vec2(-delta_.x, -delta_.y), height_ == UNCHANGED ? UNCHANGED : -height_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position, float height) {
    return autoreleased(new MoveTo(duration, position, height));
}

void MoveTo::startWithTarget(Node* target) {
    // The base start must come first because it fills start_, from which both offsets below are
    // taken.
    MoveBy::startWithTarget(target);
    delta_ = offsetTo(target, start_, end_);
    // Worked out from endHeight_ at each start, so a restart does not build on the last offset.
    // With endHeight_ 10 and a start at 4, height_ becomes 6 and MoveBy::update ends at 10.
    if (target && target->is3D()) height_ = endHeight_ == UNCHANGED ? UNCHANGED : endHeight_ - start_.y;
}

// --- scale and fade ------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased(new ScaleTo(duration, scale, scale));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Going from 1 to 3, a quarter of the way gives 1 + 2 * 0.25 = 1.5.
    target_->setScaleX(startX_ + (end_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float value = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // Rounds to the nearest step instead of cutting off: from 255 to 0 at t = 0.5 the value is
    // 127.5, which becomes 128. With t in 0 to 1 the value stays between the two ends, so it fits
    // in uint8_t.
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}

ActionInterval* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

// --- call-back -----------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    if (called_) return;
    // Set before the call, so a function that leads back into this update does not run a second
    // time.
    called_ = true;
    if (function_) function_();
}

// --- sequence ------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<ActionInterval*> actions) {
    return create(std::vector<ActionInterval*>(actions));
}

Sequence* Sequence::create(const std::vector<ActionInterval*>& actions) {
    return autoreleased(new Sequence(actions));
}

Sequence::Sequence(const std::vector<ActionInterval*>& actions) : ActionInterval(0) {
    for (ActionInterval* action : actions) {
        if (!action) continue;
        action->retain();
        actions_.push_back(action);
        // The length is the sum of the parts, 0 for an empty list. Completion does not depend on
        // it: isDone looks at current_.
        duration_ += action->getDuration();
    }
}

Sequence::~Sequence() {
    for (ActionInterval* action : actions_) action->release();
}

// No part is started here. Each one starts when its turn comes, so a move reads the position that
// the part before it left behind.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
}

void Sequence::startCurrent() {
    if (current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
}

void Sequence::step(float dt) {
    if (!started_) {
        started_ = true;
        // The base step, which would clear this flag, is not called from here.
        firstTick_ = false;
        startCurrent();
    } else {
        elapsed_ += dt;
    }
    // The part that completes hands the step on to the next one, which starts at once.
    float frame = dt;
    while (current_ < actions_.size()) {
        ActionInterval* action = actions_[current_];
        action->step(frame);
        // An unfinished part ends the loop for this frame. With no parts at all the loop is
        // skipped, and the sequence is done after its first step.
        if (!action->isDone()) break;
        // The finished part is stopped before current_ moves on, because stop() below reaches only
        // the current part.
        action->stop();
        ++current_;
        startCurrent();
        // The frame time is spent once. If a 1 s part ends at 1.2 s, the extra 0.2 s is not passed
        // to the next part.
        frame = 0;
    }
}

void Sequence::stop() {
    // Parts before current_ were stopped as they completed, and those after it have not been
    // started in this run.
    if (current_ < actions_.size()) actions_[current_]->stop();
    ActionInterval::stop();
}

ActionInterval* Sequence::clone() const {
    std::vector<ActionInterval*> copies;
    for (const ActionInterval* action : actions_) {
        ActionInterval* copy = action->clone();
        if (!copy) {
            // A game action that cannot be copied makes the whole sequence uncopyable.
            log("Sequence::clone: a step cannot be copied");
            return nullptr;
        }
        copies.push_back(copy);
    }
    return create(copies);
}

ActionInterval* Sequence::reverse() const {
    std::vector<ActionInterval*> reversed;
    // Both the order and the parts are reversed: a FadeIn followed by a MoveBy of (10, 0) becomes
    // a MoveBy of (-10, 0) followed by a FadeOut. One part without a reverse, such as a MoveTo,
    // makes the whole result null.
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        ActionInterval* r = (*it)->reverse();
        if (!r) {
            log("Sequence::reverse: a step cannot be reversed");
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

// The reverse hides the node whatever its state was before Show ran; no earlier visibility is
// saved.
ActionInterval* Show::reverse() const {
    return Hide::create();
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

} // namespace platform
