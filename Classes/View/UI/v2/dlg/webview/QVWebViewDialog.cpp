#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"

#include "Foundation/QVDevice.h"

namespace Quarvel {

namespace {
QVWebViewDialog* s_instance = nullptr;
}

QVWebViewDialog* QVWebViewDialog::shared() {
    if (!s_instance) s_instance = new QVWebViewDialog();
    return s_instance;
}

void QVWebViewDialog::purge() {
    platform::releaseAndNull(s_instance);
}

QVWebViewDialog::QVWebViewDialog() {
    nodeContent_ = platform::Node::create();
    addChild(nodeContent_);
}

QVWebViewDialog::~QVWebViewDialog() { releaseWebView(); }

void QVWebViewDialog::openUrl(const std::string& url, const std::string& title, int mode,
                              const std::string& afterLogin) {
    (void)title;   // the page names itself
    mode_ = mode;
    afterLogin_ = afterLogin;
    isHtml_ = false;
    openDialog();
    titleText_.clear();
    if (webView_) {
        webView_->loadURL(url);
    } else {
        // The view comes with the reference this dialog keeps.
        webView_ = QVDevice::showMyWebDialog(url, nodeContent_, false);
        webView_->setDelegate(this);
    }
    webView_->setVisible(true);
}

void QVWebViewDialog::releaseWebView() {
    if (!webView_) return;
    webView_->setVisible(false);
    webView_->setDelegate(nullptr);
    webView_->release();
    webView_ = nullptr;
}

void QVWebViewDialog::onExit() {
    releaseWebView();
    open_ = false;
    platform::Node::onExit();
}

} // namespace Quarvel
