/*
 * Shows a web page or HTML text in a dialog and reacts to the addresses the page reaches. openUrl
 * and openHtml store the mode and the action to run after a login, then load opens the dialog and
 * creates the web view or reuses the present one. As the view's delegate, the dialog compares each
 * reported address with known results, takes a login token in mode 1 only, and closes or moves on.
 * Leaving the stage releases the view, so a later load makes a new one.
 */
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"

#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVStorage.h"
#include "Model/QVFriendManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Network/LoopbackAddress.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {
constexpr int kDialogType = 46;
const char* const kLoginResultPath = "/connect/login_success.html";
const char* const kTokenMarker = "#access_token";
const char* const kTokenEnd = "&expires_in";

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool endsWith(const std::string& text, const std::string& tail) {
    // The size test comes first, because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The parts of an address "scheme://authority/path?query#fragment"; the authority is
// everything up to the first "/", "?" or "#", so a "user@" part stays in it.
struct Address {
    std::string scheme;
    std::string authority;
    std::string path;
};

Address split(const std::string& url) {
    Address parts;
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return parts;
    parts.scheme = url.substr(0, colon);
    const size_t start = colon + 3;
    const size_t authorityEnd = url.find_first_of("/?#", start);
    parts.authority = url.substr(start, authorityEnd == std::string::npos ? std::string::npos : authorityEnd - start);
    if (authorityEnd != std::string::npos && url[authorityEnd] == '/') {
        const size_t pathEnd = url.find_first_of("?#", authorityEnd);
        parts.path = url.substr(authorityEnd, pathEnd == std::string::npos ? std::string::npos : pathEnd - authorityEnd);
    }
    return parts;
}

// Closing the dialog releases the view whose callback is running: it stays until the
// frame ends.
void keepForThisFrame(platform::WebView* view) {
    if (!view) return;
    view->retain();
    view->autorelease();
}

// Only the path is compared, so the same words in a query or fragment do not count.
bool onLoginResultPage(const std::string& url) { return endsWith(split(url).path, kLoginResultPath); }

// The game's own web host with the result marker after it ("/?inviteFriends").
bool isGameResult(const std::string& url, const char* marker) {
    std::string host = QVGlobals::getServerPath(nullptr);
    while (!host.empty() && host.back() == '/') host.pop_back();
    // Trailing slashes are gone by now, so a host set as "h/" or "h" gives the same "h/?logout".
    // The comparison below is by prefix, which lets further parameters follow the marker, and an
    // empty host matches nothing.
    const std::string page = host + "/?" + marker;
    return !host.empty() && url.compare(0, page.size(), page) == 0;
}
} // namespace

const char* const QVWebViewDialog::kMemberNames[] = {"lblTitle", "btnClose", "btnReturn", "nodeContent"};
const int QVWebViewDialog::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVWebViewDialog* QVWebViewDialog::shared() { return QVDialogSingleton<QVWebViewDialog>::shared(); }

QVWebViewDialog* QVWebViewDialog::create() { return QVDialogSingleton<QVWebViewDialog>::made(new QVWebViewDialog()); }

void QVWebViewDialog::purge() { QVDialogSingleton<QVWebViewDialog>::purge(); }

QVWebViewDialog::QVWebViewDialog() {
    dialogType_ = kDialogType;
    declareMembers(kMemberNames, kMemberCount);
    addCornerSelectors<QVWebViewDialog>();
}

QVWebViewDialog::~QVWebViewDialog() { releaseWebView(); }

platform::Node* QVWebViewDialog::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVWebViewDialog", kLayoutFile);
    return root;
}

void QVWebViewDialog::openUrl(const std::string& url, const std::string& title, int mode,
                              const std::string& afterLogin) {
    (void)title;   // the page names itself
    // Mode and action are stored before loading starts, since the delegate methods read them as
    // soon as the page reports an address.
    mode_ = mode;
    afterLogin_ = afterLogin;
    load(url, false, "");
}

void QVWebViewDialog::openHtml(const std::string& html, const std::string& title, const std::string& afterLogin) {
    // Mode 0 keeps shouldOverrideUrlLoading out of play, while onPageFinished and onLoadError
    // still act.
    mode_ = 0;
    afterLogin_ = afterLogin;
    load(html, true, title);
}

void QVWebViewDialog::load(const std::string& content, bool isHtml, const std::string& shownTitle) {
    isHtml_ = isHtml;
    // Opening comes before the title is set, because onEnter blanks lblTitle and would wipe a text
    // set earlier.
    openDialog();
    setLabelText(member("lblTitle"), shownTitle);
    if (webView_) {
        if (isHtml) webView_->loadHTMLString(content);
        else webView_->loadURL(content);
    } else {
        // The view comes with the reference this dialog keeps.
        webView_ = QVDevice::showMyWebDialog(content, member("nodeContent"), isHtml);
        // Without a parent node the dialog takes the reference itself, so releaseWebView has one
        // to give back in either case.
        if (!member("nodeContent")) webView_->retain();
        webView_->setDelegate(this);
    }
    webView_->setVisible(true);
}

