#pragma once

#include "View/Core/QVUIDialog.h"

namespace Quarvel {

// The battle-report side panel: slides in from the left edge over the home screen;
// closing it brings the chat buttons back.
class QVBattleReportDlg : public QVUIDialog {
public:
    static QVBattleReportDlg* shared();   // created on first use, kept for the process
    static void purge();

    platform::Node* createDialog() override;
    void initDialog() override {}
    void onCloseDialog() override;
};

} // namespace Quarvel
