#pragma once

#include <vector>

#include "Game/QVAbstractMode.h"

namespace platform {
class EventTouch;
class Touch;
}

namespace Quarvel {

// Routes the touches on the ground map to the touch input mode on top of its stack
// (placing a building, attacking, a visited base...); with an empty stack the base's own
// select mode takes them. Touches reach the modes only while the game scene is shown.
class QVInputManager {
public:
    using Touches = std::vector<platform::Touch*>;

    static QVInputManager* shared();
    static void purge();

    void addMode(QVAbstractMode* mode);   // pushes and retains; null is ignored
    // The top of the stack, or the default mode when the stack is empty.
    QVAbstractMode* getCurrent() const;
    // The first stacked mode of the type; with an empty stack the default mode when its
    // type matches; else null.
    QVAbstractMode* getMode(INPUT_MODE_TYPE type) const;
    // Takes the first stacked mode of the type off the stack: its onExit, then released.
    void exitMode(INPUT_MODE_TYPE type);
    void exitCurrentMode();               // the same for the top; nothing when empty
    // Empties the stack (a world clear); the modes hear no onExit.
    void resetMode();
    QVAbstractMode* getDefaultMode() const { return defaultMode_; }
    size_t getStackSize() const { return modes_.size(); }
    // Whether a drag pans the map; nothing turns it off.
    bool isPanEnabled() const { return panEnabled_; }

    // Single-touch callbacks, handed to the current mode.
    bool ccTouchBegan(platform::Touch* touch, platform::EventTouch* event);
    void ccTouchMoved(platform::Touch* touch, platform::EventTouch* event);
    void ccTouchEnded(platform::Touch* touch, platform::EventTouch* event);
    void ccTouchCancelled(platform::Touch* touch, platform::EventTouch* event);
    // Multi-touch callbacks, handed to the current mode.
    void ccTouchesBegan(const Touches& touches, platform::EventTouch* event);
    void ccTouchesMoved(const Touches& touches, platform::EventTouch* event);
    void ccTouchesEnded(const Touches& touches, platform::EventTouch* event);
    void ccTouchesCancelled(const Touches& touches, platform::EventTouch* event);

private:
    QVInputManager();
    ~QVInputManager();
    // The mode that takes touches now, retained for the call; null while the game
    // scene is not shown.
    QVAbstractMode* takeTouches() const;
    void pop(size_t index);

    std::vector<QVAbstractMode*> modes_;   // bottom first, each retained
    QVAbstractMode* defaultMode_ = nullptr;   // owned
    bool panEnabled_ = true;
};

} // namespace Quarvel
