#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The trigger scripts' function that answers whether the tutorial is finished.
class RTSTriggerFunctionGetTutorialsCompleted : public platform::Ref {
public:
    static RTSTriggerFunctionGetTutorialsCompleted* shared();
    static void purge();

    bool tutorialsIsCompleted() const { return completed_; }
    void setTutorialsCompleted(bool completed) { completed_ = completed; }

private:
    RTSTriggerFunctionGetTutorialsCompleted() = default;

    bool completed_ = false;
};

} // namespace Quarvel
