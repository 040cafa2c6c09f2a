// The keyword tables of the trigger scripts. The keywords are the scripts' own words and
// differ from the class names in places.
#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"
#include "Engine/Triggers/RTSTriggerBattleActions.h"
#include "Engine/Triggers/RTSTriggerBoardActions.h"
#include "Engine/Triggers/RTSTriggerCanvasActions.h"
#include "Engine/Triggers/RTSTriggerConditionCheckBool.h"
#include "Engine/Triggers/RTSTriggerFunctionGetTutorialsCompleted.h"
#include "Engine/Triggers/RTSTriggerFunctions.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Triggers/RTSTriggerScriptActions.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"

namespace Quarvel {

// Fills the table of functions, the keywords that may stand inside a param. Each row pairs a
// keyword with the shared object of its class, whose getValue takes an RTSCfgTriggerParam and
// answers with text. Conditions and actions get an RTSCfgTriggerMember instead, so the three kinds
// keep separate tables. Renaming a keyword here breaks the script lines that use the old word.
void RTSTriggersConfiguration::bindFunctions() {
    // The second param picks the operation by number: 0 is "and", 1 is "or". NumberCompare also
    // takes its operator in the middle, with numbers 0 to 5.
    addFunction("BoolCompare", RTSTriggerFunctionBoolCompare::shared());
    addFunction("NumberCompare", RTSTriggerFunctionNumberCompare::shared());
    // These four, NumberMax, NumberMin and NumberRandom share one helper that wants exactly two
    // params and otherwise answers "0".
    addFunction("NumberAddition", RTSTriggerFunctionNumberAddition::shared());
    addFunction("NumberSubtraction", RTSTriggerFunctionNumberSubtraction::shared());
    addFunction("NumberMultiplication", RTSTriggerFunctionNumberMultiplication::shared());
    addFunction("NumberDivision", RTSTriggerFunctionNumberDivision::shared());
    addFunction("NumberMax", RTSTriggerFunctionNumberMax::shared());
    addFunction("NumberMin", RTSTriggerFunctionNumberMin::shared());
    addFunction("NumberFloor", RTSTriggerFunctionNumberFloor::shared());
    addFunction("NumberRandom", RTSTriggerFunctionNumberRandom::shared());
    addFunction("GetUserResource", RTSTriggerFunctionGetUserResource::shared());
    addFunction("GetUnitCount", RTSTriggerFunctionGetUnitCount::shared());
    // The keyword is singular while the class name is plural.
    addFunction("GetUnitCountByAttribute", RTSTriggerFunctionGetUnitCountByAttributes::shared());
    addFunction("GetUnitMaxLevel", RTSTriggerFunctionGetUnitMaxLevel::shared());
    addFunction("GetUnitGroupCount", RTSTriggerFunctionGetUnitGroupCount::shared());
    addFunction("GetFreeHeroCount", RTSTriggerFunctionGetFreeHeroCount::shared());
    addFunction("GetTutorialsCompleted", RTSTriggerFunctionGetTutorialsCompleted::shared());
    addFunction("PveLevel", RTSTriggerFunctionPveLevel::shared());
    addFunction("PowerProductivity", RTSTriggerFunctionPowerProductivity::shared());
    // Reads what the action SetCookie stored. Both put "COOKIE_" before the name, so the prefix
    // has to change in both places or in neither.
    addFunction("GetCookie", RTSTriggerFunctionGetCookie::shared());
    addFunction("CheckTypeByCurrentUnit", RTSTriggerFunctionCheckTypeByCurrentUnit::shared());
    // The class shortens the word to "Attrib"; the keyword spells it out.
    addFunction("CheckStaticAttributeByCurrentUnit", RTSTriggerFunctionCheckStaticAttribByCurrentUnit::shared());
    addFunction("CheckDynamicAttributeByCurrentUnit", RTSTriggerFunctionCheckDynamicAttributeByCurrentUnit::shared());
    // This keyword, checkButtonType and checkDialogType begin with a small letter, unlike the
    // other functions. The spelling is part of the script language, so evening it out would mean
    // changing the scripts too.
    addFunction("checkSkillByCurrentSkill", RTSTriggerFunctionCheckSkillByCurrentSkill::shared());
    addFunction("CheckGroupByCurrentGroup", RTSTriggerFunctionCheckGroupByCurrentGroup::shared());
    addFunction("checkButtonType", RTSTriggerFunctionCheckCurrentButtonType::shared());
    addFunction("checkDialogType", RTSTriggerFunctionCheckCurrentDialogType::shared());
}

// One condition is enough because the logic sits in the functions: BoolCompare or NumberCompare
// answers "True" or "False", and CheckBool sets that answer against the expected one.
void RTSTriggersConfiguration::bindConditions() {
    addCondition("CheckBool", RTSTriggerConditionCheckBool::shared());
}

// Every action keyword is bound here; a new action class adds its row.
void RTSTriggersConfiguration::bindActions() {
    // The first string param of the three Add rows is handed to the dialog canvas along with the
    // node. ClearCanvas takes no name and empties the canvas as a whole.
    addAction("AddImageFileToCanvas", RTSTriggerActionAddImageFileToCanvas::shared());
    addAction("AddImageToCanvas", RTSTriggerActionAddImageToCanvas::shared());
    addAction("AddTextToCanvas", RTSTriggerActionAddTextToCanvas::shared());
    addAction("ClearCanvas", RTSTriggerActionClearCanvas::shared());
    addAction("OpenCustomDialog", RTSTriggerActionOpenCustomDialog::shared());
    addAction("TraceBool", RTSTriggerActionTraceBool::shared());
    addAction("TraceNumber", RTSTriggerActionTraceNumber::shared());
    addAction("TraceString", RTSTriggerActionTraceString::shared());
    addAction("SetVariable", RTSTriggerActionSetVariable::shared());
    addAction("DeleteVariable", RTSTriggerActionDeleteVariable::shared());
    addAction("ClearVariable", RTSTriggerActionClearVariable::shared());
    addAction("AddTrigger", RTSTriggerActionAddTrigger::shared());
    addAction("RemoveTrigger", RTSTriggerActionRemoveTrigger::shared());
    addAction("AddTriggerGroup", RTSTriggerActionAddTriggerGroup::shared());
    addAction("RemoveTriggerGroup", RTSTriggerActionRemoveTriggerGroup::shared());
    addAction("NotifyTrigger", RTSTriggerActionNotifyTrigger::shared());
    addAction("DelayCallTrigger", RTSTriggerActionDelayCallTrigger::shared());
    addAction("To", RTSTriggerActionTo::shared());
    addAction("ToUnit", RTSTriggerActionToUnit::shared());
    addAction("Scale", RTSTriggerActionScale::shared());
    addAction("CreateUnit", RTSTriggerActionCreateUnit::shared());
    addAction("CreateUnitGroup", RTSTriggerActionCreateUnitGroup::shared());
    addAction("RemoveUnit", RTSTriggerActionRemoveUnit::shared());
    addAction("ClearAttackerUnits", RTSTriggerActionClearAttackerUnits::shared());
    // The keyword writes "Pve" where the class has "PvE".
    addAction("AttackPve", RTSTriggerActionAttackPvE::shared());
    addAction("SetResource", RTSTriggerActionSetResource::shared());
    addAction("SetEnergy", RTSTriggerActionSetEnergy::shared());
    addAction("OrderCommand", RTSTriggerActionOrderCommand::shared());
    addAction("PromptUI", RTSTriggerActionPromptUI::shared());
    addAction("PromptRect", RTSTriggerActionPromptRect::shared());
    addAction("PromptRectByUnitType", RTSTriggerActionPromptRectByUnitType::shared());
    addAction("PromptRectClear", RTSTriggerActionPromptRectClear::shared());
    // GamePause and GameResume write the same switch, one with true and the other with false, so a
    // script that pauses the battle needs a later line that resumes it.
    addAction("GamePause", RTSTriggerActionGamePause::shared());
    addAction("GameResume", RTSTriggerActionGameResume::shared());
    // The talk keywords differ in case: "NPCTalk" here, but "Npc" in CloseNpcTalk and LockNpcTalk.
    addAction("NPCTalk", RTSTriggerActionNPCTalk::shared());
    addAction("CloseNpcTalk", RTSTriggerActionCloseNpcTalk::shared());
    addAction("LockNpcTalk", RTSTriggerActionLockNpcTalk::shared());
    addAction("CurtainFadeIn", RTSTriggerActionCurtainFadeIn::shared());
    addAction("CurtainFadeOut", RTSTriggerActionCurtainFadeOut::shared());
    addAction("SetBattleTimerEnabled", RTSTriggerActionSetBattleTimerEnabled::shared());
    addAction("SetUIComponentVisible", RTSTriggerActionSetUIComponentVisible::shared());
    // The four SetAllow rows take one bool each. Three just store it; SetAllowClickUnit, when
    // given false, also ends the placing of a building.
    addAction("SetAllowSwitchUnitGroup", RTSTriggerActionSetAllowSwitchUnitGroup::shared());
    addAction("SetAllowOrderPosition", RTSTriggerActionSetAllowOrderPosition::shared());
    addAction("SetAllowMoveBuilding", RTSTriggerActionSetAllowMoveBuilding::shared());
    addAction("SetAllowClickUnit", RTSTriggerActionSetAllowClickUnit::shared());
    addAction("CloseAllDialogs", RTSTriggerActionCloseAllDialogs::shared());
    addAction("OpenFog", RTSTriggerActionOpenFog::shared());
    // The one action keyword that starts with a small letter. The action passes the same spelling
    // to its param reader.
    addAction("statistics", RTSTriggerActionStatistics::shared());
    addAction("PlayAudio", RTSTriggerActionPlayAudio::shared());
    // Takes a name and a float, so a script keeps numbers in cookies, not free text.
    addAction("SetCookie", RTSTriggerActionSetCookie::shared());
    addAction("TutorialComplete", RTSTriggerActionTutorialComplete::shared());
}

} // namespace Quarvel
