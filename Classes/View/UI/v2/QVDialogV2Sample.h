#pragma once

#include "View/UI/v2/QVAbstractDialog.h"

namespace Quarvel {

// A small code-built dialog in the window frame with both buttons and a centred panel:
// the pattern the second-generation dialogs follow.
class QVDialogV2Sample : public QVAbstractDialog {
public:
    static QVDialogV2Sample* create();

    void initDialogSetting() override;
    platform::Node* createDialogContentElements() override;
    void onDialogEnter() override;
};

} // namespace Quarvel
