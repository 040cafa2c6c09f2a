/*
 * Drives the fatal error popup through showing, answering and hiding, and checks what the player
 * sees and which callback runs. Each test hands the manager a Caller and a member callback, then
 * reads the shared dialog objects to see which box opened. The last argument of show picks the
 * box: false opens QVMsgDlg, true opens QVNetworkErrorDlg. The Java bridge is reset around each
 * test because the network state it holds changes the message text.
 */
#include "Game/QVFatalErrorManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Android/JavaBridge.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/Dlg/QVNetworkErrorDlg.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

// A caller of the error popup that counts its reconnects.
class Caller : public platform::Ref {
public:
    void reconnect() { ++reconnects; }
    int reconnects = 0;
};

class QVFatalErrorManagerTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        platform::JavaBridge::shared().reset();
    }
    void TearDown() override {
        platform::JavaBridge::shared().reset();
        UITest::TearDown();
    }
    // The cast turns a Caller member pointer into the manager's general callback type. Calling it
    // is valid only on an object that really is a Caller, so the target passed along with it must
    // be one.
    static QVFatalErrorManager::Callback reconnect() {
        return static_cast<QVFatalErrorManager::Callback>(&Caller::reconnect);
    }
};

TEST_F(QVFatalErrorManagerTest, TwoErrorsShowOnePopupThatRunsTheFirstCallback) {
    Caller first, second;
    QVFatalErrorManager* manager = QVFatalErrorManager::shared();
    manager->show(&first, reconnect(), false);
    // The first popup is still up, so this call is dropped: the box stays at one opening and the
    // second caller is not called by the answer below.
    manager->show(&second, reconnect(), false);
    QVMsgDlg* box = QVMsgDlg::shared();
    EXPECT_TRUE(manager->inDisplay());
    EXPECT_EQ(1u, box->getOpenCount());
    EXPECT_EQ("Error", box->getTitle());
    EXPECT_EQ("Something went wrong.", box->getText());
    EXPECT_EQ("", box->getButtonText(1));
    EXPECT_EQ("Reconnect", box->getButtonText(2));
    EXPECT_EQ("", box->getButtonText(3));
    EXPECT_FALSE(box->getShowClose());
    EXPECT_FALSE(box->getCloseAfterClick());

    box->answer(2);
    EXPECT_EQ(1, first.reconnects);
    EXPECT_EQ(0, second.reconnects);
    EXPECT_FALSE(manager->inDisplay());
    EXPECT_EQ(box, QVDialogManager::shared()->currentDialog());   // the box stays for the reload
    box->answer(2);   // the callback is spent
    EXPECT_EQ(1, first.reconnects);

    // After the button, the next error is shown again.
    QVUIFacade::shared()->closeAllDialogs();
    // The last argument of show stays false, yet the text becomes "No connection." because the
    // bridge now reports no network. The same box object opens again, so its count goes from 1 to
    // 2.
    platform::JavaBridge::shared().setConnectedToNetwork(false);
    manager->show(&second, reconnect(), false);
    EXPECT_TRUE(manager->inDisplay());
    EXPECT_EQ(2u, box->getOpenCount());
    EXPECT_EQ("No connection.", box->getText());
    box->answer(2);
    EXPECT_EQ(1, second.reconnects);
}

TEST_F(QVFatalErrorManagerTest, ANetworkErrorUsesTheNetworkBoxAndHideTakesItDown) {
    Caller caller;
    QVFatalErrorManager* manager = QVFatalErrorManager::shared();
    manager->show(&caller, reconnect(), true);
    QVNetworkErrorDlg* box = QVNetworkErrorDlg::shared();
    EXPECT_EQ(1u, box->getOpenCount());
    EXPECT_EQ(QVUILayers::shared()->dialogLayer(), box->getParent());
    EXPECT_EQ("", box->getText());
    EXPECT_EQ("Reconnect", box->getButtonText(2));
    EXPECT_NE(nullptr, box->img_wrong_server);   // its own members are bound
    EXPECT_EQ(0u, QVMsgDlg::shared()->getOpenCount());
    manager->hide();
    EXPECT_FALSE(manager->inDisplay());
    EXPECT_EQ(nullptr, box->getParent());
}

} // namespace
} // namespace Quarvel
