#pragma once

#include <vector>

#include "Game/QVAbstractMode.h"

namespace platform {
class EventTouch;
class Touch;
}

namespace Quarvel {

// Routes the touches on the ground map to the touch input mode on top of its stack
// (placing a building, attacking, selecting...).
class QVInputManager {
public:
    using Touches = std::vector<platform::Touch*>;

    static QVInputManager* shared();
    static void purge();

    void addMode(QVAbstractMode* mode);   // pushes and retains; null is ignored
    QVAbstractMode* getCurrent() const;   // the top of the stack, or null when empty
    QVAbstractMode* getMode(INPUT_MODE_TYPE type) const;   // the first stacked mode of the type
    void exitCurrentMode();               // pops the top, calls its onExit and releases it

    // Multi-touch callbacks, handed to the current mode.
    void ccTouchesBegan(const Touches& touches, platform::EventTouch* event);
    void ccTouchesMoved(const Touches& touches, platform::EventTouch* event);
    void ccTouchesEnded(const Touches& touches, platform::EventTouch* event);
    void ccTouchesCancelled(const Touches& touches, platform::EventTouch* event);

private:
    QVInputManager() = default;
    ~QVInputManager();

    std::vector<QVAbstractMode*> modes_;   // bottom first, each retained
};

} // namespace Quarvel
