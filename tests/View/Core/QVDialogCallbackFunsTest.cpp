/*
 * Checks what happens once the player answers the busy-builder dialog: the running job is bought
 * off with credits and the command that waited for the builder runs. The fixture occupies the
 * builder with one store and works out the price of its remaining time, so a test can grant
 * exactly that price or one credit less. One test goes through the facade and the dialog's own
 * confirm, while the others call the callback adapter directly.
 */
#include "View/Core/QVDialogCallbackFuns.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Foundation/QVGlobals.h"
#include "Game/QVLoginUser.h"
#include "Model/QVStore.h"
#include "Game/QVWorker.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVDozerBusyDlg.h"
#include "View/Dlg/QVMsgDlg.h"
#include "support/BaseWorld.h"

using namespace Quarvel;

namespace {

// The command that waited for the builder.
class WaitingCommand : public platform::Ref {
public:
    void onBuilderFree(void*) { ++runs; }
    int runs = 0;
};

// A base whose builder is busy building an oil store; the player is placing a new metal store.
class QVDialogCallbackFunsTest : public testsupport::BaseWorldTest {
protected:
    void SetUp() override {
        BaseWorldTest::SetUp();
        busy_ = place(R"({"t": 4, "l": 1, "cB": 600})", 10, 10);
        ASSERT_NE(nullptr, busy_);
        QVEntityManager::shared()->getWorker()->assign(busy_);
        // The tests compare balances with this amount, so it has to agree to the credit with what
        // the callback charges.
        price_ = static_cast<int>(QVGlobals::timeToCredits(
            static_cast<uint32_t>(busy_->getCountdownBuild() + busy_->getCountdownUpgrade() + busy_->getRepairTime()),
            static_cast<uint32_t>(busy_->getTotalTime())));
        // A zero price would make price_ - 1 a negative balance, and the paid cases would prove
        // nothing.
        ASSERT_GT(price_, 0);
        fresh_ = place(R"({"t": 3, "l": 1})", 20, 20);
        ASSERT_NE(nullptr, fresh_);
        fresh_->setPlaced(false);
        fresh_->setPlacing(true);
    }
    void confirm(platform::Ref* target) {
        // The handler is a WaitingCommand member cast to the general handler type, so it may be
        // called only on a real WaitingCommand. When fresh_ is the target, the call must not be
        // reached.
        QVDialogCallbackFuns::shared()->showDozerBusy_CallBackAdapter(
            target, static_cast<QVDialogCallbackFuns::Handler>(&WaitingCommand::onBuilderFree));
    }
    QVBuilding* busy_ = nullptr;
    QVBuilding* fresh_ = nullptr;
    int price_ = 0;
};

TEST_F(QVDialogCallbackFunsTest, WithTheCreditsTheBuilderIsFreedAndTheCommandRuns) {
    QVLoginUser::shared()->setCredits(price_, 0);
    WaitingCommand command;
    QVUIFacade::shared()->showDozerBusy(&command, static_cast<QVUIFacade::OpaqueHandler>(&WaitingCommand::onBuilderFree));
    EXPECT_EQ(0, command.runs);
    QVDozerBusyDlg::share()->confirm();   // the player pays
    EXPECT_EQ(0, QVLoginUser::shared()->getCredits()) << "the builder's job is bought";
    EXPECT_EQ(0, busy_->getCountdownBuild());
    EXPECT_EQ(1, command.runs);
    EXPECT_EQ(&command, QVDialogCallbackFuns::shared()->getTarget());
    EXPECT_EQ(nullptr, QVDialogCallbackFuns::shared()->getSpeedupItem());
}

TEST_F(QVDialogCallbackFunsTest, ANewBuildingIsGivenUpWhenThePlayerCannotPay) {
    QVLoginUser::shared()->setCredits(price_ - 1, 0);
    confirm(fresh_);
    EXPECT_FALSE(fresh_->inPlacing()) << "placing ends";
    const auto& removed = QVEntityManager::shared()->getRemovalList();
    EXPECT_EQ(1, std::count(removed.begin(), removed.end(), fresh_)) << "the new building is removed";
    EXPECT_EQ(price_ - 1, QVLoginUser::shared()->getCredits()) << "the store asks for credits instead";
    EXPECT_NE(nullptr, QVMsgDlg::shared()->getParent());
}

TEST_F(QVDialogCallbackFunsTest, TooFewCreditsKeepTheCommandWaitingAndNoTargetRunsNothing) {
    QVLoginUser::shared()->setCredits(price_ - 1, 0);
    WaitingCommand command;
    confirm(&command);
    EXPECT_EQ(0, command.runs) << "too few credits: the command waits";
    QVLoginUser::shared()->setCredits(price_, 0);
    // The purchase does not depend on a target: the credits go from price_ to 0 even though there
    // is nobody to call.
    confirm(nullptr);
    EXPECT_EQ(0, QVLoginUser::shared()->getCredits()) << "bought, with no command to run";
    QVDialogCallbackFuns::shared()->showDozerBusy_CallBack(0, nullptr);   // nothing stored to run
}

} // namespace
