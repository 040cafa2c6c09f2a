/*
 * Exercises the dialog that finishes the unit training in all barracks at once for credits. Each
 * test places one or two barracks, queues riflemen, calls the dialog directly and then reads the
 * outcome from the credits, the queues, the dialog layer or the scheduled notification. The
 * dialog, the login user and the storage are shared objects, so a step acts on what earlier steps
 * left there. Several tests therefore set balance, time stamp or tutorial flag just before the
 * call they check.
 */
#include "View/UI/v2/dlg/barracks/QVSpeedArmyDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVStorage.h"
#include "Foundation/QVStringUtil.h"
#include "Game/QVLoginUser.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVMsgDlg.h"
#include "support/OwnBaseDialog.h"

namespace {

using namespace Quarvel;

constexpr int kRifleman = 302;   // 20 s a unit at research level 1

// Player 7's base with barracks that train riflemen, over a running scene.
class QVSpeedArmyDlgTest : public testsupport::OwnBaseDialogTest {
protected:
    void SetUp() override {
        OwnBaseDialogTest::SetUp();
        // Level 1 fixes a rifleman at 20 s, on which the 60, 80 and 120 s expected below rest; the
        // 5000 credits are the balance later checks subtract from.
        QVAcademy::shared()->setLevel(kRifleman, 1, false);
        stockResources(10000);
        QVLoginUser::shared()->setCredits(5000, 0);
    }
    // A barracks of entity id ID training UNITS riflemen (20 s each).
    static QVBarracksFactory* training(int id, int units) {
        // The cast gives null if the placed entity is no barracks; the loop then queues nothing
        // and the caller's ASSERT reports it. The position follows from the id, so ids 31 and 32
        // are placed at 41 and 42.
        auto* built = dynamic_cast<QVBarracksFactory*>(
            place("{\"id\": " + std::to_string(id) + ", \"t\": 56, \"l\": 1}", 10 + id, 20));
        for (int i = 0; built && i < units; ++i) built->addQueue(QVConfigs::shared()->getItem(kRifleman));
        return built;
    }
    static QVSpeedArmyDlg* dialog() { return QVSpeedArmyDlg::shared(); }
    // The last child of the dialog layer counts as the dialog on top; an empty layer gives null.
    static platform::Node* top() {
        const auto& children = QVUILayers::shared()->dialogLayer()->getChildren();
        return children.empty() ? nullptr : children.back();
    }
    // Looks the entry up under the hash of its key, and gives null if nothing is scheduled. The
    // pointer leads into the bridge's own container, so read it before anything changes the
    // notifications.
    static const platform::JavaNotification* notification() {
        const auto& all = platform::JavaBridge::shared().notifications();
        auto found = all.find(QVStringUtil::calcHashKey("weapon_factory"));
        return found != all.end() ? &found->second : nullptr;
    }
    static void notAskedToday() { QVUIFacade::setPressTime(); }
};

TEST_F(QVSpeedArmyDlgTest, ThePriceIsWhatTheStoreChargesForEachBarracks) {
    QVBarracksFactory* a = training(31, 3);
    QVBarracksFactory* b = training(32, 3);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(60, a->getRemainingQueueTime());
    ASSERT_TRUE(dialog()->isCreatingUnits());
    EXPECT_EQ(120, dialog()->getRemainingSeconds());
    EXPECT_EQ(2, dialog()->getProducingCount());
    // The price is the sum of two separate 60 s queues, not the price of one 120 s queue. It has
    // to be read before the tap, because afterwards both queues are empty.
    const int storePrice = a->costToFinishQueue() + b->costToFinishQueue();
    EXPECT_EQ(storePrice, dialog()->getCost());
    dialog()->openDialog();
    EXPECT_EQ(std::to_string(storePrice), dialog()->lblCredits->getString());
    EXPECT_EQ("Finish training", dialog()->lblTitle->getString());
    // The credits button pays that price and finishes both queues.
    dialog()->onTouchClick(dialog()->btnCredits, nullptr);
    EXPECT_EQ(5000 - storePrice, QVLoginUser::shared()->getCredits());
    EXPECT_EQ(0, a->getRemainingQueueTime());
    EXPECT_EQ(0, b->getRemainingQueueTime());
    EXPECT_EQ(nullptr, dialog()->getParent()) << "the dialog closed";
    EXPECT_FALSE(dialog()->getIsShow());
}

TEST_F(QVSpeedArmyDlgTest, TheSkipPaysSmallPricesOnlyOnADayNotToBeAsked) {
    struct Case {
        const char* label;
        bool stamp;
        // The count moves the price across the limit of 1000 credits, while the time stamp decides
        // whether the player is to be asked; a skip needs both conditions to hold.
        int units;   // 50000 riflemen cost more than 1000 credits
        bool skipped;
    };
    const Case cases[] = {
        {"not asked today, small price", true, 3, true},
        {"asked", false, 3, false},
        {"not asked today, above 1000", true, 50000, false},
    };
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A row that is not skipped leaves the dialog open, so it is closed here to keep the
        // parent check below about the current row.
        QVUIFacade::shared()->closeAllDialogs(false);
        // A stamp of the current time stands for a player who chose today not to be asked, and "0"
        // for one who made no such choice.
        QVStorage::shared()->setValue("press_time", c.stamp ? std::to_string(QVCommUtil::getTimeByArea()) : "0");
        // The barracks starts with an empty queue, so that the next call can add the whole count
        // at once instead of looping 50000 times.
        QVBarracksFactory* b = training(++id, 0);
        ASSERT_TRUE(b);
        b->addQueue(QVConfigs::shared()->getItem(kRifleman), c.units, 1);
        QVLoginUser::shared()->setCredits(100000, 0);
        dialog()->isCreatingUnits();
        dialog()->openDialog();
        EXPECT_EQ(c.skipped, dialog()->skipDlg());
        // Skipping shows in two places: the queue drops to 0 s and the dialog has no parent.
        // Otherwise the training goes on and the dialog stays up.
        EXPECT_EQ(c.skipped, b->getRemainingQueueTime() == 0);
        EXPECT_EQ(!c.skipped, dialog()->getParent() != nullptr);
        // Ends what is left of this row's training, since the dialog adds up all barracks and the
        // next row would otherwise include it in its price.
        b->stop();
    }
}

