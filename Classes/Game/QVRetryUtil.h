#pragma once

namespace Quarvel {

// Sends the start-up handshake's requests and retries them after failures; its timer
// runs every frame.
class QVRetryUtil {
public:
    static QVRetryUtil* shared();   // created on first use
    static void purge();
    void clear();

    // Advances the retry and completion timer; true once the handshake has succeeded.
    bool advanceTime(float dt);

    unsigned getAdvanceCount() const { return advanceCount_; }

private:
    QVRetryUtil() = default;
    QVRetryUtil(const QVRetryUtil&) = delete;
    QVRetryUtil& operator=(const QVRetryUtil&) = delete;

    unsigned advanceCount_ = 0;
};

} // namespace Quarvel
