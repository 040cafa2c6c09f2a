#include "View/Core/RTSNpcTalk.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/TouchDispatcher.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/RTSCustomDialog.h"
#include "support/TutorialScreens.h"

using namespace Quarvel;

namespace {

class RTSNpcTalkTest : public testsupport::TutorialScreensTest {
protected:
    void SetUp() override {
        TutorialScreensTest::SetUp();
        startScript("version: 1");
        RTSTriggers::notify("Startup");   // the engine hears "onNpcTalkClose" once armed
    }
    static RTSNpcTalk* box() { return RTSNpcTalk::shared(); }
    static unsigned closedEvents() { return RTSTriggers::shared()->getNotifyCount("onNpcTalkClose"); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A touch anywhere on the screen.
    static void touch() { tap(platform::Vec2(500, 300)); }
};

} // namespace

// The box is built from its layout file: every member is the file's node, the panel
// waits above the window and the text stands 100 below its top.
TEST_F(RTSNpcTalkTest, TheLayoutFileGivesTheTwelveMembersAndTheSetUpPlacesThem) {
    platform::LogBuffer::clear();
    RTSNpcTalk* talk = box();
    EXPECT_FALSE(platform::LogBuffer::contains("stands in"));
    EXPECT_EQ(talk->nodeContent, talk->lblTalkContent->getParent());
    EXPECT_EQ(talk->nodeNoisy, talk->imgNoisy->getParent());
    EXPECT_EQ(talk->nodeNPC, talk->imgNpc->getParent());
    EXPECT_EQ(talk->nodeDlg, talk->nodeNPC->getParent());
    EXPECT_EQ(platform::Vec2(20, 968), talk->getStartPosition());
    EXPECT_EQ(668, talk->nodeContent->getPosition().y);
    EXPECT_EQ(1u, talk->nodeBlackBg->getChildrenCount());
    EXPECT_EQ(1u, talk->nodeLayer->getChildrenCount());
    EXPECT_EQ(INT_MIN, talk->getElementTouchPriority());
}

// Three messages: the first opens at once; each further one opens with its own slide,
// static and voice after the player has touched the one before away; touches during the
// 1.2 s of opening do nothing; "onNpcTalkClose" comes once, after the third has closed.
TEST_F(RTSNpcTalkTest, MessagesQueueAndShowOneAfterTheOther) {
    box()->show(1, "step_1");
    box()->show(2, "step_2");
    box()->show(1, "step_3");
    EXPECT_EQ(QVUILayers::shared()->tooltipLayer(), box()->getParent());
    EXPECT_EQ("step_1", box()->getCurrentKey());
    EXPECT_EQ("Tap the mine to collect metal.", box()->lblTalkContent->getString());
    EXPECT_EQ(2u, box()->getWaitingCount());
    EXPECT_EQ("snd_open", RTSAudio::shared()->getLastPlayed());

    frames(46);   // 1.15 s: still opening
    EXPECT_TRUE(box()->isClosing());
    EXPECT_FALSE(box()->nodeContent->isVisible());
    touch();
    EXPECT_EQ("step_1", box()->getCurrentKey());
    frames(4);    // 1.25 s: open, the voice of the message played
    EXPECT_FALSE(box()->isClosing());
    EXPECT_TRUE(box()->nodeContent->isVisible());
    EXPECT_TRUE(box()->imgNpc->isVisible());
    EXPECT_EQ(platform::Vec2(20, 568), box()->nodeNPC->getPosition());
    EXPECT_EQ("snd_step_1", RTSAudio::shared()->getLastPlayed());

    for (const char* next : {"step_2", "step_3"}) {
        touch();
        EXPECT_TRUE(box()->isClosing());
        EXPECT_EQ("snd_close", RTSAudio::shared()->getLastPlayed());
        frames(42);   // 1.05 s: still closing
        EXPECT_TRUE(box()->isShowing());
        frames(4);    // 1.15 s: closed, and the next message opens at once
        EXPECT_EQ(next, box()->getCurrentKey());
        EXPECT_EQ(platform::Vec2(20, 968), box()->nodeNPC->getPosition());
        frames(50);
        EXPECT_FALSE(box()->isClosing());
        EXPECT_EQ(0u, closedEvents());
    }
    touch();
    frames(46);
    EXPECT_FALSE(box()->isShowing());
    EXPECT_EQ(1u, closedEvents());
    EXPECT_TRUE(box()->isVisible());   // only the panel went away
}

// A locked box keeps its message; the touch still reaches the listeners below it.
TEST_F(RTSNpcTalkTest, ALockedBoxStaysAndTouchesAlwaysGoOn) {
    int below = 0;
    platform::EventListenerTouchOneByOne* listener = platform::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&below](platform::Touch*, platform::EventTouch*) {
        ++below;
        return true;
    };
    platform::TouchDispatcher::shared().addEventListenerWithFixedPriority(listener, 1);

    box()->show(1, "step_1");
    box()->setIsLocked(true);
    frames(50);
    touch();
    EXPECT_FALSE(box()->isClosing());
    EXPECT_EQ(1, below);
    box()->setIsLocked(false);
    touch();
    EXPECT_TRUE(box()->isClosing());
    EXPECT_EQ(2, below);
    platform::TouchDispatcher::shared().removeEventListener(listener);
}

TEST_F(RTSNpcTalkTest, ClosingWithNoMessageDoesNothingAndPlaysNothing) {
    const unsigned plays = RTSAudio::shared()->getPlayCount();
    box()->close();
    box()->hide();
    EXPECT_FALSE(box()->isShowing());
    EXPECT_EQ(plays, RTSAudio::shared()->getPlayCount());
    EXPECT_EQ(0u, closedEvents());
}

// Emptied layers take the box out; the next message puts it back.
TEST_F(RTSNpcTalkTest, AfterTheLayersAreEmptiedTheNextMessageComesBack) {
    box()->show(1, "step_1");
    frames(50);
    QVUILayers::shared()->clear();
    EXPECT_EQ(nullptr, box()->getParent());
    EXPECT_FALSE(box()->isShowing());
    box()->show(1, "step_2");
    EXPECT_EQ(QVUILayers::shared()->tooltipLayer(), box()->getParent());
    EXPECT_EQ("step_2", box()->getCurrentKey());
}

// The box listens before everything else: a modal dialog that takes every touch does not
// keep a touch from closing the message.
TEST_F(RTSNpcTalkTest, TheBoxSeesATouchBeforeAModalDialogTakesIt) {
    box()->show(1, "step_1");
    frames(50);
    RTSCustomDialog::shared()->openDialog();
    ASSERT_TRUE(RTSCustomDialog::shared()->isRunning());
    touch();
    EXPECT_TRUE(box()->isClosing());
    EXPECT_TRUE(RTSCustomDialog::shared()->isRunning());
}
