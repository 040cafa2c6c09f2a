#pragma once

#include <string>

#include "Platform/Web/WebView.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

// The in-game web page: a dialog over which a native web view shows an address (terms of
// service, support pages, the forgotten-password page) or HTML text. In mode 1 it carries
// the social network's login, logout, share and invitation pages and watches where they
// go: a login result hands over the access token, which goes to the protected store only.
class QVWebViewDialog : public QVUIDialog, public platform::WebViewDelegate {
public:
    static constexpr const char* kLayoutFile = "kvti/DefaultDlg.kvti";

    static QVWebViewDialog* shared();   // created and retained on first use
    static QVWebViewDialog* create();
    static void purge();

    // Opens the dialog on the address; the title is not shown. Mode 1 is the social
    // network's pages, any other mode a plain page; the after-login action is kept for
    // the login result.
    void openUrl(const std::string& url, const std::string& title, int mode, const std::string& afterLogin);
    // Opens the dialog on HTML text in mode 0, the title shown.
    void openHtml(const std::string& html, const std::string& title, const std::string& afterLogin);

    // The access token of a login result address, or "" when the address is none: it must
    // be on the social network's own host (compared whole, port included), https or plain
    // http to a loopback host, with a path ending "/connect/login_success.html", and carry
    // "#access_token".
    static std::string tokenOfLoginResult(const std::string& url);

    bool isOpen() const { return getParent() != nullptr; }
    int getMode() const { return mode_; }
    const std::string& getAfterLoginAction() const { return afterLogin_; }
    bool isHtml() const { return isHtml_; }
    // The text "lblTitle" shows.
    std::string getTitleText() const;
    platform::WebView* getWebView() const { return webView_; }
    platform::Node* getContentNode() const { return member("nodeContent"); }

    // --- the web view's delegate ---
    void callbackFromJS(platform::WebView* view, const std::string& text) override;
    bool shouldOverrideUrlLoading(platform::WebView* view, const std::string& url) override;
    void onPageFinished(platform::WebView* view, const std::string& url) override;
    void onLoadError(platform::WebView* view, const std::string& url) override;

    // --- the dialog ---
    platform::Node* createDialog() override;
    void createDialogContentElements() {}
    void initUIReadOver() override {}
    void onEnter() override;
    void onExit() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    void onBtnClose(platform::Ref* sender, int event);
    void onBtnReturn(platform::Ref* sender, int event);

    static const char* const kMemberNames[];
    static const int kMemberCount;

    ~QVWebViewDialog() override;

private:
    QVWebViewDialog();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    void load(const std::string& content, bool isHtml, const std::string& shownTitle);
    void releaseWebView();

    platform::WebView* webView_ = nullptr;   // retained, from the first load after an opening
    std::string afterLogin_;
    int mode_ = 0;
    bool isHtml_ = false;
};

} // namespace Quarvel
