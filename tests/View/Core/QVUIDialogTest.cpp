/*
 * Covers the life of dialogs and UI elements: opening, closing, stacking, scaling to the window,
 * outside taps, ticks and price buttons. Opening gives the trigger engine the dialog's type and an
 * open event before the dialog's own hook runs; closing plays the sound and runs the hook before
 * the type goes back to 0. A shared manager tracks the current dialog and a backup list of those
 * opened before it. Because this state is shared, two of the looped tests close all dialogs at the
 * end of a case.
 */
#include "View/Core/QVUIDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSDialogCanvas.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/TouchDispatcher.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVTouchBlocker.h"
#include "View/Core/QVUILayers.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

using platform::Size;
using platform::Vec2;

// A dialog over the common message box layout, bound through the member table, that
// writes down what the trigger engine knew when its hooks ran.
class FixtureDialog : public QVUIDialog {
public:
    // The type is set before opening, since the trigger engine has to know it by the time
    // onOpenDialog() runs.
    static FixtureDialog* create(int type = 7) {
        FixtureDialog* dialog = platform::createAutoreleased<FixtureDialog>();
        dialog->setDialogType(type);
        return dialog;
    }
    platform::Node* createDialog() override {
        // Counts how often the layout is read. The root survives a close and reopen, so the count
        // is expected to stay at 1. The file name is used here and not in create(), so a test may
        // change it up to the first openDialog().
        ++created;
        return read(file, this, this, 0, 0, false);
    }
    void onOpenDialog() override {
        // At this point the type and the open event have reached the engine, while the canvas is
        // still hidden; it is shown after the hook has returned.
        steps.push_back("open type " + std::to_string(RTSTriggersBiz::shared()->getDialogType()) + " events " +
                        std::to_string(RTSTriggers::shared()->getNotifyCount("onDialogOpen")) + " canvas " +
                        (RTSDialogCanvas::shared()->isVisible() ? "shown" : "hidden"));
    }
    void onCloseDialog() override {
        // The close sound has been played by now, but the engine still holds this dialog's type,
        // so a close hook can tell which dialog is going.
        steps.push_back("close sound " + RTSAudio::shared()->getLastPlayed() + " type " +
                        std::to_string(RTSTriggersBiz::shared()->getDialogType()));
    }
    std::string file = "kvti/gongyong.kvti";
    std::vector<std::string> steps;
    int created = 0;
};

class QVUIDialogTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        QVGlobals::shared();   // the registry's audio plays the close sound
        RTSTriggers::notify("Startup");   // the trigger engine hears events once started
    }
    static std::vector<QVUIDialog*> backup() { return QVDialogManager::shared()->getBackup(); }
    static unsigned opens() { return RTSTriggers::shared()->getNotifyCount("onDialogOpen"); }
    static unsigned closes() { return RTSTriggers::shared()->getNotifyCount("onDialogClose"); }
};

