#pragma once

#include <string>
#include <vector>

namespace Quarvel {

// Texts the server sends along with its answers, shown to an idle player later.
class QVIdleMessage {
public:
    static QVIdleMessage* shared();
    static void purge();

    void addMessage(const std::string& text);
    const std::vector<std::string>& getMessages() const { return messages_; }
    void clear() { messages_.clear(); }

private:
    QVIdleMessage() = default;

    std::vector<std::string> messages_;   // oldest first
};

} // namespace Quarvel
