#pragma once

#include "View/UI/v2/QVAbstractDialog.h"

namespace platform {
class ControlButton;
class Label;
class Sprite;
}

namespace Quarvel {

// The commander's small talk box: a title, a portrait, a text, a credits button and a
// toggle that skips such offers for the rest of the day. The builder-busy,
// missing-resources, speed-up, repair and robot boxes are built on it.
class QVMiniTalksDlg : public QVAbstractDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/duihuakuang/MiniTalksDlg.kvti";
    // Offers up to this price may pay at once on a day the player chose not to be asked.
    static constexpr int kMaxSkipPrice = 1000;

    static QVMiniTalksDlg* shared();   // a plain box; nothing opens it
    static void purge();
    static QVMiniTalksDlg* create();
    ~QVMiniTalksDlg() override;

    void isShowCommander(bool show);
    // Chooses the frame before the box is first built.
    void setDlaLogStyle(int style) { setFrameStyle(style); }

    void initDialogSetting() override;
    platform::Node* createDialogContentElements() override;
    void initEvents() override;
    void onDialogEnter() override;
    void initUIReadOver() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;

    // Whether the do-not-show toggle is ticked.
    bool isNoShowTicked() const;

    platform::Label* lblTitle = nullptr;
    platform::Node* btnDlgClose = nullptr;
    platform::Sprite* imgPerson = nullptr;
    platform::Label* lblDesc = nullptr;
    platform::Node* nodeCredits = nullptr;
    platform::Sprite* imgCredits = nullptr;
    platform::Label* lblCredits = nullptr;
    platform::ControlButton* btnCredits = nullptr;
    platform::ControlButton* btnDetermine = nullptr;
    platform::Node* nodeNoshow = nullptr;
    platform::Label* lblNoshow = nullptr;
    platform::Sprite* btnNoshow = nullptr;
    platform::Sprite* imgNoshow = nullptr;

    // The names every talk box's layout must hold, in binding order.
    static const char* const kMemberNames[];
    static const int kMemberCount;

protected:
    QVMiniTalksDlg() = default;
    // Stores today's stamp when the toggle is ticked (the player pays).
    void keepNoShowChoice();
    // In view mode, registers the visitor HUD's attack button for touches again.
    static void giveBackTheAttackButton();

private:
    platform::Node* contentNode_ = nullptr;   // retained
};

} // namespace Quarvel
