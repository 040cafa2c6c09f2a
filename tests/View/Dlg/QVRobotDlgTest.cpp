/*
 * Opens dialogs through the facade or through their own methods and checks what the player would
 * see, what the handlers record and whether the members are bound. The first tests drive single
 * boxes with frames and taps, and read them back by member name. The last test walks a table in
 * which each row opens one dialog and lists the names it must bind. The open dialogs, the shared
 * dialog objects, the storage and the log buffer outlive a single row, so the walk closes the
 * dialogs and clears the log before it opens the next one.
 */
#include "View/Dlg/QVRobotDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Log.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVCreditsCostDlg.h"
#include "View/Dlg/QVGetResourceDlgSmall.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/Dlg/QVNetworkErrorDlg.h"
#include "View/Dlg/RTSCustomDialog.h"
#include "View/Dlg/hero/QVHeroAltarDlg.h"
#include "View/Dlg/hero/QVHeroGetDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroEvolveDlg.h"
#include "View/UI/v2/dlg/hero/QVSelectHeroDlg.h"
#include "View/Dlg/QVAwardDlg.h"
#include "View/UI/v2/dlg/union/QVUnionBattleDlg.h"
#include "View/UI/v2/dlg/union/QVUnionFlagDlg.h"
#include "View/UI/v2/dlg/union/QVUnionJoinDlg.h"
#include "View/UI/v2/dlg/account/QVModifyPasswordDlg.h"
#include "View/UI/v2/dlg/account/QVSelectTypeDlg.h"
#include "View/UI/v2/dlg/account/QVServerListDlg.h"
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddArmyDlg.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddInfoDlg.h"
#include "View/Dlg/QVChatDlg.h"
#include "View/UI/v2/dlg/union/QVUnionInfoDlg.h"
#include "View/Dlg/QVBuildDlg.h"
#include "View/Dlg/QVBuildingInfoDlg.h"
#include "Foundation/QVStorage.h"
#include "View/Dlg/QVAttackInfoDlg.h"
#include "View/Dlg/QVCommonDlg.h"
#include "View/Dlg/QVRateDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDlg.h"
#include "Foundation/QVConfigs.h"
#include "Model/QVBarracksFactory.h"
#include "View/Dlg/QVBuildDlgCell.h"
#include "View/Dlg/QVUnitInfoDlg.h"
#include "View/UI/v2/dlg/barracks/QVBarracksDlg.h"
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"
#include "View/Dlg/QVUnitTrainInfoDlg.h"
#include "View/UI/v2/dlg/technology/QVTechnologyDlg.h"
#include "View/UI/v2/dlg/account/QVAccountInfoDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlgOWWarning.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

constexpr int kRifleman = 302;   // a unit of the fixture tables

// A handler that notes whether the robot box was gone when it ran.
class Reconnect : public platform::Ref {
public:
    // A box without a parent is out of the scene, so the parent tells at the moment of the call
    // whether closing came first. Reading it later, in the test, could not tell the order.
    void run() { calls.push_back(QVRobotDlg::shared()->getParent() ? "while open" : "after close"); }
    // The argument is ignored; it is there because the facade's OpaqueHandler takes one.
    void pay(void*) { calls.push_back("pay"); }
    // Kept in call order. The tests compare the whole list, so a handler that runs twice fails as
    // surely as one that does not run.
    std::vector<std::string> calls;
};

// Gives each test a fresh handler with an empty call list, on top of the dialog world that the
// harness sets up.
class QVCommonDialogsTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        // The fixture keeps the reference that comes with new and gives it back in TearDown.
        handler_ = new Reconnect();
    }
    void TearDown() override {
        // Some tests end with their box still open, and that box was given the handler. The boxes
        // are closed first so that the handler is not released under them, and the harness goes
        // last because closing still needs its world.
        QVUIFacade::shared()->closeAllDialogs(false);
        handler_->release();
        DialogHarness::TearDown();
    }
    Reconnect* handler_ = nullptr;
};

