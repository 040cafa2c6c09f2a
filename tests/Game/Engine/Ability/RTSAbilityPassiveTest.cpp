#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/Ability/RTSAbilityPassive.h"
#include "Game/QVReplayManager.h"
#include "Platform/Core/Clock.h"
#include "support/CombatWorld.h"

using namespace Quarvel;
using namespace RTSConfig;

namespace {

// Passive abilities of the soldier (302) in a battle the game's recorder records, on its
// clock. Each ability's effect marks the unit with a skill state of its own type (7 for
// the first list, 3 for the else list and the second ability), so what fired shows on
// the unit.
class RTSAbilityPassiveTest : public testsupport::CombatWorldTest {
protected:
    void SetUp() override {
        CombatWorldTest::SetUp();
        QVReplayManager::shared()->setRecording(true);
        at(86400000);
    }
    static void at(int64_t ms) { QVReplayManager::shared()->setRecordClock(ms); }

    struct Ability {
        std::string id;
        RTS_UNIT_EVENT event;
        float cd;
        int mark;              // skill state type given by its effects
        int elseMark = 0;      // and by its else effects
        float threshold = 0;
    };
    // Gives the soldier the abilities, in order, in place of those it had.
    void give(const std::vector<Ability>& abilities) {
        edit([&](RTSCfgFile& file) {
            RTSCfgUnit* soldier = nullptr;
            for (RTSCfgUnit& unit : *file.mutable_units()) {
                if (unit.id() == "302") soldier = &unit;
            }
            soldier->clear_abilities();
            for (const Ability& a : abilities) {
                soldier->add_abilities(a.id);
                RTSCfgPassiveAbility* passive = file.add_passive();
                passive->set_id(a.id);
                passive->set_event(a.event);
                passive->set_cd(a.cd);
                passive->add_effects(markEffect(file, a.mark));
                if (a.elseMark) passive->add_elseeffects(markEffect(file, a.elseMark));
                if (a.threshold > 0) passive->add_eventamounts(a.threshold);
            }
        });
    }
    static std::string markEffect(RTSCfgFile& file, int stateType) {
        const std::string id = "e_mark" + std::to_string(stateType);
        for (const RTSCfgEffect& effect : file.effects()) {
            if (effect.id() == id) return id;
        }
        effectIn(file, id, RTS_EFFECT_TYPE_ADD_SKILL_STATE, {static_cast<float>(stateType), 0, 100, 1});
        return id;
    }
    static bool marked(IRTSUnit* unit, int stateType) { return unit->existSkillState(stateType); }
    static void unmark(IRTSUnit* unit) {
        unit->removeSkillState(7);
        unit->removeSkillState(3);
    }
    static void attacked(IRTSUnit* unit) { RTSAbilityFactory::shared()->notifyEvent(RTS_UNIT_EVENT_ATTACK, unit, nullptr); }
};

TEST_F(RTSAbilityPassiveTest, ACoolDownIsSharedByAllOfAUnitsAbilitiesPerEvent) {
    struct Case {
        bool attackFirst;   // the attack ability listed before the dying one
        bool firstHit, secondHit;
    };
    const Case cases[] = {{false, false, false}, {true, true, false}};
    int id = 10;
    for (const Case& c : cases) {
        const Ability die{"pa_die" + std::to_string(id), RTS_UNIT_EVENT_DIE, 5, 7};
        const Ability attack{"pa_attack" + std::to_string(id), RTS_UNIT_EVENT_ATTACK, 1, 3};
        give(c.attackFirst ? std::vector<Ability>{attack, die} : std::vector<Ability>{die, attack});
        IRTSUnit* unit = soldierAt(attacker(), 0, 0, ++id);
        at(86400000);
        attacked(unit);
        EXPECT_EQ(c.firstHit, marked(unit, 3)) << "first hit, attack first " << c.attackFirst;
        unmark(unit);
        at(86400500);
        attacked(unit);
        EXPECT_EQ(c.secondHit, marked(unit, 3)) << "0.5 s later";
        unit->getModel()->setAlive(false);
    }
}

TEST_F(RTSAbilityPassiveTest, TheCoolDownRunsOnTheBattleClockNotTheWallClock) {
    give({{"pa_attack", RTS_UNIT_EVENT_ATTACK, 1, 3}});
    IRTSUnit* unit = soldierAt(attacker(), 0, 0, 10);
    attacked(unit);
    ASSERT_TRUE(marked(unit, 3));
    unmark(unit);
    platform::Clock::advance(5);   // a slow device: the wall clock runs on, the battle does not
    attacked(unit);
    EXPECT_FALSE(marked(unit, 3));
    at(86401000);
    attacked(unit);
    EXPECT_TRUE(marked(unit, 3)) << "a second of battle later";
}

} // namespace
