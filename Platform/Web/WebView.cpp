/*
 * Keeps a list of live web views and passes page events to each view's delegate, if it has one.
 * create() adds a view to the list and the destructor removes it, so newestShown() meets no
 * destroyed view. Loads are only appended to the view's record.
 */
#include "Platform/Web/WebView.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace platform {

namespace {
std::atomic<int> g_liveViews{0};
// The live views, oldest first.
std::vector<WebView*>& liveViews() {
    static std::vector<WebView*> views;
    return views;
}
}

WebView* WebView::create() {
    WebView* view = new WebView();
    ++g_liveViews;
    // The list holds no reference, so being in it does not keep a view alive.
    liveViews().push_back(view);
    view->autorelease();
    return view;
}

WebView::~WebView() {
    --g_liveViews;
    auto& views = liveViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

WebView* WebView::newestShown() {
    const auto& views = liveViews();
    // New views go to the back, so the walk starts there: with the last of three hidden, the
    // second is answered if visible.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if ((*it)->isVisible()) return *it;
    }
    return nullptr;
}

int WebView::liveCount() { return g_liveViews.load(); }

void WebView::loadURL(const std::string& url) { loads_.push_back(Load{false, url, std::string()}); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseUrl) {
    loads_.push_back(Load{true, html, baseUrl});
}

bool WebView::navigate(const std::string& url) {
    // The delegate is asked before anything is recorded, so a load it takes over leaves
    // getCurrentContent() unchanged.
    if (delegate_ && delegate_->shouldOverrideUrlLoading(this, url)) return false;
    loadURL(url);
    return true;
}

void WebView::finishPage(const std::string& url) {
    if (delegate_) delegate_->onPageFinished(this, url);
}

void WebView::failPage(const std::string& url) {
    if (delegate_) delegate_->onLoadError(this, url);
}

void WebView::sendFromJS(const std::string& text) {
    if (delegate_) delegate_->callbackFromJS(this, text);
}

} // namespace platform
