#include <gtest/gtest.h>

#include <vector>

#include "Engine/Effect/RTSDotEffectFactory.h"
#include "Game/QVReplayManager.h"
#include "support/CombatWorld.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

// Damage-over-time spots on the battle clock of a recording; the spot's effect is a heal
// of 1 on the soldiers at the spot, so each application shows as one point of life.
class RTSTimedEffectsTest : public testsupport::CombatWorldTest {
protected:
    void SetUp() override {
        CombatWorldTest::SetUp();
        QVReplayManager::shared()->setRecording(true);
        at(10000);
        source_ = soldierAt(attacker(), 500, 500, 1);
    }
    static void at(int64_t ms) { QVReplayManager::shared()->setRecordClock(ms); }

    // A dot effect of the amounts whose spot heals the units within 50 of it.
    std::string dotEffect(const std::vector<float>& amounts, const std::string& heal = "e_tick") {
        const std::string id = "e_dot" + std::to_string(++effects_);
        edit([&](RTSCfgFile& file) {
            if (!findEffect(file, heal)) effectIn(file, heal, RTS_EFFECT_TYPE_LIFE, {1, 50});
            effectIn(file, id, RTS_EFFECT_TYPE_ADD_DOT, amounts)->add_params(heal);
        });
        return id;
    }
    static bool findEffect(RTSCfgFile& file, const std::string& id) {
        for (const RTSCfgEffect& effect : file.effects()) {
            if (effect.id() == id) return true;
        }
        return false;
    }
    // The frames from now on until the dot list is empty (or 10 s), with the battle time
    // of each application seen on the marker unit.
    std::vector<int64_t> applications(IRTSUnit* marker, int64_t& removedAt) {
        std::vector<int64_t> times;
        removedAt = -1;
        for (int64_t t = 10000; t <= 20000; t += 25) {
            at(t);
            const float before = life(marker);
            RTSDotEffectFactory::shared()->tick();
            if (life(marker) > before) times.push_back(t);
            if (RTSDotEffectFactory::shared()->getItems().empty()) {
                removedAt = t;
                break;
            }
        }
        return times;
    }
    IRTSUnit* wounded(float x, float y, int id) {
        IRTSUnit* unit = soldierAt(attacker(), x, y, id);
        unit->getModel()->setLife(10);
        return unit;
    }

    IRTSUnit* source_ = nullptr;
    int effects_ = 0;
};

TEST_F(RTSTimedEffectsTest, ADotAppliesEveryIntervalOnTheBattleClockUntilItsEnd) {
    struct Case {
        std::vector<float> amounts;
        std::vector<int64_t> times;
        int64_t removedAt;
    };
    const Case cases[] = {
        {{3, 1}, {10000, 11000, 12000, 13000}, 13025},
        {{2.9f, 0.5f}, {10000, 10500, 11000, 11500, 12000}, 12025},   // whole seconds
        {{3, 0}, {}, 13025},                                            // waits for its end only
    };
    int id = 10;
    for (const Case& c : cases) {
        at(10000);
        IRTSUnit* marker = wounded(0, 0, ++id);
        hit(source_, nullptr, Vec2(0, 0), {dotEffect(c.amounts)});
        int64_t removedAt = 0;
        EXPECT_EQ(c.times, applications(marker, removedAt)) << c.amounts[0];
        EXPECT_EQ(c.removedAt, removedAt);
        marker->getModel()->setAlive(false);
    }
}

TEST_F(RTSTimedEffectsTest, TheNewestDotAppliesFirstAndClearingAppliesNothing) {
    // The older spot hurts by 5, the newer heals to full: newest first leaves 95, the
    // other order would leave 100.
    IRTSUnit* marker = wounded(0, 0, 10);
    marker->getModel()->setLife(50);
    edit([](RTSCfgFile& file) {
        effectIn(file, "e_hurt", RTS_EFFECT_TYPE_LIFE, {-5, 50});
        effectIn(file, "e_full", RTS_EFFECT_TYPE_LIFE, {1000, 50});
    });
    const std::string older = dotEffect({3, 1}, "e_hurt");
    const std::string newer = dotEffect({3, 1}, "e_full");
    hit(source_, nullptr, Vec2(0, 0), {older});
    hit(source_, nullptr, Vec2(0, 0), {newer});
    RTSDotEffectFactory::shared()->tick();
    EXPECT_FLOAT_EQ(95, life(marker));

    marker->getModel()->setLife(50);
    at(11000);
    RTSDotEffectFactory::shared()->removeAll();
    RTSDotEffectFactory::shared()->tick();
    EXPECT_FLOAT_EQ(50, life(marker));
    EXPECT_TRUE(RTSDotEffectFactory::shared()->getItems().empty());
}

TEST_F(RTSTimedEffectsTest, ADotGoesOnAfterItsOwnerDied) {
    IRTSUnit* marker = wounded(0, 0, 10);
    hit(source_, nullptr, Vec2(0, 0), {dotEffect({2, 1})});
    source_->adjustHealth(-1000, false);
    ASSERT_FALSE(source_->getModel()->isAlive());
    int64_t removedAt = 0;
    EXPECT_EQ(3u, applications(marker, removedAt).size());
}

} // namespace
