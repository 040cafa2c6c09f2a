#pragma once

namespace platform {

// A key event handed to keyboard listeners. Only the keys the game reacts to are named.
class EventKeyboard {
public:
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_BACK = 6,      // the Android back key
        KEY_MENU = 15,     // the Android menu key
        KEY_ESCAPE = 27,
    };

    explicit EventKeyboard(KeyCode code) : code_(code) {}

    KeyCode getKeyCode() const { return code_; }

    // Listeners after the current one do not get this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    KeyCode code_;
    bool stopped_ = false;
};

} // namespace platform
