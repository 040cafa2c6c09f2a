// The keyword tables of the trigger scripts. The keywords are the scripts' own words and
// differ from the class names in places.
#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"
#include "Engine/Triggers/RTSTriggerConditionCheckBool.h"
#include "Engine/Triggers/RTSTriggerFunctionGetTutorialsCompleted.h"
#include "Engine/Triggers/RTSTriggerFunctions.h"
#include "Engine/Triggers/RTSTriggerScriptActions.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"

namespace Quarvel {

void RTSTriggersConfiguration::bindFunctions() {
    addFunction("BoolCompare", RTSTriggerFunctionBoolCompare::shared());
    addFunction("NumberCompare", RTSTriggerFunctionNumberCompare::shared());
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
    addFunction("GetUnitCountByAttribute", RTSTriggerFunctionGetUnitCountByAttributes::shared());
    addFunction("GetUnitMaxLevel", RTSTriggerFunctionGetUnitMaxLevel::shared());
    addFunction("GetUnitGroupCount", RTSTriggerFunctionGetUnitGroupCount::shared());
    addFunction("GetFreeHeroCount", RTSTriggerFunctionGetFreeHeroCount::shared());
    addFunction("GetTutorialsCompleted", RTSTriggerFunctionGetTutorialsCompleted::shared());
    addFunction("PveLevel", RTSTriggerFunctionPveLevel::shared());
    addFunction("PowerProductivity", RTSTriggerFunctionPowerProductivity::shared());
    addFunction("GetCookie", RTSTriggerFunctionGetCookie::shared());
    addFunction("CheckTypeByCurrentUnit", RTSTriggerFunctionCheckTypeByCurrentUnit::shared());
    addFunction("CheckStaticAttributeByCurrentUnit", RTSTriggerFunctionCheckStaticAttribByCurrentUnit::shared());
    addFunction("CheckDynamicAttributeByCurrentUnit", RTSTriggerFunctionCheckDynamicAttributeByCurrentUnit::shared());
    addFunction("checkSkillByCurrentSkill", RTSTriggerFunctionCheckSkillByCurrentSkill::shared());
    addFunction("CheckGroupByCurrentGroup", RTSTriggerFunctionCheckGroupByCurrentGroup::shared());
    addFunction("checkButtonType", RTSTriggerFunctionCheckCurrentButtonType::shared());
    addFunction("checkDialogType", RTSTriggerFunctionCheckCurrentDialogType::shared());
}

void RTSTriggersConfiguration::bindConditions() {
    addCondition("CheckBool", RTSTriggerConditionCheckBool::shared());
}

// Every action keyword is bound here; a new action class adds its row.
void RTSTriggersConfiguration::bindActions() {
    addAction("AddTrigger", RTSTriggerActionAddTrigger::shared());
    addAction("AddTriggerGroup", RTSTriggerActionAddTriggerGroup::shared());
    addAction("RemoveTrigger", RTSTriggerActionRemoveTrigger::shared());
    addAction("RemoveTriggerGroup", RTSTriggerActionRemoveTriggerGroup::shared());
    addAction("NotifyTrigger", RTSTriggerActionNotifyTrigger::shared());
    addAction("DelayCallTrigger", RTSTriggerActionDelayCallTrigger::shared());
    addAction("SetVariable", RTSTriggerActionSetVariable::shared());
    addAction("DeleteVariable", RTSTriggerActionDeleteVariable::shared());
    addAction("ClearVariable", RTSTriggerActionClearVariable::shared());
}

} // namespace Quarvel
