#include "View/Dlg/QVRepairDlg.h"

#include "Foundation/QVData.h"

namespace Quarvel {

namespace {
std::vector<QVRepairDlg*>& opened() {
    static std::vector<QVRepairDlg*> dialogs;   // each retained
    return dialogs;
}
} // namespace

QVRepairDlg* QVRepairDlg::create(QVData* damage) {
    auto* dialog = new QVRepairDlg();
    dialog->autorelease();
    platform::assignRetained(dialog->damage_, damage);
    return dialog;
}

QVRepairDlg::~QVRepairDlg() {
    platform::releaseAndNull(damage_);
}

void QVRepairDlg::openDialog(bool withOverlay) {
    overlay_ = withOverlay;
    retain();
    opened().push_back(this);
}

const std::vector<QVRepairDlg*>& QVRepairDlg::getOpened() { return opened(); }

void QVRepairDlg::clearOpened() {
    for (QVRepairDlg* dialog : opened()) dialog->release();
    opened().clear();
}

} // namespace Quarvel
