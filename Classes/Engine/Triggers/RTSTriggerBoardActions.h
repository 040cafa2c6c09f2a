#pragma once

#include "Engine/Triggers/IRTSTriggerAction.h"
#include "Engine/Triggers/RTSTriggerKeyword.h"

namespace Quarvel {

// The actions that set the switches of the board (pause, battle timer, what the player
// may touch, which HUD pieces show), drive the talk box and the curtain, close or open
// dialogs, play a sound, keep cookies and end the tutorial. A line with another number
// of params than an action takes is logged and skipped; the actions marked "any params"
// do not count them.

// "GamePause" (any params): the battle frame stops.
class RTSTriggerActionGamePause : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionGamePause> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "GameResume" (any params).
class RTSTriggerActionGameResume : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionGameResume> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "SetBattleTimerEnabled" (enabled).
class RTSTriggerActionSetBattleTimerEnabled : public IRTSTriggerAction,
                                              public RTSTriggerKeyword<RTSTriggerActionSetBattleTimerEnabled> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "SetUIComponentVisible" (HUD element name, visible).
class RTSTriggerActionSetUIComponentVisible : public IRTSTriggerAction,
                                              public RTSTriggerKeyword<RTSTriggerActionSetUIComponentVisible> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "SetAllowSwitchUnitGroup" (allowed).
class RTSTriggerActionSetAllowSwitchUnitGroup : public IRTSTriggerAction,
                                                public RTSTriggerKeyword<RTSTriggerActionSetAllowSwitchUnitGroup> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "SetAllowOrderPosition" (allowed): whether tapping the ground orders the units.
class RTSTriggerActionSetAllowOrderPosition : public IRTSTriggerAction,
                                              public RTSTriggerKeyword<RTSTriggerActionSetAllowOrderPosition> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "SetAllowMoveBuilding" (allowed): whether a building may be dragged.
class RTSTriggerActionSetAllowMoveBuilding : public IRTSTriggerAction,
                                             public RTSTriggerKeyword<RTSTriggerActionSetAllowMoveBuilding> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "SetAllowClickUnit" (allowed): whether a tapped unit or building is taken.
class RTSTriggerActionSetAllowClickUnit : public IRTSTriggerAction,
                                          public RTSTriggerKeyword<RTSTriggerActionSetAllowClickUnit> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
    // Stores the switch; switching it off also leaves the placing of a building and
    // hides the building menu, which the player could otherwise still use.
    void setEnabled(bool allowed);
};

// "NPCTalk" (speaker, text key): queues a message of the talk box.
class RTSTriggerActionNPCTalk : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionNPCTalk> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "CloseNpcTalk" (any params): sends the message on screen away.
class RTSTriggerActionCloseNpcTalk : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionCloseNpcTalk> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "LockNpcTalk" (locked): while locked a touch does not close the talk box.
class RTSTriggerActionLockNpcTalk : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionLockNpcTalk> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "CurtainFadeIn" (seconds), "CurtainFadeOut" (seconds).
class RTSTriggerActionCurtainFadeIn : public IRTSTriggerAction,
                                      public RTSTriggerKeyword<RTSTriggerActionCurtainFadeIn> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

class RTSTriggerActionCurtainFadeOut : public IRTSTriggerAction,
                                       public RTSTriggerKeyword<RTSTriggerActionCurtainFadeOut> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "CloseAllDialogs" (any params).
class RTSTriggerActionCloseAllDialogs : public IRTSTriggerAction,
                                        public RTSTriggerKeyword<RTSTriggerActionCloseAllDialogs> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "OpenCustomDialog" (title key, return button shown, close button shown).
class RTSTriggerActionOpenCustomDialog : public IRTSTriggerAction,
                                         public RTSTriggerKeyword<RTSTriggerActionOpenCustomDialog> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "statistics" (step name, step): a tutorial step for the analytics.
class RTSTriggerActionStatistics : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionStatistics> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "PlayAudio" (audio id).
class RTSTriggerActionPlayAudio : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionPlayAudio> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "SetCookie" (name, float value): stored as the setting "COOKIE_<name>", "%f", so that
// it outlives the process.
class RTSTriggerActionSetCookie : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionSetCookie> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "TutorialComplete" (any params): the account of the new player is created.
class RTSTriggerActionTutorialComplete : public IRTSTriggerAction,
                                         public RTSTriggerKeyword<RTSTriggerActionTutorialComplete> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

} // namespace Quarvel
