/*
 * Feeds account records to the account check and looks at which dialog ends up on top. One
 * table-driven test sets the scene for each row: it closes open dialogs, replaces the buildings,
 * sets the games-service id, hands the record to the account and only then runs the check.
 * Dialogs, entities, login and account are shared objects, so without these steps a row would
 * start from what the one before it left.
 */
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVJson.h"
#include "Game/QVAccount.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlgOWWarning.h"
#include "support/AccountDialogHarness.h"

using namespace Quarvel;

namespace {

class QVAccountCheckTest : public testsupport::AccountDialogHarness {
protected:
    void TearDown() override {
        // A failed ASSERT leaves the test body at once, perhaps with a dialog still open. Closing
        // comes first, while the harness's own set-up still stands.
        QVUIFacade::shared()->closeAllDialogs(false);
        AccountDialogHarness::TearDown();
    }
};

} // namespace

// The user check's account record, the games-service id and the base centre decide: the
// overwrite warning for another bound account (or a young unbound base), page 12 for a
// grown unbound base, nothing without a second account.
TEST_F(QVAccountCheckTest, TheStartUpCheckOpensTheWarningOrPage12) {
    struct Row {
        const char* label;
        const char* account;
        const char* gameCenterId;
        int centreLevel;
        const char* opens;   // "warning", "page 12" or ""
    };
    // The two games-service rows share one record and id and differ only in the centre's level, so
    // they pin the boundary: level 4 still counts as young, level 5 as grown.
    const Row rows[] = {
        {"another account bound to the login",
         R"({"s1": "old@example.org", "uid2": "41", "puid2": "p-old", "uname": "Veteran", "ulevel": 23, "level": 7})",
         "", 9, "warning"},
        {"the own account", R"({"s1": "me@example.org", "uid2": "7", "puid2": "p-7", "uname": "Me", "ulevel": 5})", "",
         9, ""},
        {"no second account", R"({"s1": "old@example.org", "puid2": "p-old"})", "", 9, ""},
        {"games service, young base", R"({"uid2": "41", "puid2": "p-old", "uname": "Veteran", "ulevel": 23})", "gc-1",
         4, "warning"},
        {"games service, grown base", R"({"uid2": "41", "puid2": "p-old", "uname": "Veteran", "ulevel": 23})", "gc-1",
         5, "page 12"},
        {"no login at all", R"({"uid2": "41", "puid2": "p-old"})", "", 2, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        QVUIFacade::shared()->closeAllDialogs(false);
        QVEntityManager::shared()->clear();
        loadBuildings("[{\"id\": 1, \"t\": 14, \"l\": " + std::to_string(row.centreLevel) +
                      ", \"x\": 10, \"y\": 10}]");
        QVLoginUser::shared()->setGameCenterId(row.gameCenterId);
        // The decoded record is the test's to release. setup must come before check, which takes
        // no record and works from the account's state.
        QVData* record = QVJson::decode(row.account);
        QVAccount::shared()->setup(record);
        record->release();
        QVAccount::shared()->check();
        const std::string opens = row.opens;
        if (opens == "warning") {
            auto* warning = top<QVGameSettingDlgOWWarning>();
            ASSERT_NE(nullptr, warning);
            EXPECT_NE(QVGameSettingDlgOWWarning::shared(), warning) << "made afresh";
            EXPECT_EQ(2, warning->warningMode);
            EXPECT_EQ("p-old", QVAccount::shared()->relinkPuid2);
            // The expected text is the message key followed by ulevel and uname. The first row's
            // record also has a level of 7, so the 23 shows that ulevel is the one used.
            EXPECT_EQ("link_to_device_overwrite_warning_content_android 23 Veteran", text("lblContent"));
            ASSERT_TRUE(tap("btnOK"));
            EXPECT_EQ(static_cast<QVUIDialog*>(QVGameSettingDlgOWConfirm::shared()), topDialog());
        } else if (opens == "page 12") {
            ASSERT_EQ(static_cast<QVUIDialog*>(QVGameSettingDlg::shared()), topDialog());
            EXPECT_EQ(12, QVGameSettingDlg::shared()->page);
            EXPECT_EQ("link_to_device_cant_link2_content", text("lblTipContent"));
            QVGameSettingDlg::shared()->onBtnReturn(nullptr, 0);
            EXPECT_EQ(nullptr, topDialog()) << "Return closes page 12";
        } else {
            EXPECT_EQ(nullptr, topDialog());
        }
    }
}