// The indent expected before the attacker's name and before the remaining time in the under-attack
// text.
const char kGap[] = "               ";

} // namespace

// Under attack for 1000 s: the countdown starts at 330 s, and after the first second the
// text shows the attacker and 5 minutes 29 seconds left.
TEST_F(QVCommonDialogsTest, UnderAttackCountsDownFromAtMost330Seconds) {
    // The cast turns a method of Reconnect into the facade's general handler type, so the object
    // passed along with it must be a Reconnect.
    QVUIFacade::shared()->showUnderAttack(1000, "Ann", handler_, static_cast<QVUIFacade::Handler>(&Reconnect::run));
    QVRobotDlg* robot = top<QVRobotDlg>();
    ASSERT_NE(nullptr, robot);
    // Read before any frame has run: the 1000 seconds asked for are already cut to 330.
    EXPECT_EQ(330, robot->getLeftTime());
    EXPECT_EQ("under_attack_title_1", text("lblTitle"));
    // Until the first second has passed, the text is the bare description. The attacker and the
    // time are added by the countdown step.
    EXPECT_EQ("under_attack_des_1", text("lblDesc"));
    // The box has no close button, and the credits and "do not show" parts stay hidden as well.
    EXPECT_FALSE(shown("btnDlgClose"));
    EXPECT_FALSE(shown("nodeCredits"));
    EXPECT_FALSE(shown("nodeNoshow"));
    // One second of frames makes exactly one countdown step, from 330 to 329.
    frameSeconds(1.0f);
    EXPECT_EQ(329, robot->getLeftTime());
    // 329 seconds are 5 * 60 + 29, hence the "5" before the minutes key and the "29" before the
    // seconds key. The expected text is made of text keys, so it does not depend on a translation.
    // The first piece is a std::string because two plain character arrays cannot be joined with +.
    EXPECT_EQ(std::string("under_attack_des_1\n\n\n\n\n\n") + kGap + "Annunder_attack_who\n\n" + kGap +
                  "attacked_timeremain5global_minutes_short29global_seconds_short",
              text("lblDesc"));
}

// Maintenance without seconds: the text alone, no title, no portrait, no countdown.
TEST_F(QVCommonDialogsTest, MaintenanceShowsTheTextAlone) {
    // Zero seconds means that no end time is known. The handler is passed all the same.
    QVUIFacade::shared()->showShutdown(0, handler_, static_cast<QVUIFacade::Handler>(&Reconnect::run));
    ASSERT_NE(nullptr, top<QVRobotDlg>());
    EXPECT_FALSE(shown("lblTitle"));
    EXPECT_FALSE(shown("imgPerson"));
    EXPECT_EQ("server_under_maintenance", text("lblDesc"));
    // In the under-attack box one second is enough to rewrite the text. After two seconds here the
    // text must be unchanged and the time left must still be 0, not a negative number.
    frameSeconds(2.0f);
    EXPECT_EQ("server_under_maintenance", text("lblDesc"));
    EXPECT_EQ(0, QVRobotDlg::shared()->getLeftTime());
}

// The reconnect box is known by its text, so the gateway never opens it twice; its
// button closes the box before the handler runs.
TEST_F(QVCommonDialogsTest, TheReconnectBoxClosesBeforeItsHandler) {
    // The second argument is the text by which the box is recognised, and it is also what lblDesc
    // shows.
    QVUIFacade::shared()->showRobot("reconnect_msg_title", "reconnect_msg_des", false, handler_, "btn_reconnect",
                          static_cast<QVUIFacade::Handler>(&Reconnect::run));
    // True as long as the box with the reconnect text is open. The same question is asked again
    // after the tap, when it must be false.
    EXPECT_TRUE(QVRobotDlg::shared()->isTimeOutRun());
    EXPECT_EQ("reconnect_msg_des", text("lblDesc"));
    // Asserted, not just expected: without a tap that lands, the checks below would say nothing
    // about the order of closing and calling.
    ASSERT_TRUE(tap("btnDetermine"));
    // One entry, so the handler ran once, and its wording shows that the box had already left its
    // parent.
    EXPECT_EQ(std::vector<std::string>({"after close"}), handler_->calls);
    EXPECT_FALSE(QVRobotDlg::shared()->isTimeOutRun());
    // The handler opened nothing and the box is gone, so no dialog is left on top.
    EXPECT_EQ(nullptr, topDialog());
}

