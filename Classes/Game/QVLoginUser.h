#pragma once

#include <string>

namespace platform {
class AnalyticsAccount;
}

namespace Quarvel {

class QVData;
class QVResourceDelta;

// The logged-in player as the start-up answer and later answers describe him: session,
// ids, server, level, free and bought credits, the tutorial and new-player flags, and the
// settings that travel back to the server with base saves.
class QVLoginUser {
public:
    static constexpr int MAX_LEVEL = 60;

    static QVLoginUser* shared();   // created on first use
    static void purge();
    void clear();                   // back to no user

    // Applies a user record (the start-up answer): session, server, credits, level from
    // "basepoints", ids, settings from "stats", and opens the analytics account.
    void setup(QVData* user);

    // True while the new player's tutorial runs.
    bool isInTutorial() const { return inTutorial_; }
    void setInTutorial(bool inTutorial) { inTutorial_ = inTutorial; }
    // The new-player flag ("born" of the start-up answer).
    bool isBorn() const { return born_; }
    void setBorn(bool born) { born_ = born; }
    int getNewbieCD() const { return newbieCD_; }

    int getUserId() const { return userId_; }
    void setUserId(int id) { userId_ = id; }
    int getBaseId() const { return baseId_; }
    void setBaseId(int id) { baseId_ = id; }
    // The game server's id ("sid", or the "id" of the answer's "server").
    int getServerId() const { return serverId_; }
    void setServerId(int id) { serverId_ = id; }
    QVData* getServer() const { return server_; }   // borrowed; null before a "server"
    void setServer(QVData* server);                  // keeps a copy
    const std::string& getMail() const { return mail_; }
    void setMail(const std::string& mail) { mail_ = mail; }
    // The server session that signed-in requests carry.
    const std::string& getSession() const { return session_; }
    void setSession(const std::string& session) { session_ = session; }
    const std::string& getBind() const { return bind_; }
    void setBind(const std::string& bind) { bind_ = bind; }
    // The games-service player id; empty while the player is not signed in there.
    const std::string& getGameCenterId() const { return gameCenterId_; }
    void setGameCenterId(const std::string& id) { gameCenterId_ = id; }
    const std::string& getExpId() const { return expId_; }
    // The platform user id ("uuid"), or the device identifier while there is none.
    std::string getPlatformUserId() const;
    void setPlatformUserId(const std::string& id) { platformUserId_ = id; }
    void setChannelUserInfo(const std::string& info);
    const std::string& getChannelUserInfo() const;

    // --- credits ---
    int getCredits() const { return credits_ + chargedCredits_; }   // free + bought
    int getChargedCredits() const { return chargedCredits_; }
    int getFreeCredits() const { return credits_; }
    // Sets each count that is not negative and refreshes the HUD.
    void setCredits(int free, int bought);
    // The bought credits pay first, the free ones the rest; nothing for n not above 0.
    void spendCredits(int n);
    void addCredits(int n);          // free credits; nothing for n not above 0
    void addChargedCredits(int n);   // bought credits; nothing for n below 1

    // --- level ---
    int getLevel() const { return level_; }
    // Kept within 1..60; the analytics account hears of it.
    void setLevel(int level);

    // --- settings that go back with saves ---
    int getConfigAsInteger(const char* key) const;
    std::string getConfigAsString(const char* key) const;
    QVData* getConfigAsObject(const char* key) const;   // borrowed, or null
    bool existConfig(const char* key) const;
    void setConfig(const char* key, int value);
    void setConfig(const char* key, const char* text);   // a null key or text is ignored
    QVData* getSettings() const { return settings_; }     // borrowed; never null
    // Replaces the record's "stats" by a copy of the settings when they have members.
    void exportData(QVData* record) const;

    // The resource changes of the user since the last base save.
    QVResourceDelta* getResourceDelta() const { return resourceDelta_; }
    // The analytics account opened for the player, or null.
    platform::AnalyticsAccount* getAnalyticsAccount() const { return analyticsAccount_; }

private:
    QVLoginUser();
    ~QVLoginUser();
    QVLoginUser(const QVLoginUser&) = delete;
    QVLoginUser& operator=(const QVLoginUser&) = delete;

    void levelFromPoints(int points);
    void openAnalyticsAccount();

    int credits_ = 0;
    int chargedCredits_ = 0;
    QVData* settings_ = nullptr;                             // owned; never null
    platform::AnalyticsAccount* analyticsAccount_ = nullptr;  // retained
    QVResourceDelta* resourceDelta_ = nullptr;               // owned
    int level_ = 1;
    bool inTutorial_ = false;
    int newbieCD_ = 0;
    bool born_ = false;
    std::string session_;
    int userId_ = 0;
    int baseId_ = 0;
    int serverId_ = 0;
    std::string platformUserId_;
    std::string bind_;
    std::string gameCenterId_;
    std::string expId_;
    QVData* server_ = nullptr;   // owned copy of "server"
    std::string mail_;
    std::string channelUserInfo_;
};

} // namespace Quarvel
