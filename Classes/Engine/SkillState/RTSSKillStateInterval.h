#pragma once

#include <cstdint>

#include "Engine/SkillState/IRTSSkillState.h"

namespace Quarvel {

// A change applied every interval while the state lasts (life or energy). Its amount and
// interval live outside the amounts map: index 0 sets the amount, index 1 the interval
// in seconds.
class RTSSKillStateInterval : public IRTSSkillState {
public:
    static RTSSKillStateInterval* create() { return platform::createAutoreleased<RTSSKillStateInterval>(); }
    virtual bool init() {
        amounts_.clear();
        last_ = 0;
        interval_ = 0;
        amount_ = 0;
        return true;
    }
    void setSkillStateAmount(int index, float value) override {
        if (index == 0) amount_ = value;
        if (index == 1) interval_ = static_cast<int64_t>(value * 1000.0f);
    }
    // Applies the change when the interval has passed since the last application (the
    // first tick after the state came applies at once); a failed chance waits for the
    // next tick without moving the last application.
    void tick(IRTSUnit* unit) override;
    float getAmount() const { return amount_; }
    int64_t getInterval() const { return interval_; }
    int64_t getLast() const { return last_; }

private:
    int64_t last_ = 0;
    int64_t interval_ = 0;
    float amount_ = 0;
};

} // namespace Quarvel
