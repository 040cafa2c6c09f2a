#pragma once

#include <string>

#include "View/Core/QVUIDialog.h"

namespace platform {
class Label;
}

namespace Quarvel {

// The dialog that tutorial scripts open to explain something: a frame with a title and
// optional return and close buttons, over which the script draws on the dialog canvas.
class RTSCustomDialog : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/duihuakuang/CustomDlg.kvti";
    // Its type number, stored on the trigger board while it is open.
    static constexpr RTS_DIALOG_TYPE kDialogType = 8;

    static RTSCustomDialog* shared();   // created on first use, kept for the process
    static void purge();

    bool onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) override;
    platform::Node* createDialog() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    void initUIReadOver() override;

    using QVUIDialog::openDialog;
    // The title, shown as given (already localised).
    void setDialogTitle(const std::string& title);
    void setButtonReturnVisible(bool visible);
    void setButtonCloseVisible(bool visible);

    static const char* const kMemberNames[];
    static const int kMemberCount;
    const std::string& getDialogTitle() const { return title_; }
    platform::Node* getReturnButton() const { return btnReturn; }

    platform::Label* lblTitle = nullptr;
    platform::Node* btnReturn = nullptr;

private:
    RTSCustomDialog();

    std::string title_;
    bool returnVisible_ = true;
    bool closeVisible_ = true;
};

} // namespace Quarvel
