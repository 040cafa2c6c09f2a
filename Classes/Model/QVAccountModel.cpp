/*
 * Sends the account requests and turns their answers into tips, stored account data, dialogs and
 * reloads. Requests with a dialog pass through send(), which keeps the dialog and its callback
 * alive until the answer; the two relink requests use sendPlain(). Both raise busy, and the answer
 * handlers lower it. State carries one step to the next: the caller sets mode before sending,
 * login() keeps loginEmail for the bind that may follow, and onLoginAnswer() stores the account id
 * that relink() later sends. The handlers then choose their path by the answer's code, its "bind"
 * or "puid2" value, and mode.
 */
#include "Model/QVAccountModel.h"

#include <cstdio>
#include <memory>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVAccount.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {
QVAccountModel* instance = nullptr;
const char* const kLoggedInKey = "HAS_ACCOUNT_LOGINED";
const char* const kForceLoginKey = "force_account_login";

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

// The string returned by game() is a temporary; its c_str() stays valid because it lasts until the
// whole call has ended.
void tip(const char* key) { IQVUIFacade::shared()->addScrollTip(game(key).c_str(), QVAccountModel::TIP_STYLE); }

// A null record and a missing value both become an empty string, so callers can compare or store
// the result without a null test.
std::string text(QVData* record, const char* key) {
    const char* value = record ? record->getString(key) : nullptr;
    return value ? value : "";
}

// The dialog a request reports to, with the one reference the model holds until the
// answer (or until the request is dropped unanswered).
std::shared_ptr<platform::Ref> hold(platform::Ref* target) {
    // A null target is allowed: the pointer then holds nothing and its deleter does nothing.
    if (target) target->retain();
    return std::shared_ptr<platform::Ref>(target, [](platform::Ref* held) {
        if (held) held->release();
    });
}

// The device switches to another game account: it must log in again.
void forgetLogin() {
    QVStorage::shared()->setValue(kLoggedInKey, "false");
    QVLoginUser::shared()->setConfig(kForceLoginKey, 1);
}
} // namespace

QVAccountModel* QVAccountModel::shared() {
    if (!instance) {
        instance = new QVAccountModel();
        // The instance is assigned before init() runs, so a shared() call made from within init()
        // would find it instead of building a second one.
        instance->init();
    }
    return instance;
}

void QVAccountModel::purge() { platform::releaseAndNull(instance); }

// The caller receives the single reference made by new; send() and sendPlain() give it up once the
// request is queued.
QVData* QVAccountModel::newRequest(const char* act) {
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "account");
    request->set("act", act);
    return request;
}

bool QVAccountModel::isGatewayFailure(int code) {
    return code >= GATEWAY_FAILURE_FIRST && code <= GATEWAY_FAILURE_LAST;
}

// A null answer returns false with no tip and leaves code untouched, so a caller has to look at
// the result before it reads code. An answer without a "code" passes with -1, since that lies
// outside the gateway's range.
bool QVAccountModel::settleAnswer(QVData* answer, int& code) {
    // Lowered before the tests, so a failed or missing answer also ends the busy state.
    busy = false;
    if (!answer) return false;
    code = getCode(answer);
    if (isGatewayFailure(code)) {
        tip("request_failed");
        return false;
    }
    return true;
}

void QVAccountModel::send(QVData* request, platform::Ref* target, Callback callback, Answer handler) {
    busy = true;
    std::shared_ptr<platform::Ref> held = hold(target);
    // Both the target and the callback sit in shared pointers, so copies of the lambda share one
    // retained target and one callback. The target is released when the last copy is destroyed.
    auto shared = std::make_shared<Callback>(std::move(callback));
    QVGateway::shared()->send(request, nullptr, this, [this, held, shared, handler](QVData* answer) {
        (this->*handler)(answer, held.get(), *shared);
    });
    // Balances the new in newRequest(); the gateway works on its own copy of the record.
    request->release();
}

void QVAccountModel::sendPlain(QVData* request, void (QVAccountModel::*handler)(QVData*)) {
    busy = true;
    QVGateway::shared()->send(request, nullptr, this, handler);
    request->release();
}

// --- the requests -----------------------------------------------------------------------------

void QVAccountModel::login(const std::string& email, const std::string& password, platform::Ref* target,
                           Callback callback) {
    // Returning here also protects loginEmail, which the pending login's answer still needs. The
    // second caller's callback is not called.
    if (busy) return;   // the login already pending answers first
    // Kept because onLoginAnswer() stores it as the account address and login_confirm_bind() sends
    // it again.
    loginEmail = email;
    QVData* request = newRequest("login");
    // The password travels in the request body only, and no request is written to the log.
    request->set("email", email);
    request->set("password", password);
    request->set("puid1", QVGlobals::getDeviceIdentify());
    send(request, target, std::move(callback), &QVAccountModel::onLoginAnswer);
}

