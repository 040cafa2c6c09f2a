/*
 * Drives the shared altar dialog by taps and frames, with its offers put into the preloaded data
 * and its clock pinned to one second. A test places an offer, opens the dialog and then reads its
 * members, the tips or the queue of pre-save requests, where a draw leaves its mark. The recharge
 * dialog and the draw popup are shared as well, so their open count and visibility tell where a
 * tap led. Offers have to be in place before the dialog opens, or be followed by changeCdView()
 * while it is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVPreloadedData.h"
#include "Platform/Draw/ControlButton.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVRechargeDlg.h"
#include "View/Dlg/hero/QVHeroAltarDlg.h"
#include "View/Dlg/hero/QVHeroDrawDlg.h"
#include "support/HeroDialogHarness.h"

using namespace Quarvel;

namespace {

// The end times in the offers are written against this second: 1800003600 lies 3600 seconds ahead
// and 1800000002 two, so they have to change together with it.
constexpr int64_t kNow = 1800000000;

class QVHeroAltarDlgTest : public testsupport::HeroDialogHarness {
protected:
    void SetUp() override {
        HeroDialogHarness::SetUp();
        setLocalTime(kNow);
    }
    // A second offer under the same key takes the place of the first, which the countdown cases
    // rely on. The reference that decode() gave is released once the record is handed over, so the
    // helper keeps none.
    static void offer(const char* key, const std::string& json) {
        QVData* record = QVJson::decode(json);
        QVPreloadedData::shared()->set(key, record);
        record->release();
    }
    QVHeroAltarDlg* open() {
        QVHeroAltarDlg* dialog = QVHeroAltarDlg::shared();
        dialog->openDialog();
        frame();
        return dialog;
    }
    // Reads the queue in order without emptying it, so a result covers all draws queued so far:
    // {2} after one tap and still {2} after a tap that did nothing. Requests with another act are
    // passed over.
    static std::vector<int> drawsQueued() {
        std::vector<int> types;
        for (int i = 0; i < QVPreSaveRequest::shared()->getCount(); ++i) {
            QVData* request = QVPreSaveRequest::shared()->getRequest(i);
            if (std::string("lottery") == request->getString("act")) types.push_back(request->getInteger("type"));
        }
        return types;
    }
    // The cast is unchecked, so the name must be that of a member which is a ControlButton.
    static bool enabled(QVHeroAltarDlg* dialog, const char* name) {
        return static_cast<platform::ControlButton*>(dialog->memberNamed(name))->isEnabled();
    }
};

// Both name tables are walked by their own count, so a member added to either is covered without a
// change here, and the streamed name tells which one failed.
TEST_F(QVHeroAltarDlgTest, TheLayoutsHoldEveryMember) {
    QVHeroAltarDlg* dialog = open();
    for (int i = 0; i < QVHeroAltarDlg::kMemberCount; ++i) {
        EXPECT_NE(nullptr, dialog->memberNamed(QVHeroAltarDlg::kMemberNames[i])) << QVHeroAltarDlg::kMemberNames[i];
    }
    QVHeroDrawDlg* popup = QVHeroDrawDlg::shared();
    for (int i = 0; i < QVHeroDrawDlg::kMemberCount; ++i) {
        EXPECT_NE(nullptr, popup->memberNamed(QVHeroDrawDlg::kMemberNames[i])) << QVHeroDrawDlg::kMemberNames[i];
    }
    EXPECT_EQ("250", text("lblOne"));
    EXPECT_EQ("2000", text("lblTen"));
    EXPECT_EQ("building44_name", text("lblTitle"));
}

TEST_F(QVHeroAltarDlgTest, TheFreeDrawCountsDownFromItsOffer) {
    struct Case {
        std::string offer;
        int countdown;
    };
    // With no end time the wait runs to one day after getTimeByArea(). Were that 28800 seconds
    // before kNow, the result would be 86400 - 28800 = 57600. The value is computed after SetUp()
    // has pinned the clock.
    const int tomorrow = QVCommUtil::getTimeByArea() + 86400 - static_cast<int>(kNow);
    // A start time with an end gives the difference, 1800003600 - 1800000000 = 3600. A start with
    // end 0 waits until tomorrow. A start of 0 is free at once, even though its end still lies an
    // hour ahead.
    const Case cases[] = {{R"({"id": 6009, "level": 1, "bt": 1000, "et": 1800003600})", 3600},
                          {R"({"id": 6009, "level": 1, "bt": 1000, "et": 0})", tomorrow},
                          {R"({"id": 6009, "level": 1, "bt": 0, "et": 1800003600})", 0}};
    for (const Case& c : cases) {
        offer("hero_free_draw", c.offer);
        QVHeroAltarDlg* dialog = open();
        EXPECT_EQ(c.countdown, dialog->getCountdown()) << c.offer;
        EXPECT_EQ(c.countdown == 0, shown("btnFree")) << c.offer;
        EXPECT_EQ(c.countdown > 0, shown("lblFreeTip")) << c.offer;
        // The dialog is one shared object, so it is closed here for the next round to open it
        // afresh on the new offer.
        dialog->closeDialog();
    }
    QVHeroAltarDlg* dialog = open();
    frameSeconds(2.05f);
    EXPECT_EQ(0, dialog->getCountdown());   // the last offer was free at once
    // Ends two seconds after kNow. The dialog is already open, so changeCdView() has to take the
    // new offer in, and 2.05 seconds of frames just outlast it.
    offer("hero_free_draw", R"({"id": 6009, "level": 1, "bt": 1000, "et": 1800000002})");
    dialog->changeCdView();
    frameSeconds(2.05f);
    EXPECT_EQ(0, dialog->getCountdown());
    EXPECT_TRUE(shown("btnFree"));
}

// 249 and 250 credits stand on either side of the price: one short leads to the recharge dialog
// and queues nothing, the exact price draws.
TEST_F(QVHeroAltarDlgTest, TheSingleDrawNeedsTwoHundredFiftyCredits) {
    offer("hero_one_draw", R"({"id": 6009, "level": 1})");
    credits(249);
    QVHeroAltarDlg* dialog = open();
    tap("btnOne");
    EXPECT_EQ(1u, QVRechargeDlg::shared()->getOpenCount());
    EXPECT_TRUE(drawsQueued().empty());
    QVRechargeDlg::shared()->closeDialog();   // the player leaves the shop
    credits(250);
    tap("btnOne");
    EXPECT_EQ(std::vector<int>{2}, drawsQueued());
    EXPECT_FALSE(enabled(dialog, "btnOne"));   // until the card has flown
    // The button is still disabled, so this tap must not queue a second draw.
    tap("btnOne");
    EXPECT_EQ(std::vector<int>{2}, drawsQueued());
    frameSeconds(0.6f);
    EXPECT_TRUE(enabled(dialog, "btnOne"));
    EXPECT_TRUE(QVHeroDrawDlg::shared()->isVisible());
    EXPECT_EQ(QVHeroDrawDlg::DRAW_ONE, QVHeroDrawDlg::shared()->getDrawType());
}

TEST_F(QVHeroAltarDlgTest, WithoutAnOfferOrForTenDrawsOnlyATipShows) {
    open();
    const char* const buttons[] = {"btnFree", "btnOne", "btnTen"};
    const char* const said[] = {"connection_unavailable", "connection_unavailable", "function_not_open"};
    for (int i = 0; i < 3; ++i) {
        // tips() is compared as a whole list, so the tip of the previous button has to go first.
        QVUIFacade::shared()->clearScrollTip();
        tap(buttons[i]);
        EXPECT_EQ(std::vector<std::string>{said[i]}, tips()) << buttons[i];
    }
    EXPECT_TRUE(drawsQueued().empty());
}

TEST_F(QVHeroAltarDlgTest, AHeroPaidAsResourcesShowsTheLastPositiveResource) {
    // The start time of 0 makes the free button available at once. Of the resources r1 and r3 are
    // positive and r3 comes later, so its label and its 7 are shown, neither the 5 nor a sum of
    // 12.
    offer("hero_free_draw", R"({"id": 6021, "level": 1, "bt": 0, "et": 0, "r": {"r1": 5, "r2": 0, "r3": 7}})");
    QVHeroAltarDlg* dialog = open();
    tap("btnFree");
    EXPECT_EQ("uranium_label", dialog->getResourceLabel());
    EXPECT_EQ("7", dialog->getResourceAmount());
    // Type 1 stands for the free draw, as 2 does for the single one.
    EXPECT_EQ(1, dialog->getLastDrawType());
    EXPECT_EQ(std::vector<int>{1}, drawsQueued());
}

TEST_F(QVHeroAltarDlgTest, DuringTheDrawPromptOnlyTheFreeDrawActs) {
    offer("hero_free_draw", R"({"id": 6009, "level": 1, "bt": 0, "et": 0})");
    // The prompt is set before the dialog opens. Outside it btnTen would give a tip and btnTab2
    // would turn to the list, so no tip and an unchanged page show that both taps were ignored.
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(QVHeroAltarDlg::kPromptDraw, "");
    open();
    tap("btnTen");
    tap("btnTab2");
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(HEROALTARDLG::DRAW, QVHeroAltarDlg::shared()->getPage());
    tap("btnFree");
    EXPECT_EQ(std::vector<int>{1}, drawsQueued());
}

TEST_F(QVHeroAltarDlgTest, TheListShowsHeroesButNoDuplicatesAndStarsOnlyForHeroes) {
    // Four heroes go in and three rows come out, because 6021 gets no row. The experience card
    // 6020 keeps its row but hides its stars.
    heroes({{6009, 3, 2}, {6021, 1, 1}, {6020, 4, 1}, {6010, 1, 1, 5}});
    QVHeroAltarDlg* dialog = open();
    tap("btnTab2");
    ASSERT_EQ(HEROALTARDLG::LIST, dialog->getPage());
    ASSERT_EQ(3, dialog->getRowCount());
    for (int row = 0; row < dialog->getRowCount(); ++row) {
        QVHeroAltarCell* cell = dialog->cellAt(row);
        ASSERT_NE(nullptr, cell);
        // The order of the rows is left open: each row's type is read from its own hero, and the
        // expectations hang on that type.
        const int type = std::atoi(cell->getHero()->getModel()->getType().c_str());
        EXPECT_NE(6021, type);
        EXPECT_EQ(type != 6020, cell->getMember("nodeStar")->isVisible()) << type;
        EXPECT_EQ(type == 6010 ? 3 : 0, dialog->getTypeByIndex(row)) << type;
    }
}

} // namespace
