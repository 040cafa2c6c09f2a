#pragma once

#include <string>

#include "Platform/Scene/Node.h"
#include "Platform/Web/WebView.h"

namespace Quarvel {

// The in-game web page: a dialog over which a native web view shows an address (terms of
// service, support pages, the social network's login and invitation pages).
class QVWebViewDialog : public platform::Node, public platform::WebViewDelegate {
public:
    static QVWebViewDialog* shared();   // created and retained on first use
    static void purge();

    // Opens the dialog on the address; the title is not shown. Mode 1 is the social
    // network's pages, any other mode a plain page; the after-login action is kept for
    // the login result.
    void openUrl(const std::string& url, const std::string& title, int mode, const std::string& afterLogin);

    bool isOpen() const { return open_; }
    int getMode() const { return mode_; }
    const std::string& getAfterLoginAction() const { return afterLogin_; }
    const std::string& getTitleText() const { return titleText_; }
    bool isHtml() const { return isHtml_; }
    platform::WebView* getWebView() const { return webView_; }
    platform::Node* getContentNode() const { return nodeContent_; }

    // Leaving the scene hides and releases the web view.
    void onExit() override;

    ~QVWebViewDialog() override;

private:
    QVWebViewDialog();
    void openDialog() { open_ = true; }
    void releaseWebView();

    platform::WebView* webView_ = nullptr;     // retained
    platform::Node* nodeContent_ = nullptr;    // child: the area the web view covers
    std::string titleText_;
    std::string afterLogin_;
    int mode_ = 0;
    bool isHtml_ = false;
    bool open_ = false;
};

} // namespace Quarvel
