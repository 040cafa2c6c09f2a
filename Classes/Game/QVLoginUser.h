#pragma once

#include <string>

namespace Quarvel {

// The logged-in player as the start-up answer describes him: ids, server, mail and the
// tutorial and new-player flags.
class QVLoginUser {
public:
    static QVLoginUser* shared();   // created on first use
    static void purge();
    void clear();                   // back to no user

    // True while the new player's tutorial runs.
    bool isInTutorial() const { return inTutorial_; }
    void setInTutorial(bool inTutorial) { inTutorial_ = inTutorial; }
    // The new-player flag ("born" of the start-up answer).
    bool isBorn() const { return born_; }
    void setBorn(bool born) { born_ = born; }

    int getUserId() const { return userId_; }
    void setUserId(int id) { userId_ = id; }
    int getBaseId() const { return baseId_; }
    void setBaseId(int id) { baseId_ = id; }
    // The game server's id ("sid").
    int getServerId() const { return serverId_; }
    void setServerId(int id) { serverId_ = id; }
    const std::string& getMail() const { return mail_; }
    void setMail(const std::string& mail) { mail_ = mail; }
    // The server session that signed-in requests carry.
    const std::string& getSession() const { return session_; }
    void setSession(const std::string& session) { session_ = session; }

    // The player's id on the platform ("uuid"), or the device id while that is empty.
    std::string getPlatformUserId() const;
    void setPlatformUserId(const std::string& id) { platformUserId_ = id; }
    // The experiment group the server put the player in ("expId").
    const std::string& getExpId() const { return expId_; }
    void setExpId(const std::string& id) { expId_ = id; }
    // The experience level, 1 to 60.
    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level > 60 ? 60 : (level < 1 ? 1 : level); }

    int getCredits() const { return credits_ + chargedCredits_; }   // free + bought
    int getChargedCredits() const { return chargedCredits_; }
    // Sets each count that is not negative and refreshes the HUD.
    void setCredits(int free, int bought);

private:
    QVLoginUser() = default;
    QVLoginUser(const QVLoginUser&) = delete;
    QVLoginUser& operator=(const QVLoginUser&) = delete;

    bool inTutorial_ = false;
    bool born_ = false;
    int userId_ = 0;
    int baseId_ = 0;
    int serverId_ = 0;
    std::string mail_;
    std::string session_;
    std::string platformUserId_;
    std::string expId_;
    int level_ = 1;
    int credits_ = 0;
    int chargedCredits_ = 0;
};

} // namespace Quarvel
