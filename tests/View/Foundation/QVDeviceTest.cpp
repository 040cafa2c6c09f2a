/*
 * Opens web pages in two ways, as a bare view laid over an anchor node and inside the game's
 * shared dialog. The first part is about ownership, the second about the dialog reusing its view
 * when it is asked for another page.
 */
#include <gtest/gtest.h>

#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"
#include "support/fixtures/QVDeviceFixture.h"

namespace {

// The device's web pages, on their own and in the game's web dialog.
using QVDeviceTest = QVDeviceFixture;

TEST_F(QVDeviceTest, WebDialogCoversTheAnchorAndLoadsTheAddress) {
    const int before = platform::WebView::liveCount();
    platform::Node* anchor = platform::Node::create();
    anchor->setContentSize(platform::Size(200, 100));
    anchor->setPosition(50, 60);
    platform::WebView* view = QVDevice::showMyWebDialog("http://a/page", anchor, false);
    // Draining first drops the references still held by the pool, so the count shows what the
    // caller must release.
    platform::AutoreleasePool::shared().drain();
    EXPECT_EQ(view->getReferenceCount(), 1u) << "one reference for the anchor's owner";
    EXPECT_EQ(view->getRect(), platform::Rect(50, 60, 200, 100));
    EXPECT_EQ(view->getCurrentContent(), "http://a/page");
    view->release();

    platform::WebView* html = QVDevice::showMyWebDialog("<b>x</b>", nullptr, true);
    EXPECT_TRUE(html->getLoads().at(0).isHtml);
    // An empty address still yields a view, but nothing is loaded into it.
    EXPECT_TRUE(QVDevice::showMyWebDialog("", nullptr, false)->getLoads().empty());
    platform::AutoreleasePool::shared().drain();
    // Views made without an anchor are not released by the test: the pool held their last
    // reference, so the drain brings the count back.
    EXPECT_EQ(platform::WebView::liveCount(), before);

    QVDevice::showWebDialog("http://a/terms", "Terms", 0, "");
    Quarvel::QVWebViewDialog* dialog = Quarvel::QVWebViewDialog::shared();
    ASSERT_NE(dialog->getWebView(), nullptr);
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog->getTitleText(), "");
    EXPECT_EQ(dialog->getWebView()->getCurrentContent(), "http://a/terms");
    QVDevice::showWebDialog("http://a/login", "", 1, "openGoldMineDlg");
    EXPECT_EQ(dialog->getWebView()->getLoads().size(), 2u) << "the same view loads the next address";
    EXPECT_EQ(dialog->getMode(), 1);
    EXPECT_EQ(dialog->getAfterLoginAction(), "openGoldMineDlg");
    EXPECT_TRUE(dialog->getWebView()->isVisible());
}

} // namespace
