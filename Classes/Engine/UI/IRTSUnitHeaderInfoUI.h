#pragma once

namespace platform {
class Node;
}

namespace Quarvel {

class IRTSUnit;
class QVMovieClip;
class RTSHeaderInfoUI;

// The health bar over a unit during an attack or a replay: a movie clip whose frames go
// from full to empty, hidden while the unit has all its life. It can also carry a stack
// of info nodes.
class IRTSUnitHeaderInfoUI {
public:
    IRTSUnitHeaderInfoUI() = default;
    virtual ~IRTSUnitHeaderInfoUI();

    virtual void updateUnitHeaderInfoUI(IRTSUnit* unit);
    virtual void removeUnitHeaderInfoUI();
    virtual void addToUnitHeaderInfoUI(platform::Node* node);
    virtual void removeFromUnitHeaderInfoUI(platform::Node* node);
    virtual void clearUnitHeaderInfoUI();
    // Builds the bar once, outside the own base.
    virtual void initUnitHeaderInfoUI(IRTSUnit* unit);

    platform::Node* getHeaderInfoHolder() const { return infoHolder; }
    QVMovieClip* getHealthClip() const { return healthClip; }
    void setInfoStack(RTSHeaderInfoUI* stack) { infoStack = stack; }

protected:
    platform::Node* infoHolder = nullptr;   // retained
    QVMovieClip* healthClip = nullptr;      // child of the holder
    RTSHeaderInfoUI* infoStack = nullptr;   // not owned

private:
    IRTSUnitHeaderInfoUI(const IRTSUnitHeaderInfoUI&) = delete;
    IRTSUnitHeaderInfoUI& operator=(const IRTSUnitHeaderInfoUI&) = delete;
};

} // namespace Quarvel
