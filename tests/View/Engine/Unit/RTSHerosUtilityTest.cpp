#include <gtest/gtest.h>

#include <cmath>

#include "Engine/UI/RTSHeroesManager.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Engine/SkillState/RTSSkillStateFactory.h"
#include "Engine/Unit/RTSPowerBiz.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVLanguage.h"
#include "View/UI/QVUIManager.h"
#include "support/CombatWorld.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

// The hero (6009) fires its weapon "w_hero" as a skill: cost 80 energy, a cool-down of 20
// frames, and a cost table of 100, 150 and 200 after one, two and three uses; the UI
// manager keeps the tips its refusals show.
class RTSHerosUtilityTest : public testsupport::CombatWorldTest {
protected:
    void SetUp() override {
        CombatWorldTest::SetUp();
        QVLanguage::shared()->init();
        edit([](RTSCfgFile& file) {
            RTSCfgWeapon* skill = weaponIn(file, "w_hero");
            skill->set_aimtype(RTS_WEAPON_AIM_TYPE_POSITION);
            skill->mutable_firecost()->set_type(RTS_WEAPON_FIRE_COST_TYPE_ENERGY);
            skill->mutable_firecost()->set_amount(80);
            skill->set_rate(20);
            skill->set_projectilecount(2);
            RTSCfgUpgrade* table = file.add_upgrades();
            table->set_id("w_hero_cost");
            RTSCfgUpgradeItem* item = table->add_items();
            item->set_apply(RTS_UPGRADE_APPLY_TYPE_MODEL);
            for (float cost : {100.0f, 150.0f, 200.0f}) {
                RTSCfgUpgradeProperty* property = item->add_levels()->add_properties();
                property->set_type(RTS_PROPERTY_TYPE_WEAPON_FIRECOST);
                property->set_amount(cost);
            }
        });
        RTSGame::shared()->setCurrentPlayer(attacker());
    }

    RTSHero* hero(int id, float energy) {
        RTSUnit* unit = spawn(attacker(), "{\"id\": " + std::to_string(id) +
                                              ", \"t\": \"6009\", \"x\": 0, \"y\": 0, \"c\": 1, \"q\": 3}");
        unit->getModel()->setMaxEnergy(1000);
        unit->getModel()->setEnergy(energy);
        return dynamic_cast<RTSHero*>(unit);
    }
    static RTSHerosUtility* skills() { return RTSHerosUtility::shared(); }
    static Vec2 onGrid(float x, float y) { return QVCommUtil::grid2Layer(Vec2(x, y)); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) skills()->tick();
    }
    static uint32_t cost() { return RTSConfiguration::shared()->getWeapon("w_hero")->firecost().amount(); }
    static std::string lastTip() {
        const auto& tips = QVUIManager::shared()->getShownTips();
        return tips.empty() ? std::string() : tips.back().first;
    }
};

TEST_F(RTSHerosUtilityTest, TheChecksRefuseInTheirOrder) {
    RTSHero* h = hero(20, 50);
    IRTSUnit* guarded = soldierAt(defender(), 100, 0, 30);
    const Vec2 inside = onGrid(800, 800);
    EXPECT_FALSE(skills()->fireSkill(h, inside, nullptr));
    EXPECT_EQ(QVLanguage::shared()->getGame("energy_lack"), lastTip()) << "50 energy, 80 needed";
    EXPECT_EQ(1003, QVUIManager::shared()->getShownTips().back().second);

    h->getModel()->setEnergy(500);
    EXPECT_TRUE(skills()->fireSkill(h, inside, nullptr)) << "never used: ready at once";
    EXPECT_FLOAT_EQ(420, h->getModel()->getEnergy());
    EXPECT_FALSE(skills()->fireSkill(h, inside, nullptr));
    EXPECT_EQ(QVLanguage::shared()->getGame("cd_skill"), lastTip());
    frames(20);

    const size_t tips = QVUIManager::shared()->getShownTips().size();
    struct Case {
        Vec2 point;
        bool invincible;
        bool fired;
    };
    const Case cases[] = {
        {onGrid(1601, 0), false, false},      // off the grid
        {onGrid(0, -1), false, false},
        {inside, true, false},                // an invincible target
        {onGrid(1600, 1600), false, true},    // the grid's corner is on it
    };
    for (const Case& c : cases) {
        IRTSUnit* target = c.invincible ? guarded : nullptr;
        if (c.invincible) guarded->addSkillState(RTSSkillStateFactory::shared()->getSkillState(7, nullptr));
        const Vec2 grid = QVCommUtil::layer2Grid(c.point);
        EXPECT_EQ(c.fired, skills()->fireSkill(h, c.point, target)) << grid.x << " " << grid.y;
    }
    EXPECT_EQ(tips, QVUIManager::shared()->getShownTips().size()) << "refused without a tip";
}

} // namespace
