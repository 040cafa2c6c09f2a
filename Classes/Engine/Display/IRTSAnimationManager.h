#pragma once

#include <map>
#include <string>

namespace platform {
class Node;
}

namespace Quarvel {

class IRTSUnit;
class RTSSprite;

// The looping animations that skill states put on a unit (a shield, a burning mark),
// one per animation id, in a holder node that follows the unit.
class IRTSAnimationManager {
public:
    IRTSAnimationManager() = default;
    virtual ~IRTSAnimationManager();

    // Shows the effect of the id on the unit, sized to it; an id already shown, or one
    // without picture, changes nothing.
    void addAnimation(const std::string& id, IRTSUnit* unit);
    // The holder and the effects' particles follow the unit.
    void updateAnimation(IRTSUnit* unit);
    // Hides the effect (it returns to the effect pool) and forgets it.
    void removeAnimation(const std::string& id);
    void removeAnimations();

    platform::Node* getAnimationHolder() const { return animationHolder; }
    const std::map<std::string, RTSSprite*>& getAnimations() const { return animations; }

protected:
    platform::Node* animationHolder = nullptr;        // retained
    std::map<std::string, RTSSprite*> animations;      // retained; pooled by the effects

private:
    void hide(RTSSprite* sprite);

    IRTSAnimationManager(const IRTSAnimationManager&) = delete;
    IRTSAnimationManager& operator=(const IRTSAnimationManager&) = delete;
};

} // namespace Quarvel
