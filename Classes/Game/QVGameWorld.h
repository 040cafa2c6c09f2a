#pragma once

namespace Quarvel {

// The state of the base on screen and of the player around it; here the offset between
// the server's clock and the device's.
class QVGameWorld {
public:
    static QVGameWorld* shared();   // created on first use
    static void purge();
    void clear();

    // Seconds to add to the device clock to get the server's time: the last answer's
    // "currenttime" minus the device time when it arrived.
    int getServerTimeOffset() const { return serverTimeOffset_; }
    void setServerTimeOffset(int seconds) { serverTimeOffset_ = seconds; }

private:
    QVGameWorld() = default;
    QVGameWorld(const QVGameWorld&) = delete;
    QVGameWorld& operator=(const QVGameWorld&) = delete;

    int serverTimeOffset_ = 0;
};

} // namespace Quarvel
