#pragma once

#include <string>
#include <vector>

namespace platform {

// The customer-support SDK's engine bridge (help pages and conversations with the support
// team), record-only: it keeps the user identifier the game gave it and every call made,
// for tests to read, and shows nothing.
class SupportSdk {
public:
    // One call into the bridge: the operation's name and the texts passed.
    struct Call {
        std::string operation;
        std::vector<std::string> arguments;
    };

    static SupportSdk& shared();

    // Back to a fresh process: no user identifier, nothing recorded.
    void reset();

    // The identifier under which the support team sees the player.
    void setUserIdentifier(const std::string& identifier);
    const std::string& userIdentifier() const { return userIdentifier_; }

    // The FAQ screen, with the options record as JSON text (custom metadata, tags).
    void showFAQs(const std::string& optionsJson);

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(const std::string& operation) const;

private:
    SupportSdk() = default;

    std::string userIdentifier_;
    std::vector<Call> calls_;
};

} // namespace platform
