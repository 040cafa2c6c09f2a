#pragma once

#include "View/Dlg/QVCostMsgDlg.h"

namespace Quarvel {

// Asks the player to rate the game in the store and remembers that he did; made anew for
// each opening.
class QVRateDlg : public QVCostMsgDlg {
public:
    static QVRateDlg* create();

    void initUIReadOver() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    void onBtnDetermine();

private:
    QVRateDlg() = default;
};

} // namespace Quarvel
