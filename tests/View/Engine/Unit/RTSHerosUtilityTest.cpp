/*
 * Fires one hero's skill under changing conditions and reads each refusal from the return value
 * and from the tips kept by the UI manager. Lack of energy and a running cooldown refuse with a
 * tip, while a point off the grid or an invincible target refuses silently.
 */
#include <gtest/gtest.h>

#include "View/UI/QVUIManager.h"
#include "support/fixtures/RTSHerosUtilityFixture.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

// The UI manager keeps the tips its refusals show.
class RTSHerosUtilityTest : public RTSHerosUtilityFixture {
protected:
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
    // The cast has taken its price, 500 - 80 = 420, which leaves enough energy for the cast in the
    // last case below.
    EXPECT_FLOAT_EQ(420, h->getModel()->getEnergy());
    EXPECT_FALSE(skills()->fireSkill(h, inside, nullptr));
    EXPECT_EQ(QVLanguage::shared()->getGame("cd_skill"), lastTip());
    // The cooldown has to run out first, or it would refuse the cases below, including the one
    // that should fire.
    frames(20);

    const size_t tips = QVUIManager::shared()->getShownTips().size();
    struct Case {
        Vec2 point;
        bool invincible;
        bool fired;
    };
    // The successful cast stands last because it starts the cooldown again, which would hide the
    // reason for any refusal after it.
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
