#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/ActionInterval.h"

namespace Quarvel {

// Grows or shrinks a stretchable sprite's preferred size over time (the resource bars'
// fill).
class QVActionScale9GridResize : public platform::ActionInterval {
public:
    static QVActionScale9GridResize* create(float seconds, const platform::Size& fromSize,
                                            const platform::Size& toSize);
    void update(float t) override;
    ActionInterval* clone() const override { return create(duration_, from_, to_); }
    ActionInterval* reverse() const override { return create(duration_, to_, from_); }

private:
    QVActionScale9GridResize(float seconds, const platform::Size& from, const platform::Size& to)
        : ActionInterval(seconds), from_(from), to_(to) {}

    platform::Size from_;
    platform::Size to_;
};

} // namespace Quarvel
