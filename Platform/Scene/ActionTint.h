#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/ActionInterval.h"

namespace platform {

// Turns a node's colour from its current one to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionInterval* clone() const override { return create(duration_, end_.r, end_.g, end_.b); }

private:
    TintTo(float duration, const Color3B& colour) : ActionInterval(duration), end_(colour) {}
    Color3B end_;
    Color3B start_;
};

} // namespace platform
