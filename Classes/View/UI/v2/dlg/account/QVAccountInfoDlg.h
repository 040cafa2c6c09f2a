#pragma once

#include <string>

#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class QVData;
class QVEditBox;

// The account information dialog: the bound e-mail account with its change-account and
// password buttons, the base's name with naming (free while the base still carries its
// user id as name, for credits afterwards), the user id, the game server, the social
// marks and the terms page.
class QVAccountInfoDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/AccountInfoDlg.kvti";
    // Display length from which a name is refused (1 per ASCII byte, 2 per other character).
    static constexpr int kNameTooLong = 13;
    static constexpr float kChangeAccountX = 580;
    static constexpr float kChangePwdX = 770;

    static QVAccountInfoDlg* shared();   // created and retained on first use
    static void purge();
    static QVAccountInfoDlg* create();
    ~QVAccountInfoDlg() override;

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    void openDialog(bool withOverlay) override;
    using QVUIDialog::openDialog;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;

    // The base still has its first name: its user id in decimal.
    static bool hasDefaultName();

    // A Google Plus sign-in has completed: the Google mark loses its grey.
    void onGooglePlusLogined();
    void preRename();
    void onSaveBtn();
    void doRename();
    void saveNameToHost(const std::string& name);
    void saveFinished(QVData* answer);
    void updateName();
    void changeNameSuccess();
    void callBackAdapter();
    void onBtnClose(platform::Ref* sender, int event);
    void onBtnReturn(platform::Ref* sender, int event);

    QVEditBox* getNameBox() const { return nameBox_; }
    // Whether "btnChangeName" saves (free naming) rather than starting a rename.
    bool isSaveAction() const { return nameAction_ == &QVAccountInfoDlg::onSaveBtn; }
    const std::string& getCurrentName() const { return currentName; }
    static const std::string& getNewName() { return newName; }

    unsigned getOpenCount() const { return openCount_; }
    unsigned getGooglePlusLoginCount() const { return googlePlusLogins_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVAccountInfoDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    // The typed name after the replacements and the length checks; false (and a message
    // when one is due) when nothing is to be sent.
    bool checkedName(std::string& name) const;
    std::string typedName() const;
    void setTypedName(const std::string& name);
    platform::Node* googleHolder() const;
    platform::Node* facebookHolder() const;

    std::string currentName;
    static std::string newName;
    QVEditBox* nameBox_ = nullptr;   // retained, made once
    void (QVAccountInfoDlg::*nameAction_)() = &QVAccountInfoDlg::preRename;
    bool renameAnswered_ = false;
    unsigned openCount_ = 0;
    unsigned googlePlusLogins_ = 0;
};

} // namespace Quarvel
