#include "View/Dlg/QVAttackResultDlg.h"

#include "Foundation/QVData.h"

namespace Quarvel {

namespace {
QVAttackResultDlg* gInstance = nullptr;
}

QVAttackResultDlg* QVAttackResultDlg::shared() {
    if (!gInstance) {
        gInstance = platform::createAutoreleased<QVAttackResultDlg>();
        gInstance->retain();
    }
    return gInstance;
}

void QVAttackResultDlg::purge() {
    if (!gInstance) return;
    QVAttackResultDlg* old = gInstance;
    gInstance = nullptr;
    old->removeFromParent();
    old->release();
}

QVAttackResultDlg::~QVAttackResultDlg() {
    clearRows();
    if (gInstance == this) gInstance = nullptr;
}

QVData* QVAttackResultDlg::getDataByIndex(int row) const {
    auto found = rows_.find(row);
    return found != rows_.end() ? found->second : nullptr;
}

void QVAttackResultDlg::setDataByIndex(int row, QVData* record) {
    if (record) record->retain();
    auto found = rows_.find(row);
    if (found != rows_.end()) {
        if (found->second) found->second->release();
        rows_.erase(found);
    }
    if (record) rows_[row] = record;
}

void QVAttackResultDlg::clearRows() {
    for (auto& row : rows_)
        if (row.second) row.second->release();
    rows_.clear();
}

} // namespace Quarvel