void QVAccountModel::registerAccount(const std::string& email, const std::string& password, platform::Ref* target,
                                     Callback callback) {
    QVData* request = newRequest("register");
    request->set("email", email);
    request->set("password", password);
    // Registration sends the current platform user id as "puid2", where login sends the device's
    // id as "puid1".
    request->set("puid2", QVLoginUser::shared()->getPlatformUserId());
    send(request, target, std::move(callback), &QVAccountModel::onRegisterAnswer);
}

void QVAccountModel::modifyPassWord(const std::string& email, const std::string& oldPassword,
                                    const std::string& newPassword, platform::Ref* target, Callback callback) {
    QVData* request = newRequest("modifypassword");
    request->set("email", email);
    request->set("oldpassword", oldPassword);
    request->set("newpassword", newPassword);
    send(request, target, std::move(callback), &QVAccountModel::onModifyPasswordAnswer);
}

void QVAccountModel::relink(const std::string& scode) {
    QVAccount* account = QVAccount::shared();
    QVData* request = newRequest("relink");
    request->set("puid1", QVGlobals::getDeviceIdentify());
    // Filled in by onLoginAnswer() when the address belongs to another game account, so that
    // answer has to come first.
    request->set("puid2", account->relinkPuid2);
    request->set("s2", account->s2);
    // The key is left out altogether when there is no code to send.
    if (!scode.empty()) request->set("scode", scode);
    request->set("c", account->platform);
    sendPlain(request, &QVAccountModel::onRelinkAnswer);
}

// Uses the same "relink" action as relink() but sends no "puid2", and its answer goes to a handler
// of its own. loginEmail must still be the address the player confirmed.
void QVAccountModel::login_confirm_bind(void*) {
    QVData* request = newRequest("relink");
    request->set("puid1", QVGlobals::getDeviceIdentify());
    request->set("s2", loginEmail);
    sendPlain(request, &QVAccountModel::onConfirmBindAnswer);
}

// --- the other operations -------------------------------------------------------------------

std::string QVAccountModel::forgetPasswordUrl() {
    const std::string base = QVGlobals::getServerPath(nullptr);
    const std::string language = QVDevice::getLanguage();
    // The 64 spare characters cover the fixed text (34), the longest 32-bit server id (11 with its
    // sign) and the terminating zero, 46 in all.
    std::string url(base.size() + language.size() + 64, '\0');
    const int written = std::snprintf(&url[0], url.size(), "%s/forgotpassword.php?language=%s&sid=%d", base.c_str(),
                                      language.c_str(), QVLoginUser::shared()->getServerId());
    // Cuts off the unused padding, as snprintf returns the length without the terminator. A
    // negative result, meaning a format error, gives an empty url.
    url.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return url;
}

void QVAccountModel::forgetPassword() { QVDevice::showWebDialog(forgetPasswordUrl(), "", 0, ""); }

bool QVAccountModel::checkEmail(const std::string& text) { return !text.empty() && QVCommUtil::isEmail(text); }

bool QVAccountModel::checkPassword(const std::string& text) { return !text.empty() && QVCommUtil::isPassword(text); }

int QVAccountModel::getCode(QVData* answer) {
    // A missing answer or code gives -1, so it cannot be mistaken for the 0 of a success.
    if (!answer || !answer->hasProperty("code")) return -1;
    return answer->getInteger("code");
}

// --- the answers ----------------------------------------------------------------------------

void QVAccountModel::onLoginAnswer(QVData* answer, platform::Ref*, const Callback& callback) {
    int code = 0;
    if (!settleAnswer(answer, code)) return;
    if (code != 0 || !answer->hasProperty("res")) return;
    // 1 is an accepted login, 2 and 3 have tips of their own, and another value goes to the
    // dialog's callback as (0, res).
    const int res = answer->getInteger("res");
    if (res == 2) {
        tip("wrong_password");
        return;
    }
    if (res == 3) {
        tip("no_account");
        return;
    }
    if (res != 1) {
        if (callback) callback(0, res);
        return;
    }
    IQVUIFacade::shared()->closeAllDialogs();
    QVData* record = answer->getItem("account");
    QVAccount* account = QVAccount::shared();
    QVLoginUser* user = QVLoginUser::shared();
    // Here the address already has a game account bound to it. Mode 1 opens a settings page; modes
    // 2 and 3 prepare a move to that account.
    if (text(answer, "bind") == "true") {
        if (mode == 1) {
            IQVUIFacade::shared()->showGameSettings(11);
        } else if (mode == 2 || mode == 3) {
            const std::string puid2 = text(record, "puid2");
            // The address leads to the account already in use, so there is nothing to overwrite.
            if (puid2 == user->getPlatformUserId()) return;
            // These fields are written before the warning opens; relink() reads relinkPuid2 from
            // here if the player goes on.
            account->relinkPuid2 = puid2;
            account->level = record ? record->getInteger("level") : 0;
            account->uname = text(record, "uname");
            account->ulevel = record ? record->getInteger("ulevel") : 0;
            IQVUIFacade::shared()->showOverwriteWarning(2, false);
        }
        return;
    }
    if (mode == 2) {
        tip("link_account_setting_tip5");
        // relink() sends this as "s2", so the address just logged in with is the one it uses.
        account->s2 = loginEmail;
        IQVUIFacade::shared()->closeAllDialogs();
    } else if (mode == 3) {
        tip("link_account_setting_tip1");
        IQVUIFacade::shared()->closeAllDialogs();
    } else if (mode == 1) {
        // An account that already has an address in s1 gets a tip and no question about binding.
        if (!account->s1.empty()) {
            tip("link_account_setting_tip2");
            return;
        }
        QVGameWorld* world = QVGameWorld::shared();
        const std::string message =
            QVLanguage::shared()->getText("bind_confirm_tip", "%s%d", world->getPlayerName().c_str(), world->getLevel());
        typedef IQVUIFacade::OpaqueHandler H;
        // The confirm button calls login_confirm_bind() on this object; the cancel button has no
        // handler.
        IQVUIFacade::shared()->showConfirm(game("tip").c_str(), message.c_str(), this, game("btn_ok").c_str(),
                                static_cast<H>(&QVAccountModel::login_confirm_bind), game("btn_cancel").c_str(),
                                nullptr, true, false);
    }
}

