/*
 * Logs each support call with its arguments in one shared object, in call order, and keeps the
 * latest user identifier beside the log until reset() clears both.
 */
#include "Platform/Vendor/SupportSdk.h"

namespace platform {

SupportSdk& SupportSdk::shared() {
    static SupportSdk sdk;
    return sdk;
}

void SupportSdk::reset() {
    userIdentifier_.clear();
    calls_.clear();
}

void SupportSdk::setUserIdentifier(const std::string& identifier) {
    userIdentifier_ = identifier;
    calls_.push_back(Call{"setUserIdentifier", {identifier}});
}

void SupportSdk::showFAQs(const std::string& optionsJson) { calls_.push_back(Call{"showFAQs", {optionsJson}}); }

// Answers copies in the order the calls were made, so the result outlives a reset(); empty when
// none match.
std::vector<SupportSdk::Call> SupportSdk::callsOf(const std::string& operation) const {
    std::vector<Call> out;
    for (const Call& call : calls_) {
        if (call.operation == operation) out.push_back(call);
    }
    return out;
}

} // namespace platform
