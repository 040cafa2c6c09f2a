/*
 * Carries out script lines by passing their params on to the shared objects that own the effect.
 * An action with params builds an RTSTriggerActionParams from its keyword, the line and a string
 * with one letter per param: "b" is read with flag(), "t" with text(), "i" with integer() and "f"
 * with number(). It goes on only when isValid() holds. An action without params just tests the
 * line for null. Nothing is kept in the action objects; the switches live in RTSTriggersBiz,
 * cookies in QVStorage, and talk box and dialogs behind IQVUIFacade.
 */
#include "Engine/Triggers/RTSTriggerBoardActions.h"

#include <cstdio>
#include <string>

#include "Engine/IQVBuildingMenu.h"
#include "Engine/IQVTalkingDataModel.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggerActionParams.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSCurtain.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"

namespace Quarvel {

void RTSTriggerActionGamePause::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    // Only a missing line stops the action. The params are never looked at, so extra ones do no
    // harm.
    if (!member) return;
    RTSTriggersBiz::shared()->setGameIsPaused(true);
}

void RTSTriggerActionGameResume::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!member) return;
    RTSTriggersBiz::shared()->setGameIsPaused(false);
}

void RTSTriggerActionSetBattleTimerEnabled::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("SetBattleTimerEnabled", member, "b");
    // flag(0) is read only after isValid(), which vouches that the param is there. The other
    // actions with params keep the same order.
    if (params.isValid()) RTSTriggersBiz::shared()->setBattleTimerEnabled(params.flag(0));
}

void RTSTriggerActionSetUIComponentVisible::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    // The letters follow the order of the script's params, and the indexes below follow the
    // letters: "t" is text(0), "b" is flag(1). Changing one means changing the other.
    const RTSTriggerActionParams params("SetUIComponentVisible", member, "tb");
    if (params.isValid()) RTSTriggersBiz::shared()->setUIComponentVisibled(params.text(0), params.flag(1));
}

void RTSTriggerActionSetAllowSwitchUnitGroup::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("SetAllowSwitchUnitGroup", member, "b");
    if (params.isValid()) RTSTriggersBiz::shared()->setAllowSwitchUnitGroup(params.flag(0));
}

void RTSTriggerActionSetAllowOrderPosition::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("SetAllowOrderPosition", member, "b");
    if (params.isValid()) RTSTriggersBiz::shared()->setAllowOrderPosition(params.flag(0));
}

void RTSTriggerActionSetAllowMoveBuilding::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("SetAllowMoveBuilding", member, "b");
    if (params.isValid()) RTSTriggersBiz::shared()->setAllowMoveBuilding(params.flag(0));
}

void RTSTriggerActionSetAllowClickUnit::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("SetAllowClickUnit", member, "b");
    // Goes through setEnabled() rather than straight to RTSTriggersBiz, so that a script line has
    // the same side effects as a direct call.
    if (params.isValid()) setEnabled(params.flag(0));
}

// Needs no script line, so other code can call it on the shared object. The switch is stored
// first, so clicks are already refused while the placing is being left.
void RTSTriggerActionSetAllowClickUnit::setEnabled(bool allowed) {
    RTSTriggersBiz::shared()->setAllowClickUnit(allowed);
    // Allowing clicks again only stores the switch; a placing that was left earlier is not taken
    // up again.
    if (allowed) return;
    // A building being placed is let go, and its menu with it.
    if (IRTSBattleWorld::shared()->leavePlacing()) IQVBuildingMenu::shared()->hideMenu(true);
}

void RTSTriggerActionNPCTalk::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("NPCTalk", member, "it");
    // The text key is passed on as it is. OpenCustomDialog, in contrast, looks its title up before
    // the call.
    if (params.isValid()) IQVUIFacade::shared()->showNpcTalk(params.integer(0), params.text(1));
}

void RTSTriggerActionCloseNpcTalk::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!member) return;
    IQVUIFacade::shared()->closeNpcTalk();
}

void RTSTriggerActionLockNpcTalk::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("LockNpcTalk", member, "b");
    if (params.isValid()) IQVUIFacade::shared()->setNpcTalkLocked(params.flag(0));
}

void RTSTriggerActionCurtainFadeIn::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("CurtainFadeIn", member, "f");
    if (params.isValid()) RTSCurtain::shared()->FadeIn(params.number(0));
}

void RTSTriggerActionCurtainFadeOut::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("CurtainFadeOut", member, "f");
    if (params.isValid()) RTSCurtain::shared()->FadeOut(params.number(0));
}

void RTSTriggerActionCloseAllDialogs::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!member) return;
    IQVUIFacade::shared()->closeAllDialogs(false);
}

void RTSTriggerActionOpenCustomDialog::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("OpenCustomDialog", member, "tbb");
    if (!params.isValid()) return;
    // Param 0 is a key, not the title itself: it is looked up in the bundle "game" and the dialog
    // gets the resulting text.
    IQVUIFacade::shared()->showCustomDialog(QVLanguage::shared()->get(params.text(0), nullptr, "game"),
                                           params.flag(1), params.flag(2));
}

void RTSTriggerActionStatistics::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("statistics", member, "ti");
    if (params.isValid()) IQVTalkingDataModel::shared()->newbieRecord(params.text(0), params.integer(1));
}

void RTSTriggerActionPlayAudio::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("PlayAudio", member, "t");
    if (params.isValid()) RTSAudio::shared()->play(params.text(0));
}

void RTSTriggerActionSetCookie::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("SetCookie", member, "tf");
    if (!params.isValid()) return;
    // Large enough for any finite float: the greatest has 39 digits before the point, and with
    // sign, point, six decimals and the closing zero that makes 48 characters.
    char value[64];
    // Six decimals are written, so 3 is stored as "3.000000" and anything smaller than about
    // 0.0000005 becomes zero. A script should compare a cookie as a number, not as text.
    std::snprintf(value, sizeof value, "%f", static_cast<double>(params.number(1)));
    // GetCookie builds the same key, so a line with the name "step" is read back from
    // "COOKIE_step".
    QVStorage::shared()->setValue("COOKIE_" + params.text(0), value);
}

void RTSTriggerActionTutorialComplete::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!member) return;
    // Only sends the message. GetTutorialsCompleted goes by the flag of the login user, which this
    // action does not write itself.
    IRTSBattleWorld::shared()->sendTutorialComplete();
}

} // namespace Quarvel