// The credits confirmation: its button runs the handler and closes the box, with a
// handler or without one; the price shows even without a button title.
TEST_F(QVCommonDialogsTest, TheCreditsConfirmationPaysThroughItsHandler) {
    // The price 25 must come out as the text "25". The handler type used here takes an argument,
    // unlike the one of the robot box.
    QVUIFacade::shared()->showCreditsDlg("title_key", "X", 25, handler_, static_cast<QVUIFacade::OpaqueHandler>(&Reconnect::pay),
                               "");
    ASSERT_NE(nullptr, top<QVCreditsCostDlg>());
    EXPECT_EQ("title_key", text("lblTitle"));
    EXPECT_EQ("25", text("lblCredits"));
    EXPECT_FALSE(shown("btnDetermine"));
    EXPECT_FALSE(shown("imgCard"));
    // Payment runs through the price button btnCredits; btnDetermine is hidden in this box.
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(std::vector<std::string>({"pay"}), handler_->calls);
    EXPECT_EQ(nullptr, topDialog());

    // Neither a target nor a method is given this time, so the tap must close the box without
    // calling anything.
    QVUIFacade::shared()->showCreditsDlg("T", "X", 3, nullptr, nullptr, "Pay");
    EXPECT_EQ("Pay", top<QVCreditsCostDlg>()->getButtonLabel());
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(nullptr, topDialog()) << "it closes without a handler too";
}

