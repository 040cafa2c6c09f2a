#pragma once

#include "Platform/Scene/ActionInterval.h"

namespace platform {

// Runs an action a number of times in a row on the same node; each round starts in the
// step in which the one before it completes. Zero times completes at the first step. The
// repeat retains its action.
class Repeat : public ActionInterval {
public:
    static Repeat* create(ActionInterval* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return started_ && done_ >= times_; }
    void stop() override;
    void update(float) override {}
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;

    unsigned getTimes() const { return times_; }
    unsigned getTimesDone() const { return done_; }   // rounds completed so far

private:
    Repeat(ActionInterval* action, unsigned times);

    ActionInterval* action_;   // retained
    unsigned times_;
    unsigned done_ = 0;
    bool started_ = false;
};

// Runs an action again and again until it is stopped. A round of no length waits for the
// next step before the next round, so a frame always ends.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    void update(float) override {}
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;

    ActionInterval* getInnerAction() const { return action_; }
    unsigned getTimesDone() const { return done_; }   // rounds completed so far

private:
    explicit RepeatForever(ActionInterval* action);

    ActionInterval* action_;   // retained
    unsigned done_ = 0;
};

} // namespace platform
