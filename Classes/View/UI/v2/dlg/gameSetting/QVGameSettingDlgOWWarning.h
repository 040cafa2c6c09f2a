#pragma once

#include <string>

#include "View/Core/QVEditBox.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class QVGameSettingDlgOWConfirm;

// Both overwrite dialogs fit a centred box of this size (times the dialog's scale); a tap
// that ends outside it dismisses them and every dialog beneath.
constexpr float kOverwriteBoxWidth = 720;
constexpr float kOverwriteBoxHeight = 410;

// Warns that another game account is about to replace the one on this device, and names
// it; OK leads to the typed confirmation (mode 2) or the settings panel's link
// confirmation page (mode 1).
class QVGameSettingDlgOWWarning : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/GameSettings_Warning.kvti";

    static QVGameSettingDlgOWWarning* shared();   // created and retained on first use
    static QVGameSettingDlgOWWarning* create();   // a new one, autoreleased
    static void purge();

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event) override;
    void openDialog(bool withOverlay) override;
    using QVUIDialog::openDialog;
    // How often the warning was asked to open.
    unsigned getOpenCount() const { return openCount_; }

    void onBtnOKClicked();
    void onBtnCancelClicked();

    int warningMode = 0;   // written by the opener before openDialog()

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVGameSettingDlgOWWarning();
    unsigned openCount_ = 0;
};

// The word field of the typed confirmation: every change of its text goes to the dialog.
class QVConfirmInputEditBox : public QVEditBox {
public:
    static QVConfirmInputEditBox* create(QVGameSettingDlgOWConfirm* owner);
    void editBoxTextChanged(platform::EditBox* box, const std::string& text) override;

private:
    QVGameSettingDlgOWConfirm* owner_ = nullptr;   // not retained: the dialog owns the field
};

// The last step before another account replaces this device's: the player types the word
// the dialog shows, and only then may confirm; confirming sends the relink.
class QVGameSettingDlgOWConfirm : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/GameSettings_Confirm.kvti";
    // The mail domain of accounts made on an iOS device.
    static constexpr const char* kIOSMailDomain = "@icloud.com";

    static QVGameSettingDlgOWConfirm* shared();   // created and retained on first use
    static void purge();
    ~QVGameSettingDlgOWConfirm() override;

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event) override;

    // The typed text changed: the confirm button works exactly while it is the word.
    void onConfirmEditBoxChanged(platform::EditBox* box, const std::string& text);

    const std::string& getConfirmWord() const { return confirmWord; }
    QVConfirmInputEditBox* getEditBox() const { return editBox_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVGameSettingDlgOWConfirm();

    std::string confirmWord;
    QVConfirmInputEditBox* editBox_ = nullptr;   // retained, made once
};

} // namespace Quarvel
