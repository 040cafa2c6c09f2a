#pragma once

#include <string>

namespace Quarvel {

class QVData;

// The login account bound to the game account ("account" of the start-up answer), read
// and changed by the account dialogs.
class QVAccount {
public:
    static QVAccount* shared();   // created on first use
    static void purge();
    // Levels 0, enabled, no forced login, every text empty.
    void clear();

    // clear(), the platform "android", then the bound account's members of the record
    // (none for a null record).
    void setup(QVData* record);

    // The start-up account check, once the base is loaded: when another game account is
    // bound to this device's login, the overwrite warning offers to take it over (mode 2);
    // when a grown base without an e-mail account cannot be linked, the settings panel
    // says so (page 12).
    void check();

    std::string puid2;         // the bound account's platform id
    std::string uid2;          // its user id
    std::string uname;         // its name
    int ulevel = 0;            // its user level
    int level = 0;
    std::string s1;            // the e-mail login bound on the server, empty when unbound
    std::string relinkPuid2;   // the platform id of an account to move onto this device
    std::string s2;            // the login the account dialogs send, "s1" at set-up
    std::string platform;      // sent as "c"
    bool enabled = true;
    bool forceLogin = false;   // "flogin" 1

private:
    QVAccount() = default;
    QVAccount(const QVAccount&) = delete;
    QVAccount& operator=(const QVAccount&) = delete;
};

} // namespace Quarvel
