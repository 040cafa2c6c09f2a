#pragma once

#include <string>

namespace Quarvel {

// The signed-in player as the layers below the game ask for it: who they are on which
// server (purchase order ids, support pages), and whether the tutorial still runs
// (skipping a wait is free then). The game installs its player at start-up; until then,
// and in the tests of the layers below the game, nobody is signed in: every id 0, not
// born, no mail, no tutorial.
class IQVLoginUser {
public:
    // The installed player, or nobody.
    static IQVLoginUser* shared();
    // Installs the game's player (not owned); null goes back to nobody.
    static void install(IQVLoginUser* user);

    virtual ~IQVLoginUser() = default;

    virtual int getUserId() const { return 0; }
    virtual int getServerId() const { return 0; }
    virtual int getBaseId() const { return 0; }
    virtual bool isBorn() const { return false; }
    virtual std::string getMail() const { return std::string(); }
    virtual bool isInTutorial() const { return false; }
};

} // namespace Quarvel
