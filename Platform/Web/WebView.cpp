#include "Platform/Web/WebView.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<int> g_liveViews{0};
}

WebView* WebView::create() {
    WebView* view = new WebView();
    ++g_liveViews;
    view->autorelease();
    return view;
}

WebView::~WebView() { --g_liveViews; }

int WebView::liveCount() { return g_liveViews.load(); }

void WebView::loadURL(const std::string& url) { loads_.push_back(Load{false, url, std::string()}); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseUrl) {
    loads_.push_back(Load{true, html, baseUrl});
}

bool WebView::navigate(const std::string& url) {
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
