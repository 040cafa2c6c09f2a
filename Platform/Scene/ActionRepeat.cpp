/*
 * Plays an inner action round after round on one node by forwarding step() to it, so update() has
 * nothing to do. A round ends when the inner action says it is done; it is then stopped, counted
 * and, if another round is due, started again. Repeat ends after a fixed count and puts off the
 * first start to its first step, while RepeatForever starts its action at once and goes on until
 * it is stopped.
 */
#include "Platform/Scene/ActionRepeat.h"

#include "Platform/Core/Log.h"

namespace platform {

namespace {

// The length of a repeat: the lengths of its rounds added up.
float totalLength(const ActionInterval* action, unsigned times) {
    return action ? action->getDuration() * static_cast<float>(times) : 0.0f;
}

} // namespace

// --- Repeat --------------------------------------------------------------------------

Repeat* Repeat::create(ActionInterval* action, unsigned times) {
    Repeat* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

// A null action forces the count to 0, so step() and stop() do not touch a null pointer.
Repeat::Repeat(ActionInterval* action, unsigned times)
    : ActionInterval(totalLength(action, times)), action_(action), times_(action ? times : 0) {
    if (action_) action_->retain();
}

Repeat::~Repeat() {
    if (action_) action_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    started_ = false;
}

void Repeat::step(float dt) {
    if (!started_) {
        started_ = true;
        firstTick_ = false;
        // started_ is already set, so isDone() now holds with 0 of 0 rounds done.
        if (times_ == 0) return;
        action_->startWithTarget(target_);
    } else {
        elapsed_ += dt;
    }
    float frame = dt;
    while (done_ < times_) {
        action_->step(frame);
        if (!action_->isDone()) break;
        action_->stop();
        ++done_;
        if (done_ < times_) action_->startWithTarget(target_);
        // Only the first pass of the loop gets dt; a round started here opens with step(0). If
        // that already completes it, the loop goes on, so rounds of no length can all finish in
        // one step.
        frame = 0;
    }
}

void Repeat::stop() {
    // Finished rounds were stopped in step(), and before the first step no round has started, so
    // only a round under way is stopped here.
    if (action_ && started_ && done_ < times_) action_->stop();
    ActionInterval::stop();
}

ActionInterval* Repeat::clone() const {
    ActionInterval* copy = action_ ? action_->clone() : nullptr;
    if (!copy) {
        log("Repeat::clone: the repeated action cannot be copied");
        return nullptr;
    }
    return create(copy, times_);
}

ActionInterval* Repeat::reverse() const {
    ActionInterval* reversed = action_ ? action_->reverse() : nullptr;
    return reversed ? create(reversed, times_) : nullptr;
}

// --- RepeatForever -------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    // Refusing null here lets the other methods use action_ unchecked.
    if (!action) return nullptr;
    RepeatForever* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::RepeatForever(ActionInterval* action) : ActionInterval(0), action_(action) {
    action_->retain();
}

RepeatForever::~RepeatForever() {
    action_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    action_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    action_->step(dt);
    if (!action_->isDone()) return;
    action_->stop();
    ++done_;
    action_->startWithTarget(target_);
    // The next round starts in this step, unless it would end in it too.
    if (action_->getDuration() > 0) action_->step(0);
}

void RepeatForever::stop() {
    action_->stop();
    ActionInterval::stop();
}

ActionInterval* RepeatForever::clone() const {
    ActionInterval* copy = action_->clone();
    if (!copy) {
        log("RepeatForever::clone: the repeated action cannot be copied");
        return nullptr;
    }
    return create(copy);
}

ActionInterval* RepeatForever::reverse() const {
    ActionInterval* reversed = action_->reverse();
    return reversed ? create(reversed) : nullptr;
}

} // namespace platform