TEST_F(QVSpeedArmyDlgTest, NothingIsBoughtInTheTutorialOrWithoutTraining) {
    QVBarracksFactory* b = training(31, 3);
    ASSERT_TRUE(b);
    // With this stamp and a 60 s queue the skip would go through, as in the first row of the test
    // above, so only the tutorial flag can hold it back.
    notAskedToday();
    QVLoginUser::shared()->setInTutorial(true);
    dialog()->openDialog();
    dialog()->skipDlg();
    dialog()->onTouchClick(dialog()->btnCredits, nullptr);
    EXPECT_EQ(60, b->getRemainingQueueTime());
    EXPECT_EQ(5000, QVLoginUser::shared()->getCredits());
    QVLoginUser::shared()->setInTutorial(false);
    // Training that ended before the tap: the tap does nothing.
    b->stop();
    // The dialog was opened while 60 s were left and is not refreshed here, so the tap itself has
    // to notice that the training is gone.
    dialog()->onTouchClick(dialog()->btnCredits, nullptr);
    EXPECT_EQ(5000, QVLoginUser::shared()->getCredits());
    EXPECT_EQ(dialog(), top());
}

TEST_F(QVSpeedArmyDlgTest, TooFewCreditsOpenTheGetCreditsMessage) {
    ASSERT_TRUE(training(31, 3));
    // One credit is below the price of the 60 s queue, so the label turns orange and the tap leads
    // to a message instead of a purchase.
    QVLoginUser::shared()->setCredits(1, 0);
    dialog()->openDialog();
    EXPECT_EQ(255, dialog()->lblCredits->getColor().r);
    EXPECT_EQ(153, dialog()->lblCredits->getColor().g) << "orange: the player holds less";
    dialog()->onTouchClick(dialog()->btnCredits, nullptr);
    EXPECT_NE(nullptr, dynamic_cast<QVMsgDlg*>(top()));
    EXPECT_EQ(1, QVLoginUser::shared()->getCredits());
}

TEST_F(QVSpeedArmyDlgTest, TheNotificationWaitsForAllTheTrainingLeft) {
    dialog()->isCreatingUnits();
    dialog()->dealNotification();
    EXPECT_EQ(nullptr, notification()) << "nothing in training, nothing scheduled";
    ASSERT_TRUE(training(31, 3));   // 60 s
    ASSERT_TRUE(training(32, 1));   // 20 s
    dialog()->isCreatingUnits();
    dialog()->dealNotification();
    const platform::JavaNotification* scheduled = notification();
    ASSERT_NE(nullptr, scheduled);
    // 60 s and 20 s give 80; the longest queue alone would give 60.
    EXPECT_EQ(80, scheduled->delaySeconds) << "the sum, not the longest";
    EXPECT_EQ("Your units are ready!", scheduled->message);
    EXPECT_EQ(2u, dialog()->getNotificationCount());
}

TEST_F(QVSpeedArmyDlgTest, ACallBackWhileTheTriggersHoldTheGameKeepsTheDialog) {
    ASSERT_TRUE(training(31, 3));
    dialog()->openDialog();
    RTSTriggersBiz::shared()->setGameIsPaused(true);
    dialog()->onTouchClick(dialog()->btnCredits, nullptr);
    EXPECT_EQ(dialog(), top());
    // The dialog stays on its layer although it no longer counts as shown. After a normal
    // purchase, as in the first test, it is not shown and has no parent either.
    EXPECT_FALSE(dialog()->getIsShow());
}

} // namespace
