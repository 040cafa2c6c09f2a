#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// One step of the start-up queue (language, user check, update check, channel login).
// A step runs from excute() until it calls finish(), which tells the queue to go on.
class QVInitAction : public platform::Ref {
public:
    static constexpr const char* STEP_OVER = "init_excute_step_over";

    virtual bool init() = 0;
    virtual void excute() = 0;             // (spelled so)
    virtual void advanceTime(float dt);    // every frame while the step is current
    // Ends the step; only the first call posts "init_excute_step_over".
    virtual void finish();

    const std::string& getName() const { return name_; }
    bool isFinished() const { return finished_; }
    bool isWaiting() const { return waiting_; }

protected:
    explicit QVInitAction(const std::string& name) : name_(name) {}

    std::string name_;
    bool finished_ = false;
    bool waiting_ = false;   // waiting for an answer of the platform
};

} // namespace Quarvel
