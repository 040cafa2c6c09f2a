#include "View/Dlg/QVSpeedUpDlg.h"

#include "Model/QVWeaponFactory.h"

namespace Quarvel {

namespace {
std::vector<QVSpeedUpDlg*>& opened() {
    static std::vector<QVSpeedUpDlg*> dialogs;   // each retained
    return dialogs;
}
} // namespace

QVSpeedUpDlg* QVSpeedUpDlg::create(int productionType, QVWeaponFactory* factory) {
    auto* dialog = new QVSpeedUpDlg();
    dialog->autorelease();
    dialog->kind_ = PRODUCTION;
    dialog->productionType_ = productionType;
    dialog->building_ = factory;
    return dialog;
}

QVSpeedUpDlg* QVSpeedUpDlg::create(QVBuilding* building) {
    auto* dialog = new QVSpeedUpDlg();
    dialog->autorelease();
    dialog->kind_ = BUILDING;
    dialog->building_ = building;
    return dialog;
}

QVSpeedUpDlg* QVSpeedUpDlg::create(QVItem* researchItem) {
    auto* dialog = new QVSpeedUpDlg();
    dialog->autorelease();
    dialog->kind_ = RESEARCH;
    dialog->item_ = researchItem;
    return dialog;
}

void QVSpeedUpDlg::openDialog(bool withOverlay) {
    overlay_ = withOverlay;
    retain();
    opened().push_back(this);
}

bool QVSpeedUpDlg::skipDlg() {
    ++skipAsked_;
    return true;
}

const std::vector<QVSpeedUpDlg*>& QVSpeedUpDlg::getOpened() { return opened(); }

void QVSpeedUpDlg::clearOpened() {
    for (QVSpeedUpDlg* dialog : opened()) dialog->release();
    opened().clear();
}

} // namespace Quarvel
