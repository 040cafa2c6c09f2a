#pragma once

namespace Quarvel {

// The payment and login platform: forwards to the distribution channel chosen at start.
class QVPlatform {
public:
    static QVPlatform* shared();   // created on first use
    static void purge();
    void clear();

    // Once a second in build mode.
    void tick();

    unsigned getTickCount() const { return tickCount_; }

private:
    QVPlatform() = default;
    QVPlatform(const QVPlatform&) = delete;
    QVPlatform& operator=(const QVPlatform&) = delete;

    unsigned tickCount_ = 0;
};

} // namespace Quarvel
