/*
 * Checks dialogs with a window frame, from the frame's own geometry up to opening, stacking and
 * closing through the dialog manager. A dialog describes itself in initDialogSetting and supplies
 * its content; the frame brings the buttons, title bars and a content layer, and the dialog
 * registers the buttons its flags ask for. Frames and content containers are also tested alone, as
 * their layout needs no open dialog. The dialog manager is shared, so the order in which dialogs
 * open decides which is on top.
 */
#include "View/UI/v2/QVAbstractDialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVDialogManager.h"
#include "View/UI/v2/QVContentContainer.h"
#include "View/UI/v2/QVDialogFrameElement.h"
#include "View/UI/v2/QVDialogV2Sample.h"
#include "View/UI/v2/QVSimpleDialogFrameElement.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

using platform::Node;
using platform::Size;
using platform::Vec2;
using Frame = QVSimpleDialogFrameElement;

// A window-framed dialog of a chosen size and flags with a panel as its content.
class FramedDialog : public QVAbstractDialog {
public:
    // Size and flags are stored before init, so initDialogSetting can't pick up the default
    // values. If init fails the dialog is deleted here, as it hasn't been handed to autoreleased
    // yet, and the caller gets null.
    static FramedDialog* create(int flags, int width = 700, int height = 500) {
        auto* dialog = new FramedDialog();
        dialog->flags_ = flags;
        dialog->width_ = width;
        dialog->height_ = height;
        if (!dialog->init()) {
            delete dialog;
            return nullptr;
        }
        return platform::autoreleased(dialog);
    }
    void initDialogSetting() override {
        setFrameStyle(FRAME_SIMPLE);
        setFrameFlags(flags_);
        setSize(width_, height_);
        setTitle("Barracks");
    }
    Node* createDialogContentElements() override {
        Node* panel = Node::create();
        panel->setContentSize(Size(301, 200));
        return panel;
    }
    // Counts the clicks that reach the dialog itself, so a test can tell them from clicks on the
    // frame's buttons.
    void onElementClick(Node*, platform::Touch*) override { ++elementClicks; }
    // Counts entries, to show that opening a dialog once sets up its events once.
    void initEvents() override { ++entries; }

    int elementClicks = 0;
    int entries = 0;

private:
    int flags_ = 1;
    int width_ = 700;
    int height_ = 500;
};

