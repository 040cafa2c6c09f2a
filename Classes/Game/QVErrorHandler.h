#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// The game's central error handling: the handlers behind the buttons of the server-error
// popups (reload, appeal a blocked account, update the game, a short error tip).
class QVErrorHandler : public platform::Ref {
public:
    static QVErrorHandler* shared();
    static void purge();
    void clear();

    void reloadCallback();           // clears the paused flag and reloads the world
    void sessionTimeoutCallback();   // closes the popup and reloads
    void accountBlockedCallback();   // opens the appeal page
    void setBlockTip(const std::string& tip) { blockTip_ = tip; }
    const std::string& getBlockTip() const { return blockTip_; }
    // The appeal page of a blocked account.
    std::string getAppealUrl() const;
    // The record's "url": the store page of the update, or the page and an exit.
    void showVersionUpdateCallback(QVData* answer);
    // The optional update was declined.
    void showVersionUpdateCallbackSkip(void* answer);
    // The text of the key (bundle "game") as an error tip.
    void normalErrorCallback(const std::string& key);

    // The handlers run so far, by name, in order.
    const std::vector<std::string>& getCalls() const { return calls_; }

private:
    QVErrorHandler() = default;

    std::string blockTip_;
    std::vector<std::string> calls_;
};

} // namespace Quarvel
