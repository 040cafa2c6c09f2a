#pragma once

namespace Quarvel {

// The battle's path finding, spread over the frames: each tick works on the waiting
// requests until its share of the frame is used.
class RTSPathing {
public:
    static RTSPathing* shared();   // created on first use
    static void purge();
    void clear();

    void tick();
    void resetCosts();

    unsigned getTickCount() const { return tickCount_; }

private:
    RTSPathing() = default;
    RTSPathing(const RTSPathing&) = delete;
    RTSPathing& operator=(const RTSPathing&) = delete;

    unsigned tickCount_ = 0;
};

} // namespace Quarvel
