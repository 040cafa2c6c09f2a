#pragma once

#include <map>
#include <string>

namespace Quarvel {

class QVData;

// The player's link to the social network in the social build: its login, logout, share
// and invitation pages, and one profile query whose friends feed the gifting and account
// dialogs. Having a stored access token means being logged in; the token lives in the
// protected store and travels only in a request header.
class QVFriendManager {
public:
    // How long the profile query may block the main thread, and its largest answer.
    static const long GRAPH_TIMEOUT_MS = 5000;
    static const size_t GRAPH_MAX_BYTES = 2 * 1024 * 1024;

    // A shorter bound for tests of a server that does not answer.
    void setGraphTimeoutMs(long milliseconds) { graphTimeoutMs_ = milliseconds; }

    static QVFriendManager* shared();   // created on first use
    static void purge();
    ~QVFriendManager();
    void clear();   // forgets the profile and every friend (the stored token stays)

    bool isLoginFB() const;
    void loginFB(const std::string& action);
    void logoutFB(const std::string& action);
    void shareFB();
    void inviteFriends(const std::string& ids);
    // The profile query; the action says what follows a good answer.
    void getFaceBookDatas(const std::string& action);
    void initFriendsMap(QVData* record, const std::string& action);

    QVData* getFaceBookFriendDatas() const { return graph_; }   // borrowed, or null
    QVData* getFriend(const std::string& id) const;              // borrowed, or null
    size_t getFriendCount() const { return friends_.size(); }
    // Every friend by social-network id, the player's own record among them.
    const std::map<std::string, QVData*>& getFriendsMap() const { return friends_; }
    const std::string& getMyFaceBookID() const { return myId_; }
    const std::string& getMyFaceBookEmail() const { return myEmail_; }
    const std::string& getAllFacebookIDs() const { return installedIds_; }

    // The addresses, from the run-time settings (environment, else the settings file):
    // QV_GRAPH_HOST / GRAPH_HOST the profile query's, QV_FACEBOOK_HOST / FACEBOOK_HOST
    // the dialogs', QV_FACEBOOK_PAGE / FACEBOOK_PAGE the game's page.
    static std::string getGraphHost();
    static std::string getDialogHost();
    static std::string getGamePage();

private:
    QVFriendManager() = default;
    QVFriendManager(const QVFriendManager&) = delete;
    QVFriendManager& operator=(const QVFriendManager&) = delete;
    void releaseFriends();
    static bool socialBuild();
    static void forgetToken();

    QVData* graph_ = nullptr;                  // retained
    std::map<std::string, QVData*> friends_;   // one reference each
    std::string myId_;
    std::string myEmail_;
    std::string installedIds_;
    long graphTimeoutMs_ = GRAPH_TIMEOUT_MS;
};

} // namespace Quarvel
