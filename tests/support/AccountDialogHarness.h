#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "Foundation/QVJson.h"
#include "Game/QVAccount.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Vendor/SupportSdk.h"
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"
#include "support/DialogHarness.h"

namespace testsupport {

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
    for (const DialogText& text : texts) {
        std::string shown = text.key;
        for (int v = 1; v <= text.values; ++v) shown += " #v" + std::to_string(v) + "#";
        // The table holds its keys in lower case; the game asks in any case.
        std::string key = text.key;
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        csv += std::string("\"string\",\"") + text.bundle + "\",\"" + key + "\",\"" + shown + "\",\"\"\n";
    }
    // The word the typed confirmation asks for.
    csv += "\"string\",\"game\",\"link_to_device_confirm\",\"OVERWRITE\",\"\"\n";
    return csv;
}

// The common dialogs' small game with the account texts on top: player 7 (base 8, platform
// user "p-7"), the loopback server behind the gateway, and what the web view and the
// support service were asked.
class AccountDialogHarness : public DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        useDialogTexts(accountLanguageRows());
        Quarvel::QVAccount::shared()->setup(nullptr);
    }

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
