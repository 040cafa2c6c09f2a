#pragma once

#include "View/Core/QVUIDialog.h"

namespace Quarvel {

// The box that ends the tutorial's scripted battle: one button back to the own base.
// Each battle end opens a new one, which lives until it closes.
class QVAttackResultInTutorialDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/QVAttackResultInTutorialDlg.kvti";

    static QVAttackResultInTutorialDlg* create();

    platform::Node* createDialog() override;
    void onEnter() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

private:
    QVAttackResultInTutorialDlg();
    platform::Node* btnGoBack_ = nullptr;   // bound from "btnGoBack"
};

} // namespace Quarvel
