/*
 * Checks what an effect model keeps for itself: a copy of its config with the priorities in their
 * order, the first player it learns from a source unit, and a call history in which ids may
 * repeat. One test walks through all of it in sequence, so the check of the kept player relies on
 * the source set before.
 */
#include "Engine/Effect/IRTSEffectModel.h"

#include <gtest/gtest.h>

#include "support/BattleWorld.h"

using namespace Quarvel;

namespace {

class IRTSEffectModelTest : public testsupport::BattleWorldTest {};

TEST_F(IRTSEffectModelTest, APrivateCopyWithItsPrioritiesAndThePlayerOfItsSource) {
    RTSConfig::RTSCfgEffect definition;
    definition.set_id("e_blast");
    definition.set_type(RTSConfig::RTS_EFFECT_TYPE_LIFE);
    definition.add_priorities()->set_firsttargetstaticattributefilter(8);
    definition.add_priorities()->set_firsttargetstaticattributefilter(1);

    IRTSEffectModel model;
    model.setConfig(&definition);
    definition.clear_priorities();   // the shared record may change: the copy does not
    ASSERT_EQ(2u, model.getTargetPriorities().size());
    EXPECT_EQ(8u, model.getTargetPriorities()[0]->firsttargetstaticattributefilter());
    EXPECT_EQ(model.getConfig()->priorities_size(), 2);

    EXPECT_EQ(nullptr, model.getPlayer());
    RTSUnit* source = spawn(attacker(), R"({"t": "302"})");
    model.setSourceUnit(source);
    EXPECT_EQ(attacker(), model.getPlayer());
    model.setSourceUnit(spawn(defender(), R"({"t": "302"})"));
    EXPECT_EQ(attacker(), model.getPlayer()) << "the first player found is kept";

    model.setEffectCallHistory({"e_a", "e_blast", "e_a"});
    // The history holds e_a twice, hence 2; an id that does not occur gives 0.
    EXPECT_EQ(2, model.findEffectCallHistory("e_a"));
    EXPECT_EQ(0, model.findEffectCallHistory("e_none"));
    EXPECT_EQ(platform::Vec2(0, 0), model.getTargetPoint());
}

} // namespace
