#pragma once

#include "View/Core/QVUIDialog.h"

namespace platform {
class ControlButton;
class Label;
}

namespace Quarvel {

class QVBarUI;
class QVData;

// What the base suffered while the player was away: who attacked and how long ago, the
// honour and resources lost, the damage, and a button that repairs every building.
class QVAttackInfoDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/AttackDlg.kvti";

    // The dialog over an array of attack logs {"n", "t", "r1".."r5", "hn"} (held).
    static QVAttackInfoDlg* create(QVData* logs);
    ~QVAttackInfoDlg() override;

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;

    QVBarUI* getDamageBar() const { return bar_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVAttackInfoDlg() = default;

    QVData* logs_ = nullptr;    // retained
    QVBarUI* bar_ = nullptr;    // a child of the title's parent, made at the first fill
    platform::Label* lblTitle = nullptr;   // each bound member retained by the binding
    platform::Label* lblContent = nullptr;
    platform::Label* lblHonor = nullptr;
    platform::Label* lblLoseResources = nullptr;
    platform::Label* lblDestroy = nullptr;
    platform::ControlButton* btnRepair = nullptr;
    platform::Node* container0 = nullptr;
    platform::Node* container1 = nullptr;
    platform::Node* container2 = nullptr;
    platform::Node* container3 = nullptr;
};

} // namespace Quarvel
