#pragma once

namespace Quarvel {

// The effects that order a unit at a target, run every battle frame.
class RTSOrderTargetEffectFactory {
public:
    static RTSOrderTargetEffectFactory* shared();   // created on first use
    static void purge();
    void clear();

    void tick();
    void removeAll();

    unsigned getTickCount() const { return tickCount_; }

private:
    RTSOrderTargetEffectFactory() = default;
    RTSOrderTargetEffectFactory(const RTSOrderTargetEffectFactory&) = delete;
    RTSOrderTargetEffectFactory& operator=(const RTSOrderTargetEffectFactory&) = delete;

    unsigned tickCount_ = 0;
};

} // namespace Quarvel
