#pragma once

namespace Quarvel {

// The tutorial pointer that points at a node of the screen; it follows its target every
// frame.
class RTSUIPrompt {
public:
    static RTSUIPrompt* shared();   // created on first use
    static void purge();
    void clear();

    void tick();

    unsigned getTickCount() const { return tickCount_; }

private:
    RTSUIPrompt() = default;
    RTSUIPrompt(const RTSUIPrompt&) = delete;
    RTSUIPrompt& operator=(const RTSUIPrompt&) = delete;

    unsigned tickCount_ = 0;
};

} // namespace Quarvel
