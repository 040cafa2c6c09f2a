#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVAccount.h"
#include "Model/QVAccountModel.h"
#include "View/Core/QVEditBox.h"
#include "support/DialogHarness.h"

namespace testsupport {

// The account dialogs on the dialog harness: their texts (each key shows itself, then
// " #v1#" and so on for the values it takes), player 7 with the platform user id "p-7",
// and helpers to type into their fields and to hand the account model answers.
class AccountDialogHarness : public DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        std::string csv = dialogLanguageRows();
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
        for (const DialogText& text : texts) {
            std::string shown = text.key;
            for (int v = 1; v <= text.values; ++v) shown += " #v" + std::to_string(v) + "#";
            // The table's keys are lower case; the text shows the key as the code spells it.
            std::string key = text.key;
            for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            csv += std::string("\"string\",\"") + text.bundle + "\",\"" + key + "\",\"" + shown + "\",\"\"\n";
        }
        useLanguage(csv.c_str());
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
};

} // namespace testsupport