void QVAccountModel::onRegisterAnswer(QVData* answer, platform::Ref*, const Callback& callback) {
    int code = 0;
    if (!settleAnswer(answer, code)) return;
    // The callback gets the same code twice, for instance (-1, -1) when the answer carried none.
    if (code != 0) {
        if (callback) callback(code, code);
        return;
    }
    const std::string email = text(answer, "email");
    // Without an address in the answer nothing is stored and the dialogs stay open.
    if (email.empty()) {
        tip("link_account_setting_tip3");
        return;
    }
    if (text(answer, "bind") == "true") {
        tip("link_account_setting_tip4");
        QVAccount* account = QVAccount::shared();
        QVLoginUser* user = QVLoginUser::shared();
        // The address and the current user id are stored together before forgetLogin() demands a
        // new login. An answer without the bind changes none of this and just reports success.
        account->s1 = email;
        account->s2 = email;
        account->puid2 = user->getPlatformUserId();
        user->setBind(email);
        forgetLogin();
    } else {
        tip("register_success");
    }
    IQVUIFacade::shared()->closeAllDialogs();
}

void QVAccountModel::onModifyPasswordAnswer(QVData* answer, platform::Ref*, const Callback& callback) {
    int code = 0;
    if (!settleAnswer(answer, code)) return;
    if (code != 0) {
        if (callback) callback(code, code);
        return;
    }
    // The presence of "res" is what counts here; its value is not read. Without it the stored
    // login stays valid.
    if (!answer->hasProperty("res")) return;
    forgetLogin();
    IQVUIFacade::shared()->closeAllDialogs();
    IQVUIFacade::shared()->showTip(game("modify_password_success"), 1000);
}

void QVAccountModel::onRelinkAnswer(QVData* answer) {
    busy = false;
    // This handler does not use settleAnswer(), so a null answer, a missing code, a gateway
    // failure and a server error share one tip.
    if (!answer || !answer->hasProperty("code") || answer->getInteger("code") != 0) {
        tip("link_to_deviece_req_fail");
        return;
    }
    const std::string puid2 = text(answer, "puid2");
    if (puid2.empty()) {
        tip("link_to_deviece_req_fail");
        IQVUIFacade::shared()->closeAllDialogs();
        return;
    }
    IQVUIFacade::shared()->addScrollTip(std::to_string(answer->getInteger("info")).c_str(), TIP_STYLE);
    QVLoginUser* user = QVLoginUser::shared();
    // The same id means this device already plays that base, so no data is cleared and nothing
    // reloads.
    if (puid2 == user->getPlatformUserId()) {
        tip("link_to_device_same_base");
        return;
    }
    // The new id is in place before the reload, so the game starts again under the other account.
    // In mode 4 a settings page opens instead, without clearing or reloading.
    user->setPlatformUserId(puid2);
    if (mode == 4) {
        IQVUIFacade::shared()->showGameSettingsPage(14);
    } else {
        QVGameWorld::shared()->clearAccountData();
        QVGameWorld::shared()->reload();
    }
}

void QVAccountModel::onConfirmBindAnswer(QVData* answer) {
    busy = false;
    if (!answer) return;
    const int code = getCode(answer);
    // Gateway failures and a missing code (-1) are passed to this dialog as well, since
    // settleAnswer() is not used here.
    if (code != 0) {
        IQVUIFacade::shared()->showAccountLoginError(code);
        return;
    }
    IQVUIFacade::shared()->closeAllDialogs();
    QVLoginUser* user = QVLoginUser::shared();
    // The answer names the account in use, so the bind is stored and play continues. With another
    // id the device has to log in again, and the world reloads.
    if (text(answer, "puid2") == user->getPlatformUserId()) {
        QVAccount* account = QVAccount::shared();
        account->s1 = loginEmail;
        account->s2 = loginEmail;
        account->puid2 = user->getPlatformUserId();
        tip("bind_account_success");
        return;
    }
    forgetLogin();
    QVGameWorld::shared()->reload();
}

} // namespace Quarvel
