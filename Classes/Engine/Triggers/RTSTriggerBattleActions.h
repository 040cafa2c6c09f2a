#pragma once

#include <string>

#include "Engine/Triggers/IRTSTriggerAction.h"
#include "Engine/Triggers/RTSTriggerKeyword.h"

namespace Quarvel {

// The actions that act on the battle map, the attacking army, the camera of the game
// layer and the resources of the base shown. A line with another number of params than
// an action takes, or a text where it takes a number, is logged and skipped.

// "To" (x, y, animated): the camera moves to the ground point (1 s when animated).
class RTSTriggerActionTo : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionTo> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "ToUnit" (unit type, animated): the camera moves to the first unit of the type.
class RTSTriggerActionToUnit : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionToUnit> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "Scale" (scale, animated): zooms the game layer, animated in 0.5 s around the world
// origin.
class RTSTriggerActionScale : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionScale> {
public:
    // The tag of the animated zoom on the game layer.
    static constexpr int kZoomTag = 2;
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "CreateUnit" (side, count, unit type, x, y): units on the battle map, each scattered
// by up to 10 around the point. Side 1 is the attacker, 2 the defender and below 1 a
// draw of the two; a type below 1 is drawn from the tutorial's unit types. The draws
// come from the battle generator (side, type, x, y for each unit), so replays repeat
// them.
class RTSTriggerActionCreateUnit : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionCreateUnit> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "CreateUnitGroup" (container, leader type, count, member type): undeployed units for
// an attack container, a level-1 leader and count level-10 members.
class RTSTriggerActionCreateUnitGroup : public IRTSTriggerAction,
                                        public RTSTriggerKeyword<RTSTriggerActionCreateUnitGroup> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
    void createUnitGroup(int container, const std::string& leaderType, int count, const std::string& memberType);
};

// "RemoveUnit" (int, int, text): evaluates its params and changes nothing.
class RTSTriggerActionRemoveUnit : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionRemoveUnit> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "ClearAttackerUnits" (no params): empties the attacking army's containers.
class RTSTriggerActionClearAttackerUnits : public IRTSTriggerAction,
                                           public RTSTriggerKeyword<RTSTriggerActionClearAttackerUnits> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "AttackPve" (fort id): the attack on a computer-held fort; in the tutorial straight
// into the attack mode, otherwise the ordinary attack with its cost and checks.
class RTSTriggerActionAttackPvE : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionAttackPvE> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
    void load(const std::string& fortId);
};

// "SetResource" (kind, operation, amount): kinds 1 to 5 are the stocks r1 to r5 of the
// base shown (10, credits, changes nothing); operation 1 sets, 2 adds, 3 takes.
class RTSTriggerActionSetResource : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionSetResource> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
    // RESOURCE_TYPE 0 to 4; other types read 0 and ignore the change.
    virtual int getResourceCount(int type);
    virtual void setResourceCount(int type, int count);
};

// "SetEnergy" (container, percent): the energy of the container's units, as a share of
// their maximum.
class RTSTriggerActionSetEnergy : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionSetEnergy> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "OrderCommand" (container, x, y): the container's living units (every container when
// negative), structures apart, move to the ground point.
class RTSTriggerActionOrderCommand : public IRTSTriggerAction,
                                     public RTSTriggerKeyword<RTSTriggerActionOrderCommand> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "OpenFog" (x, y, radius): opens the fog of war there, when it is shown.
class RTSTriggerActionOpenFog : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionOpenFog> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

} // namespace Quarvel
