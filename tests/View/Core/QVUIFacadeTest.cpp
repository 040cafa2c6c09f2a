/*
 * Checks the popups, loading indicator, layers and helper functions behind QVUIFacade by calling
 * the facade and reading the outcome back from the objects it changes. Most of those are shared
 * singletons such as QVRobotDlg, QVMsgDlg, QVUILayers and QVGlobals, so state can pass from one
 * step or case to the next and is purged or reset where a case must start fresh. Button titles are
 * tested on the plain platform fixture, popups and layers on the UI fixture, and the spending
 * dialogs over a base with real buildings. Simulated time and frames are advanced by hand, which
 * keeps timeouts and animations repeatable.
 */
#include "View/Core/QVUIFacade.h"

#include <gtest/gtest.h>

#include "Foundation/QVCommUtil.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "support/TempFolder.h"
#include "Foundation/QVData.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVFatalErrorManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "View/Core/QVLoading.h"
#include "View/Core/QVLoadingSwitch.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVTouchBlocker.h"
#include "View/Dlg/QVMsgDlg.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Sprite.h"
#include "View/Dlg/QVRobotDlg.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "Model/QVAcademy.h"
#include "Model/QVWeaponFactory.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "View/Dlg/QVRepairDlg.h"
#include "View/Dlg/QVSpeedUpDlg.h"
#include "View/UI/QVGameScene.h"
#include "support/BaseWorld.h"
#include "support/UIWorld.h"
#include "View/UI/QVGameScene.h"

using namespace Quarvel;
using platform::ControlButton;
using platform::Label;
using platform::Size;

namespace {

// Title fitting involves only a button and its label, so these tests do without the layers and
// dialogs that the UI fixture further down provides.
class QVUIFacadeTest : public testsupport::PlatformTest {};

// One button to fit: the title and its starting size, the room the button offers, and the font
// size expected after the fit. The label only names the row when a check fails.
struct FitCase {
    const char* title;
    float fontSize;
    Size preferred;
    float finalSize;
    const char* label;
};

// Label metric: 0.5 x size per character, 1.2 x size per line.
TEST_F(QVUIFacadeTest, ButtonTitlesFitTheirShareOfThePreferredSize) {
    // A 1000 in one direction takes that direction out of play, so the other one sets the ratio of
    // room to text. In the fourth row "AB" at 10 is 10 x 12, and 4 / 10 gives 0.4; as in the
    // second row the size is kept instead of scaled, and the lower limit then lifts 10 to 12.
    const FitCase cases[] = {
        // "ABCD" at 30 is 60 x 36.
        {"ABCD", 30, Size(48, 1000), 23, "ratio 0.8 scales to 24, then one less"},
        {"ABCD", 30, Size(24, 1000), 25, "ratio 0.4 keeps 30, capped at 25"},
        {"ABCD", 30, Size(1000, 1000), 25, "a large button still caps at 25"},
        {"AB", 10, Size(4, 1000), 12, "small sizes end at 12"},
        {"ABCD", 20, Size(1000, 24), 19, "the height decides: ratio 1 keeps 20, one less"},
        {"", 20, Size(100, 100), 19, "an empty title has no extent: one less"},
    };
    // The ASSERT in this loop leaves the whole test when it fails, so the rows after a failing one
    // are not run; the EXPECT checks let the loop go on.
    for (const FitCase& c : cases) {
        ControlButton* button = ControlButton::create("x", "Helvetica", c.fontSize);
        button->setPreferredSize(c.preferred);
        // Both shares are 1.0, so the text is measured against the full preferred size and the
        // numbers in the table can be read directly. Smaller shares are covered by the next test.
        QVUIFacade::setButtonTitle(button, c.title, 1.0f, 1.0f, false);
        auto* title = dynamic_cast<Label*>(button->getTitleLabelForState(ControlButton::NORMAL));
        ASSERT_NE(title, nullptr) << c.label;
        EXPECT_FLOAT_EQ(title->getSystemFontSize(), c.finalSize) << c.label;
        EXPECT_EQ(title->getOutlineSize(), 1) << c.label;
        // One call has to reach the normal, highlighted and disabled states. If a state were left
        // out, the button would go back to its old "x" when pressed or disabled.
        EXPECT_EQ(button->getTitleForState(ControlButton::NORMAL), c.title) << c.label;
        EXPECT_EQ(button->getTitleForState(ControlButton::HIGH_LIGHTED), c.title) << c.label;
        EXPECT_EQ(button->getTitleForState(ControlButton::DISABLED), c.title) << c.label;
    }
}

// QVCommUtil::setButtonTitle takes no shares, so the expected size pins the ones it uses. The
// width would allow 72 / 60 = 1.2, but the height allows only 30 / 36 = 0.8333, and the smaller
// ratio decides.
TEST_F(QVUIFacadeTest, CommonUtilityUsesNinetyAndSeventyFivePercent) {
    // "ABCD" at 30 is 60 x 36; 90 % of 80 is 72 and 75 % of 40 is 30: ratio 30 / 36.
    ControlButton* button = ControlButton::create("x", "Helvetica", 30);
    button->setPreferredSize(Size(80, 40));
    QVCommUtil::setButtonTitle(button, "ABCD");
    auto* title = dynamic_cast<Label*>(button->getTitleLabelForState(ControlButton::NORMAL));
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->getSystemFontSize(), 24);   // trunc(30 x 0.8333) = 25, less one
}

