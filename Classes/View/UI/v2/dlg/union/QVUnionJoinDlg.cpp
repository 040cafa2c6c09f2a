#include "View/UI/v2/dlg/union/QVUnionJoinDlg.h"

namespace Quarvel {

namespace {
QVUnionJoinDlg* s_dialog = nullptr;
}

QVUnionJoinDlg* QVUnionJoinDlg::shared() {
    if (!s_dialog) s_dialog = new QVUnionJoinDlg();
    return s_dialog;
}

void QVUnionJoinDlg::purge() { platform::releaseAndNull(s_dialog); }

} // namespace Quarvel
