/*
 * Reveals single draws in the shared popup and checks the face, the effects, the flashing frame
 * and the draw-again button. Each test goes through reveal(), which stores an offer, requests the
 * draw from the hero model and then shows the popup on the result. That request uses the offer up,
 * so drawing again needs a fresh one. The popup and the stores outlive a single reveal, so what
 * one reveal sets is still there for the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVJson.h"
#include "Game/QVPreloadedData.h"
#include "Model/QVHeroModel.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVUIElement.h"
#include "View/Dlg/QVRechargeDlg.h"
#include "View/Dlg/hero/QVHeroDrawDlg.h"
#include "support/HeroDialogHarness.h"

using namespace Quarvel;

namespace {

class QVHeroDrawDlgTest : public testsupport::HeroDialogHarness {
protected:
    // Draws a single of the hero type, as the altar does, and reveals it with the texts.
    QVHeroDrawDlg* reveal(int type, const std::string& label = "", const std::string& amount = "") {
        // The level is 4 for each type, which is where the "Lv4" of the experience card comes
        // from.
        QVData* record = QVJson::decode("{\"id\": " + std::to_string(type) + ", \"level\": 4}");
        QVPreloadedData::shared()->set("hero_one_draw", record);
        record->release();
        // The draw has to come before show(), because the popup reveals what this request brought.
        QVHeroModel::shared()->req_lottery(HERO::HERO_LOTTERY_ONE, nullptr, nullptr);
        QVHeroDrawDlg* popup = QVHeroDrawDlg::shared();
        // Set on each reveal, even when empty, so that the texts of an earlier one do not linger:
        // the last reveal of 6021 depends on "metal_label" and "500" being gone.
        popup->setStrInfo(label, amount);
        popup->show();
        frame();
        return popup;
    }
    // The cast is unchecked, so the name must belong to a label.
    static std::string textOf(QVHeroDrawDlg* popup, const char* name) {
        return static_cast<platform::Label*>(popup->memberNamed(name))->getString();
    }
    static bool visible(QVHeroDrawDlg* popup, const char* name) { return popup->memberNamed(name)->isVisible(); }
};

TEST_F(QVHeroDrawDlgTest, EachKindOfDrawShowsItsFace) {
    QVHeroDrawDlg* popup = reveal(6009);
    EXPECT_EQ("X1", textOf(popup, "lblCount"));
    EXPECT_TRUE(visible(popup, "nodeStar"));
    EXPECT_TRUE(visible(popup, "imgInfo"));
    EXPECT_TRUE(visible(popup, "nodeZiYing"));   // quality 3
    EXPECT_FALSE(visible(popup, "nodeBlueYezi"));

    // The popup is still up from the hero before, whose stars and information picture were
    // visible, so the card has to switch them off itself.
    popup = reveal(6020);
    EXPECT_EQ("exp_card", textOf(popup, "lblName"));
    EXPECT_EQ("Lv4", textOf(popup, "lblCount"));
    EXPECT_FALSE(visible(popup, "nodeStar"));
    EXPECT_FALSE(visible(popup, "imgInfo"));

    // For a duplicate the two texts handed to setStrInfo() stand in for the name and the count.
    popup = reveal(6021, "metal_label", "500");
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ("metal_label", textOf(popup, "lblName"));
    EXPECT_EQ("500", textOf(popup, "lblCount"));
    // Without both texts a duplicate has nothing to show.
    popup = reveal(6021);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(QVHeroDrawDlgTest, QualityTwoAndThreePlayTheEffectsAndAQualityAboveThreeCountsAsZero) {
    struct Case {
        int type;
        int quality;
        int effects;
        platform::Color3B background;
    };
    // Type 6010 appears twice, so only the quality differs: with 2 it plays four effects, with 7
    // none, and it gets another background.
    const Case cases[] = {{6010, 2, 4, {0x07, 0x82, 0xFF}}, {6009, 3, 4, {0x9C, 0x00, 0xFF}},
                          {6001, 1, 0, {0x00, 0xD1, 0x2C}}, {6010, 7, 0, {0xFF, 0xFF, 0xFF}}};
    for (const Case& c : cases) {
        // Written into the shared configuration before the reveal reads it. The change stays after
        // the round, so each case sets its own quality.
        QVConfigs::shared()->getItem(c.type)->quality = c.quality;
        QVHeroDrawDlg* popup = reveal(c.type);
        frameSeconds(2.5f);   // the card has flown and turned
        EXPECT_EQ(c.effects, popup->getEffectCount()) << c.quality;
        const platform::Color3B shownColour = popup->memberNamed("imgHeroBg")->getColor();
        // The red parts 0x07, 0x9C, 0x00 and 0xFF differ in all four cases, so red and blue are
        // enough to tell the backgrounds apart.
        EXPECT_EQ(c.background.r, shownColour.r) << c.quality;
        EXPECT_EQ(c.background.b, shownColour.b) << c.quality;
        popup->hide();
        // The third case expects no effects right after one that had four, so each round puts the
        // popup back before the next begins.
        popup->resetHeroAnimation();
    }
}

TEST_F(QVHeroDrawDlgTest, TheFrameSettlesIntoASwingAroundTwoHundredAndAnyTouchStopsIt) {
    QVHeroDrawDlg* popup = reveal(6009);
    platform::Node* frameNode = popup->memberNamed("imgKuang");
    // A known start makes the end predictable: six steps of 10 down from 255 give 195, the lower
    // end of the swing.
    frameNode->setOpacity(255);
    frameSeconds(4);   // the reveal, then six steps down from 255
    std::set<int> seen;
    for (int i = 0; i < 8; ++i) {
        frameSeconds(0.3f);
        // The set keeps distinct values only, so the eight samples must meet both ends and nothing
        // else. A frame still on its way down would add a value such as 215.
        seen.insert(frameNode->getOpacity());
    }
    EXPECT_EQ((std::set<int>{195, 205}), seen);
    // The dimming layer takes a touch without stopping it; the disabled draw-again
    // button does nothing, but its touch stops the flashing.
    tapAt(platform::Vec2(5, 5));
    frameSeconds(0.3f);
    EXPECT_TRUE(frameNode->getNumberOfRunningActions() > 0);
    tapAt(centreOf(popup->memberNamed("btnAgain")));
    // The touch may catch the frame at 195 or at 205, so the value is noted here and compared with
    // itself a second later.
    const int stopped = frameNode->getOpacity();
    frameSeconds(1);
    EXPECT_EQ(stopped, frameNode->getOpacity());
}

TEST_F(QVHeroDrawDlgTest, DrawingAgainNeedsASingleOfferAndTwoHundredFiftyCredits) {
    QVHeroDrawDlg* popup = reveal(6009);   // the draw used the offer
    auto* again = static_cast<platform::ControlButton*>(popup->memberNamed("btnAgain"));
    // The button takes its state from the tick: it is disabled on this one, as the offer is used
    // up, and enabled on the next, once a new offer is stored.
    QVUIElement::notifyTick(1);
    EXPECT_FALSE(again->isEnabled());
    QVData* record = QVJson::decode(R"({"id": 6009, "level": 1})");
    QVPreloadedData::shared()->set("hero_one_draw", record);
    record->release();
    QVUIElement::notifyTick(1);
    EXPECT_TRUE(again->isEnabled());
    credits(249);
    popup->drawAgain();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(1u, QVRechargeDlg::shared()->getOpenCount());
    // Type 2 is the single draw. Its offer is still in the store, so the refused attempt did not
    // consume it.
    EXPECT_NE(nullptr, QVPreloadedData::shared()->getHeroLottery(2));   // nothing was drawn
}

} // namespace
