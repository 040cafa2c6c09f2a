/*
 * Steps web views through page events by hand: navigate, finishPage and failPage are called
 * directly, and a recording delegate keeps what it is told in order. Views are created
 * autoreleased, so each test retains them before draining the pool and releases them at the end.
 * Live views are counted and searched across the whole class, which is why a test must leave none
 * behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Ref.h"
#include "Platform/Web/WebView.h"

namespace {

using platform::WebView;

struct RecordingDelegate : platform::WebViewDelegate {
    bool shouldOverrideUrlLoading(WebView*, const std::string& url) override {
        events.push_back("override " + url);
        // True means the delegate takes the load over, so navigate answers false for it.
        return url.find("stop") != std::string::npos;
    }
    void onPageFinished(WebView*, const std::string& url) override { events.push_back("finished " + url); }
    void onLoadError(WebView*, const std::string& url) override { events.push_back("error " + url); }
    std::vector<std::string> events;
};

TEST(WebViewTest, RecordsLoadsAndFiresTheDelegate) {
    // Compared as a difference, so views alive before the test do not matter.
    const int before = WebView::liveCount();
    WebView* view = WebView::create();
    view->retain();
    platform::AutoreleasePool::shared().drain();
    EXPECT_EQ(WebView::liveCount(), before + 1);

    view->loadHTMLString("<p>hi</p>", "http://base/");
    view->setRect(platform::Rect(1, 2, 3, 4));
    view->setVisible(false);
    RecordingDelegate delegate;
    view->setDelegate(&delegate);
    EXPECT_TRUE(view->navigate("http://a/go"));
    EXPECT_FALSE(view->navigate("http://a/stop"));
    view->finishPage("http://a/go");
    view->failPage("http://a/bad");

    ASSERT_EQ(view->getLoads().size(), 2u);
    EXPECT_TRUE(view->getLoads()[0].isHtml);
    EXPECT_EQ(view->getLoads()[0].baseUrl, "http://base/");
    // The refused address was not recorded: the second and last load is the go page.
    EXPECT_EQ(view->getCurrentContent(), "http://a/go");
    EXPECT_EQ(view->getRect(), platform::Rect(1, 2, 3, 4));
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"override http://a/go", "override http://a/stop",
                                                          "finished http://a/go", "error http://a/bad"}));
    view->release();
    EXPECT_EQ(WebView::liveCount(), before);
}

// The view in front is the newest one still alive and visible.
TEST(WebViewTest, TheNewestVisibleViewIsInFront) {
    WebView* first = WebView::create();
    WebView* second = WebView::create();
    first->retain();
    second->retain();
    platform::AutoreleasePool::shared().drain();
    EXPECT_EQ(WebView::newestShown(), second);
    second->setVisible(false);
    EXPECT_EQ(WebView::newestShown(), first);
    second->setVisible(true);
    // This drops the last reference while second is visible and newer, so only its destruction can
    // bring first forward.
    second->release();
    EXPECT_EQ(WebView::newestShown(), first) << "a dropped view is never in front";
    first->release();
    EXPECT_EQ(WebView::newestShown(), nullptr);
}

} // namespace
