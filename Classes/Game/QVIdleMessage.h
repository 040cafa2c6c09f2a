#pragma once

#include <deque>
#include <string>

namespace Quarvel {

// Texts the server sends along with its answers ("im"), shown one at a time as scrolling
// tips while the game runs.
class QVIdleMessage {
public:
    // One text leaves the queue every this many ticks (the UI manager ticks once a second).
    static const int TICKS_PER_MESSAGE = 30;
    static const int TIP_STYLE = 1004;

    static QVIdleMessage* shared();
    static void purge();

    void addMessage(const std::string& text);
    // Counts the call; every 30th shows the oldest text and drops it.
    void tick();
    const std::deque<std::string>& getMessages() const { return messages_; }
    void clear();   // no texts, the count from 0

private:
    QVIdleMessage() = default;

    std::deque<std::string> messages_;   // oldest first
    int ticks_ = 0;
};

} // namespace Quarvel