TEST_F(QVUIDialogTest, OpenAndCloseTellTheTriggerEngineInOrder) {
    FixtureDialog* dialog = FixtureDialog::create(7);
    dialog->openDialog();
    EXPECT_EQ(QVUILayers::shared()->dialogLayer(), dialog->getParent());
    EXPECT_TRUE(dialog->isRunning());
    EXPECT_EQ(1, dialog->created);
    EXPECT_EQ(dialog, QVDialogManager::shared()->currentDialog());
    EXPECT_EQ(7, RTSTriggersBiz::shared()->getDialogType());
    EXPECT_TRUE(RTSDialogCanvas::shared()->isVisible());
    ASSERT_NE(nullptr, dialog->getOverlay());
    // Z-order -1 puts the overlay behind children at 0 or above.
    EXPECT_EQ(-1, dialog->getOverlay()->getLocalZOrder());
    EXPECT_EQ(-400, dialog->getElementTouchPriority());
    ASSERT_NE(nullptr, dialog->getCloseButton());
    EXPECT_EQ(std::vector<platform::Node*>{dialog->getCloseButton()}, dialog->getTouchNodes());

    dialog->closeDialog();
    EXPECT_EQ(nullptr, dialog->getParent());
    EXPECT_EQ(nullptr, dialog->getOverlay());
    EXPECT_EQ(0, RTSTriggersBiz::shared()->getDialogType());
    EXPECT_FALSE(RTSDialogCanvas::shared()->isVisible());
    EXPECT_EQ(1u, opens());
    EXPECT_EQ(1u, closes());
    EXPECT_EQ((std::vector<std::string>{"open type 7 events 1 canvas hidden", "close sound snd_close type 7"}),
              dialog->steps);
    EXPECT_TRUE(dialog->getTouchNodes().empty());

    // Without an overlay; the root is kept and not read again.
    dialog->openDialog(false);
    EXPECT_EQ(nullptr, dialog->getOverlay());
    EXPECT_EQ(1, dialog->created);
    dialog->closeDialog();
    dialog->closeDialog();   // no dialog is current: nothing happens
    EXPECT_EQ(2u, opens());
    EXPECT_EQ(2u, closes());
}

TEST_F(QVUIDialogTest, DialogsBelowComeBackOneByOne) {
    FixtureDialog* a = FixtureDialog::create();
    FixtureDialog* b = FixtureDialog::create();
    FixtureDialog* c = FixtureDialog::create();
    a->openDialog();
    b->openDialog();
    c->openDialog();
    // Three opens leave three entries, a twice and then b; the current dialog c is not among them.
    // Closing brings the others back from the newest to the oldest, b before a.
    EXPECT_EQ((std::vector<QVUIDialog*>{a, a, b}), backup());
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(c, QVDialogManager::shared()->currentDialog());
    EXPECT_FALSE(QVDialogManager::shared()->dialogEmpty());

    // The log is cleared so that the message found below must come from this open. The refused
    // call also has to leave the backup list as it was.
    platform::LogBuffer::clear();
    b->openDialog();   // hidden, but still in the layer: refused
    EXPECT_TRUE(platform::LogBuffer::contains("QVUIDialog::openDialog  isRunning"));
    EXPECT_EQ((std::vector<QVUIDialog*>{a, a, b}), backup());

    c->closeDialog();
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b, QVDialogManager::shared()->currentDialog());
    b->closeDialog();
    EXPECT_EQ(a, QVDialogManager::shared()->currentDialog());
    a->closeDialog();
    EXPECT_TRUE(QVDialogManager::shared()->dialogEmpty());
    EXPECT_EQ(nullptr, QVDialogManager::shared()->currentDialog());
}

