#include "View/Dlg/QVGetResourceDlg.h"

#include "Foundation/QVData.h"

namespace Quarvel {

namespace {
std::vector<QVGetResourceDlg*>& opened() {
    static std::vector<QVGetResourceDlg*> dialogs;   // each retained
    return dialogs;
}
} // namespace

QVGetResourceDlg* QVGetResourceDlg::getResource(QVData* missing, QVData* context, platform::Ref* target,
                                                Handler handler) {
    auto* dialog = new QVGetResourceDlg();
    dialog->autorelease();
    platform::assignRetained(dialog->missing_, missing);
    platform::assignRetained(dialog->context_, context);
    dialog->target_ = target;
    dialog->handler_ = handler;
    return dialog;
}

QVGetResourceDlg::~QVGetResourceDlg() {
    platform::releaseAndNull(missing_);
    platform::releaseAndNull(context_);
}

void QVGetResourceDlg::openDialog(bool withOverlay) {
    overlay_ = withOverlay;
    retain();
    opened().push_back(this);
}

bool QVGetResourceDlg::skipDlg() {
    ++skipAsked_;
    return true;
}

const std::vector<QVGetResourceDlg*>& QVGetResourceDlg::getOpened() { return opened(); }

void QVGetResourceDlg::clearOpened() {
    for (QVGetResourceDlg* dialog : opened()) dialog->release();
    opened().clear();
}

} // namespace Quarvel
