#include "View/Dlg/RTSCustomDialog.h"

#include <gtest/gtest.h>

#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Platform/Draw/Label.h"
#include "support/UIWorld.h"

using namespace Quarvel;

namespace {
class RTSCustomDialogTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        RTSTriggers::notify("Startup");
    }
};
} // namespace

// A title and buttons set before the layout is read show once it is; the return button
// closes the dialog like the close button.
TEST_F(RTSCustomDialogTest, TheTitleAndButtonsShowAndReturnCloses) {
    RTSCustomDialog* dialog = RTSCustomDialog::shared();
    dialog->setDialogTitle("Your army");
    dialog->setButtonCloseVisible(false);
    dialog->openDialog();
    ASSERT_NE(nullptr, dialog->lblTitle);
    EXPECT_EQ("Your army", dialog->lblTitle->getString());
    EXPECT_FALSE(dialog->getCloseButton()->isVisible());
    EXPECT_EQ(RTSCustomDialog::kDialogType, RTSTriggersBiz::shared()->getDialogType());
    ASSERT_TRUE(dialog->getReturnButton()->isVisible());

    tap(centreOf(dialog->getReturnButton()));
    frames(2);
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_EQ(0, RTSTriggersBiz::shared()->getDialogType());
    EXPECT_EQ(1u, RTSTriggers::shared()->getNotifyCount("onDialogClose"));
}
