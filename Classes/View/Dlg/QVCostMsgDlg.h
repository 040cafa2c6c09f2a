#pragma once

#include "View/Core/QVUIDialog.h"

namespace platform {
class ControlButton;
class Label;
class Sprite;
}

namespace Quarvel {

// The layout-file box of a price: a title, a text, the price with its pay button, close
// and return buttons and room for a speed-up card. Its subclasses fill it.
class QVCostMsgDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/SpeedupDlg.kvti";

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;

    void onBtnClose(platform::Ref* sender, int event);
    void onBtnReturn(platform::Ref* sender, int event);

    // The names the layout must hold, in binding order ("btnClose" is the base's).
    static const char* const kMemberNames[];
    static const int kMemberCount;

    platform::Label* lblTitle = nullptr;
    platform::ControlButton* btnReturn = nullptr;
    platform::Label* lblDesc = nullptr;
    platform::Node* nodeCredits = nullptr;
    platform::Label* lblCredits = nullptr;
    platform::ControlButton* btnCredits = nullptr;
    platform::ControlButton* btnDetermine = nullptr;
    platform::Node* grpCard = nullptr;
    platform::Sprite* imgCard = nullptr;
    platform::ControlButton* btnCardSpeed = nullptr;

protected:
    QVCostMsgDlg() {
        addCornerSelectors<QVCostMsgDlg>();
    }
};

} // namespace Quarvel
