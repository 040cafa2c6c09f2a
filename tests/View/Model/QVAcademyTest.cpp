// Research: the table and its record, the research commands, the clock and the mines.
#include <gtest/gtest.h>

#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUILayers.h"
#include "support/fixtures/QVAcademyFixture.h"

namespace {

TEST_F(QVAcademyTest, UpgradeChargesLogsAndSchedulesTheNoticeOnlyForLongResearch) {
    // Rifleman level 1 -> 2: 500 oil, 600 s; no notice.
    ASSERT_TRUE(academy()->upgrade(item(302)));
    // The 500 oil are taken when the research starts, not when it ends: 9500 are left of 10000,
    // and the validation entry below records the same amount as a change of -500.
    EXPECT_EQ(9500, QVGameWorld::shared()->getResource(1));
    EXPECT_EQ(600, academy()->getTime(302));
    EXPECT_TRUE(centre_->isResearching());
    EXPECT_EQ(nullptr, notice(302));
    const RESOURCE_VALIDATION_ENTITY& logged = QVResourceValidation::shared()->getEntities().back();
    EXPECT_EQ(6, logged.kind);
    EXPECT_EQ(-500, logged.r2);
    EXPECT_GT(academy()->getStartStamp(), 0);
    // This has to be asked while 302 is still running, since the 600 s below free the centre
    // again.
    EXPECT_FALSE(academy()->upgrade(item(303))) << "one research at a time";

    seconds(600);
    EXPECT_EQ(2, academy()->getLevel(302, false));
    EXPECT_FALSE(centre_->isResearching());
    auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    // Exactly one tip is expected, so the end of one research must not be told twice.
    ASSERT_TRUE(tips && tips->getTexts().size() == 1);
    EXPECT_EQ("Rifleman reached level 2.", tips->getTexts()[0]);
    EXPECT_EQ(1000, tips->getStyles()[0]);

    // Level 2 -> 3: 3600 s, noticed 3605 s ahead.
    ASSERT_TRUE(academy()->upgrade(item(302)));
    ASSERT_NE(nullptr, notice(302));
    // The delay is the research time plus 5 s: 3600 + 5 = 3605.
    EXPECT_EQ(3605, notice(302)->delaySeconds);
    EXPECT_EQ("The research of Rifleman is complete.", notice(302)->message);
    EXPECT_EQ("Research complete", notice(302)->title);
    // Ends the research by a direct call instead of letting 3600 s pass, so the notice has to be
    // withdrawn by upgraded() itself.
    academy()->upgraded(item(302));
    EXPECT_EQ(nullptr, notice(302)) << "the notice goes when the research ends";
    EXPECT_EQ(3, academy()->getLevel(302, false));
}

} // namespace