// Finds a node by pointer among the dialog's touch nodes. A button can be visible without being
// registered, so the tests check both.
bool registered(const QVAbstractDialog* dialog, Node* node) {
    const auto& nodes = dialog->getTouchNodes();
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

class QVAbstractDialogTest : public testsupport::UITest {
protected:
    // The base fixture is set up first, and then the widget pictures are written under its
    // writable path, before a test builds a frame.
    void SetUp() override {
        UITest::SetUp();
        testsupport::writeWidgetPictures(writablePath() + "assets/");
    }
};

// Flags 0 asks for neither button and 3 for both. The frame has both buttons even with flags 0, so
// they are hidden and left unregistered, not absent.
TEST_F(QVAbstractDialogTest, FlagsChooseTheButtonsShownAndRegistered) {
    FramedDialog* none = FramedDialog::create(0);
    none->openDialog();
    frame();
    Node* close = none->getFrame()->closeButton();
    Node* back = none->getFrame()->returnButton();
    EXPECT_FALSE(close->isVisible());
    EXPECT_FALSE(back->isVisible());
    EXPECT_FALSE(registered(none, close));
    EXPECT_FALSE(registered(none, back));
    none->closeDialog();

    FramedDialog* both = FramedDialog::create(3);
    both->openDialog();
    frame();
    EXPECT_TRUE(both->getFrame()->closeButton()->isVisible());
    EXPECT_TRUE(both->getFrame()->returnButton()->isVisible());
    EXPECT_TRUE(registered(both, both->getFrame()->closeButton()));
    EXPECT_TRUE(registered(both, both->getFrame()->returnButton()));
    EXPECT_EQ(both->entries, 1);
}

TEST_F(QVAbstractDialogTest, FramePiecesFollowTheFrameWidth) {
    struct {
        int width;
        // The wide piece needs a frame of more than 680: 681 still gets 223, 680 gets 122. Either
        // way the piece ends at the right edge, for example 700 - 223 = 477.
        float piece5;
    } const cases[] = {{700, 223}, {681, 223}, {680, 122}};
    for (const auto& c : cases) {
        Frame* frame = Frame::create(c.width, 500, 1);
        EXPECT_EQ(frame->getPiece(Frame::PIECE_5)->getContentSize().width, c.piece5) << c.width;
        EXPECT_EQ(frame->getPiece(Frame::PIECE_5)->getPositionX(), c.width - c.piece5);
    }
    Frame* wide = Frame::create(960, 640, 3);
    ASSERT_EQ(wide->getRail().size(), 29u);
    EXPECT_EQ(wide->getRail().front()->getPosition(), Vec2(70, 31));
    // The rail starts at x 70 and repeats every 30, so piece 29 stands at 70 + 28 * 30 = 910.
    EXPECT_EQ(wide->getRail().back()->getPositionX(), 70 + 28 * 30);
    // The content keeps clear of the frame's left and right pieces and its top.
    EXPECT_EQ(wide->getContentRect().origin, Vec2(35, 31));
    EXPECT_EQ(wide->getContentRect().size, Size(900, 585));
    // The buttons overhang the top corners by 10 points; their touch area is 10 points wider.
    EXPECT_EQ(wide->closeButton()->getContentSize(), Size(60, 60));
    // 910 + 60 = 970 and 590 + 60 = 650, each 10 past the 960 x 640 frame. The return button
    // mirrors this at x -10.
    EXPECT_EQ(wide->closeButton()->getPosition(), Vec2(910, 590));
    EXPECT_EQ(wide->returnButton()->getPosition(), Vec2(-10, 590));
}

// The two title bars take turns: bar 2 goes with a title, bar 1 with an empty one. Setting the
// title again on the same frame must switch them both ways.
TEST_F(QVAbstractDialogTest, TitleBarsFollowTheTitle) {
    Frame* frame = Frame::create(700, 500, 1);
    frame->setDialogTitle("Barracks");
    EXPECT_TRUE(frame->getTitleBar2()->isVisible());
    EXPECT_FALSE(frame->getTitleBar1()->isVisible());
    EXPECT_TRUE(frame->getTitleText()->isVisible());
    EXPECT_EQ(frame->getTitleText()->getString(), "Barracks");
    EXPECT_EQ(frame->getTitleText()->getPosition(), Vec2(350, 447));
    frame->setDialogTitle("");
    EXPECT_TRUE(frame->getTitleBar1()->isVisible());
    EXPECT_FALSE(frame->getTitleBar2()->isVisible());
    EXPECT_FALSE(frame->getTitleText()->isVisible());
    EXPECT_EQ(frame->getTitleBar1()->getPosition(), Vec2(140, 465));
}

TEST_F(QVAbstractDialogTest, ContentContainersShrinkButNeverGrow) {
    // The scale is the smaller of the two ratios of box to content, and at most 1; what is left
    // over is split evenly. In the last case the paddings leave 80 x 80, so 160 x 40 is halved to
    // 80 x 20. Its y is the bottom padding of 20 plus half of the spare 60, which makes 50.
    struct {
        const char* label;
        Size content;
        int paddings[4];   // left, right, top, bottom
        float scale;
        Vec2 at;
    } const cases[] = {
        {"larger shrinks and centres", Size(200, 100), {0, 0, 0, 0}, 0.5f, Vec2(0, 25)},
        {"smaller keeps its size", Size(50, 20), {0, 0, 0, 0}, 1.0f, Vec2(25, 40)},
        {"paddings narrow the box", Size(160, 40), {10, 10, 0, 20}, 0.5f, Vec2(10, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Node* content = Node::create();
        content->setContentSize(c.content);
        QVContentContainer* box = QVContentContainer::create(content, 100, 100);
        // The paddings arrive after create, so setPaddings has to lay the content out again.
        box->setPaddings(c.paddings[0], c.paddings[1], c.paddings[2], c.paddings[3]);
        EXPECT_FLOAT_EQ(content->getScale(), c.scale);
        EXPECT_EQ(content->getPosition(), c.at);
    }
    Node* parented = Node::create();
    Node::create()->addChild(parented);
    // A node that already has a parent is refused: the container is still made, but it holds no
    // content.
    EXPECT_EQ(QVContentContainer::create(parented, 100, 100)->getContent(), nullptr);
}

TEST_F(QVAbstractDialogTest, CloseClosesEveryDialogAndReturnOnlyTheTop) {
    FramedDialog* below = FramedDialog::create(3);
    below->openDialog();
    FramedDialog* middle = FramedDialog::create(3);
    middle->openDialog();
    FramedDialog* above = FramedDialog::create(3);
    above->openDialog();
    frame();
    // Three dialogs are open. Return takes off just the top one, and close on the middle one then
    // also removes the one below, which a test with two dialogs couldn't tell apart.
    tap(centreOf(above->getFrame()->returnButton()));
    EXPECT_EQ(QVDialogManager::shared()->currentDialog(), middle);
    EXPECT_TRUE(middle->isVisible());
    frame();
    tap(centreOf(middle->getFrame()->closeButton()));
    EXPECT_EQ(QVDialogManager::shared()->currentDialog(), nullptr);
    EXPECT_EQ(below->getParent(), nullptr);
    EXPECT_EQ(middle->getParent(), nullptr);
    // The frame's close button is dealt with before onElementClick, so subclasses don't see that
    // tap as a click on their content.
    EXPECT_EQ(middle->elementClicks, 0);
}

TEST_F(QVAbstractDialogTest, FramesFitAndCentreInTheWindow) {
    FramedDialog* dialog = FramedDialog::create(1, 960, 640);
    dialog->openDialog();
    Node* root = dialog->getContentRoot();
    EXPECT_FLOAT_EQ(root->getScale(), 1.0f);
    // Half the spare room on each axis: (1024 - 960) / 2 = 32 and (768 - 640) / 2 = 64.
    EXPECT_EQ(root->getPosition(), Vec2(32, 64));   // in 1024 x 768
    dialog->closeDialog();

    // The window now is smaller than the frame. 800 / 960 is about 0.83 and 480 / 640 is 0.75, and
    // the smaller one wins so that both sides fit. The frame is then 720 x 480, which leaves 40 at
    // the left and 0 below. The dialog is closed and opened again around the change, so the fit is
    // worked out anew.
    platform::Director::shared().setWinSize(Size(800, 480));
    dialog->openDialog();
    EXPECT_FLOAT_EQ(root->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(dialog->getTouchScale(), 0.75f);
    EXPECT_EQ(root->getPosition(), Vec2(40, 0));
}

TEST_F(QVAbstractDialogTest, TheSampleOpensInItsFrameWithItsContentCentred) {
    QVDialogV2Sample* sample = QVDialogV2Sample::create();
    sample->openDialog();
    frame();
    ASSERT_NE(dynamic_cast<Frame*>(sample->getContentRoot()), nullptr);
    EXPECT_EQ(sample->getContentRoot()->getContentSize(), Size(700, 500));
    // The content hangs in the frame's content layer, not directly in the dialog, so it moves and
    // scales with the frame.
    EXPECT_EQ(sample->getContent()->getParent(), sample->getFrame()->layerContent());
    // The content rectangle is 640 x 445 in a 700 x 500 frame.
    EXPECT_EQ(sample->getContent()->getPosition(), Vec2(170, 122));
    EXPECT_EQ(QVDialogManager::shared()->currentDialog(), sample);
}

// The plain frame is asked for both buttons with flags 3 and still has none, so code that works
// with any frame must expect null from closeButton and returnButton.
TEST_F(QVAbstractDialogTest, ThePlainFrameHasOnlyLayers) {
    QVDialogFrameElement* frame = QVDialogFrameElement::create(400, 300, 3);
    EXPECT_EQ(frame->getContentSize(), Size(400, 300));
    EXPECT_NE(frame->layerContent(), nullptr);
    EXPECT_EQ(frame->closeButton(), nullptr);
    EXPECT_EQ(frame->returnButton(), nullptr);
}

} // namespace
} // namespace Quarvel
