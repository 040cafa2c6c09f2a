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
};

} // namespace Quarvel
