#include "View/UI/v2/dlg/union/QVUnionInfoDlg.h"

#include "Model/QVUnionModel.h"

namespace Quarvel {

namespace {
QVUnionInfoDlg* s_dialog = nullptr;
}

QVUnionInfoDlg* QVUnionInfoDlg::shared() {
    if (!s_dialog) s_dialog = new QVUnionInfoDlg();
    return s_dialog;
}

void QVUnionInfoDlg::purge() { platform::releaseAndNull(s_dialog); }

void QVUnionInfoDlg::openDialog() {
    ++openCount_;
    QVUnionModel::shared()->getUnionDetal(this, nullptr);
}

void QVUnionInfoDlg::modifyUnion(int dealType, const std::string& text, int needLevel, int flag) {
    QVUnionModel::shared()->modifyUnion(dealType, text, needLevel, flag, this,
                                        [this](QV_UNION_ERROR result) { lastModifyResult_ = result; });
}

} // namespace Quarvel
