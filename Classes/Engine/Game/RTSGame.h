#pragma once

namespace Quarvel {

class IRTSPlayer;

// The root of every battle: one player for each force (defence and attack) and the player
// that the person at the device commands. The two players are made once and serve every
// battle, visit and the own base.
class RTSGame {
public:
    static RTSGame* shared();   // built on first use
    // Does nothing: the players live for the process.
    static void purge() {}
    // The defence player is current again.
    void clear();

    virtual ~RTSGame();

    virtual IRTSPlayer* getCurrentPlayer() const { return currentPlayer_; }
    virtual void setCurrentPlayer(IRTSPlayer* player) { currentPlayer_ = player; }
    // The first player of force 0 and of force 1.
    virtual IRTSPlayer* getDefensePlayer() const { return defensePlayer_; }
    virtual IRTSPlayer* getAttackPlayer() const { return attackPlayer_; }

private:
    RTSGame();
    RTSGame(const RTSGame&) = delete;
    RTSGame& operator=(const RTSGame&) = delete;

    IRTSPlayer* defensePlayer_ = nullptr;   // retained
    IRTSPlayer* attackPlayer_ = nullptr;    // retained
    IRTSPlayer* currentPlayer_ = nullptr;   // not retained
};

} // namespace Quarvel
