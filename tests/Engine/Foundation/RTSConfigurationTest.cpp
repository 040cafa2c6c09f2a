/*
 * Loads a small set of effects and asks the property table for their damage, comparing with exact
 * equality. A life effect yields its first amount, a state effect can yield its fifth, and
 * whatever has no damage reads as 0. The effects are gathered in one file object that must be
 * loaded before the table is asked.
 */
#include "Foundation/RTSConfiguration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Config/RTSCfgPropertyUtil.h"
#include "support/BattleData.h"

using namespace RTSConfig;
using Quarvel::RTSCfgPropertyUtil;
using Quarvel::RTSConfiguration;

namespace {

RTSCfgEffect* addEffect(RTSCfgFile& file, const std::string& id, RTS_EFFECT_TYPE type,
                        std::initializer_list<float> amounts) {
    RTSCfgEffect* effect = file.add_effects();
    effect->set_id(id);
    effect->set_type(type);
    for (float amount : amounts) effect->add_amounts(amount);
    return effect;
}

} // namespace

// The battle data's effects as the battle engine's property table reads them.
class RTSConfigurationTest : public testsupport::BattleDataTest {};

TEST_F(RTSConfigurationTest, PropertyValueGivesTheDamageOfLifeAndDamageStateEffects) {
    RTSCfgFile file;
    file.set_version(1);
    addEffect(file, "life", RTS_EFFECT_TYPE_LIFE, {-30, 10});
    // With no amounts there is no first value to read, and the answer has to be 0.
    addEffect(file, "life_empty", RTS_EFFECT_TYPE_LIFE, {});
    addEffect(file, "state4", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {13, 0, 5, 1});
    addEffect(file, "state5", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {13, 0, 5, 1, -55});
    // Five amounts are not enough by themselves: this one has 2 in front and 0.5 as its fifth and
    // gives 0, while state5 with 13 in front gives -55.
    addEffect(file, "state5_rate", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {2, 0, 5, 1, 0.5f});
    addEffect(file, "energy", RTS_EFFECT_TYPE_ENERGY, {20});
    loadDataFile(file);

    struct Case {
        RTS_PROPERTY_TYPE type;
        const char* id;
        float expected;
    };
    const Case cases[] = {
        {RTS_PROPERTY_TYPE_DAMAGE, "life", -30},
        {RTS_PROPERTY_TYPE_DAMAGE, "life_empty", 0},
        {RTS_PROPERTY_TYPE_DAMAGE, "state4", 0},
        {RTS_PROPERTY_TYPE_DAMAGE, "state5", -55},
        {RTS_PROPERTY_TYPE_DAMAGE, "state5_rate", 0},
        {RTS_PROPERTY_TYPE_DAMAGE, "energy", 0},
        {RTS_PROPERTY_TYPE_DAMAGE, "unknown", 0},
        {RTS_PROPERTY_TYPE_SPLASH, "life", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RTSCfgPropertyUtil::shared()->getPropertyValue(c.type, c.id), c.expected) << c.id;
    }
}

