#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Action.h"

namespace platform {

// An action with a length in seconds of the virtual clock. Its first step starts it at
// time 0 (the frame time of that step is not counted); each later step adds the frame
// time, and update(t) sees the fraction done, 0 to 1. A zero-length action completes at
// its first step with update(1). Game actions derive from it and override update, clone
// and, where it has a meaning, reverse.
class ActionInterval : public Action {
public:
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // t: the fraction of the length done, 0 to 1.
    virtual void update(float t) = 0;
    // A fresh copy, not yet started; null when the action cannot be copied.
    virtual ActionInterval* clone() const = 0;
    // The action that undoes this one, or null when it has none.
    virtual ActionInterval* reverse() const { return nullptr; }

protected:
    explicit ActionInterval(float duration) : duration_(duration > 0 ? duration : 0) {}
    // The offset from a start to a point: on the ground plane (x, z) for a node marked 3D,
    // in the 2D position otherwise.
    static Vec2 offsetTo(const Node* target, const Vec3& start, const Vec2& end);

    float duration_;
    float elapsed_ = 0;
    bool firstTick_ = true;
};

// An action of no length: it does its work in its first step.
class ActionInstant : public ActionInterval {
protected:
    ActionInstant() : ActionInterval(0) {}
};

// Moves a node by an offset. On a node marked 3D the offset is on the ground plane
// (x, z), and the height (y) moves by the height offset unless that is UNCHANGED.
class MoveBy : public ActionInterval {
public:
    static constexpr float UNCHANGED = 2147483648.0f;
    static MoveBy* create(float duration, const Vec2& delta, float height = UNCHANGED);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionInterval* clone() const override { return create(duration_, delta_, height_); }
    ActionInterval* reverse() const override;

protected:
    MoveBy(float duration, const Vec2& delta, float height) : ActionInterval(duration), delta_(delta), height_(height) {}
    Vec2 delta_;
    float height_;
    Vec3 start_;
};

// Moves a node to a point: on a node marked 3D the point is a ground point (x, z) and
// the height (y) goes to the height unless that is UNCHANGED.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position, float height = UNCHANGED);
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override { return create(duration_, end_, endHeight_); }
    ActionInterval* reverse() const override { return nullptr; }

private:
    MoveTo(float duration, const Vec2& position, float height)
        : MoveBy(duration, Vec2(), height), end_(position), endHeight_(height) {}
    Vec2 end_;
    float endHeight_;
};

// Scales a node to a factor (x and y alike, or each its own).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionInterval* clone() const override { return create(duration_, end_, endY_); }

private:
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), end_(scaleX), endY_(scaleY) {}
    float end_;
    float endY_;
    float startX_ = 1, startY_ = 1;
};

// Fades a node's opacity from its current value to a value; FadeIn goes to 255 and
// FadeOut to 0.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionInterval* clone() const override { return create(duration_, end_); }

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    uint8_t end_;
    uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    ActionInterval* clone() const override { return create(duration_); }
    ActionInterval* reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    ActionInterval* clone() const override { return create(duration_); }
    ActionInterval* reverse() const override { return FadeIn::create(duration_); }

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    ActionInterval* clone() const override { return create(duration_); }
    ActionInterval* reverse() const override { return create(duration_); }

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    // Each start calls again: a repeated call-back is called once a round.
    void startWithTarget(Node* target) override {
        ActionInstant::startWithTarget(target);
        called_ = false;
    }
    void update(float t) override;
    ActionInterval* clone() const override { return create(function_); }

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
    bool called_ = false;
};

// Shows or hides the node at once.
class Show : public ActionInstant {
public:
    static Show* create() { return autoreleased(new Show()); }
    void update(float) override;
    ActionInterval* clone() const override { return create(); }
    ActionInterval* reverse() const override;

private:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create() { return autoreleased(new Hide()); }
    void update(float) override;
    ActionInterval* clone() const override { return create(); }
    ActionInterval* reverse() const override { return Show::create(); }

private:
    Hide() = default;
};

// Runs actions one after the other on the same node; each starts in the step in which
// the one before it completes, so a run of instant actions completes in one step. Null
// entries are skipped; the sequence retains its actions.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<ActionInterval*> actions);
    static Sequence* create(const std::vector<ActionInterval*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return started_ && current_ >= actions_.size(); }
    void stop() override;
    void update(float) override {}
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;

private:
    explicit Sequence(const std::vector<ActionInterval*>& actions);
    void startCurrent();

    std::vector<ActionInterval*> actions_;   // retained
    size_t current_ = 0;
    bool started_ = false;
};

} // namespace platform
