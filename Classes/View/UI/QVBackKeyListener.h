#pragma once

#include <functional>
#include <string>

namespace platform {
class EventListenerKeyboard;
}

namespace Quarvel {

// The device's back key for a scene: heard only while the scene is on stage, ahead of
// the scene graph's own listeners, and not passed on to them.
class QVBackKeyListener {
public:
    QVBackKeyListener() = default;
    ~QVBackKeyListener() { stop(); }

    // Registers once; owner names the scene in the key log line.
    void start(const std::string& owner, std::function<void()> onBack);
    void stop();
    bool isStarted() const { return listener_ != nullptr; }

private:
    QVBackKeyListener(const QVBackKeyListener&) = delete;
    QVBackKeyListener& operator=(const QVBackKeyListener&) = delete;

    platform::EventListenerKeyboard* listener_ = nullptr;   // retained while started
};

} // namespace Quarvel
