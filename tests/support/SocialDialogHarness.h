#pragma once

#include <string>
#include <vector>

#include "Model/QVChatModel.h"
#include "Model/QVUnionModel.h"
#include "Model/QVVoChatMessage.h"
#include "Game/QVVoUnion.h"
#include "support/DialogHarness.h"

namespace testsupport {

// The chat panel's and the union dialogs' texts, shown as the common dialogs' are: the
// key itself, then its values.
inline std::string socialLanguageRows() {
    static const DialogText texts[] = {
        {"game", "chat_world", 0},          {"game", "chat_union", 0},
        {"game", "chatui_notice", 0},       {"game", "chatui_me", 0},
        {"game", "union_join", 0},          {"game", "chatui_time_now", 0},
        {"game", "union_info", 0},          {"game", "union_leader", 0},
        {"game", "union_number", 0},        {"game", "union_need", 0},
        {"game", "union_experince", 0},     {"game", "union_battle", 0},
        {"game", "union_team_battle", 0},   {"game", "union_member", 0},
        {"game", "union_apply", 0},         {"game", "union_member_id", 0},
        {"game", "union_contribution", 0},  {"game", "union_lv", 0},
        {"game", "union_applicant_id", 0},  {"game", "union_apply_time", 0},
        {"game", "union_need_level", 0},    {"game", "union_need_maxlevel", 0},
        {"game", "union_destroy", 0},       {"game", "union_destroy_confirm", 0},
        {"game", "union_leave", 0},         {"game", "union_leave_confirm", 0},
        {"game", "btn_cancel", 0},          {"game", "union_not_open_team_battle", 0},
        {"game", "union_leave_hint", 1},    {"game", "union_destroy_hint", 0},
        {"game", "tip", 0},                 {"game", "oreswar_delate_fail", 1},
        {"game", "dist_delate", 0},         {"game", "oreswar_delate_need", 1},
        {"game", "oreswar_delate_suc", 0},  {"game", "union_full", 0},
        {"game", "union_impeach", 0},       {"game", "union_remove", 0},
        {"game", "union_transfer", 0},      {"game", "union_promotion", 0},
        {"game", "union_demotion", 0},      {"game", "union_kick_player", 0},
        {"game", "union_kick_confirm", 1},  {"game", "union_transfer_confirm", 1},
        {"game", "union_demotion_confirm", 1}, {"game", "union_promotion_confirm", 1},
        {"game", "union_officer_limit", 0}, {"game", "union_kickout", 0},
        {"game", "union_become_leader", 0}, {"game", "union_been_demotion", 0},
        {"game", "union_been_promotion", 0}, {"game", "please_wait_tip", 0},
        {"game", "union_tip", 0},
        {"game", "chat_loading", 0},
    };
    return languageRowsOf(texts);
}

// The common dialogs' small game with the social texts on top: player 7 (base 8), the
// loopback server behind the gateway, and helpers for the own union and chat messages.
class SocialDialogHarness : public DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        useLanguage((dialogLanguageRows() + socialLanguageRows()).c_str());
    }

    // The player's own union as the model holds it.
    static void ownUnion(int id, int flag, const std::string& name) {
        Quarvel::QVVoUnion* own = Quarvel::QVUnionModel::shared()->getMyUnion();
        own->id = id;
        own->flag = flag;
        own->name = name;
    }
    // A cached message of the channel, as the chat model parses one.
    static Quarvel::QVVoChatMessage* cachedMessage(int channel, const std::string& text, int flag = 0,
                                                   int userId = 20) {
        auto* message = new Quarvel::QVVoChatMessage();
        message->channel = channel;
        message->content = text;
        message->label = "sender" + std::to_string(userId);
        message->userId = userId;
        message->f = flag;
        message->unionName = flag ? "Wolves" : "";
        Quarvel::QVChatModel::shared()->getList(channel).push_back(message);
        return message;
    }
    // Seconds of the game: frames run the node schedules, and the gateway sends and waits.
    void gameSeconds(int n) {
        for (int i = 0; i < n; ++i) {
            frameSeconds(1.0f);
            second();
        }
    }
};

} // namespace testsupport
