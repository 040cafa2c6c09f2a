#pragma once

namespace Quarvel {

class IRTSForce;
class IRTSPlayer;
class RTSMap;

// The root of every battle: the battle map with its two forces, one player each, and the
// player that the person at the device commands. Built once and never rebuilt: every
// battle, visit and the own base use the same two players.
class RTSGame {
public:
    static RTSGame* shared();   // built on first use
    // Does nothing: the arrangement lives for the process.
    static void purge() {}
    // Back to the state at creation, keeping the same map, forces and players: the
    // defence player is current again and both players' upgrade levels are empty.
    void clear();

    virtual ~RTSGame();

    virtual void loadMap(RTSMap* map);
    virtual void unloadMap();
    virtual RTSMap* getCurrentMap() const { return map_; }
    virtual IRTSPlayer* getCurrentPlayer() const { return currentPlayer_; }
    virtual void setCurrentPlayer(IRTSPlayer* player) { currentPlayer_ = player; }
    virtual IRTSForce* getDefenseForce() const;
    virtual IRTSForce* getAttackForce() const;
    virtual IRTSPlayer* getDefensePlayer() const;
    virtual IRTSPlayer* getAttackPlayer() const;

private:
    RTSGame();
    RTSGame(const RTSGame&) = delete;
    RTSGame& operator=(const RTSGame&) = delete;

    RTSMap* map_ = nullptr;                 // retained
    IRTSPlayer* currentPlayer_ = nullptr;   // not retained
};

} // namespace Quarvel
