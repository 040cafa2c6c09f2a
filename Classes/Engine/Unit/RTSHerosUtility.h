#pragma once

namespace Quarvel {

// The heroes of the battle: their skills and revivals, ticked every battle frame.
class RTSHerosUtility {
public:
    static RTSHerosUtility* shared();   // created on first use
    static void purge();
    void clear();

    void tick();
    void reset();

    unsigned getTickCount() const { return tickCount_; }

private:
    RTSHerosUtility() = default;
    RTSHerosUtility(const RTSHerosUtility&) = delete;
    RTSHerosUtility& operator=(const RTSHerosUtility&) = delete;

    unsigned tickCount_ = 0;
};

} // namespace Quarvel
