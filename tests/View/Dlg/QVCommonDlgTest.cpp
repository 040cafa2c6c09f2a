/*
 * Checks three small dialogs: a plain frame that closes by its button, a tabbed frame that reports
 * only changes of tab, and a level-up box that shows one of its two numbers. Each test creates a
 * dialog, opens it, taps members by name and asks topDialog() whether it is still open.
 */
#include <gtest/gtest.h>

#include <vector>

#include "View/Dlg/QVCommonDlg.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

// A tabbed dialog that keeps the tabs it was told of.
class TabsHeard : public QVFourTabDlg {
public:
    // Returns null if init() fails. Otherwise the dialog is autoreleased, so a caller must not
    // delete it.
    static TabsHeard* create() {
        auto* dialog = new TabsHeard();
        if (!dialog->init()) {
            delete dialog;
            return nullptr;
        }
        dialog->autorelease();
        return dialog;
    }
    void onTabClick(FOURTAB tab) override { heard.push_back(tab); }
    std::vector<int> heard;
};

class QVCommonDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        useDialogTexts(R"("string","game","level_up_1","level_up_1",""
"string","game","level_up_2","level_up_2",""
)");
    }
};

TEST_F(QVCommonDlgTest, TheFrameClosesByItsButton) {
    QVCommonDlg* dialog = QVCommonDlg::create();
    dialog->openDialog(true);
    ASSERT_EQ(dialog, topDialog());
    EXPECT_NE(nullptr, dialog->memberNamed("lblTitle"));
    ASSERT_TRUE(tap("btnClose"));
    EXPECT_EQ(nullptr, topDialog());
}

// No tab is selected at first, so the first tap on tab 2 counts as a change. Repeating 2 and later
// 1 adds nothing: five taps leave three reports.
TEST_F(QVCommonDlgTest, OnlyAChangedTabIsReported) {
    TabsHeard* dialog = TabsHeard::create();
    dialog->openDialog(true);
    ASSERT_EQ(dialog, topDialog());
    EXPECT_EQ(QVFourTabDlg::TAB_NONE, dialog->getCurrentTab());
    for (const char* tab : {"btnTab2", "btnTab2", "btnTab4", "btnTab1", "btnTab1"}) ASSERT_TRUE(tap(tab)) << tab;
    EXPECT_EQ((std::vector<int>{2, 4, 1}), dialog->heard);
    EXPECT_EQ(QVFourTabDlg::TAB_1, dialog->getCurrentTab());
    EXPECT_EQ(1.0f, dialog->btnTab3->getScale()) << "tabs do not shrink when pressed";
    ASSERT_TRUE(tap("btnClose"));
    EXPECT_EQ(nullptr, topDialog());
}

// Of 12 and 99 only the 12 reaches the label. Either button closes the dialog, so each round needs
// a new one.
TEST_F(QVCommonDlgTest, TheLevelUpShowsTheFirstNumber) {
    for (const char* button : {"btnConfirm", "btnClose"}) {
        SCOPED_TRACE(button);
        QVUpgradeDlg* dialog = QVUpgradeDlg::create();
        dialog->setData(12, 99);
        dialog->openDialog(true);
        ASSERT_EQ(dialog, topDialog());
        EXPECT_EQ("level_up_1", text("lblTitle"));
        EXPECT_EQ("level_up_2", text("lblContent"));
        EXPECT_EQ("12", text("lblIntegration"));
        EXPECT_FALSE(shown("lblGetTitle"));
        ASSERT_TRUE(tap(button));
        EXPECT_EQ(nullptr, topDialog());
    }
}

} // namespace
