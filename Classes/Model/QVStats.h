#pragma once

namespace Quarvel {

// The statistics of the game: events and errors reported to the statistics server.
class QVStats {
public:
    static QVStats* shared();   // created on first use
    static void purge();
    void clear();

private:
    QVStats() = default;
    QVStats(const QVStats&) = delete;
    QVStats& operator=(const QVStats&) = delete;
};

} // namespace Quarvel
