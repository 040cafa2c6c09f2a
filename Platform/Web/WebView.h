#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace platform {

class WebView;

// What the owner of a web view hears about the page. The defaults do nothing and let
// every load go on.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual void callbackFromJS(WebView* view, const std::string& text) { (void)view; (void)text; }
    // Answers true to stop the view from loading the address itself.
    virtual bool shouldOverrideUrlLoading(WebView* view, const std::string& url) {
        (void)view; (void)url;
        return false;
    }
    virtual void onPageFinished(WebView* view, const std::string& url) { (void)view; (void)url; }
    virtual void onLoadError(WebView* view, const std::string& url) { (void)view; (void)url; }
};

// The native web view drawn over the game (record-only): it keeps what it was asked
// (addresses and HTML loaded, rectangle, visibility) and renders nothing. Tests play the
// page's side by firing the delegate callbacks with chosen addresses.
class WebView : public Ref {
public:
    struct Load {
        bool isHtml;
        std::string content;   // the address, or the HTML text
        std::string baseUrl;   // HTML only
    };

    // A new view, autoreleased: whoever keeps it retains it. Visible, over the rectangle (0, 0, 0, 0)
    // until told otherwise.
    static WebView* create();
    ~WebView() override;

    void loadURL(const std::string& url);
    void loadHTMLString(const std::string& html, const std::string& baseUrl = "");
    void setRect(const Rect& rect) { rect_ = rect; }
    const Rect& getRect() const { return rect_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }   // not retained
    WebViewDelegate* getDelegate() const { return delegate_; }

    const std::vector<Load>& getLoads() const { return loads_; }
    // The last address or HTML text loaded; empty before the first load.
    std::string getCurrentContent() const { return loads_.empty() ? std::string() : loads_.back().content; }

    // --- the page's side, fired by tests ---
    // The page is about to go to the address: asks the delegate, and records the load
    // unless the delegate took it over. Answers whether the view loaded it.
    bool navigate(const std::string& url);
    void finishPage(const std::string& url);
    void failPage(const std::string& url);
    void sendFromJS(const std::string& text);

    // The number of views alive in the process (created and not yet destroyed).
    static int liveCount();
    // The view in front: the newest live view that is visible; null when none is. Views
    // are made and dropped on the main thread only.
    static WebView* newestShown();

private:
    WebView() = default;

    std::vector<Load> loads_;
    Rect rect_;
    bool visible_ = true;
    WebViewDelegate* delegate_ = nullptr;
};

} // namespace platform
