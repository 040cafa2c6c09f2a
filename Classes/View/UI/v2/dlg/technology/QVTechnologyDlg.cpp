#include "View/UI/v2/dlg/technology/QVTechnologyDlg.h"

#include "Model/QVBuilding.h"

namespace Quarvel {

namespace {
QVTechnologyDlg* s_dialog = nullptr;
}

QVTechnologyDlg* QVTechnologyDlg::shared() {
    if (!s_dialog) s_dialog = new QVTechnologyDlg();
    return s_dialog;
}

void QVTechnologyDlg::purge() { platform::releaseAndNull(s_dialog); }

QVTechnologyDlg::~QVTechnologyDlg() { platform::releaseAndNull(building_); }

void QVTechnologyDlg::setBuilding(QVBuilding* building) { platform::assignRetained(building_, building); }

} // namespace Quarvel
