#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// An invisible layer put over the floating messages while a hero request is under way.
// It draws nothing and registers no touch listener of its own, so it blocks nothing; it
// only keeps the touch priority it was made with.
class QVMaskLayer : public platform::Layer {
public:
    static constexpr int DEFAULT_PRIORITY = -1073741824;

    static QVMaskLayer* create();
    static QVMaskLayer* create(int priority);

    int getTouchPriority() const { return priority_; }

private:
    int priority_ = DEFAULT_PRIORITY;
};

} // namespace Quarvel
