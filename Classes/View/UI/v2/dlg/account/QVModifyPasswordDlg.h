#pragma once

#include <string>

#include "Model/QVAccountModel.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class QVEditBox;

// Changes the password of the e-mail account bound to the game: the bound address, the
// old password and the new one twice. Made anew for each opening.
class QVModifyPasswordDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/xiugaimima.kvti";

    static QVModifyPasswordDlg* create();
    ~QVModifyPasswordDlg() override;

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    // The bound address while it is shown as text, else the typed one.
    std::string getInputEmail() const;
    // The first form error: 26 no address, 30 no old password, 28 no new password, 3 the
    // repetition differs; 0 when the form is complete.
    int check() const;
    // The message line shows the text of the code; a dialog that has left the scene shows
    // it as a floating tip instead.
    void renderErrorMsg(int code);
    static const char* errorKey(int code);
    void modifyPassWordCallback(QV_ACCOUNT_REP result, int code);
    void registerAccountCallback(QV_ACCOUNT_REP result, int code);
    void onBtnClose(platform::Ref* sender, int event);
    void onBtnReturn(platform::Ref* sender, int event);

    QVEditBox* getEmailBox() const { return fields_[0]; }
    QVEditBox* getOldPasswordBox() const { return fields_[1]; }
    QVEditBox* getNewPasswordBox() const { return fields_[2]; }
    QVEditBox* getRepeatBox() const { return fields_[3]; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

protected:
    QVModifyPasswordDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    virtual void onSubmit();
    // The field over the placeholder of that index (0 e-mail .. 3 repetition), made once.
    void makeFieldOnce(int index);
    // The address and the new password checked: a refused one is named on the error
    // label, which is emptied otherwise.
    bool acceptsEmailAndPassword(const std::string& email, const std::string& password);

    QVEditBox* fields_[4] = {};            // retained
    platform::Node* placeholders_[4] = {};   // retained: the fields take their places
};

// Registers a new e-mail account for the current game account: the password change
// dialog without its old-password and forgotten-password rows. Made anew for each opening.
class QVRegisterNewDlg : public QVModifyPasswordDlg {
public:
    static QVRegisterNewDlg* create();
    void initUIReadOver() override;
    void onEnter() override;

protected:
    QVRegisterNewDlg() = default;
    void onSubmit() override;

    bool swapped_ = false;   // the e-mail row has taken the first row's place
};

} // namespace Quarvel
