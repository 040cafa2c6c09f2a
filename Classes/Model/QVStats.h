#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Quarvel {

// The statistics of the game: events and errors reported to the statistics server.
class QVStats {
public:
    static QVStats* shared();   // created on first use
    static void purge();
    void clear();

    // Once a second.
    void tick();
    unsigned getTickCount() const { return tickCount_; }

    void reportEvent(const std::string& name, const std::string& text);
    // The events reported so far: (name, text), in order.
    const std::vector<std::pair<std::string, std::string>>& getEvents() const { return events_; }

private:
    QVStats() = default;
    QVStats(const QVStats&) = delete;
    QVStats& operator=(const QVStats&) = delete;

    unsigned tickCount_ = 0;
    std::vector<std::pair<std::string, std::string>> events_;
};

} // namespace Quarvel
