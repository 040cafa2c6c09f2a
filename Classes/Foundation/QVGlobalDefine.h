#pragma once

#include <cstdint>

#include "Platform/Scene/Node.h"

namespace Quarvel {

// A small holder of process-wide values of the game's life cycle: when the application
// went to the background, whether loading has finished, and the pending unit-lost call.
class QVGlobalDefine : public platform::Node {
public:
    static QVGlobalDefine* shared();   // created on first use
    static void purge();

    virtual int64_t getMillSecondNow() const { return millSecondNow_; }
    virtual void setMillSecondNow(int64_t milliseconds) { millSecondNow_ = milliseconds; }
    virtual int32_t getTimeEnterBG() const { return timeEnterBG_; }
    virtual void setTimeEnterBG(int32_t seconds) { timeEnterBG_ = seconds; }
    virtual uint32_t getUnitLostDelayCallId() const { return unitLostDelayCallId_; }
    virtual void setUnitLostDelayCallId(uint32_t id) { unitLostDelayCallId_ = id; }
    virtual bool getIsLoadingFinished() const { return isLoadingFinished_; }
    virtual void setIsLoadingFinished(bool finished) { isLoadingFinished_ = finished; }

private:
    int64_t millSecondNow_ = 0;
    int32_t timeEnterBG_ = 0;
    uint32_t unitLostDelayCallId_ = 0;
    bool isLoadingFinished_ = false;
};

} // namespace Quarvel