// With no preferred size there is nothing to fit against, and the call returns with the old title
// in place rather than setting an unfitted one. Callers therefore have to set the size before the
// title.
TEST_F(QVUIFacadeTest, ButtonWithoutPreferredSizeKeepsItsTitle) {
    ControlButton* button = ControlButton::create("old", "Helvetica", 30);
    QVUIFacade::setButtonTitle(button, "new", 0.9f, 0.75f, false);
    EXPECT_EQ(button->getTitleForState(ControlButton::NORMAL), "old");
    QVUIFacade::setButtonTitle(nullptr, "new", 0.9f, 0.75f, false);   // ignored
}

} // namespace

// --- popups, loading, helpers and time stamps over the real UI layers -----------------


namespace {

// Runs the facade against the layers and dialogs. The fixture also supplies scene_, the scene that
// holds the layers, and frame() and frames(), which let scene changes and animations proceed.
class QVUIFacadeUITest : public testsupport::UITest {};

// Whichever popup is shown, the game must be halted afterwards. What appears differs: maintenance
// and attack use the robot dialog, fatal and network errors go to the fatal error manager, and the
// update popups use neither. A block without a date halts the game with neither of them up.
TEST_F(QVUIFacadeUITest, ServerPopupsHaltTheGame) {
    struct Case {
        const char* label;
        // A plain function pointer, so the lambdas in the table can't capture anything and have to
        // fetch the facade through shared().
        void (*show)();
        bool robot;
        bool fatal;
    };
    const Case cases[] = {
        {"fatal", [] { QVUIFacade::shared()->showFatalError(nullptr, nullptr); }, false, true},
        {"network", [] { QVUIFacade::shared()->showNetworkError(nullptr, nullptr); }, false, true},
        {"maintenance", [] { QVUIFacade::shared()->showShutdown(0); }, true, false},
        {"under attack", [] { QVUIFacade::shared()->showUnderAttack(10, "Rex"); }, true, false},
        {"blocked without a date", [] { QVUIFacade::shared()->showBlocked(nullptr, nullptr, nullptr); }, false, false},
        {"forced update", [] { QVUIFacade::shared()->showVersionUpdate("http://u", true, "unused"); }, false, false},
        {"optional update", [] { QVUIFacade::shared()->showVersionUpdate("http://u", false, "unused"); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both resets matter. A robot dialog or fatal error left from the previous row would spoil
        // the checks for this one, and a halted flag that is still true would let a popup pass
        // without setting it.
        testsupport::purgeUI();
        QVGlobals::shared()->halted = false;
        c.show();
        EXPECT_TRUE(QVGlobals::shared()->halted);
        EXPECT_EQ(c.robot, QVRobotDlg::shared()->isRunning());
        EXPECT_EQ(c.fatal, QVFatalErrorManager::shared()->inDisplay());
    }
}

// The countdown is limited to 330 seconds, and a negative time gives the full 330 as well: 600
// becomes 330, 120 stays 120, and -1 becomes 330 instead of running out at once.
TEST_F(QVUIFacadeUITest, UnderAttackCountsDownFromAtMost330Seconds) {
    struct Case {
        int seconds;
        int countdown;
    };
    for (const Case& c : {Case{600, 330}, Case{120, 120}, Case{330, 330}, Case{-1, 330}}) {
        SCOPED_TRACE(c.seconds);
        // Purging gives each row a new robot dialog, so the countdown read below can't be one left
        // by the row before.
        QVRobotDlg::purge();
        // The loading indicator is put up first so that the check further down proves the popup
        // takes it away; without this line that check would hold trivially.
        QVUIFacade::shared()->showLoading();
        QVUIFacade::shared()->showUnderAttack(c.seconds, "Rex");
        QVRobotDlg* robot = QVRobotDlg::shared();
        EXPECT_EQ(c.countdown, robot->getLeftTime());
        EXPECT_EQ("Rex", robot->getAttackerName());
        EXPECT_EQ("Under attack", robot->getTitle());
        EXPECT_EQ("Your base is under attack.", robot->getText());
        EXPECT_EQ("Reconnect", robot->getButtonLabel());
        EXPECT_FALSE(robot->getShowClose());
        EXPECT_FALSE(QVUIFacade::shared()->isLoadingShown());
        // Without a handler of its own the button reloads.
        EXPECT_EQ(QVErrorHandler::shared(), robot->getTarget());
        // Pressing the button has to reach the handler, not merely have it stored. The handler
        // records its calls by name, and the last one recorded must be the reload.
        robot->pressButton();
        EXPECT_EQ("reloadCallback", QVErrorHandler::shared()->getCalls().back());
    }
}

// The seconds are passed on as given, with 0 meaning no time left to show. The second call refills
// the dialog that is already up, which is why the same pointer can be read again.
TEST_F(QVUIFacadeUITest, MaintenanceShowsNoTitleNoPortraitAndTheSeconds) {
    QVUIFacade::shared()->showShutdown(0);
    QVRobotDlg* robot = QVRobotDlg::shared();
    EXPECT_EQ("", robot->getTitle());
    EXPECT_EQ("Maintenance.", robot->getText());
    EXPECT_FALSE(robot->getCommanderShown());
    EXPECT_EQ(0, robot->getLeftTime());
    QVUIFacade::shared()->showShutdown(45);
    EXPECT_EQ(45, robot->getLeftTime());
}

TEST_F(QVUIFacadeUITest, ABlockedAccountShowsTheDateAndKeepsItForTheAppeal) {
    // A known user id is set first, so that it shows whether a reply without "block_due" leaves
    // the logged-in user alone. The id must still be 5 although the reply carries 77.
    QVLoginUser::shared()->setUserId(5);
    QVData reply(QVData::DATA_TYPE_OBJECT);
    reply.set("userid", 77);
    QVUIFacade::shared()->showBlocked(&reply, nullptr, nullptr);   // no "block_due": nothing else
    EXPECT_TRUE(QVGlobals::shared()->halted);
    EXPECT_EQ(5, QVLoginUser::shared()->getUserId());
    EXPECT_EQ(0, QVRobotDlg::shared()->getShowCount());

    reply.set("block_due", 1773576000LL);   // 2026-03-15 12:00 UTC: that day in any zone of +-11 h
    reply.set("sid", 4);
    // The cast turns the member function into the Handler type that the facade expects, and the
    // object to call it on is passed separately.
    QVUIFacade::shared()->showBlocked(&reply, QVErrorHandler::shared(),
                            static_cast<QVUIFacade::Handler>(&QVErrorHandler::accountBlockedCallback));
    // Once the date is there, the ids in the reply replace those of the logged-in user: 5 becomes
    // 77, and the server id is taken from "sid".
    EXPECT_EQ(77, QVLoginUser::shared()->getUserId());
    EXPECT_EQ(4, QVLoginUser::shared()->getServerId());
    // The date text is kept in the error handler as well as shown. The popup puts the same words
    // on its second line, so the two must agree.
    EXPECT_EQ("Until 2026-3-15", QVErrorHandler::shared()->getBlockTip());
    QVRobotDlg* robot = QVRobotDlg::shared();
    EXPECT_EQ("", robot->getTitle());
    EXPECT_EQ("Your account is blocked.\nUntil 2026-3-15", robot->getText());
    EXPECT_EQ("Appeal", robot->getButtonLabel());
}

TEST_F(QVUIFacadeUITest, TheUpdatePopupHandsTheAddressToItsButtons) {
    // The last argument has no effect on the box: its text is "Please update." or "An update is
    // ready.", depending on the flag that makes the update compulsory.
    QVUIFacade::shared()->showVersionUpdate("http://store/qv", true, "unused");
    QVMsgDlg* box = QVMsgDlg::shared();
    EXPECT_EQ("Please update.", box->getText());
    // Button numbers change their meaning with the kind of update. A forced one has "Update" on
    // button 2 and nothing on button 1; an optional one has "Update" on button 1 and "Skip" on
    // button 2. Code that reacts to a button number has to know which kind is showing.
    EXPECT_EQ("Update", box->getButtonText(2));
    EXPECT_EQ("", box->getButtonText(1));
    EXPECT_FALSE(box->getShowClose());
    EXPECT_FALSE(box->getCommanderShown());
    EXPECT_EQ(platform::Size(600, 220), box->getDescSize());
    ASSERT_NE(nullptr, box->getData());
    // Wrapping the literal in a std::string makes this a comparison of characters, whichever
    // string type getString returns.
    EXPECT_EQ(std::string("http://store/qv"), box->getData()->getString("url"));
    QVUIFacade::shared()->closeAllDialogs();

    QVUIFacade::shared()->showVersionUpdate("http://store/qv", false, "unused");
    EXPECT_EQ("An update is ready.", box->getText());
    EXPECT_EQ("Update", box->getButtonText(1));
    EXPECT_EQ("Skip", box->getButtonText(2));
    // The pause is set by hand so that there is something for the skip to lift; otherwise the
    // check that the game is no longer paused would prove nothing.
    QVGlobals::shared()->paused = true;
    box->answer(2);   // skipped: the game goes on
    EXPECT_EQ("showVersionUpdateCallbackSkip", QVErrorHandler::shared()->getCalls().back());
    EXPECT_FALSE(QVGlobals::shared()->paused);
    EXPECT_EQ(nullptr, box->getParent());
}

TEST_F(QVUIFacadeUITest, LayersStackInOrderAndClearKeepsTheLoadingLayer) {
    QVUILayers* layers = QVUILayers::shared();
    const std::vector<platform::Node*> expected = {layers->uiLayer(), RTSCurtain::shared(), layers->dialogLayer(),
                                                   RTSDialogCanvas::shared(), layers->tooltipLayer(),
                                                   layers->loadingLayer(), layers->scrollTipLayer(),
                                                   layers->goodsLayer()};
    // Comparing the whole list fixes both the order and the number of children. A new layer must
    // be added to the expected list at its proper place, between the neighbours it belongs
    // between.
    EXPECT_EQ(expected, layers->getChildren());
    EXPECT_FALSE(layers->uiLayer()->isVisible());   // the running scene is not the game scene
    // The casts are needed because a braced list in a range loop must have a single element type,
    // and the layers would otherwise be able to bring several. Each layer gets one child, so an
    // empty layer after clear() means that something was removed.
    for (platform::Node* layer : {static_cast<platform::Node*>(layers->uiLayer()), static_cast<platform::Node*>(layers->dialogLayer()),
                                  static_cast<platform::Node*>(layers->tooltipLayer()),
                                  static_cast<platform::Node*>(layers->loadingLayer()),
                                  static_cast<platform::Node*>(layers->scrollTipLayer()),
                                  static_cast<platform::Node*>(layers->goodsLayer())}) {
        layer->addChild(platform::Node::create());
    }
    layers->clear();
    EXPECT_EQ(0u, layers->uiLayer()->getChildrenCount());
    EXPECT_EQ(0u, layers->dialogLayer()->getChildrenCount());
    EXPECT_EQ(0u, layers->tooltipLayer()->getChildrenCount());
    EXPECT_EQ(0u, layers->scrollTipLayer()->getChildrenCount());
    EXPECT_EQ(0u, layers->goodsLayer()->getChildrenCount());
    // The loading layer is the exception: the child added above is still there, so clearing the UI
    // does not take away a loading screen that is in use.
    EXPECT_EQ(1u, layers->loadingLayer()->getChildrenCount());
    EXPECT_EQ(1u, QVMenuInfoUI::shared()->getClearCount());
}

// The HUD layer's visibility depends on the scene that is running. The test goes from a plain
// scene to the game scene and back, adding the layers to the new scene each time before it looks
// at the result.
TEST_F(QVUIFacadeUITest, TheHudLayerShowsOnlyOverTheGameScene) {
    QVUILayers* layers = QVUILayers::shared();
    EXPECT_FALSE(layers->uiLayer()->isVisible());
    QVGameScene* game = QVGameScene::create();
    ASSERT_NE(nullptr, game);
    platform::Director::shared().replaceScene(game);
    // The replacement takes effect when a frame runs, so the frame has to come before the check
    // that the game scene is on display.
    frame();
    ASSERT_TRUE(QVGameScene::inDisplay());
    layers->removeFromParent();
    game->addChild(layers, 1000);
    EXPECT_TRUE(layers->uiLayer()->isVisible());
    // The layers are taken out before their scene is replaced, so that they are not a child of the
    // game scene when it goes away and can be added to the next one.
    layers->removeFromParent();
    platform::Director::shared().replaceScene(platform::Scene::create());
    frame();
    EXPECT_FALSE(QVGameScene::inDisplay());
    // scene_ comes from the fixture and still points at the scene replaced earlier in this test,
    // so it is moved to the scene that is running now before anything is added to it.
    scene_ = platform::Director::shared().getRunningScene();
    scene_->addChild(layers);
    EXPECT_FALSE(layers->uiLayer()->isVisible());
}

// Hiding the loading indicator empties the loading layer except for the curtain used for scene
// switches, which goes only when it is opened.
TEST_F(QVUIFacadeUITest, HideLoadingKeepsTheSceneSwitchCurtain) {
    QVUIFacade::shared()->showLoadingSwitch();
    QVUIFacade::shared()->showLoading();
    QVUIFacade::shared()->showLoading();   // one indicator
    QVUILayers::shared()->loadingLayer()->addChild(platform::Node::create());
    // The three children are the switch curtain, a single indicator despite two calls, and the
    // plain node added just above.
    EXPECT_EQ(3u, QVUILayers::shared()->loadingLayer()->getChildrenCount());
    EXPECT_TRUE(QVUIFacade::shared()->isLoadingShown());
    QVUIFacade::shared()->hideLoading();
    // The plain node has gone along with the indicator. Anything put on this layer by other code
    // is therefore lost at the next hideLoading().
    EXPECT_EQ(std::vector<platform::Node*>{QVLoadingSwitch::shared()}, QVUILayers::shared()->loadingLayer()->getChildren());
    EXPECT_FALSE(QVUIFacade::shared()->isLoadingShown());
    QVUIFacade::shared()->showFatalError(nullptr, nullptr);   // opens the curtain, which then goes
    // Opening is an animation, so the frames have to run before the curtain leaves its parent;
    // checked straight after the popup it could still be attached.
    frames(70);
    EXPECT_EQ(nullptr, QVLoadingSwitch::shared()->getParent());
}

TEST_F(QVUIFacadeUITest, ScrollTipsAndTheMaskLayer) {
    // A null tip is dropped without a trace, so the list below holds one text and not two.
    QVUIFacade::shared()->addScrollTip(nullptr, 1003);
    QVUIFacade::shared()->addScrollTip("No", 1003);
    auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    ASSERT_NE(nullptr, tips);
    ASSERT_EQ(1u, tips->getTexts().size());
    EXPECT_EQ("No", tips->getTexts()[0]);
    QVUIFacade::shared()->addMaskLayer();
    // The second call finds the mask already in place and must do no harm; a single removal
    // further down is enough to detach it.
    QVUIFacade::shared()->addMaskLayer();
    platform::Node* mask = QVUIFacade::shared()->getMaskLayer();
    ASSERT_NE(nullptr, mask);
    EXPECT_EQ(tips, mask->getParent());
    // The mask shares its parent with the tips, so it needs a high order of its own to lie above
    // them.
    EXPECT_EQ(10000, mask->getLocalZOrder());
    QVUIFacade::shared()->removeMaskLayer();
    EXPECT_EQ(nullptr, mask->getParent());
    EXPECT_EQ(mask, QVUIFacade::shared()->getMaskLayer());   // kept for the next time
    QVUIFacade::shared()->clearScrollTip();
    EXPECT_TRUE(tips->getTexts().empty());
}

// The smallest size accepted is that of the stretched centre, 60 x 40, with the limit itself
// included. Falling short in one direction is enough: 50 x 80 fails on width alone and 100 x 39 on
// height alone.
TEST_F(QVUIFacadeUITest, NineSliceSizesBelowTheCapInsetsHideTheSprite) {
    struct Case {
        const char* label;
        platform::Size size;
        bool visible;
        platform::Size contentSize;
    };
    const Case cases[] = {
        {"large enough", {100, 80}, true, {100, 80}},
        {"exactly the insets", {60, 40}, true, {60, 40}},
        {"narrower than the insets", {50, 80}, false, {200, 100}},
        {"lower than the insets", {100, 39}, false, {200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A 100 x 100 picture whose stretched centre is 60 x 40.
        platform::Scale9Sprite* sprite =
            platform::Scale9Sprite::create("kvtResources/common/frame.png", platform::Rect(10, 10, 60, 40));
        ASSERT_NE(nullptr, sprite);
        // A known starting size makes a refused one visible: the sprite is hidden and still
        // measures 200 x 100. Accepted sizes replace it.
        sprite->setPreferredSize(platform::Size(200, 100));
        QVUIFacade::setScale9PreferredSize(sprite, c.size);
        EXPECT_EQ(c.visible, sprite->isVisible());
        EXPECT_EQ(c.contentSize, sprite->getContentSize());
    }
    QVUIFacade::setScale9PreferredSize(nullptr, platform::Size(1, 1));
}

// A cost is white when the stock covers it and orange when it doesn't, and an exact match counts
// as covered: 1000 of 1000 metal is white, 2001 with 2000 oil in stock is orange. Zero uranium
// hides the icon and leaves the label's text and colour alone, whereas zero time empties the text
// and shows the icon.
TEST_F(QVUIFacadeUITest, CostLabels) {
    struct Case {
        const char* label;
        int type;
        int amount;
        const char* text;
        platform::Color3B colour;
        bool iconShown;
    };
    const platform::Color3B white(255, 255, 255), orange(255, 153, 0), grey(1, 2, 3);
    const Case cases[] = {
        {"metal in stock", 0, 1000, "1,000", white, true},
        {"too little oil", 1, 2001, "2,001", orange, true},
        {"no uranium: the icon goes", 2, 0, "old", grey, false},
        {"uranium in stock", 2, 30, "30", white, true},
        {"no time", 5, 0, "", white, true},
        {"credits short", 6, 11, "11", orange, true},
        {"credits enough", 6, 10, "10", white, true},
        {"any other type", 4, 5, "old", grey, false},
    };
    QVGameWorld::shared()->setResurce(0, 1000);
    QVGameWorld::shared()->setResurce(1, 2000);
    QVGameWorld::shared()->setResurce(2, 30);
    QVLoginUser::shared()->setCredits(10, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        platform::Node* icon = platform::Node::create();
        // The icon starts hidden and the label starts as grey "old", so text, colour or visibility
        // that the call leaves alone can be told from what it sets.
        icon->setVisible(false);
        platform::Label* label = platform::Label::create();
        label->setString("old");
        label->setColor(grey);
        // This row expects a hidden icon, so the icon has to start visible; otherwise the check
        // would pass even if the call did nothing.
        if (c.type == 2 && c.amount == 0) icon->setVisible(true);
        QVUIFacade::setUpResourceCost(icon, label, c.type, c.amount);
        EXPECT_EQ(c.text, label->getString());
        EXPECT_EQ(c.colour, label->getColor());
        EXPECT_EQ(c.iconShown, icon->isVisible());
        // The outline is set in every row, including the type that is otherwise ignored.
        EXPECT_EQ(2, label->getOutlineSize());
    }
}

// The limit is exclusive: at exactly 300 seconds the time has not run out, and a thousandth of a
// second later it has. Setting the touch time again starts a new period.
TEST_F(QVUIFacadeUITest, TouchTimeRunsOutAfter300Seconds) {
    QVUIFacade::setTouchTime();
    platform::Clock::advance(300);
    EXPECT_FALSE(QVUIFacade::checkTouchTime());
    platform::Clock::advance(0.001);
    EXPECT_TRUE(QVUIFacade::checkTouchTime());
    QVUIFacade::setTouchTime();
    EXPECT_FALSE(QVUIFacade::checkTouchTime());
}

// Before anything is recorded the check is false, and a press counts for the day it was made on:
// 86400 seconds later it no longer holds.
TEST_F(QVUIFacadeUITest, PressTimeMarksToday) {
    EXPECT_FALSE(QVUIFacade::checkPressTime());
    QVUIFacade::setPressTime();
    EXPECT_TRUE(QVUIFacade::checkPressTime());
    platform::Clock::advance(86400);
    EXPECT_FALSE(QVUIFacade::checkPressTime());
}

TEST_F(QVUIFacadeUITest, ConfirmationsFillTheMessageBox) {
    // The null title is shown as an empty one. The handlers need the cast because nullptr by
    // itself does not say which handler type is meant.
    QVUIFacade::shared()->showConfirm(nullptr, "Sure?", nullptr, "Yes", static_cast<QVUIFacade::OpaqueHandler>(nullptr), "No",
                            static_cast<QVUIFacade::OpaqueHandler>(nullptr), true, true);
    QVMsgDlg* box = QVMsgDlg::shared();
    EXPECT_EQ("", box->getTitle());
    EXPECT_EQ("Sure?", box->getText());
    EXPECT_EQ("Yes", box->getButtonText(1));
    EXPECT_EQ("No", box->getButtonText(2));
    EXPECT_EQ("", box->getButtonText(3));
    EXPECT_TRUE(box->getCloseAfterClick());
    ASSERT_NE(nullptr, box->btn3);
    // A button without a text is hidden rather than shown blank, so two labels give a box with two
    // visible buttons.
    EXPECT_FALSE(box->btn3->isVisible());
    EXPECT_TRUE(box->btn1->isVisible());
    EXPECT_EQ("Yes", box->btn1->getTitleForState(platform::ControlButton::NORMAL));
    EXPECT_FALSE(box->btnReturn->isVisible());   // nothing lies beneath
    QVUIFacade::shared()->closeAllDialogs();
    EXPECT_EQ("snd_close", RTSAudio::shared()->getLastPlayed());

    QVUIFacade::shared()->showGetCredits();
    // The get-credits box is the same shared QVMsgDlg, filled anew, so the pointer fetched earlier
    // can be used to read it.
    EXPECT_EQ("Not enough credits.", box->getText());
    EXPECT_EQ("Buy credits", box->getButtonText(2));
    box->answer(2);
    EXPECT_EQ(1u, QVRechargeDlg::shared()->getOpenCount());
    EXPECT_NE(nullptr, box->getParent());   // the box is not closed by the click
}

// Checks that the arguments arrive in the dialogs unchanged, apart from a null text, which becomes
// an empty one. Opened dialogs are listed in the order of the calls, so index 0 is "Speed up" and
// index 1 is "Again".
TEST_F(QVUIFacadeUITest, SpendingDialogsAreSetUpAndOpened) {
    QVErrorHandler* target = QVErrorHandler::shared();
    auto handler = static_cast<QVUIFacade::OpaqueHandler>(&QVErrorHandler::showVersionUpdateCallbackSkip);
    QVUIFacade::shared()->showCreditsDlg("Speed up", nullptr, 25, target, handler, "Pay");
    QVUIFacade::shared()->showCreditsDlg("Again", "text", 3, target, handler, "");
    const auto& opened = QVCreditsCostDlg::getOpened();
    ASSERT_EQ(2u, opened.size());
    EXPECT_EQ("Speed up", opened[0]->getTitle());
    EXPECT_EQ("", opened[0]->getText());
    EXPECT_EQ(25, opened[0]->getCredits());
    EXPECT_EQ("Pay", opened[0]->getButtonLabel());
    EXPECT_EQ(target, opened[0]->getTarget());
    EXPECT_EQ("", opened[1]->getButtonLabel());   // an empty label leaves the button's own
    QVUIFacade::shared()->showDozerBusy(target, handler);
    EXPECT_EQ(1u, QVDozerBusyDlg::share()->getShowCount());
    EXPECT_EQ(target, QVDozerBusyDlg::share()->getTarget());
    EXPECT_EQ("", QVDozerBusyDlg::share()->getText());
}

// Covers small static helpers on one label and one sprite. The steps build on each other: the
// outline checks depend on the label still reading "abcd" with no outline when they begin.
TEST_F(QVUIFacadeUITest, LabelHelpers) {
    platform::Sprite* icon = platform::Sprite::create("kvtResources/common/star.png");   // 50 wide
    ASSERT_NE(nullptr, icon);
    icon->setScale(0.5f);
    platform::Label* label = platform::Label::createWithSystemFont("abcd", "Helvetica", 20);   // 40 wide
    QVUIFacade::setSpriteAndTextPosition(icon, label, 100);
    // The group of 25 + 40 points is centred on 100: it starts at 67.5.
    EXPECT_FLOAT_EQ(80.0f, icon->getPositionX());
    EXPECT_FLOAT_EQ(112.5f, label->getPositionX());

    QVUIFacade::setTextAndStroke(label, "abcd", 3, platform::Color3B(1, 2, 3));   // unchanged: no outline
    EXPECT_EQ(0, label->getOutlineSize());
    // Null counts as an empty text. As that differs from "abcd", this call does go through and
    // sets the outline, with full opacity added to the colour.
    QVUIFacade::setTextAndStroke(label, nullptr, 3, platform::Color3B(1, 2, 3));
    EXPECT_EQ("", label->getString());
    EXPECT_EQ(3, label->getOutlineSize());
    EXPECT_EQ(platform::Color4B(1, 2, 3, 255), label->getOutlineColor());
    QVUIFacade::setTextAndStroke(nullptr, "x", 1, platform::Color3B(0, 0, 0));

    // The colour is packed as 0xRRGGBB, one byte for each channel from the highest down. Three
    // different bytes are used so that swapped channels would be noticed.
    QVUIFacade::setColor(label, 0x12ab34);
    EXPECT_EQ(platform::Color3B(0x12, 0xab, 0x34), label->getColor());

    platform::Node* holder = platform::Node::create();
    holder->addChild(platform::Node::create());
    // The last argument asks for the holder to be emptied first, so the new sprite replaces the
    // node added above instead of joining it.
    platform::Sprite* loaded = QVUIFacade::loadImage(holder, "kvtResources/common/star.png", true);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(std::vector<platform::Node*>{loaded}, holder->getChildren());
    EXPECT_EQ(1, loaded->getTag());
    // A picture that can't be loaded gives null and adds no child, and the sprite loaded before it
    // stays where it is.
    EXPECT_EQ(nullptr, QVUIFacade::loadImage(holder, "kvtResources/common/none.png", false));
    EXPECT_EQ(1u, holder->getChildrenCount());
}

// The first label is the heading, so labels run one ahead of icons: labels[1] goes with icons[0],
// labels[2] with icons[1] and labels[3] with icons[2]. The last label is for the time.
TEST_F(QVUIFacadeUITest, AllCostsNeedEveryPiece) {
    QVGameWorld::shared()->setResurce(0, 50);
    const int costs[6] = {100, 0, 0, 0, 0, 0};
    platform::Label* labels[5];
    platform::Node* icons[4];
    // Taking the pointers by reference is what fills the arrays; a plain copy would leave the
    // elements uninitialised.
    for (auto*& l : labels) l = platform::Label::create();
    for (auto*& i : icons) i = platform::Node::create();
    QVUIFacade::setUpAllCost(costs, labels[0], icons[0], labels[1], icons[1], labels[2], icons[2], nullptr, icons[3],
                             labels[4]);
    EXPECT_EQ("", labels[0]->getString());   // a missing piece: nothing is set
    QVUIFacade::setUpAllCost(costs, labels[0], icons[0], labels[1], icons[1], labels[2], icons[2], labels[3], icons[3],
                             labels[4]);
    EXPECT_EQ("Cost", labels[0]->getString());
    EXPECT_EQ(2, labels[0]->getOutlineSize());
    EXPECT_EQ("100", labels[1]->getString());
    EXPECT_EQ(platform::Color3B(255, 153, 0), labels[1]->getColor());   // 50 in stock
    // A zero cost of this resource is still written out as "0", unlike uranium, whose icon
    // disappears at zero.
    EXPECT_EQ("0", labels[2]->getString());
    EXPECT_FALSE(icons[2]->isVisible());   // no uranium
    EXPECT_EQ("", labels[4]->getString());   // no time
}

TEST_F(QVUIFacadeUITest, TheDialogOverlayDimsTheWindow) {
    QVUIFacade::shared()->showConfirm("t", "x", nullptr, "ok", static_cast<QVUIFacade::OpaqueHandler>(nullptr), "",
                            static_cast<QVUIFacade::OpaqueHandler>(nullptr), true, false);
    QVTouchBlocker* overlay = QVMsgDlg::shared()->getOverlay();
    ASSERT_NE(nullptr, overlay);
    auto* shade = dynamic_cast<platform::LayerColor*>(overlay->getShade());
    ASSERT_NE(nullptr, shade);
    // The shade is black at 160 of 255, so the scene beneath stays visible, and it has to cover
    // the whole 1024 x 768 window.
    EXPECT_EQ(platform::Color4B(0, 0, 0, 160), shade->getColor4B());
    EXPECT_EQ(platform::Size(1024, 768), shade->getContentSize());
    // Returning true claims the touch for the overlay. The touch itself plays no part in the
    // answer, so a null one will do here.
    EXPECT_TRUE(overlay->onTouchBegan(nullptr));
}

// Registering a dialog under a key and opening it are separate matters. Empty keys and null
// dialogs are refused, and a key that is taken keeps its first dialog.
TEST_F(QVUIFacadeUITest, TheKeyedDialogRegistry) {
    QVDialogManager* manager = QVDialogManager::shared();
    QVMsgDlg* first = QVMsgDlg::create();
    QVMsgDlg* second = QVMsgDlg::create();
    manager->setDlgByKey("msg", first);
    manager->setDlgByKey("msg", second);   // the first registration wins
    manager->setDlgByKey("", second);
    manager->setDlgByKey("other", nullptr);
    EXPECT_EQ(first, manager->dialogForKey("msg"));
    EXPECT_EQ(nullptr, manager->dialogForKey(""));
    EXPECT_EQ(nullptr, manager->dialogForKey("other"));
    // One dialog is registered by now, but none has been opened, and only open dialogs are
    // counted. The count goes to 1 after openDialog().
    EXPECT_TRUE(manager->empty());
    first->openDialog();
    EXPECT_EQ(1u, manager->count());
}

} // namespace

namespace {

using namespace Quarvel;

// The credit-spending dialogs over the fixture base.
class QVUIFacadeSpendingTest : public testsupport::BaseWorldTest {
protected:
    // The scene leaves and is released before the base goes, since BaseWorldTest::TearDown comes
    // last. The release balances the retain in showGameScene(), and a test that never showed the
    // scene has a null pointer and skips this part.
    void TearDown() override {
        if (scene_) {
            scene_->onExit();
            scene_->release();
        }
        BaseWorldTest::TearDown();
    }
    // Shows the game scene, as the repair offer needs.
    void showGameScene() {
        // The test keeps a reference of its own, so the scene lives until TearDown. onEnter() is
        // called directly, without the director, and TearDown matches it with onExit().
        scene_ = QVGameScene::create();
        scene_->retain();
        scene_->onEnter();
    }
    // Null unless the test called showGameScene(); TearDown relies on that.
    QVGameScene* scene_ = nullptr;
};

// There are two forms for buildings: one takes the building alone, the other takes seconds and a
// factory for production. Both ignore a building that is still being placed, and the first also
// ignores null, so five calls open two dialogs.
TEST_F(QVUIFacadeSpendingTest, SpeedUpsOpenOnlyForBuildingsInTheBase) {
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    QVBuilding* barracks = place(R"({"t": 56, "l": 1})", 20, 20);
    ASSERT_NE(nullptr, store);
    ASSERT_NE(nullptr, barracks);
    QVUIFacade::shared()->showSpeedup(store);
    QVUIFacade::shared()->showSpeedup(90, barracks);
    // showSpeedup also takes a QVItem, so a bare nullptr would not say which form is meant; the
    // cast picks the one for buildings.
    QVUIFacade::shared()->showSpeedup(static_cast<QVBuilding*>(nullptr));
    store->setPlaced(false);
    QVUIFacade::shared()->showSpeedup(store);   // being placed: nothing
    QVUIFacade::shared()->showSpeedup(5, store);
    const auto& opened = QVSpeedUpDlg::getOpened();
    ASSERT_EQ(2u, opened.size());
    EXPECT_EQ(QVSpeedUpDlg::BUILDING, opened[0]->getKind());
    EXPECT_EQ(store, opened[0]->getBuilding());
    EXPECT_EQ(QVSpeedUpDlg::PRODUCTION, opened[1]->getKind());
    EXPECT_EQ(90, opened[1]->getProductionSeconds());
    // The dialog keeps the building as a factory, and the cast leads back to the building so that
    // both sides of the comparison have the same type.
    EXPECT_EQ(barracks, static_cast<QVBuilding*>(opened[1]->getFactory())) << "the barracks as a unit factory";
    for (QVSpeedUpDlg* dialog : opened) EXPECT_NE(nullptr, dialog->getParent()) << "opened";
}

// The player must already hold the full price. One credit less brings up the get-credits box and
// no speed-up dialog, while the exact price is enough.
TEST_F(QVUIFacadeSpendingTest, AResearchSpeedUpNeedsTheCreditsFirst) {
    QVItem* unit = QVConfigs::shared()->getItem(302);
    ASSERT_NE(nullptr, unit);
    QVData* research = record(R"({"302": {"l": 1, "t": 3600}})");
    QVAcademy::shared()->setup(research);
    // The test gives up its own reference once the academy is set up; the check below shows that
    // the time left can still be read.
    research->release();
    ASSERT_EQ(3600, QVAcademy::shared()->getTime(302));
    // The price is worked out with the game's own formula, so the test stays right when the rates
    // change. It has to be above zero, or price - 1 would be a negative balance rather than one
    // credit too few.
    const int price = static_cast<int>(
        QVGlobals::timeToCredits(3600, QVAcademy::shared()->getTotalTime(302)));
    ASSERT_GT(price, 0);
    QVLoginUser::shared()->setCredits(price - 1, 0);
    QVUIFacade::shared()->showSpeedup(unit);
    EXPECT_TRUE(QVSpeedUpDlg::getOpened().empty());
    EXPECT_NE(nullptr, QVMsgDlg::shared()->getParent()) << "the get-credits box instead";

    QVLoginUser::shared()->setCredits(price, 0);
    QVUIFacade::shared()->showSpeedup(unit);
    ASSERT_EQ(1u, QVSpeedUpDlg::getOpened().size());
    EXPECT_EQ(QVSpeedUpDlg::RESEARCH, QVSpeedUpDlg::getOpened()[0]->getKind());
    EXPECT_EQ(unit, QVSpeedUpDlg::getOpened()[0]->getResearchItem());
}

// The result tells the caller whether to wait: false means that nothing is missing and the action
// can go on, true means that the buy dialog has opened. Having exactly the amount needed, 500 of
// 500, counts as enough.
TEST_F(QVUIFacadeSpendingTest, MissingResourcesOpenTheBuyDialogNothingMissingGoesOn) {
    QVGameWorld::shared()->setResurce(0, 1000);
    QVGameWorld::shared()->setResurce(1, 500);
    QVData* cost = record(R"({"r1": 800, "r2": 500})");
    QVData* context = record(R"({"cmd": "upgrade"})");
    // The record of played sounds is cleared so that the empty result below belongs to this call
    // and not to something earlier.
    RTSAudio::shared()->clear();
    EXPECT_FALSE(QVUIFacade::shared()->showGetResources(cost, context, nullptr, nullptr));
    EXPECT_TRUE(QVGetResourceDlg::getOpened().empty());
    EXPECT_EQ("", RTSAudio::shared()->getLastPlayed());

    QVGameWorld::shared()->setResurce(0, 300);
    EXPECT_TRUE(QVUIFacade::shared()->showGetResources(cost, context, nullptr, nullptr));
    ASSERT_EQ(1u, QVGetResourceDlg::getOpened().size());
    QVGetResourceDlg* dialog = QVGetResourceDlg::getOpened()[0];
    // With 300 in stock and 800 needed, 500 is missing, and as the other resource is covered the
    // total is 500 too. A covered resource has no entry at all instead of one of zero.
    EXPECT_EQ(500, dialog->getMissing()->getInteger("r1"));
    EXPECT_EQ(500, dialog->getMissing()->getInteger("total"));
    EXPECT_FALSE(dialog->getMissing()->hasProperty("r2"));
    EXPECT_EQ(context, dialog->getContext());
    EXPECT_NE(nullptr, dialog->getParent()) << "it waits: the player did not choose to skip today";
    EXPECT_EQ("snd_error", RTSAudio::shared()->getLastPlayed());
    // Both records belong to the test, so it releases them after the last check that uses the
    // dialog's context.
    cost->release();
    context->release();
}

// Two conditions are tried one after the other, with the game scene and then with the damage. The
// centre is damaged from the start, so the scene alone is what stops the first call.
TEST_F(QVUIFacadeSpendingTest, TheRepairOfferOpensOnlyOnTheGameSceneWithDamage) {
    QVBuilding* centre = place(R"({"t": 14})", 10, 10);
    place(R"({"t": 3})", 20, 20);
    centre->getModel()->setLife(2000);
    QVUIFacade::shared()->showRepair(false);
    EXPECT_TRUE(QVRepairDlg::getOpened().empty()) << "not while the game scene is away";
    EXPECT_FALSE(centre->isRepairing());

    showGameScene();
    QVUIFacade::shared()->showRepair(false);
    ASSERT_EQ(1u, QVRepairDlg::getOpened().size());
    // Only the centre was damaged, so the second building, which is whole, must not be counted.
    EXPECT_EQ(1, QVRepairDlg::getOpened()[0]->getDamage()->getInteger("buildingsDamaged"));
    EXPECT_TRUE(centre->isRepairing()) << "the repairs start";
    // Full life removes the damage while the scene stays up, so a missing offer can only come from
    // the damage check. The list still holds the earlier dialog, hence 1 and not 0.
    centre->getModel()->setLife(centre->getModel()->getMaxLife());
    QVUIFacade::shared()->showRepair(false);
    EXPECT_EQ(1u, QVRepairDlg::getOpened().size()) << "nothing damaged: no offer";
}

// The node must exist and have no children. The portrait is anchored at its lower left corner, so
// the offsets 4 and 6 are its position, and it is scaled until its width is the 60 asked for.
TEST_F(QVUIFacadeSpendingTest, APortraitGoesOnlyIntoAnEmptyNode) {
    platform::Node* holder = platform::Node::create();
    platform::Sprite* portrait = QVUIFacade::setUnitPortrait(holder, 302, 60, true, 4, 6);
    ASSERT_NE(nullptr, portrait);
    EXPECT_EQ(holder, portrait->getParent());
    EXPECT_EQ(1, portrait->getTag());
    EXPECT_EQ(platform::Vec2(0, 0), portrait->getAnchorPoint());
    EXPECT_EQ(platform::Vec2(4, 6), portrait->getPosition());
    // A picture without a width can't be scaled to 60, so the size is compared only when there is
    // one.
    if (portrait->getContentSize().width > 0) {
        EXPECT_FLOAT_EQ(60, portrait->getContentSize().width * portrait->getScale());
    }
    EXPECT_EQ(nullptr, QVUIFacade::setUnitPortrait(holder, 302, 60, true, 4, 6)) << "the node has a child now";
    EXPECT_EQ(nullptr, QVUIFacade::setUnitPortrait(nullptr, 302, 60, false, 0, 0));
}

} // namespace
