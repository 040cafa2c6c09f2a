#pragma once

namespace Quarvel {

// The damage-over-time effects of the battle, applied every battle frame.
class RTSDotEffectFactory {
public:
    static RTSDotEffectFactory* shared();   // created on first use
    static void purge();
    void clear();

    void tick();
    void removeAll();

    unsigned getTickCount() const { return tickCount_; }

private:
    RTSDotEffectFactory() = default;
    RTSDotEffectFactory(const RTSDotEffectFactory&) = delete;
    RTSDotEffectFactory& operator=(const RTSDotEffectFactory&) = delete;

    unsigned tickCount_ = 0;
};

} // namespace Quarvel
