#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The logged-in player: session, ids, tutorial state and credits.
class QVLoginUser : public platform::Ref {
public:
    static QVLoginUser* shared();
    static void purge();

    const std::string& getSession() const { return session_; }
    void setSession(const std::string& session) { session_ = session; }
    int getUserId() const { return userId_; }
    void setUserId(int id) { userId_ = id; }
    int getSid() const { return sid_; }                 // the game-server id
    void setSid(int sid) { sid_ = sid; }
    bool isInTutorial() const { return inTutorial_; }
    void setInTutorial(bool inTutorial) { inTutorial_ = inTutorial; }

    int getCredits() const { return credits_ + chargedCredits_; }   // free + bought
    int getChargedCredits() const { return chargedCredits_; }
    // Sets each count that is not negative and refreshes the HUD.
    void setCredits(int free, int bought);

private:
    QVLoginUser() = default;

    std::string session_;
    int userId_ = 0;
    int sid_ = 0;
    bool inTutorial_ = false;
    int credits_ = 0;
    int chargedCredits_ = 0;
};

} // namespace Quarvel
