#pragma once

#include <cstdint>
#include <string>

#include "Engine/Triggers/IRTSTriggerFunction.h"
#include "Engine/Triggers/RTSTriggerKeyword.h"

namespace Quarvel {

// The value side of the trigger scripts: comparisons and arithmetic, counts of the units
// on the battle map, facts about the board's unit, group, skill, button and dialog, the
// player's resources and cookies, and the level of the fort under attack. Each keyword is
// one stateless class; its arguments are its own parameter node's params, and with
// another number of them it answers its fallback without evaluating any.

// "BoolCompare" (a bool, operator int, b bool): operator 0 a and b, 1 a or b; any other
// "False".
class RTSTriggerFunctionBoolCompare : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionBoolCompare> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "NumberCompare" (a float, operator int, b float): 0 =, 1 !=, 2 >, 3 <, 4 <=, 5 >=; any
// other "False".
class RTSTriggerFunctionNumberCompare : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionNumberCompare> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "NumberAddition" (a float, b float): a + b.
class RTSTriggerFunctionNumberAddition : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionNumberAddition> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "NumberSubtraction" (a float, b float): a - b.
class RTSTriggerFunctionNumberSubtraction : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionNumberSubtraction> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "NumberMultiplication" (a float, b float): a x b.
class RTSTriggerFunctionNumberMultiplication : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionNumberMultiplication> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "NumberDivision" (a float, b float): a / b; by 0 the text of an infinite or not-a-
// number float.
class RTSTriggerFunctionNumberDivision : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionNumberDivision> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "NumberMax" (a float, b float): the larger.
class RTSTriggerFunctionNumberMax : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionNumberMax> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "NumberMin" (a float, b float): the smaller.
class RTSTriggerFunctionNumberMin : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionNumberMin> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "NumberFloor" (a int): the text read as an int, so 3.7 gives 3 and -3.7 gives -3.
class RTSTriggerFunctionNumberFloor : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionNumberFloor> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "NumberRandom" (a float, b float): a + x (b - a), x from the general generator, never
// the battle's.
class RTSTriggerFunctionNumberRandom : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionNumberRandom> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "GetUserResource" (kind int): the shown base's r1, r2 or r3 (kinds 1 to 3) or credits
// (10); 0 for other kinds.
class RTSTriggerFunctionGetUserResource : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionGetUserResource> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "GetUnitCount" (minimum level int, side int, unit type): units of at least that level,
// of the attacker (side 1), the defender (2) or both, of that type unless it reads as 0.
class RTSTriggerFunctionGetUnitCount : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionGetUnitCount> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "GetUnitCountByAttribute" (dynamic mask int, static mask int): units whose attributes
// hold every bit of both masks, the dynamic ones as the current player sees them.
class RTSTriggerFunctionGetUnitCountByAttributes : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionGetUnitCountByAttributes> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "GetUnitMaxLevel" (unit type): the highest level among the units of that type; 0 when
// none.
class RTSTriggerFunctionGetUnitMaxLevel : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionGetUnitMaxLevel> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "GetUnitGroupCount" (nothing read): always 0.
class RTSTriggerFunctionGetUnitGroupCount : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionGetUnitGroupCount> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "GetFreeHeroCount" (nothing read): always 0.
class RTSTriggerFunctionGetFreeHeroCount : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionGetFreeHeroCount> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "PowerProductivity" (nothing read): the shown base's power ratio, production over use.
class RTSTriggerFunctionPowerProductivity : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionPowerProductivity> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "GetCookie" (cookie name): the stored setting "COOKIE_<name>"; empty when never stored.
class RTSTriggerFunctionGetCookie : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionGetCookie> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "CheckTypeByCurrentUnit" (unit type): whether the board's unit is of that type.
class RTSTriggerFunctionCheckTypeByCurrentUnit : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionCheckTypeByCurrentUnit> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "CheckStaticAttributeByCurrentUnit" (mask int): whether the board's unit's type holds
// every bit of the mask.
class RTSTriggerFunctionCheckStaticAttribByCurrentUnit : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionCheckStaticAttribByCurrentUnit> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "CheckDynamicAttributeByCurrentUnit" (mask int): whether the board's unit, as the
// current player sees it, holds every bit of the mask.
class RTSTriggerFunctionCheckDynamicAttributeByCurrentUnit : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionCheckDynamicAttributeByCurrentUnit> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "checkSkillByCurrentSkill" (skill int): whether it is the board's selected skill (-1:
// none armed).
class RTSTriggerFunctionCheckSkillByCurrentSkill : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionCheckSkillByCurrentSkill> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "CheckGroupByCurrentGroup" (group int): whether it is the board's selected group.
class RTSTriggerFunctionCheckGroupByCurrentGroup : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionCheckGroupByCurrentGroup> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "checkButtonType" (button type int): whether it is the button last used.
class RTSTriggerFunctionCheckCurrentButtonType : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionCheckCurrentButtonType> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "checkDialogType" (dialog type int): whether it is the dialog on screen.
class RTSTriggerFunctionCheckCurrentDialogType : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionCheckCurrentDialogType> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
};

// "PveLevel" (nothing read): the level of the computer-held fort under attack or in view.
class RTSTriggerFunctionPveLevel : public IRTSTriggerFunction,
    public RTSTriggerKeyword<RTSTriggerFunctionPveLevel> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
    // In view or attack mode with a target of battle kind 2, that base's level; else 0.
    virtual int32_t GetPvELevel();
};

} // namespace Quarvel
