#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Model/QVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "Platform/Draw/ControlButton.h"
#include "support/DialogHarness.h"

namespace testsupport {

// The union dialogs and the award centre on the dialog harness: their texts (each key
// shows itself, then " #v1#" when it takes a value), the flag, island and gift pictures,
// and player 7 in union 300 unless a test says otherwise.
class UnionDialogHarness : public DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        const std::string assets = writablePath() + "assets/";
        std::filesystem::create_directories(assets + "images/icons2/");
        std::filesystem::create_directories(assets + "images/icon/");
        std::filesystem::create_directories(assets + "kvtResources/ui_new/");
        for (int flag = 1; flag <= 32; ++flag) writePng(assets + "images/icons2/", "u_f" + std::to_string(flag) + ".png", 40, 40);
        for (int type = 1; type <= 10; ++type) {
            writePng(assets + "images/icon/", "gift_type_" + std::to_string(type) + ".png", 40, 40);
        }
        for (const char* head : {"kvtpng_union_head_pve.png", "kvtpng_union_head_pve_attack.png",
                                 "kvtpng_ui_user_arrows.png", "kvtpng_ui_user_bg.png"}) {
            writePng(assets + "kvtResources/ui_new/", head, 80, 80);
        }
        std::string csv = dialogLanguageRows();
        const std::vector<DialogText> texts = {
            {"game", "flag_title", 0}, {"game", "cancle", 0}, {"game", "union_battle", 0},
            {"game", "union_today_reward", 0}, {"game", "union_reward_rate", 0}, {"game", "union_battle_number", 0},
            {"game", "union_battle_starting", 0}, {"game", "smash_eggs_t9", 0}, {"game", "union_battle_start", 0},
            {"game", "union_battle_completed", 0}, {"game", "in_battle", 1}, {"game", "battle_complate", 1},
            {"game", "tip", 0}, {"game", "union_battle_tip", 0}, {"game", "union_battle_time_error", 0},
            {"game", "please_wait_tip", 0}, {"game", "btn_detect", 0}, {"game", "btn_attack", 0},
            {"game", "union_join", 0}, {"game", "union_refer", 0}, {"game", "union_establish", 0},
            {"game", "union_search", 0}, {"game", "union_join_tip", 0}, {"game", "union_name", 0},
            {"game", "union_resource", 0}, {"game", "union_name_empty_tip", 0}, {"game", "union_not_found", 0},
            {"game", "name_too_long", 0}, {"game", "union_announcement", 0}, {"game", "union_create_hint", 1},
            {"game", "name_already_exists", 0}, {"game", "union_join_level", 0}, {"game", "union_full", 0},
            {"game", "union_punishment_tip", 1}, {"game", "union_apply_already", 0}, {"game", "union_application", 1},
            {"game", "union_punish", 1}, {"game", "levaward_award", 0}, {"game", "award_receive_all", 0},
            {"game", "award_number", 0}, {"game", "award_receive", 0}, {"game", "receive_reward", 0},
            {"game", "gift_from_1", 0}, {"game", "gift_from_2", 0}, {"game", "gift_type_1", 1},
            {"game", "gift_type_10", 1}, {"game", "all_units_in_container", 0},
        };
        csv += languageRowsOf(texts);
        useLanguage(csv.c_str());
        inUnion(300, 1);
    }

    // Player 7's own union and rank (1 leader, 2 officer, 0 member); union 0 is none.
    static void inUnion(int unionId, int rank) {
        Quarvel::QVUnionModel* model = Quarvel::QVUnionModel::shared();
        Quarvel::QVData* record = Quarvel::QVJson::decode("{\"unionid\": " + std::to_string(unionId) +
                                                          ", \"unionname\": \"Iron\", \"flag\": 4}");
        model->updateCurrentUnion(record);
        record->release();
        model->setPosition(rank);
    }
    static bool enabled(platform::Node* node) {
        auto* button = dynamic_cast<platform::ControlButton*>(node);
        return button && button->isEnabled();
    }
    // The answers the game gets for the next requests of the call, as the server's
    // script: each {"code": .., "fields": {...}}.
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
};

} // namespace testsupport