// Every layout binds every member its dialog needs.
TEST_F(QVCommonDialogsTest, EveryLayoutBindsItsMembers) {
    // A row holds a function, not a finished dialog, so that each dialog is opened only when its
    // turn comes and the one before it has been closed. The name lists are borrowed pointers:
    // those taken from memberNames().data() are read while the table is built, so the container
    // behind them must stay alive and unchanged until the walk ends.
    struct Row {
        // Only names the row in a failure message; nothing is looked up by it. That is why some
        // entries can carry a remark after the layout name.
        const char* layout;
        // Must return a dialog that is already open, because the walk asserts that it has a
        // parent.
        std::function<QVUIDialog*()> open;
        const char* const* names;
        // The names array has no end mark, so this count alone bounds the loop over it.
        int count;
        // Where the names are looked up, when not among the dialog's own members.
        std::function<platform::Node*(const char*)> member = nullptr;
    };
    const Row rows[] = {
        {"gongyong",
         [] {
             // The title and text are set before the box opens.
             QVMsgDlg::shared()->setInfo("T", "X");
             QVMsgDlg::shared()->openDialog();
             return QVMsgDlg::shared();
         },
         QVMsgDlg::kMemberNames, QVMsgDlg::kMemberCount},
        {"NetworkErrorDlg",
         [] {
             QVNetworkErrorDlg::shared()->openDialog();
             return QVNetworkErrorDlg::shared();
         },
         QVNetworkErrorDlg::kMemberNames, QVNetworkErrorDlg::kMemberCount},
        {"NetworkErrorDlg, the message box's members",
         [] {
             // Opens the same dialog as the row before, but with the names of the message box. The
             // network error layout has to satisfy both lists.
             QVNetworkErrorDlg::shared()->openDialog();
             return QVNetworkErrorDlg::shared();
         },
         QVMsgDlg::kMemberNames, QVMsgDlg::kMemberCount},
        {"duihuakuang/MiniTalksDlg",
         [] {
             QVMiniTalksDlg::shared()->openDialog();
             return QVMiniTalksDlg::shared();
         },
         QVMiniTalksDlg::kMemberNames, QVMiniTalksDlg::kMemberCount},
        {"SpeedupDlg",
         [] {
             // Made with create() and not taken from shared(). Once openDialog has run, the raw
             // pointer is used only while the dialog is open. The names checked are those of
             // QVCostMsgDlg.
             QVCreditsCostDlg* dialog = QVCreditsCostDlg::create();
             dialog->openDialog();
             return dialog;
         },
         QVCostMsgDlg::kMemberNames, QVCostMsgDlg::kMemberCount},
        {"duihuakuang/CustomDlg",
         [] {
             RTSCustomDialog::shared()->openDialog();
             return RTSCustomDialog::shared();
         },
         RTSCustomDialog::kMemberNames, RTSCustomDialog::kMemberCount},
        {"jiangjun/HeroInfoUI",
         [] {
             QVHeroInfoDlg::shared()->openDialog();
             return QVHeroInfoDlg::shared();
         },
         QVHeroInfoDlg::kMemberNames, QVHeroInfoDlg::kMemberCount},
        {"jiangjun/jitan",
         [] {
             QVHeroAltarDlg::shared()->openDialog();
             return QVHeroAltarDlg::shared();
         },
         QVHeroAltarDlg::kMemberNames, QVHeroAltarDlg::kMemberCount},
        {"jiangjun/selectHero",
         [] {
             QVSelectHeroDlg::shared()->openDialog();
             return QVSelectHeroDlg::shared();
         },
         QVSelectHeroDlg::kMemberNames, QVSelectHeroDlg::kMemberCount},
        {"jiangjun/hero_evolve",
         [] {
             QVHeroEvolveDlg::shared()->openDialog();
             return QVHeroEvolveDlg::shared();
         },
         QVHeroEvolveDlg::kMemberNames, QVHeroEvolveDlg::kMemberCount},
        {"duihuakuang/MiniTalksDlg, the short credits offer",
         [] {
             // There is no openDialog call in this row: setup has to open the dialog itself, or
             // the parent check fails.
             QVGetResourceDlgSmall::shared()->setup(5, "T", "X", nullptr, nullptr);
             return QVGetResourceDlgSmall::shared();
         },
         QVMiniTalksDlg::kMemberNames, QVMiniTalksDlg::kMemberCount},
        {"jiangjun/chouyingxiong",
         [] {
             QVHeroGetDlg::shared()->openDialog();
             return QVHeroGetDlg::shared();
         },
         QVHeroGetDlg::kMemberNames, QVHeroGetDlg::kMemberCount},
        {"lianmeng/union_set_flag",
         [] {
             QVUnionFlagDlg::shared()->openDialog();
             return QVUnionFlagDlg::shared();
         },
         QVUnionFlagDlg::kMemberNames, QVUnionFlagDlg::kMemberCount},
        {"lianmeng/union_battle",
         [] {
             QVUnionBattleDlg::shared()->openDialog();
             return QVUnionBattleDlg::shared();
         },
         QVUnionBattleDlg::kMemberNames, QVUnionBattleDlg::kMemberCount},
        {"lianmeng/union_join",
         [] {
             QVUnionJoinDlg::shared()->openDialog();
             return QVUnionJoinDlg::shared();
         },
         QVUnionJoinDlg::kMemberNames, QVUnionJoinDlg::kMemberCount},
        {"awardcenter",
         [] {
             QVAwardDlg::shared()->openDialog();
             return QVAwardDlg::shared();
         },
         QVAwardDlg::kMemberNames, QVAwardDlg::kMemberCount},
        {"kuaisububing/quickAddArmyDlg1",
         [] {
             QVQuickAddInfoDlg::shared()->openDialog();
             return QVQuickAddInfoDlg::shared();
         },
         QVQuickAddInfoDlg::kMemberNames, QVQuickAddInfoDlg::kMemberCount},
        {"kuaisububing/quickAddArmyDlg2",
         [] {
             QVQuickAddArmyDlg::shared()->openDialog();
             return QVQuickAddArmyDlg::shared();
         },
         QVQuickAddArmyDlg::kMemberNames, QVQuickAddArmyDlg::kMemberCount},
        {"liaotianxitong_2",
         [] {
             QVChatDlg::shared()->openDialog(false);
             return static_cast<QVUIDialog*>(QVChatDlg::shared());
         },
         QVChatDlg::kMemberNames, QVChatDlg::kMemberCount},
        {"lianmeng/union_info",
         [] {
             QVUnionInfoDlg::shared()->openDialog();
             return static_cast<QVUIDialog*>(QVUnionInfoDlg::shared());
         },
         QVUnionInfoDlg::kMemberNames, QVUnionInfoDlg::kMemberCount},
        {"BuildDlg",
         [] {
             QVBuildDlg::shared()->openDialog(false);
             return QVBuildDlg::shared();
         },
         QVBuildDlg::kMemberNames, QVBuildDlg::kMemberCount},
        {"BuildingInfoUI",
         [] {
             // The buildings must be loaded before building(7) can find one. The dialog then gets
             // its building and its mode before it opens; of the two buildings loaded, id 7 is the
             // second.
             loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                               {"id": 7, "t": 3, "l": 1, "x": 20, "y": 10}])");
             QVBuildingInfoDlg::shared()->setBuilding(building(7));
             QVBuildingInfoDlg::shared()->setMode(false);
             QVBuildingInfoDlg::shared()->openDialog(true);
             return QVBuildingInfoDlg::shared();
         },
         QVBuildingInfoDlg::kMemberNames, QVBuildingInfoDlg::kMemberCount},
        {"bingzhong, the technology dialog",
         [] {
             QVTechnologyDlg::shared()->openDialog(true);
             return QVTechnologyDlg::shared();
         },
         QVTechnologyDlg::kMemberNames, QVTechnologyDlg::kMemberCount},
        {"yanjiuCell",
         [] {
             // Opens the technology dialog again, this time to check its first card. The cards
             // belong to the open dialog, so it must be opened before the look-up below runs.
             QVTechnologyDlg::shared()->openDialog(true);
             return QVTechnologyDlg::shared();
         },
         QVTechnologyCell::kMemberNames, QVTechnologyCell::kMemberCount,
         [](const char* name) -> platform::Node* {
             // Asked anew for each name. If the dialog has no card, every name counts as missing
             // and the row fails without a null pointer being used.
             QVTechnologyCell* card = QVTechnologyDlg::shared()->cellAt(0);
             return card ? card->memberNamed(name) : nullptr;
         }},
        {"BuildingInfoUI, the research dialog",
         [] {
             // The same unit as kRifleman. The item is set before opening, so the dialog has
             // something to show when it fills its members.
             QVUnitTrainInfoDlg::shared()->setItem(QVConfigs::shared()->getItem(302));
             QVUnitTrainInfoDlg::shared()->openDialog(true);
             return QVUnitTrainInfoDlg::shared();
         },
         QVUnitTrainInfoDlg::kMemberNames, QVUnitTrainInfoDlg::kMemberCount},
        {"GameSettingsV2",
         [] {
             QVGameSettingDlg::shared()->openDialog();
             return static_cast<QVUIDialog*>(QVGameSettingDlg::shared());
         },
         QVGameSettingDlg::kMemberNames, QVGameSettingDlg::kMemberCount},
        {"AccountInfoDlg",
         [] {
             QVAccountInfoDlg::shared()->openDialog();
             return static_cast<QVUIDialog*>(QVAccountInfoDlg::shared());
         },
         QVAccountInfoDlg::kMemberNames, QVAccountInfoDlg::kMemberCount},
        {"GameSettings_Warning",
         [] {
             QVGameSettingDlgOWWarning::shared()->openDialog();
             return static_cast<QVUIDialog*>(QVGameSettingDlgOWWarning::shared());
         },
         QVGameSettingDlgOWWarning::kMemberNames, QVGameSettingDlgOWWarning::kMemberCount},
        {"GameSettings_Confirm",
         [] {
             QVGameSettingDlgOWConfirm::shared()->openDialog();
             return static_cast<QVUIDialog*>(QVGameSettingDlgOWConfirm::shared());
         },
         QVGameSettingDlgOWConfirm::kMemberNames, QVGameSettingDlgOWConfirm::kMemberCount},
        {"DefaultDlg",
         [] {
             // openUrl takes the place of openDialog here: it must leave the dialog open for the
             // parent check.
             QVWebViewDialog::shared()->openUrl("https://example.com/tos.php", "", 0, "");
             return static_cast<QVUIDialog*>(QVWebViewDialog::shared());
         },
         QVWebViewDialog::kMemberNames, QVWebViewDialog::kMemberCount},
        {"xiugaimima",
         [] {
             QVModifyPasswordDlg* dialog = QVModifyPasswordDlg::create();
             dialog->openDialog();
             return static_cast<QVUIDialog*>(dialog);
         },
         QVModifyPasswordDlg::kMemberNames, QVModifyPasswordDlg::kMemberCount},
        {"SelectTypeDlgMc",
         [] {
             QVSelectTypeDlg* dialog = QVSelectTypeDlg::create();
             dialog->openDialog();
             return static_cast<QVUIDialog*>(dialog);
         },
         QVSelectTypeDlg::kMemberNames, QVSelectTypeDlg::kMemberCount},
        {"ServerListDlg",
         [] {
             QVServerListDlg* dialog = QVServerListDlg::create();
             dialog->openDialog();
             return static_cast<QVUIDialog*>(dialog);
         },
         QVServerListDlg::kMemberNames, QVServerListDlg::kMemberCount},
        {"BuildDlgCell",
         [] {
             // The build dialog is opened as in its own row, but the names are looked up in its
             // first cell.
             QVBuildDlg::shared()->openDialog(false);
             return QVBuildDlg::shared();
         },
         QVBuildDlgCell::kMemberNames, QVBuildDlgCell::kMemberCount,
         [](const char* name) -> platform::Node* {
             // With no cell at index 0 each name comes out as null and is reported as missing.
             QVBuildDlgCell* cell = QVBuildDlg::shared()->cellAt(0);
             return cell ? cell->memberNamed(name) : nullptr;
         }},
        {"UnitInfoUI",
         [] {
             // The unit is chosen before the dialog opens, as in the research row.
             QVUnitInfoDlg::shared()->setItem(QVConfigs::shared()->getItem(kRifleman));
             QVUnitInfoDlg::shared()->openDialog(true);
             return QVUnitInfoDlg::shared();
         },
         QVUnitInfoDlg::kMemberNames, QVUnitInfoDlg::kMemberCount},
        {"huanbing",
         [] {
             // Building 31 must be loaded first and must really be a QVBarracksFactory. For
             // another class the cast gives null, and the dialog would open without its barracks.
             loadBuildings(R"([{"id": 31, "t": 56, "l": 1, "x": 10, "y": 10}])");
             QVChangeArmyDlg::shared()->setBarracks(dynamic_cast<QVBarracksFactory*>(building(31)));
             QVChangeArmyDlg::shared()->openDialog(true);
             return QVChangeArmyDlg::shared();
         },
         QVChangeArmyDlg::memberNames().data(), static_cast<int>(QVChangeArmyDlg::memberNames().size())},
        {"bingzhong",
         [] {
             // The building is loaded again even though the row before used the same one, so each
             // row can run without relying on its neighbours.
             loadBuildings(R"([{"id": 31, "t": 56, "l": 1, "x": 10, "y": 10}])");
             QVBarracksDlg::shared()->setBarracks(dynamic_cast<QVBarracksFactory*>(building(31)));
             QVBarracksDlg::shared()->openDialog(true);
             return QVBarracksDlg::shared();
         },
         QVBarracksDlg::kMemberNames, QVBarracksDlg::kMemberCount},
        {"xuanbingCell",
         [] {
             // Same set-up as for the barracks dialog, since its first cell exists only once that
             // dialog has its barracks and is open.
             loadBuildings(R"([{"id": 31, "t": 56, "l": 1, "x": 10, "y": 10}])");
             QVBarracksDlg::shared()->setBarracks(dynamic_cast<QVBarracksFactory*>(building(31)));
             QVBarracksDlg::shared()->openDialog(true);
             return QVBarracksDlg::shared();
         },
         QVBarracksCell::memberNames().data(), static_cast<int>(QVBarracksCell::memberNames().size()),
         [](const char* name) -> platform::Node* {
             // This cell class offers getMember where the others offer memberNamed, which is one
             // reason why the look-up is a function of the row.
             QVBarracksCell* cell = QVBarracksDlg::shared()->cellAt(0);
             return cell ? cell->getMember(name) : nullptr;
         }},
        {"facebook",
         [] {
             // The value is stored before the dialog opens, so it is there when the dialog looks
             // for it. The walk does not take it out again, and later rows run with it in place.
             QVStorage::shared()->setValue("facebook_token", "tok-1");
             QVGoldMineDlg::shared()->openDialog(2);
             return QVGoldMineDlg::shared();
         },
         QVGoldMineDlg::kMemberNames, QVGoldMineDlg::kMemberCount},
        {"AttackDlg",
         [] {
             // No attack data is passed, so the layout must bind all its members with a null
             // argument too.
             QVAttackInfoDlg* dialog = QVAttackInfoDlg::create(nullptr);
             dialog->openDialog(true);
             return dialog;
         },
         QVAttackInfoDlg::kMemberNames, QVAttackInfoDlg::kMemberCount},
        {"SpeedupDlg, the rate dialog",
         [] {
             // Uses the layout of the credits confirmation, but is checked against its own list of
             // names.
             QVRateDlg* dialog = QVRateDlg::create();
             dialog->openDialog(true);
             return dialog;
         },
         QVRateDlg::kMemberNames, QVRateDlg::kMemberCount},
        {"DlgBg",
         [] {
             QVCommonDlg* dialog = QVCommonDlg::create();
             dialog->openDialog(true);
             return dialog;
         },
         QVCommonDlg::kMemberNames, QVCommonDlg::kMemberCount},
        {"FourTapDlg",
         [] {
             QVFourTabDlg* dialog = QVFourTabDlg::create();
             dialog->openDialog(true);
             return dialog;
         },
         QVFourTabDlg::kMemberNames, QVFourTabDlg::kMemberCount},
        {"Upgrade/QVUpgradeDlg",
         [] {
             QVUpgradeDlg* dialog = QVUpgradeDlg::create();
             dialog->openDialog(true);
             return dialog;
         },
         QVUpgradeDlg::kMemberNames, QVUpgradeDlg::kMemberCount},
    };
    for (const Row& row : rows) {
        // Adds the row's layout text to each failure inside the loop body, since the messages
        // below give only the member name.
        SCOPED_TRACE(row.layout);
        // Closing comes before clearing the log, so that anything logged while the last dialog
        // closes is not charged to the new one. It also means that a shared dialog used by two
        // rows in a row is opened afresh for the second.
        QVUIFacade::shared()->closeAllDialogs(false);
        platform::LogBuffer::clear();
        QVUIDialog* dialog = row.open();
        // A dialog that did not open makes the look-ups pointless, so the whole test stops here,
        // along with the rows after it.
        ASSERT_NE(nullptr, dialog->getParent());
        // With a count of 0 the loop would check nothing and the row would pass without proof.
        ASSERT_LT(0, row.count);
        for (int i = 0; i < row.count; ++i) {
            // Cell rows bring their own look-up. The other rows leave it empty and ask the dialog
            // that was just opened.
            platform::Node* found = row.member ? row.member(row.names[i]) : dialog->memberNamed(row.names[i]);
            // Only expected, so one run lists every missing name of a layout.
            EXPECT_NE(nullptr, found) << row.names[i];
        }
        // The buffer was emptied just before the dialog opened, so it covers both the opening and
        // the look-ups of this row. npos means that the marker text was not found.
        EXPECT_EQ(std::string::npos, platform::LogBuffer::text().find(" function:")) << "no binding assertion";
    }
}
