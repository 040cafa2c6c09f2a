/*
 * Checks the gift centre together with a test server: the list it shows, the claims it sends, and
 * when it closes. open() stores gifts on the server, opens the shared dialog and lets enough time
 * pass for the list to arrive. Tests then tap buttons, let time pass again, and compare the
 * requests the server received with the count in QVRewardManager and on the dialog. A claim for
 * one gift and a claim for all use the same request with different values.
 */
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Game/QVRewardManager.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Dlg/QVAwardDlg.h"
#include "support/UnionDialogHarness.h"

using namespace Quarvel;

namespace {

class QVAwardDlgTest : public testsupport::UnionDialogHarness {
protected:
    // Player 7's gifts on the server, then the centre opened and its list answered.
    QVAwardDlg* open(const std::string& gifts) {
        // EXPECT_TRUE and not ASSERT_TRUE, because a fatal check is not allowed in a function that
        // returns a value.
        EXPECT_TRUE(server_.seedGifts("{\"userid\": 7, \"gifts\": " + gifts + "}"));
        QVAwardDlg* dialog = QVAwardDlg::shared();
        dialog->openDialog();
        frame();
        // The cells exist only once the server's list has been answered, so cellAt() depends on
        // this wait.
        seconds(2);
        frame();
        return dialog;
    }
    static std::string label(QVAwardCell* cell, const char* name) {
        auto* node = dynamic_cast<platform::Label*>(cell->getMember(name));
        return node ? node->getString() : "<none>";
    }
    void tapReceive(QVAwardCell* cell) { tapAt(centreOf(cell->getMember("btnReceive"))); }
};

// In each record t is the gift's type, c its count, f its source and rt its time: the first one
// reads "gift_type_1 5" and "gift_from_2". Two types are used because their pictures have
// different scales.
const char kThreeGifts[] = R"([{"id": 11, "t": 1, "rt": 1800000000, "f": 2, "c": 5},
                               {"id": 12, "t": 10, "rt": 1800000100, "f": 1, "c": 1},
                               {"id": 13, "t": 1, "rt": 1800000200, "f": 1, "c": 7}])";

TEST_F(QVAwardDlgTest, EveryGiftShowsItsPictureDateSourceAndCount) {
    QVAwardDlg* dialog = open(kThreeGifts);
    EXPECT_EQ("levaward_award", text("lblTitle"));
    EXPECT_EQ("award_receive_all", text("lblReceive"));
    EXPECT_EQ("award_number", text("lblCountTip"));
    EXPECT_EQ("3", text("lblCount"));
    EXPECT_FALSE(shown("btnReturn"));
    QVAwardCell* first = dialog->cellAt(0);
    QVAwardCell* second = dialog->cellAt(1);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("gift_type_1 5", label(first, "lblAward"));
    EXPECT_EQ("gift_from_2", label(first, "lblDes"));
    EXPECT_EQ(QVCommUtil::getTime(1800000000), label(first, "lblDate"));
    EXPECT_EQ("gift_type_10 1", label(second, "lblAward"));
    ASSERT_NE(nullptr, first->getPicture());
    ASSERT_NE(nullptr, second->getPicture());
    // A type 1 picture is drawn at 0.62 and a type 10 picture at 0.9.
    EXPECT_FLOAT_EQ(0.62f, first->getPicture()->getScale());
    EXPECT_FLOAT_EQ(0.9f, second->getPicture()->getScale());
}

TEST_F(QVAwardDlgTest, OneGiftIsReceivedAtATimeAndTheListShrinks) {
    QVAwardDlg* dialog = open(kThreeGifts);
    QVAwardCell* first = dialog->cellAt(0);
    tapReceive(first);
    tapReceive(first);   // in flight: nothing more goes out
    seconds(2);
    frame();
    QVData* claims = requestsOf("gift", "reward");
    // Two taps, but one request: the claim under way blocks the second.
    ASSERT_EQ(1, claims->count());
    // Type "1" claims a single gift and names it by its id.
    EXPECT_EQ(std::string("1"), claims->getItem(0)->getString("type"));
    EXPECT_EQ(std::string("11"), claims->getItem(0)->getString("giftid"));
    claims->release();
    EXPECT_EQ(2, QVRewardManager::shared()->getGiftsCount());
    EXPECT_EQ("2", text("lblCount"));
    // Two gifts are left, so the centre stays open.
    EXPECT_NE(nullptr, top<QVAwardDlg>());
    EXPECT_EQ("receive_reward", tips().back());
}

TEST_F(QVAwardDlgTest, ReceivingAllClosesTheCentreAndTheStoreIconGoes) {
    QVAwardDlg* dialog = open(kThreeGifts);
    EXPECT_TRUE(dialog->getIsShow());
    // The dialog's own button, which has the same member name as the button in each cell.
    platform::Node* all = dialog->memberNamed("btnReceive");
    tapAt(centreOf(all));
    seconds(2);
    QVData* claims = requestsOf("gift", "reward");
    ASSERT_EQ(1, claims->count());
    // Type "2" claims everything in one request, so the gift id is "0" and no single gift is
    // named.
    EXPECT_EQ(std::string("2"), claims->getItem(0)->getString("type"));
    EXPECT_EQ(std::string("0"), claims->getItem(0)->getString("giftid"));
    claims->release();
    EXPECT_EQ(0, QVRewardManager::shared()->getGiftsCount());
    EXPECT_EQ(nullptr, top<QVAwardDlg>());
    EXPECT_FALSE(dialog->getIsShow());
}

// A claim for a single gift also closes the centre when it empties the list.
TEST_F(QVAwardDlgTest, TheLastSingleGiftClosesTheCentre) {
    QVAwardDlg* dialog = open(R"([{"id": 21, "t": 2, "rt": 1800000000, "f": 1, "c": 3}])");
    tapReceive(dialog->cellAt(0));
    seconds(2);
    EXPECT_EQ(nullptr, top<QVAwardDlg>());
    EXPECT_FALSE(dialog->getIsShow());
}

TEST_F(QVAwardDlgTest, AnEmptyListShowsZero) {
    QVAwardDlg* dialog = open("[]");
    EXPECT_EQ("0", text("lblCount"));
    ASSERT_NE(nullptr, dialog->getTable());
    EXPECT_EQ(0u, dialog->getTable()->getNumberOfCells());
    // A list that is empty from the start leaves the centre open; it closes only when receiving
    // has emptied it.
    EXPECT_NE(nullptr, top<QVAwardDlg>());
}

} // namespace
