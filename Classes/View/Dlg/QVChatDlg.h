#pragma once

#include "View/Core/QVUIDialog.h"

namespace Quarvel {

// The chat side panel: slides in from the left edge over the home screen; closing it
// brings the chat buttons back.
class QVChatDlg : public QVUIDialog {
public:
    static QVChatDlg* shared();   // created on first use, kept for the process
    static void purge();

    platform::Node* createDialog() override;
    void initDialog() override {}
    void onCloseDialog() override;
};

} // namespace Quarvel
