/*
 * Declares three dialogs that follow one pattern: a layout path, public node fields filled while
 * that layout is read, and a list of the names to bind. The fields are null until then and stay
 * null for a name the layout lacks, so code that uses them should test them first. The
 * constructors are protected: outside code goes through create(), while subclasses can still
 * derive.
 */
#pragma once

#include "View/Core/QVUIDialog.h"

namespace platform {
class ControlButton;
class Label;
}

namespace Quarvel {

// A titled, empty dialog frame.
class QVCommonDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/DlgBg.kvti";

    static QVCommonDlg* create();
    platform::Node* createDialog() override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;
    void onBtnClose(platform::Ref* sender, int event);

    // The array's length is not part of this declaration, so code that walks it needs
    // kMemberCount.
    static const char* const kMemberNames[];
    static const int kMemberCount;

    platform::Label* lblTitle = nullptr;

protected:
    // Registers the close handler under a string name. The cast turns a pointer to this class's
    // method into the button's general handler type.
    QVCommonDlg() {
        addControlSelector("onBtnClose", static_cast<platform::ControlButton::Handler>(&QVCommonDlg::onBtnClose));
    }
};

// A dialog frame with four tab buttons for a tabbed dialog to build on; a tab chosen again
// changes nothing.
class QVFourTabDlg : public QVUIDialog {
public:
    // TAB_NONE stands for no tab chosen yet and belongs to no button.
    enum FOURTAB { TAB_NONE = 0, TAB_1 = 1, TAB_2 = 2, TAB_3 = 3, TAB_4 = 4 };
    static constexpr const char* kLayoutFile = "kvti/FourTapDlg.kvti";

    static QVFourTabDlg* create();
    platform::Node* createDialog() override;
    // Reads another layout file with the dialog as its owner.
    platform::Node* createDialogByName(const std::string& file);
    void initUIReadOver() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;
    void onBtnClose(platform::Ref* sender, int event);
    // Calls onTabClick() only when the tab differs from the current one; the button argument is
    // not used. Calling it on a new dialog is also a way to choose the starting tab.
    void checkSameTab(platform::Node* button, FOURTAB tab);
    // Runs after getCurrentTab() has changed, and does nothing unless overridden.
    virtual void onTabClick(FOURTAB) {}

    FOURTAB getCurrentTab() const { return currentTab_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

    platform::Label* lblTitle = nullptr;
    platform::Node* nodeContainer = nullptr;
    platform::ControlButton* btnTab1 = nullptr;
    platform::ControlButton* btnTab2 = nullptr;
    platform::ControlButton* btnTab3 = nullptr;
    platform::ControlButton* btnTab4 = nullptr;

protected:
    QVFourTabDlg() {
        addControlSelector("onBtnClose", static_cast<platform::ControlButton::Handler>(&QVFourTabDlg::onBtnClose));
    }

private:
    // Written only by checkSameTab(), which keeps the value and the onTabClick() calls in step.
    FOURTAB currentTab_ = TAB_NONE;
};

// The player's level-up message.
class QVUpgradeDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/Upgrade/QVUpgradeDlg.kvti";

    static QVUpgradeDlg* create();
    // The new level (shown) and a second number (kept only).
    void setData(int value, int second);
    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;

    int getValue() const { return value_; }
    int getSecond() const { return second_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

    platform::Label* lblTitle = nullptr;
    platform::Label* lblContent = nullptr;
    platform::Label* lblIntegration = nullptr;
    platform::Label* lblGetTitle = nullptr;
    platform::Node* rewardContainer = nullptr;
    platform::ControlButton* btnConfirm = nullptr;

protected:
    // No selector is registered here, because onTouchClick() handles the buttons.
    QVUpgradeDlg() = default;

private:
    int value_ = 0;
    int second_ = 0;
};

} // namespace Quarvel
