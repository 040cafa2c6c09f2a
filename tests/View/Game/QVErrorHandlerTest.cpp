/*
 * Calls the error handler's callbacks directly and checks their effect on the shared game state:
 * the appeal page in the web dialog, the pause flag, the message dialog, the world's reload count
 * and the scrolling tips. The handler works on singletons, so each test first sets the user, the
 * pause or the rendered flag that its callback depends on.
 */
#include "Game/QVErrorHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Director.h"
#include "Platform/Web/WebView.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

// The bridge and the device outlive a test, so they are reset before and after each one. The
// teardown clears them and the web dialog before the base class takes down its own part.
class QVErrorHandlerTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        platform::JavaBridge::shared().reset();
        QVDevice::purge();
    }
    void TearDown() override {
        QVWebViewDialog::purge();
        QVDevice::purge();
        platform::JavaBridge::shared().reset();
        UITest::TearDown();
    }
    static std::vector<std::vector<std::string>> invokes() {
        std::vector<std::vector<std::string>> out;
        for (const platform::JavaCall& call : platform::JavaBridge::shared().callsOf("invoke")) {
            std::vector<std::string> args;
            for (const platform::JavaArg& arg : call.arguments) {
                args.push_back(arg.type == platform::JavaArg::Type::Int ? std::to_string(arg.intValue) : arg.stringValue);
            }
            out.push_back(args);
        }
        return out;
    }
};

TEST_F(QVErrorHandlerTest, TheAppealPageNamesThePlayerAndTheBlockTip) {
    QVDevice::setStartParameters(R"({"Language":"en"})");
    QVLoginUser::shared()->setUserId(42);
    QVLoginUser::shared()->setServerId(3);
    QVErrorHandler* handler = QVErrorHandler::shared();
    handler->setBlockTip("Until 2026-3-15 & later");
    // User 42 on server 3 becomes 42-3-appeal. The tip is percent-encoded, a space as %20 and the
    // ampersand as %26, because a bare ampersand would begin a new parameter.
    const std::string url =
        "http://127.0.0.1:8080/complain.php?player=42-3-appeal&language=en&playerinfo=Until%202026-3-15%20%26%20later";
    EXPECT_EQ(url, handler->getAppealUrl());
    handler->accountBlockedCallback();
    ASSERT_NE(nullptr, QVWebViewDialog::shared()->getWebView());
    EXPECT_EQ(url, QVWebViewDialog::shared()->getWebView()->getCurrentContent());
}

TEST_F(QVErrorHandlerTest, SkipReloadAndTipCallbacks) {
    QVGlobals* globals = QVGlobals::shared();
    QVErrorHandler* handler = QVErrorHandler::shared();
    QVGameWorld::shared()->setRendered(true);
    // The game is paused and the dialog opened first, so that skipping has both to undo.
    globals->paused = true;
    QVMsgDlg::shared()->setInfo("t", "x");
    QVMsgDlg::shared()->openDialog();
    handler->showVersionUpdateCallbackSkip(nullptr);
    EXPECT_FALSE(globals->paused);
    EXPECT_EQ(nullptr, QVMsgDlg::shared()->getParent());

    // Before the first render there is nothing to reload: the game goes on.
    QVGameWorld::shared()->setRendered(false);
    globals->paused = true;
    handler->reloadCallback();
    EXPECT_FALSE(globals->paused);
    EXPECT_EQ(0u, QVGameWorld::shared()->getReloadCount());
    // A rendered world restarts: emptied, it waits for its base again.
    QVGameWorld::shared()->setRendered(true);
    handler->reloadCallback();
    EXPECT_EQ(1u, QVGameWorld::shared()->getReloadCount());
    // The flag was false after the call above, so it is this reload that pauses the game.
    EXPECT_TRUE(globals->paused);

    handler->normalErrorCallback("bad_key");
    auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    ASSERT_NE(nullptr, tips);
    // Exactly one tip also shows that the skip and the reloads before it added none.
    ASSERT_EQ(1u, tips->getTexts().size());
    // The callback receives a key, and the tip shows the text that belongs to it, not the key.
    EXPECT_EQ("Not now", tips->getTexts()[0]);
    EXPECT_EQ(1003, tips->getStyles()[0]);
}

} // namespace
} // namespace Quarvel
