#pragma once

#include "View/Core/QVUIDialog.h"

namespace Quarvel {

// The build dialog, from which the player picks a new building. It stands at the bottom
// of the window, and the dialog canvas lies over it there.
class QVBuildDlg : public QVUIDialog {
public:
    static QVBuildDlg* shared();   // created on first use, kept for the process
    static void purge();

    QVBuildDlg() = default;
};

} // namespace Quarvel