std::string QVWebViewDialog::getTitleText() const {
    auto* title = dynamic_cast<platform::Label*>(member("lblTitle"));
    return title ? title->getString() : "";
}

// Runs from both onExit and the destructor; the null check makes the second call do nothing. The
// delegate is cleared before the release, so a view that lives on until the frame ends no longer
// calls this dialog.
void QVWebViewDialog::releaseWebView() {
    if (!webView_) return;
    webView_->setVisible(false);
    webView_->setDelegate(nullptr);
    platform::releaseAndNull(webView_);
}

void QVWebViewDialog::onEnter() {
    QVUIDialog::onEnter();
    platform::Node* back = member("btnReturn");
    setUpCornerButtons(back);
    if (auto* title = dynamic_cast<platform::Label*>(member("lblTitle"))) {
        title->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
        title->setString("");
    }
}

void QVWebViewDialog::onExit() {
    releaseWebView();
    QVUIDialog::onExit();
}

void QVWebViewDialog::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == btnClose_) onBtnClose(nullptr, 0);
    else if (node == member("btnReturn")) onBtnReturn(nullptr, 0);
}

void QVWebViewDialog::onBtnClose(platform::Ref*, int) { QVUIFacade::shared()->closeAllDialogs(); }
void QVWebViewDialog::onBtnReturn(platform::Ref*, int) { closeDialog(); }

// Gives the token only if the address passes the host check, the path check and the marker check
// in turn, and an empty string otherwise. A fragment "#access_token=abc&expires_in=60" gives
// "abc".
std::string QVWebViewDialog::tokenOfLoginResult(const std::string& url) {
    const Address page = split(url);
    // A configured host without "://" splits into an empty authority. The check below refuses
    // that, as an address lacking one too would otherwise count as equal.
    const Address network = split(QVFriendManager::getDialogHost());
    // The token may cross in clear only on this machine: plain http counts for a loopback
    // host alone, and the host must be the configured one whole (port and all).
    if (!platform::isSecureOrLoopback(url) || network.authority.empty() || page.authority != network.authority) {
        return "";
    }
    if (!endsWith(page.path, kLoginResultPath)) return "";
    const size_t marker = url.find(kTokenMarker);
    if (marker == std::string::npos) return "";
    // The marker has 13 characters and the "=" makes 14. An address ending there has no token, and
    // the next check also keeps substr from starting past the end.
    const size_t start = marker + 14;   // the marker and the "=" after it
    if (start >= url.size()) return "";
    const size_t end = url.find(kTokenEnd, start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void QVWebViewDialog::callbackFromJS(platform::WebView*, const std::string&) {}

// Each path returns false, so this method only watches the navigation and reacts to it.
bool QVWebViewDialog::shouldOverrideUrlLoading(platform::WebView* view, const std::string& url) {
    if (mode_ != 1) return false;
    // Has to precede the closing calls below, which can release the view through onExit.
    keepForThisFrame(view);
    if (contains(url, "dialog/app_requests/submit")) {
        // An invitation went out.
        QVUIFacade::shared()->closeAllDialogs();
        return false;
    }
    const std::string token = tokenOfLoginResult(url);
    if (token.empty()) return false;
    const std::string action = afterLogin_;
    // Closing may drop the last other reference to the dialog, so it holds itself until the work
    // is done. The action was copied beforehand for the same reason of outliving the close.
    retain();
    closeDialog();
    // The token is a secret: it goes to the protected store and into no log line.
    QVStorage::shared()->setValue(QVStorage::FACEBOOK_TOKEN_KEY, token);
    QVFriendManager::shared()->getFaceBookDatas(action);
    release();
    return false;
}

// Unlike the token handling, these reactions do not depend on the mode. The first match wins, and
// an address that fits none leaves the page open.
void QVWebViewDialog::onPageFinished(platform::WebView* view, const std::string& url) {
    keepForThisFrame(view);
    if (contains(url, "close#_=_")) {
        closeDialog();
    } else if (onLoginResultPage(url) && contains(url, "error_code") && contains(url, "error_reason=user_denied")) {
        // The player refused the login.
        closeDialog();
    } else if (isGameResult(url, "inviteFriends") || isGameResult(url, "shareFB")) {
        QVUIFacade::shared()->closeAllDialogs();
    } else if (isGameResult(url, "logout")) {
        // After a logout the dialog stays open and the login starts, carrying the same follow-up
        // action.
        QVFriendManager::shared()->loginFB(afterLogin_);
    }
}

// A failed load closes the dialog in each mode, so the player is not left with an empty page.
void QVWebViewDialog::onLoadError(platform::WebView* view, const std::string&) {
    keepForThisFrame(view);
    closeDialog();
}

} // namespace Quarvel
