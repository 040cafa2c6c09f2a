#pragma once

#include "Platform/Scene/ActionInterval.h"

namespace Quarvel {

// Counts a resource label from one number to another over the action's length, the
// text formatted with thousands separators and outlined in black.
class QVActionNumberEffect : public platform::ActionInterval {
public:
    static QVActionNumberEffect* create(float duration, int from, int to);
    void update(float t) override;
    // Cannot be copied: a sequence holding one must not be cloned.
    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }
    virtual QVActionNumberEffect* copyWithZone(void* /*zone*/) { return nullptr; }
    // The same count the other way round.
    virtual QVActionNumberEffect* reverse() { return create(duration_, to_, from_); }

    int getFrom() const { return from_; }
    int getTo() const { return to_; }

private:
    QVActionNumberEffect(float duration, int from, int to) : ActionInterval(duration), from_(from), to_(to) {}

    int from_;
    int to_;
};

} // namespace Quarvel
