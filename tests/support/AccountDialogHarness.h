#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVAccount.h"
#include "Model/QVAccountModel.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Vendor/SupportSdk.h"
#include "View/Core/QVEditBox.h"
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"
#include "support/DialogHarness.h"

namespace testsupport {

// The texts of the login, registration, password and server list dialogs and of the
// account model's messages, shown as the common dialogs' are.
inline std::string accountModelLanguageRows() {
    std::string csv;
    const std::vector<DialogText> texts = {
        {"game", "wrong_password", 0}, {"game", "no_account", 0}, {"game", "link_account_setting_tip1", 0},
        {"game", "link_account_setting_tip2", 0}, {"game", "link_account_setting_tip3", 0},
        {"game", "link_account_setting_tip4", 0}, {"game", "link_account_setting_tip5", 0},
        {"game", "bind_confirm_tip", 2}, {"game", "tip", 0}, {"game", "btn_cancel", 0},
        {"game", "register_success", 0}, {"game", "modify_password_success", 0},
        {"game", "link_to_deviece_req_fail", 0}, {"game", "link_to_device_same_base", 0},
        {"game", "bind_account_success", 0}, {"game", "password_dif", 0}, {"game", "input_email_tip", 0},
        {"game", "email_existed", 0}, {"game", "input_password", 0}, {"game", "input_old_password", 0},
        {"game", "error_format", 0}, {"game", "password_error", 0}, {"game", "modify_password", 0},
        {"game", "register_account", 0}, {"game", "email", 0}, {"game", "old_password", 0},
        {"game", "new_password", 0}, {"game", "re_password", 0}, {"game", "forget_password", 0},
        {"game", "submit", 0}, {"game", "password_tip", 0}, {"game", "password", 0}, {"game", "account", 0},
        {"game", "bind_account", 0}, {"game", "login_account", 0}, {"game", "login_restrict_tip4", 0},
        {"game", "link_to_device_change_account", 0}, {"game", "input_account", 0},
        {"game", "changeServerBtn_label", 0}, {"game", "changeServerTip1", 3}, {"game", "changeServerTip2", 1},
        {"game", "status_name1", 0}, {"game", "status_name2", 0}, {"game", "status_name3", 0},
    };
    csv += languageRowsOf(texts);
    return csv;
}

// The texts of the settings panel, its link pages, the overwrite dialogs and the account
// information dialog, shown as the common dialogs' are: the key itself, then its values.
inline std::string accountLanguageRows() {
    static const DialogText texts[] = {
        {"game", "settings_panel_title", 0}, {"game", "music_enabled_label", 0}, {"game", "sfx_enabled_label", 0},
        {"game", "link_to_device_account", 0}, {"game", "link_to_device_device", 0}, {"game", "on_label", 0},
        {"game", "off_label", 0}, {"game", "account_man", 0}, {"game", "link_to_device_title", 0},
        {"game", "btn_notice", 0}, {"game", "btn_help", 0}, {"game", "btn_cancel", 0}, {"game", "tip", 0},
        {"game", "link_to_device_link_device1_tip1_1", 0}, {"game", "link_to_device_link_device1_tip1_2", 0},
        {"game", "link_to_device_device_old", 0}, {"game", "link_to_device_device_new", 0},
        {"game", "link_to_device_link_device2_tip2", 0}, {"game", "link_to_device_device_android", 0},
        {"game", "link_to_device_device_other", 0}, {"game", "link_to_device_login_fail_title_android", 0},
        {"game", "link_to_device_login_fail_content_android", 0},
        {"game", "link_to_device_determine_btn_title_android", 0},
        {"game", "link_to_device_login_succ_title_android", 0},
        {"game", "link_to_device_login_succ_content_android", 0},
        {"game", "link_to_device_code_has_linked_title", 0}, {"game", "link_to_device_code_has_linked_content", 0},
        {"game", "link_to_device_not_master_title", 0}, {"game", "link_to_device_not_master_content_android", 0},
        {"game", "link_to_device_code_not_available_title", 0},
        {"game", "link_to_device_code_not_available_content_android", 0},
        {"game", "link_to_device_code_error_title", 0}, {"game", "link_to_device_code_error_content", 0},
        {"game", "link_to_device_cant_link_title", 0}, {"game", "link_to_device_cant_link_content", 0},
        {"game", "link_to_device_cant_link2_content", 0}, {"game", "link_to_device_link_succ_title", 0},
        {"game", "link_to_device_link_succ_content", 0}, {"game", "link_to_device_code_timeout_title", 0},
        {"game", "link_to_device_code_timeout_content", 0}, {"game", "link_to_device_CG_tip1", 0},
        {"game", "link_to_device_CG_tip2", 0}, {"game", "link_to_device_CG_tick_tip", 0},
        {"game", "link_to_device_CG_warning", 0}, {"game", "link_to_device_CI_tip1", 0},
        {"game", "link_to_device_CI_tip2", 0}, {"game", "language_input_en", 0},
        {"game", "link_to_device_link_confirm_tip_android", 0}, {"game", "link_to_deviece_req_fail", 0},
        {"game", "link_to_device_same_base", 0},
        {"game", "link_to_device_overwrite_warning_tittle", 0},
        {"game", "link_to_device_overwrite_warning_content_android", 2},
        {"game", "link_to_device_confirm_title", 0}, {"game", "link_to_device_confirm_tip1_android", 0},
        {"game", "link_to_device_confirm_tip1_androidloginios", 0}, {"game", "link_to_device_confirm_tip2", 1},
        {"game", "account", 0}, {"game", "name_label", 0}, {"game", "baseId_lable", 0}, {"game", "server_label", 0},
        {"game", "privacy_tos", 0}, {"game", "changeServerBtn_label", 0}, {"game", "save", 0},
        {"game", "rename_btn", 0}, {"game", "link_to_device_change_account", 0}, {"game", "modify_password", 0},
        {"game", "register_account", 0}, {"game", "name_too_long", 0}, {"game", "tip2", 0},
        {"game", "name_already_exists", 0}, {"game", "Error", 0},
    };
    std::string csv;
    csv += languageRowsOf(texts);
    // The word the typed confirmation asks for.
    csv += "\"string\",\"game\",\"link_to_device_confirm\",\"OVERWRITE\",\"\"\n";
    return csv;
}

// The account dialogs on the dialog harness: their texts (each key shows itself, then
// " #v1#" and so on for the values it takes), player 7 with the platform user id "p-7" and a
// stored account without a bound login, the loopback server behind the gateway, helpers to
// type into their fields and to hand the account model answers, and what the web view and
// the support service were asked; the server holds the e-mail accounts of Ann and Bob.
class AccountDialogHarness : public DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        useDialogTexts(accountModelLanguageRows() + accountLanguageRows());
        // The e-mail accounts the tests log in with: Ann's game account is bound, Bob's not.
        ASSERT_TRUE(server_.social("/_accounts", R"({"accounts": [
            {"email": "ann@example.com", "password": "secret_11", "puid2": "p-ann", "uname": "Ann",
             "ulevel": 12, "level": 5, "bound": true},
            {"email": "bob@example.com", "password": "secret_22", "puid2": "p-bob", "uname": "Bob",
             "ulevel": 3, "level": 2, "bound": false}]})"));
        Quarvel::QVAccount::shared()->setup(nullptr);
    }

    // Types the text into a field laid over a placeholder.
    static void type(Quarvel::QVEditBox* field, const std::string& text) {
        ASSERT_NE(nullptr, field);
        ASSERT_NE(nullptr, field->editField);
        field->editField->setText(text);
    }
    static std::string typed(Quarvel::QVEditBox* field) {
        return field && field->editField ? field->editField->getText() : "<none>";
    }
    // The server answers the next request of the call ("account_login") with these fields.
    bool answerNext(const std::string& call, const std::string& fieldsJson, int code = 0) {
        return server_.script("{\"answers\": [{\"match\": \"" + call + "\", \"code\": " + std::to_string(code) +
                              ", \"fields\": " + fieldsJson + "}]}");
    }
    // The fields of the last request of the call that reached the server; owned, or null.
    Quarvel::QVData* lastRequest(const char* mod, const char* act) {
        Quarvel::QVData* all = requestsOf(mod, act);
        Quarvel::QVData* last = all->count() ? all->getItem(all->count() - 1) : nullptr;
        if (last) last->retain();
        all->release();
        return last;
    }
    std::string lastTip() const {
        const std::vector<std::string> shown = tips();
        return shown.empty() ? "" : shown.back();
    }
    static Quarvel::QVData* decode(const std::string& json) { return Quarvel::QVJson::decode(json); }

    // The address the game's web view loaded last; empty when none opened.
    static std::string webAddress() {
        platform::WebView* view = Quarvel::QVWebViewDialog::shared()->getWebView();
        return view ? view->getCurrentContent() : std::string();
    }
    // The options record of the last FAQ screen (owned), or null.
    static Quarvel::QVData* lastFAQOptions() {
        const auto calls = platform::SupportSdk::shared().callsOf("showFAQs");
        if (calls.empty() || calls.back().arguments.empty()) return nullptr;
        return Quarvel::QVJson::decode(calls.back().arguments[0]);
    }
    static size_t faqShows() { return platform::SupportSdk::shared().callsOf("showFAQs").size(); }
    // The title a button of the top dialog shows; "<none>" for a member that is not a button.
    std::string buttonTitle(const std::string& name) const {
        Quarvel::QVUIDialog* dialog = topDialog();
        auto* button = dynamic_cast<platform::ControlButton*>(dialog ? dialog->memberNamed(name) : nullptr);
        return button ? button->getTitleForState(platform::ControlButton::NORMAL) : "<none>";
    }
    bool buttonEnabled(const std::string& name) const {
        Quarvel::QVUIDialog* dialog = topDialog();
        auto* button = dynamic_cast<platform::ControlButton*>(dialog ? dialog->memberNamed(name) : nullptr);
        return button && button->isEnabled();
    }
    // Taps the centre of the parent node that stands for a button of the top dialog.
    bool tapParentOf(const std::string& member) {
        Quarvel::QVUIDialog* dialog = topDialog();
        platform::Node* node = dialog ? dialog->memberNamed(member) : nullptr;
        if (!node || !node->getParent()) return false;
        tapAt(centreOf(node->getParent()));
        return true;
    }
};

} // namespace testsupport
