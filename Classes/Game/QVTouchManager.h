#pragma once

#include <vector>

namespace platform {
class EventTouch;
class Touch;
}

namespace Quarvel {

// Sits between the multi-touch callbacks of the ground game layer and the input manager:
// it tracks which fingers are down and, whenever their number changes, lets the input
// manager see the gesture end and start again with the new set of touches, so that no
// input mode ever sees a two-finger gesture carry on as a one-finger one or the reverse.
class QVTouchManager {
public:
    using Touches = std::vector<platform::Touch*>;

    static QVTouchManager* shared();
    static void purge();

    virtual void reset();
    virtual void ccTouchesBegan(const Touches& touches, platform::EventTouch* event);
    virtual void ccTouchesMoved(const Touches& touches, platform::EventTouch* event);
    virtual void ccTouchesEnd(const Touches& touches, platform::EventTouch* event);
    virtual void ccTouchesCancelled(const Touches& touches, platform::EventTouch* event);
    virtual ~QVTouchManager();

    // The fingers down, each once, in the order they came; the input modes tell a
    // one-finger gesture from a multi-finger one by its size.
    const Touches& getActiveTouches() const { return activeTouches_; }
    int getLastCount() const { return lastCount_; }

private:
    QVTouchManager() = default;
    bool isActive(const platform::Touch* touch) const;
    void addActive(platform::Touch* touch);
    void removeActive(const platform::Touch* touch);

    int lastCount_ = 0;
    int beganCount_ = 0;   // kept zeroed by reset; nothing counts with them
    int endedCount_ = 0;
    Touches activeTouches_;   // retained while down
};

} // namespace Quarvel
