#pragma once

#include <vector>

#include "Platform/Scene/ActionInterval.h"

namespace platform {

// Runs actions side by side on the same node; it lasts as long as the longest, and each
// action ends with update(1) when its own length has passed. Null entries are skipped;
// the spawn retains its actions.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<ActionInterval*> actions);
    static Spawn* create(const std::vector<ActionInterval*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void update(float) override {}
    ActionInterval* clone() const override;

private:
    explicit Spawn(const std::vector<ActionInterval*>& actions);
    std::vector<ActionInterval*> actions_;   // retained
};

// Changes the pace of an inner action: t becomes f(t). The ease retains its action.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    explicit ActionEase(ActionInterval* inner);
    virtual float ease(float t) const = 0;
    ActionInterval* inner_;   // retained
};

// t^rate: slow start.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    ActionInterval* clone() const override;

private:
    EaseIn(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

// t^(1/rate): slow end.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    ActionInterval* clone() const override;

private:
    EaseOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

// Slow at both ends: (2t)^rate / 2 for the first half, mirrored for the second.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    ActionInterval* clone() const override;

private:
    EaseInOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

// A quarter sine wave: 1 - cos(t pi / 2) in, sin(t pi / 2) out.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    ActionInterval* clone() const override;

private:
    explicit EaseSineIn(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    ActionInterval* clone() const override;

private:
    explicit EaseSineOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

// Jumps a node by an offset in a number of hops of a height: on a node marked 3D the
// offset is on the ground plane (x, z) and the hops go up in y; otherwise the offset and
// the hops are in the node's 2D position.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionInterval* clone() const override { return create(duration_, delta_, height_, jumps_); }
    ActionInterval* reverse() const override;

protected:
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec3 start_;
};

// Jumps a node to a point (a ground point on a node marked 3D).
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override { return create(duration_, end_, height_, jumps_); }
    ActionInterval* reverse() const override { return nullptr; }

private:
    JumpTo(float duration, const Vec2& position, float height, int jumps)
        : JumpBy(duration, Vec2(), height, jumps), end_(position) {}
    Vec2 end_;
};

// The two control points and the end point of a cubic Bezier curve.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves a node along a cubic Bezier curve from its position; the points are offsets from
// the start (BezierBy) or positions (BezierTo), in the node's 2D position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionInterval* clone() const override { return create(duration_, config_); }

protected:
    BezierBy(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}
    BezierConfig config_;
    Vec2 start_;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override { return create(duration_, toConfig_); }

private:
    BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config), toConfig_(config) {}
    BezierConfig toConfig_;
};

// Turns a node's 2D rotation by an angle or to an angle (degrees, clockwise). RotateTo
// takes the shorter way round.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionInterval* clone() const override { return create(duration_, delta_); }
    ActionInterval* reverse() const override { return create(duration_, -delta_); }

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float delta_;
    float start_ = 0;
};

class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override { return create(duration_, end_); }
    ActionInterval* reverse() const override { return nullptr; }

private:
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    float end_;
};

} // namespace platform
