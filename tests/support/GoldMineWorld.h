#pragma once

#include <cctype>
#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStorage.h"
#include "Model/QVFriendManager.h"
#include "Platform/Web/WebView.h"
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"
#include "support/DialogHarness.h"

namespace testsupport {

// The gold mine's texts, shown as the common dialogs' are: the key itself, then its values.
inline std::string goldMineLanguageRows() {
    static const DialogText texts[] = {
        {"game", "lbl_sendFinish", 0},         {"game", "lbl_getMoney", 1},
        {"game", "lbl_money", 1},              {"game", "lbl_sendMoneyTime", 1},
        {"game", "lbl_GoldMineReceiveBtn", 0}, {"game", "lbl_GoldMineSendBtn", 0},
        {"game", "invite_title_tip", 0},       {"game", "facebook", 0},
        {"game", "lbl_GoldMineSendTitle", 0},  {"game", "lbl_goldMineTishiSend", 0},
        {"game", "building48_name", 0},        {"game", "lbl_facebook", 0},
        {"game", "lbl_loginFaceBookDes", 0},   {"game", "mine_build", 0},
        {"game", "mine_loginsend", 0},         {"game", "mine_loginreceive", 0},
        {"game", "btn_cancel", 0},             {"game", "lbl_inviteContent", 0},
        {"game", "msg_loading", 0},            {"game", "share", 0},
    };
    return languageRowsOf(texts);
}

// The common dialogs' small game (player 7, base 8, the loopback server) logged in to the
// social network as "5" (Bea), with the gold mine's texts.
class GoldMineHarness : public DialogHarness {
protected:
    // Ann (11) and Dan (12) play, Cid (13) and Eve (14) do not.
    static constexpr const char* kFriends =
        R"({"id":"5","name":"Bea","email":"bea@example.com","friends":{"data":[)"
        R"({"id":"11","name":"Ann","installed":true,"picture":{"data":{"url":"u11"}}},)"
        R"({"id":"12","name":"Dan","installed":true},{"id":"13","name":"Cid"},{"id":"14","name":"Eve"}]}})";

    void SetUp() override {
        DialogHarness::SetUp();
        useLanguage((dialogLanguageRows() + goldMineLanguageRows()).c_str());
    }

    // The friend manager's friends from a graph record (JSON); logged in with a token.
    static void friends(const std::string& graphJson = kFriends) {
        Quarvel::QVStorage::shared()->setValue("facebook_token", "tok-1");
        Quarvel::QVData* record = Quarvel::QVJson::decode(graphJson);
        Quarvel::QVFriendManager::shared()->initFriendsMap(record, "");
        if (record) record->release();
    }
    static void loggedOut() { Quarvel::QVStorage::shared()->setValue("facebook_token", ""); }
    // The page the social network's web dialog shows; "" when none is open.
    static std::string webPage() {
        Quarvel::QVWebViewDialog* page = Quarvel::QVWebViewDialog::shared();
        if (!page->isOpen() || !page->getWebView()) return "";
        return page->getWebView()->getCurrentContent();
    }
    // An answer record of JSON text (owned).
    static Quarvel::QVData* answer(const std::string& json) { return Quarvel::QVJson::decode(json); }
    // Seconds of the one-second timers (the cards' countdowns), as the game scene ticks them.
    static void timerSeconds(int n) {
        for (int i = 0; i < n; ++i) Quarvel::QVDelayCall::shared()->tick(1.0f);
    }
    // The "neighbour"/"fbfriends" requests that reached the server, in order (owned).
    Quarvel::QVData* fbRequests() { return requestsOf("neighbour", "fbfriends"); }
};

} // namespace testsupport
