/*
 * Checks how a union's flag is picked from a grid and sent to the server. The fixture opens the
 * shared dialog, lets a frame pass and reads the last union/modify request back as text. Because
 * the dialog is shared, a selection outlives closing it, and the reopening tests build on that by
 * setting a row, closing and opening again. The tests cover the step from index to flag, the
 * scroll position on reopening and OK without a selection.
 */
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "Model/QVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "View/UI/v2/dlg/union/QVUnionFlagDlg.h"
#include "support/UnionDialogHarness.h"

using namespace Quarvel;

namespace {

class QVUnionFlagDlgTest : public testsupport::UnionDialogHarness {
protected:
    QVUnionFlagDlg* open() {
        QVUnionFlagDlg* dialog = QVUnionFlagDlg::shared();
        dialog->openDialog();
        frame();
        return dialog;
    }
    // The flag the last union/modify carried, "" when none was sent.
    std::string sentFlag() {
        seconds(2);
        QVData* request = lastRequest("union", "modify");
        // Joins two fields as dealtype:flag, so "3:1" is a change of kind 3 carrying flag 1. The
        // text is copied before the request is released.
        std::string flag = request ? std::string(request->getString("dealtype")) + ":" + request->getString("flag") : "";
        if (request) request->release();
        return flag;
    }
    static float offsetY(QVUnionFlagDlg* dialog) {
        return dialog->getTable()->getTableViewControl()->getContentOffset().y;
    }
};

TEST_F(QVUnionFlagDlgTest, TheFirstAndLastRowsSendFlagsOneAndThirtyTwo) {
    QVUnionFlagDlg* dialog = open();
    EXPECT_EQ("flag_title", text("lblTipFlag"));
    EXPECT_EQ("", text("lblTitle"));
    QVUnionFlagCell* first = dialog->cellAt(0);
    ASSERT_NE(nullptr, first);
    tapAt(centreOf(first->getMember("imgFlagBg")));
    EXPECT_EQ(0, dialog->getSelectedIndex());
    EXPECT_TRUE(dialog->cellAt(0)->getMember("imgKuang")->isVisible());
    ASSERT_TRUE(tap("btnOK"));
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ("3:1", sentFlag());
    EXPECT_EQ(1, QVUnionModel::shared()->getMyUnion()->flag);

    open();
    // Indexes start at 0 and flags at 1, so the last index, 31, sends 32.
    dialog->setSelectedIndex(31);
    ASSERT_TRUE(tap("btnOK"));
    EXPECT_EQ("3:32", sentFlag());
    EXPECT_EQ(32, QVUnionModel::shared()->getMyUnion()->flag);
}

TEST_F(QVUnionFlagDlgTest, ReopenedAfterRowTwelveItsFrameShowsWithGridRowOneAtTheTop) {
    QVUnionFlagDlg* dialog = open();
    dialog->setSelectedIndex(12);
    ASSERT_TRUE(tap("btnCancle"));
    EXPECT_EQ(nullptr, topDialog());
    open();
    EXPECT_EQ(12, dialog->getSelectedIndex());
    // Seven grid rows of 140 in a view of 300: grid row 1 at the top is 540 below the end.
    EXPECT_FLOAT_EQ(-540.0f, offsetY(dialog));
    QVUnionFlagCell* chosen = dialog->cellAt(12);
    ASSERT_NE(nullptr, chosen);
    EXPECT_EQ(13, chosen->getFlag());
    EXPECT_TRUE(chosen->getMember("imgKuang")->isVisible());
    QVUnionFlagCell* other = dialog->cellAt(7);
    ASSERT_NE(nullptr, other);
    EXPECT_FALSE(other->getMember("imgKuang")->isVisible());
}

TEST_F(QVUnionFlagDlgTest, AFirstRowChoiceAndNoChoiceKeepTheGridAtItsTop) {
    QVUnionFlagDlg* dialog = open();
    const float top = dialog->getTable()->getTableViewControl()->minContainerOffset().y;
    // The top offset is the view less the content: 300 - 7 * 140 = -680.
    EXPECT_FLOAT_EQ(-680.0f, top);
    // Row 3 lies in the first grid row, so it needs no scrolling, just like no choice at all.
    for (int row : {-1, 3}) {
        dialog->setSelectedIndex(row);
        dialog->closeDialog();
        open();
        EXPECT_FLOAT_EQ(top, offsetY(dialog)) << row;
    }
}

TEST_F(QVUnionFlagDlgTest, OkWithoutAChoiceSendsNothingAndCloses) {
    QVUnionFlagDlg* dialog = open();
    EXPECT_EQ(-1, dialog->getSelectedIndex());
    // Valid indexes are 0 to 31; one step outside on either side gives -1.
    EXPECT_EQ(-1, dialog->getDataByIndex(-1));
    EXPECT_EQ(-1, dialog->getDataByIndex(32));
    ASSERT_TRUE(tap("btnOK"));
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ("", sentFlag());
}

} // namespace
