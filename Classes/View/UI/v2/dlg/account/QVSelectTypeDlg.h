#pragma once

#include <string>

#include "Model/QVAccountModel.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class QVEditBox;

// The e-mail login: an address and a password sent as the account model's login. Type 1
// binds the current game account to the e-mail account, type 2 changes to the game
// account of the address. It also leads to the forgotten-password page and the
// registration dialog. Made anew for each opening.
class QVSelectTypeDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/SelectTypeDlgMc.kvti";

    static QVSelectTypeDlg* create();
    ~QVSelectTypeDlg() override;

    // What the login is for (1 bind, 2 change account); written before opening.
    int selectType = 0;
    // The plain-login variant: no register or forgotten-password buttons.
    void setForLogin() { forLogin_ = true; }
    void resetForBind() { forLogin_ = false; }
    bool isForLogin() const { return forLogin_; }

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    // 26 no address, 28 no password, else 0.
    int check() const;
    // The message line shows the text of the code; a dialog that has left the scene shows
    // it as a floating tip instead.
    void renderErrorMsg(int code);
    static const char* errorKey(int code);
    void loginCallback(QV_ACCOUNT_REP result, int code);
    void onBtnClose(platform::Ref* sender, int event);
    void onBtnReturn(platform::Ref* sender, int event);

    QVEditBox* getEmailBox() const { return emailBox_; }
    QVEditBox* getPasswordBox() const { return passwordBox_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVSelectTypeDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    void submit();

    bool forLogin_ = false;
    QVEditBox* emailBox_ = nullptr;          // retained
    QVEditBox* passwordBox_ = nullptr;       // retained
    platform::Node* placeholders_[2] = {};   // retained: the boxes take their places
};

} // namespace Quarvel
