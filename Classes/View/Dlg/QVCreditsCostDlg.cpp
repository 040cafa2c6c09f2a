#include "View/Dlg/QVCreditsCostDlg.h"

namespace Quarvel {

namespace {
std::vector<QVCreditsCostDlg*>& opened() {
    static std::vector<QVCreditsCostDlg*> dialogs;   // each retained
    return dialogs;
}
} // namespace

QVCreditsCostDlg* QVCreditsCostDlg::create() {
    auto* dialog = new QVCreditsCostDlg();
    dialog->autorelease();
    return dialog;
}

void QVCreditsCostDlg::setup(const std::string& title, const std::string& text, int credits, platform::Ref* target,
                             Handler handler) {
    title_ = title;
    text_ = text;
    credits_ = credits;
    target_ = target;
    handler_ = handler;
}

void QVCreditsCostDlg::openDialog() {
    retain();
    opened().push_back(this);
}

const std::vector<QVCreditsCostDlg*>& QVCreditsCostDlg::getOpened() { return opened(); }

void QVCreditsCostDlg::clearOpened() {
    for (QVCreditsCostDlg* dialog : opened()) dialog->release();
    opened().clear();
}

} // namespace Quarvel
