#pragma once

namespace Quarvel {

// The weapons that fire on their own over a time, run every battle frame.
class RTSWeaponFireDot {
public:
    static RTSWeaponFireDot* shared();   // created on first use
    static void purge();
    void clear();

    void tick();
    void clean();

    unsigned getTickCount() const { return tickCount_; }

private:
    RTSWeaponFireDot() = default;
    RTSWeaponFireDot(const RTSWeaponFireDot&) = delete;
    RTSWeaponFireDot& operator=(const RTSWeaponFireDot&) = delete;

    unsigned tickCount_ = 0;
};

} // namespace Quarvel