TEST_F(QVUIDialogTest, SmallWindowsScaleTheDialogDown) {
    struct Case {
        const char* label;
        Size window;
        const char* file;
        float scale;
        Vec2 position;
    };
    // The scale is the smaller of width / 960 and height / 640, with 1 as the ceiling: 800 / 960 =
    // 0.83 and 480 / 640 = 0.75 give 0.75. The position comes from the unscaled size, (800 - 960)
    // / 2 = -80 and (480 - 640) / 2 = -80. A root of size 0 lands in the middle of the window, at
    // (400, 240).
    const Case cases[] = {
        {"a large window leaves it unscaled and centred", {1024, 768}, "kvti/gongyong.kvti", 1.0f, {32, 64}},
        {"800 x 480 scales 960 x 640 by 0.75", {800, 480}, "kvti/gongyong.kvti", 0.75f, {-80, -80}},
        {"a root without a size is not scaled", {800, 480}, "kvtResources/parts/rate.kvti", 1.0f, {400, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        platform::Director::shared().setWinSize(c.window);
        FixtureDialog* dialog = FixtureDialog::create();
        dialog->file = c.file;
        dialog->openDialog();
        ASSERT_NE(nullptr, dialog->getContentRoot());
        EXPECT_FLOAT_EQ(c.scale, dialog->getContentRoot()->getScale());
        EXPECT_FLOAT_EQ(c.scale, dialog->getContentScale());
        EXPECT_FLOAT_EQ(c.scale, dialog->getTouchScale());
        EXPECT_EQ(c.position, dialog->getContentRoot()->getPosition());
        // Without this the dialog would stay open and the next case would stack another on top of
        // it.
        QVUIFacade::shared()->closeAllDialogs();
    }
}

TEST_F(QVUIDialogTest, ATapOutsideTheBoxClosesAllDialogsInTheOwnBase) {
    // Window 1024 x 768, scale 1: the box runs from x 57 to 967 and from y 124 to 644;
    // taps count as inside down to 20 points below it.
    struct Case {
        const char* label;
        int mode;
        Vec2 at;
        bool closes;
    };
    // The margin below the box reaches down to 124 - 20 = 104, so y 109 counts as inside and 103
    // as outside. The last three cases tap far outside the box in modes 2, 3 and 4 and expect
    // nothing to close.
    const Case cases[] = {
        {"1 point left of the box", 1, {56, 400}, true},
        {"on the left edge", 1, {57, 400}, false},
        {"15 points below the box", 1, {500, 109}, false},
        {"21 points below the box", 1, {500, 103}, true},
        {"above the box", 1, {500, 645}, true},
        {"right of the box", 1, {968, 400}, true},
        {"a view of another base", 2, {10, 10}, false},
        {"an attack", 3, {10, 10}, false},
        {"a replay", 4, {10, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        // Two dialogs are opened so that the checks can tell closing everything from closing just
        // the top one, which would leave the lower one in the layer.
        FixtureDialog* below = FixtureDialog::create();
        FixtureDialog* dialog = FixtureDialog::create();
        below->openDialog();
        dialog->openDialog();
        tap(c.at);
        EXPECT_EQ(c.closes, dialog->getParent() == nullptr);
        EXPECT_EQ(c.closes, below->getParent() == nullptr);
        QVUIFacade::shared()->closeAllDialogs();
    }
}

TEST_F(QVUIDialogTest, AFixtureDialogIsClickedShutAndTheOneBelowReturns) {
    FixtureDialog* below = FixtureDialog::create(3);
    FixtureDialog* dialog = FixtureDialog::create(4);
    below->openDialog();
    dialog->openDialog();
    EXPECT_FALSE(below->isVisible());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) dialog->openDialog();   // the close button works again after a reopen
        frames(3);   // the fade-in
        tap(centreOf(dialog->getCloseButton()));
        EXPECT_EQ(nullptr, dialog->getParent());
        EXPECT_TRUE(below->isVisible());
        EXPECT_EQ(below, QVDialogManager::shared()->currentDialog());
        EXPECT_EQ(static_cast<unsigned>(round + 1), closes());
        // The type is 0 even though the dialog that came back was made with type 3: returning to
        // view does not set it again.
        EXPECT_EQ(0, RTSTriggersBiz::shared()->getDialogType());
    }
}

// An element that counts its ticks and updates.
class CountingElement : public QVUIElement {
public:
    static CountingElement* create() { return platform::createAutoreleased<CountingElement>(); }
    void tick(float seconds) override { ticked += seconds; }
    void update() override { ++updates; }
    float ticked = 0;
    int updates = 0;
};

TEST_F(QVUIDialogTest, ElementsInTheSceneGetTicksAndUpdates) {
    CountingElement* shown = CountingElement::create();
    CountingElement* away = CountingElement::create();
    // Both elements exist before this count is taken, so the rise by one comes from entering the
    // scene. The second stays outside it and must not be reached by the notifications.
    const size_t before = QVUIElement::getLiveElementCount();
    scene_->addChild(shown);
    EXPECT_EQ(before + 1, QVUIElement::getLiveElementCount());
    QVUIElement::notifyTick(1.0f);
    QVUIElement::notifyUpdate();
    EXPECT_FLOAT_EQ(1.0f, shown->ticked);
    EXPECT_EQ(1, shown->updates);
    EXPECT_EQ(0, away->updates);
    ASSERT_NE(nullptr, shown->getTouchListener());
    EXPECT_TRUE(platform::TouchDispatcher::shared().hasEventListener(shown->getTouchListener()));
    platform::EventListenerTouchOneByOne* listener = shown->getTouchListener();
    // Removing the elements may free the listener, so it is retained for the lookup that follows.
    listener->retain();
    QVUIElement::removeAllElements();
    EXPECT_EQ(nullptr, shown->getParent());
    EXPECT_EQ(before, QVUIElement::getLiveElementCount());
    EXPECT_FALSE(platform::TouchDispatcher::shared().hasEventListener(listener));
    listener->release();
    QVUIElement::notifyTick(1.0f);
    EXPECT_FLOAT_EQ(1.0f, shown->ticked);
}

TEST_F(QVUIDialogTest, ADialogWithoutARootIsReportedButNotShown) {
    FixtureDialog* dialog = FixtureDialog::create(9);
    dialog->file = "kvti/none.kvti";
    // This layout yields no root, so there is nothing to put in the layer. The open event and the
    // open hook still happen once, but the dialog gets no parent and no close event is sent.
    dialog->openDialog();
    EXPECT_EQ(nullptr, dialog->getParent());
    EXPECT_EQ(1u, dialog->steps.size());
    EXPECT_EQ(1u, opens());
    EXPECT_EQ(0u, closes());
    EXPECT_EQ(Size(0, 0), dialog->getDialogSize());
}

TEST_F(QVUIDialogTest, CreditCostButtons) {
    struct Case {
        const char* label;
        int cost;
        bool registerTouch;
        const char* title;
        bool enabled;
        bool registered;
        const char* price;
        platform::Color3B priceColour;
    };
    const platform::Color3B white(255, 255, 255), orange(255, 153, 0);
    // A cost below 0 means sold out: disabled, grey and priced "0". A price above the 10 credits,
    // such as 50, turns the label orange but leaves the button enabled. registerTouch decides
    // whether the button joins the touch nodes, even when sold out; without it a button with a
    // price is disabled, while a free one stays enabled.
    const Case cases[] = {
        {"free, not registered", 0, false, "Free", true, false, "0", white},
        {"sold out", -1, true, "Sold out", false, true, "0", white},
        {"affordable", 5, true, "Buy", true, true, "5", white},
        {"too dear", 50, true, "Buy", true, true, "50", orange},
        {"a price where taps are not taken", 5, false, "Buy", false, false, "5", white},
    };
    QVLoginUser::shared()->setCredits(10, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FixtureDialog* dialog = FixtureDialog::create();
        platform::ControlButton* button = platform::ControlButton::create("", "Helvetica", 20);
        button->setPreferredSize(Size(160, 60));
        platform::Label* price = platform::Label::create();
        dialog->setUpCreditCost(button, price, "btn_buy", c.cost, c.registerTouch);
        EXPECT_EQ(c.title, button->getTitleForState(platform::ControlButton::NORMAL));
        // Both states need the title, because a disabled button, such as a sold-out one, shows the
        // DISABLED text.
        EXPECT_EQ(c.title, button->getTitleForState(platform::ControlButton::DISABLED));
        EXPECT_EQ(c.enabled, button->isEnabled());
        EXPECT_EQ(c.registered, !dialog->getTouchNodes().empty());
        EXPECT_EQ(c.price, price->getString());
        EXPECT_EQ(c.priceColour, price->getColor());
        // Grey marks sold out and not merely disabled: the disabled button with price 5 must have
        // another colour.
        EXPECT_EQ(c.cost < 0, button->getColor() == platform::Color3B(100, 100, 100));
    }
}

} // namespace
} // namespace Quarvel
