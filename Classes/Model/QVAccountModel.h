#pragma once

#include <functional>
#include <string>

#include "Platform/Scene/Node.h"

namespace Quarvel {

class QVData;

// The result handed to the account dialogs' callbacks: the server's code, or 0 for a
// login answer's other "res" values (the code then carries the value).
typedef int QV_ACCOUNT_REP;

// The account requests of the account dialogs (module "account"): e-mail login,
// registration, password change, moving another game account onto this device (relink)
// and confirming a bind; each answer becomes tips, stored account and settings changes,
// dialogs and restarts. It also answers the input checks the dialogs run before sending.
class QVAccountModel : public platform::Node {
public:
    typedef std::function<void(QV_ACCOUNT_REP result, int code)> Callback;

    // The gateway's own failure codes (no answer from the server).
    static const int GATEWAY_FAILURE_FIRST = 100001;
    static const int GATEWAY_FAILURE_LAST = 100003;
    static const int TIP_STYLE = 1003;

    static QVAccountModel* shared();   // created on first use and kept
    static void purge();

    // The requests. The target is the dialog the callback reports to: the model holds one
    // reference to it from the request to its answer, so a dialog that closed meanwhile
    // is still there to hear it.
    void login(const std::string& email, const std::string& password, platform::Ref* target, Callback callback);
    void registerAccount(const std::string& email, const std::string& password, platform::Ref* target,
                         Callback callback);
    void modifyPassWord(const std::string& email, const std::string& oldPassword, const std::string& newPassword,
                        platform::Ref* target, Callback callback);
    void relink(const std::string& scode);
    // The bind confirmation's button handler; the argument is not read.
    void login_confirm_bind(void* ignored);

    // The forgotten-password page in the game's web view.
    void forgetPassword();
    static std::string forgetPasswordUrl();
    static bool checkEmail(const std::string& text);
    static bool checkPassword(const std::string& text);
    static int getCode(QVData* answer);
    // The friend manager has read the social friend data of the query started with the
    // action: the account flow goes on from there (it needs nothing more yet).
    void dealFacebook(const std::string& text) { facebookAction = text; }

    // What the current login or relink is for: 1 bind, 2 change account, 3 as 2 for a
    // bound account, 4 the settings panel's link pages. Callers write it before they send.
    int mode = 0;
    // True from a request being queued until its answer.
    bool busy = false;
    // The address of the last login request.
    std::string loginEmail;
    // The action of the last friend query whose data was read.
    std::string facebookAction;

    // --- the answers (the gateway calls them; tests may too) ---
    void onLoginAnswer(QVData* answer, platform::Ref* target, const Callback& callback);
    void onRegisterAnswer(QVData* answer, platform::Ref* target, const Callback& callback);
    void onModifyPasswordAnswer(QVData* answer, platform::Ref* target, const Callback& callback);
    void onRelinkAnswer(QVData* answer);
    void onConfirmBindAnswer(QVData* answer);

private:
    QVAccountModel() = default;
    typedef void (QVAccountModel::*Answer)(QVData*, platform::Ref*, const Callback&);
    // Queues the request; the answer goes to the handler with the target and callback.
    void send(QVData* request, platform::Ref* target, Callback callback, Answer handler);
    void sendPlain(QVData* request, void (QVAccountModel::*handler)(QVData*));
    static QVData* newRequest(const char* act);
    // A failure the gateway reported for an answer the server never gave.
    static bool isGatewayFailure(int code);
    // Ends the request: false when there is no answer, or when the gateway failed it
    // (which the tip says); otherwise the answer's code.
    bool settleAnswer(QVData* answer, int& code);
};

} // namespace Quarvel
