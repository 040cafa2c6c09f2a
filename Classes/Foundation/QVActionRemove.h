#pragma once

#include "Platform/Scene/ActionInterval.h"

namespace Quarvel {

// The zero-length last step of effect and fly-over sequences: takes its node out of the
// scene and hides it, so that a pooled picture becomes free again.
class QVActionRemove : public platform::ActionInterval {
public:
    static QVActionRemove* create();
    virtual bool init() { return true; }
    void update(float t) override;
    // Cannot be copied or reversed: a sequence holding one must not be cloned.
    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }
    virtual QVActionRemove* copyWithZone(void* /*zone*/) { return nullptr; }
    // A new removal of the same length.
    virtual QVActionRemove* reverse() { return create(); }

private:
    QVActionRemove() : ActionInterval(0) {}
};

} // namespace Quarvel
