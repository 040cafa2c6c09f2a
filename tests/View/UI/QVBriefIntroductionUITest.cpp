/*
 * Shows the short description of a building and checks what it tells in view mode. show() fills
 * the labels and hangs the container into the game layer's layer for effects above buildings, and
 * hide() takes it off again. What may be seen depends on the building's hidden state and on the
 * fog of the game layer, so the first test sets up both before it calls show().
 */
#include "View/UI/QVBriefIntroductionUI.h"

#include <gtest/gtest.h>

#include "Platform/Draw/Label.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVMaskBlackLayer.h"
#include "support/BaseWorld.h"

namespace Quarvel {
namespace {

class QVBriefIntroductionUITest : public testsupport::BaseWorldTest {
protected:
    void SetUp() override {
        BaseWorldTest::SetUp();
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_VIEW);
    }
};

TEST_F(QVBriefIntroductionUITest, AHiddenBuildingUnderFogShowsNoNameLevelOrHealth) {
    QVGameLayer* layer = QVGameLayer::shared();
    ASSERT_NE(layer, nullptr);
    layer->setMaskBlackLayer(QVMaskBlackLayer::create());
    QVBuilding* centre = place(R"({"id": 1, "t": 14, "l": 2})", 10, 10);
    centre->setHidden(true);
    QVBriefIntroductionUI* intro = QVBriefIntroductionUI::shared();
    intro->show(centre);
    EXPECT_EQ(intro->getNameLabel()->getString(), "???");
    EXPECT_FALSE(intro->getLevelLabel()->isVisible());
    EXPECT_FALSE(intro->getHealthTitle()->isVisible());
    EXPECT_FALSE(intro->getHealthValue()->isVisible());
    EXPECT_EQ(intro->getContainer()->getParent(), layer->getUpperBuildingEffectLayer());
    intro->hide();
    EXPECT_EQ(intro->getContainer()->getParent(), nullptr);
}

TEST_F(QVBriefIntroductionUITest, AVisibleBuildingShowsItsNameLevelAndLife) {
    QVBuilding* factory = place(R"({"id": 2, "t": 1, "l": 1})", 16, 10);
    QVBriefIntroductionUI* intro = QVBriefIntroductionUI::shared();
    // A null building must be accepted and must not spoil the next call, which shows the factory
    // in full.
    intro->show(nullptr);
    intro->show(factory);
    EXPECT_EQ(intro->getNameLabel()->getString(), factory->getItem()->name);
    EXPECT_TRUE(intro->getLevelLabel()->isVisible());
    EXPECT_TRUE(intro->getHealthValue()->isVisible());
    // The life is cut to a whole number for the label, so the expected text is cut the same way.
    EXPECT_EQ(intro->getHealthValue()->getString(), std::to_string(static_cast<int>(factory->getLife())));
    EXPECT_EQ(intro->getLevelLabel()->getColor(), platform::Color3B(102, 204, 255));
}

} // namespace
} // namespace Quarvel
