#pragma once

namespace Quarvel {

// The battle's pools of visual effects (shells, explosions), advanced every battle frame.
class RTSEffects {
public:
    static RTSEffects* shared();   // created on first use
    static void purge();
    void clear();

    void tick();

    unsigned getTickCount() const { return tickCount_; }

private:
    RTSEffects() = default;
    RTSEffects(const RTSEffects&) = delete;
    RTSEffects& operator=(const RTSEffects&) = delete;

    unsigned tickCount_ = 0;
};

} // namespace Quarvel
