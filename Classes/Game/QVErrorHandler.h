#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The game's central error handling: the handlers behind the fatal-error, reconnect and
// blocked-account popups.
class QVErrorHandler : public platform::Ref {
public:
    static QVErrorHandler* shared();
    static void purge();
    void clear() { calls_.clear(); }

    void reloadCallback();           // clears the paused flag and reloads the world
    void sessionTimeoutCallback();   // closes the popup and reloads
    void accountBlockedCallback();   // opens the appeal page

    // The handlers run so far, by name, in order.
    const std::vector<std::string>& getCalls() const { return calls_; }

private:
    QVErrorHandler() = default;

    std::vector<std::string> calls_;
};

} // namespace Quarvel
