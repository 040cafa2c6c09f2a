#include "Engine/UI/RTSDialogCanvas.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Triggers/RTSTriggers.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIDialog.h"
#include "View/Dlg/QVBuildDlg.h"
#include "support/TutorialScreens.h"

using namespace Quarvel;

namespace {

// A dialog of the design size (960 x 640) over the common message box layout.
class FixtureDialog : public QVUIDialog {
public:
    static FixtureDialog* create() { return platform::createAutoreleased<FixtureDialog>(); }
    platform::Node* createDialog() override { return read("kvti/gongyong.kvti", this, this, 0, 0, false); }
};

class RTSDialogCanvasTest : public testsupport::TutorialScreensTest {
protected:
    static RTSDialogCanvas* canvas() { return RTSDialogCanvas::shared(); }
    static std::string placement() {
        const platform::Vec2 p = canvas()->getPosition();
        return std::to_string(canvas()->getScale()) + " at " + std::to_string(int(p.x)) + "," +
               std::to_string(int(p.y)) + (canvas()->isVisible() ? " shown" : " hidden");
    }
};

} // namespace

TEST_F(RTSDialogCanvasTest, TheScaleFollowsTheDialogsOwnRuleWithoutDividingByZero) {
    struct Case {
        platform::Size dialog, window;
        float scale;
    };
    const Case cases[] = {
        {{960, 640}, {1024, 768}, 1},   {{2000, 2000}, {960, 640}, 1},   {{960, 640}, {480, 320}, 0.5f},
        {{960, 320}, {480, 320}, 0.5f}, {{0, 0}, {1024, 768}, 1},        {{0, 0}, {480, 320}, 0.5f},
        {{400, 0}, {480, 320}, 1.2f},   {{0, 640}, {800, 480}, 0.75f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.scale, RTSDialogCanvas::scaleFor(c.dialog, c.window))
            << c.dialog.width << "x" << c.dialog.height << " on " << c.window.width << "x" << c.window.height;
    }
}

// The canvas lies over the dialog: on a full window unscaled and centred, on a small one
// scaled as the dialog is; its frame covers the dialog and drawings are measured from the
// dialog's centre.
TEST_F(RTSDialogCanvasTest, TheCanvasLiesOverTheOpenDialog) {
    FixtureDialog* dialog = FixtureDialog::create();
    dialog->openDialog();
    EXPECT_EQ("1.000000 at 32,64 shown", placement());
    EXPECT_FLOAT_EQ(9.6f, canvas()->getFrameLayer()->getScaleX());
    EXPECT_FLOAT_EQ(6.4f, canvas()->getFrameLayer()->getScaleY());
    EXPECT_EQ(platform::Vec2(480, 320), canvas()->getDisplayLayer()->getPosition());
    EXPECT_TRUE(canvas()->getFrameLayer()->isVisible());
    dialog->closeDialog();
    EXPECT_EQ("1.000000 at 32,64 hidden", placement());

    platform::Director::shared().setWinSize(platform::Size(480, 320));
    dialog->openDialog();
    EXPECT_EQ("0.500000 at 0,0 shown", placement());
    dialog->closeDialog();
}

// The build dialog stands at the bottom across the window: so does the canvas.
TEST_F(RTSDialogCanvasTest, TheBuildDialogsCanvasStandsAtTheBottom) {
    QVBuildDlg::shared()->openDialog();
    EXPECT_EQ("1.000000 at 0,0 shown", placement());
}

// Drawings made while no dialog is open wait, show over the next dialog and go with it;
// emptying the canvas keeps the dialog open.
TEST_F(RTSDialogCanvasTest, DrawingsLiveUntilTheirDialogLeaves) {
    platform::Node* mark = platform::Node::create();
    canvas()->addDisplayNode(mark, "mark");
    canvas()->addDisplayNode(nullptr, "nothing");
    EXPECT_FALSE(canvas()->isVisible());
    FixtureDialog* dialog = FixtureDialog::create();
    dialog->openDialog();
    EXPECT_EQ(canvas()->getDisplayLayer(), mark->getParent());
    EXPECT_TRUE(canvas()->getDisplayLayer()->isVisible());
    dialog->closeDialog();
    EXPECT_EQ(0u, canvas()->getDisplayLayer()->getChildrenCount());

    dialog->openDialog();
    canvas()->addDisplayNode(platform::Node::create(), "again");
    canvas()->clearDisplayNodes();
    EXPECT_EQ(0u, canvas()->getDisplayLayer()->getChildrenCount());
    EXPECT_TRUE(dialog->isRunning());
    EXPECT_TRUE(canvas()->isVisible());
}
