#pragma once

#include <vector>

namespace platform {

class Touch;

// The engine event that comes with a batch of touches: which phase it is and the touches
// of the batch.
class EventTouch {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, const std::vector<Touch*>& touches) : code_(code), touches_(touches) {}

    EventCode getEventCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

    // Listeners after the current one do not get this batch.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    EventCode code_;
    std::vector<Touch*> touches_;
    bool stopped_ = false;
};

} // namespace platform
