#pragma once

#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVBuilding.h"
#include "Platform/Core/Clock.h"
#include "Platform/Draw/Label.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUIDialog.h"
#include "View/Core/QVUILayers.h"
#include "support/GatewayScreens.h"
#include "support/ImageFiles.h"
#include "support/ModeWorld.h"
#include "support/Taps.h"
#include "support/UIScene.h"

namespace testsupport {

// The texts of the common dialogs: each key shows itself, followed by its values
// (" #v1# #v2#" for a key that takes two), so a test reads which text a member got and
// with what. A key and the number of values it takes.
struct DialogText {
    const char* bundle;
    const char* key;
    int values;
};

inline const std::vector<DialogText>& dialogTexts() {
    static const std::vector<DialogText> texts = {
        {"game", "do_not_show", 0}, {"game", "dozer_busy_title", 0}, {"game", "btn_build", 0},
        {"game", "btn_upgrade", 0}, {"game", "dozer_busy_des_title", 2}, {"game", "dozer_busy_des", 3},
        {"game", "str_buy_free", 0}, {"game", "str_prob_soldout", 0}, {"game", "buy_resources_title", 0},
        {"game", "r1_label", 0}, {"game", "r2_label", 0}, {"game", "r3_label", 0},
        {"game", "buy_resources_des", 1}, {"game", "produce", 0}, {"game", "str_construction", 0},
        {"game", "ui_worker_stacktitle_repairing", 0}, {"game", "ui_worker_upgrading", 0},
        {"game", "speed_up_processing_title", 1}, {"game", "speed_createunits", 2},
        {"messages", "no_defense_when_upgrading", 0}, {"game", "finish_building_repair", 2},
        {"game", "finish_building_build_or_upgrade", 2}, {"game", "speed_technology", 2},
        {"game", "damaged_buildings_title", 0}, {"game", "damaged_buildings_des", 2},
        {"game", "repairdlg_repairall", 0}, {"game", "btn_repair_slowly", 0}, {"game", "under_attack_who", 0},
        {"game", "attacked_timeremain", 0}, {"messages", "reconnect_msg_title", 0},
        {"messages", "reconnect_msg_des", 0}, {"messages", "under_attack_title_1", 0},
        {"messages", "under_attack_des_1", 0}, {"messages", "server_under_maintenance", 0},
        {"game", "btn_reconnect", 0}, {"game", "wifi", 0}, {"game", "internet", 0}, {"game", "server", 0},
        {"game", "global_days_short", 0}, {"game", "global_hours_short", 0},
        {"game", "global_minutes_short", 0}, {"game", "global_seconds_short", 0},
        {"game", "credits_label", 0}, {"game", "no_credits_to_pay", 1}, {"game", "btn_buy_credits", 1},
        {"game", "store_item_cooldown", 0}, {"game", "title_key", 0},
        {"buildings", "building1_name", 0}, {"buildings", "building3_name", 0}, {"buildings", "building14_name", 0},
        {"buildings", "building43_name", 0}, {"game", "base_level", 0}, {"game", "btn_max_level", 0},
        {"game", "btn_evolve", 0}, {"game", "skill_a", 0}, {"game", "skill_p", 0}, {"skill", "1001_name", 0},
        {"skill", "1001_description", 1}, {"skill", "1002_name", 0}, {"skill", "1002_description", 1},
        {"skill", "1003_name", 0}, {"skill", "1003_description", 0},
        {"game", "hero_free_tip", 0}, {"game", "hero_one_tip", 0}, {"game", "hero_ten_tip", 0},
        {"game", "hero_lottery", 0}, {"game", "hero_list", 0}, {"game", "hero_fee", 0}, {"game", "hero_ten", 0},
        {"game", "hero_next", 0}, {"game", "function_not_open", 0}, {"game", "metal_label", 0},
        {"game", "oil_label", 0}, {"game", "uranium_label", 0}, {"game", "btn_draw_again", 0},
        {"game", "exp_card", 0}, {"messages", "connection_unavailable", 0}, {"buildings", "building44_name", 0},
        {"game", "select_hero", 0}, {"game", "hero_honor3", 0}, {"game", "btn_selectall", 0}, {"game", "btn_ok", 0},
        {"game", "lbl_cancelall", 0}, {"game", "lbl_exp", 0}, {"game", "lbl_selected", 0}, {"game", "no_choose", 0},
        {"game", "lbl_redeem_no", 0}, {"game", "request_failed", 0}, {"game", "the_configured", 0},
        {"game", "lbl_evolve", 0}, {"game", "btn_redeem", 0}, {"game", "lbl_star", 0}, {"game", "lbl_level_limit", 0},
        {"game", "lbl_skill_level", 0},
        {"buildings", "building52_name", 0}, {"buildings", "building56_name", 0}, {"buildings", "building57_name", 0},
    };
    return texts;
}

// The language table's rows of the texts. The table holds its keys in lower case and the
// game asks in any case; each text shows its key as the code spells it.
template <typename Texts>
std::string languageRowsOf(const Texts& texts) {
    std::string csv;
    for (const DialogText& text : texts) {
        std::string shown = text.key;
        for (int v = 1; v <= text.values; ++v) shown += " #v" + std::to_string(v) + "#";
        std::string key = text.key;
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        csv += std::string("\"string\",\"") + text.bundle + "\",\"" + key + "\",\"" + shown + "\",\"\"\n";
    }
    return csv;
}

// The language table of the common dialogs' texts, as the game reads it.
inline std::string dialogLanguageRows() {
    return "\"type\",\"bundle\",\"key\",\"en\",\"zh-CN\"\n" + languageRowsOf(dialogTexts());
}

// A small game for the common dialogs: player 7 out of the tutorial with 500 credits, the
// own base shown with its builder, the UI layers in a running scene of a 1024 x 768
// window, the layouts' pictures, the dialog texts above, a local date that tests set,
// and the loopback server behind the gateway. Tests open a dialog directly, tap its
// members, and read the dialog stack, the tips, the sounds, the trigger events and what
// reached the server.
class DialogHarness : public ModeWorldTest {
protected:
    void SetUp() override {
        ModeWorldTest::SetUp();
        platform::TouchDispatcher::shared().reset();
        const std::string images = writablePath() + "assets/kvtResources/common/";
        std::filesystem::create_directories(images);
        const char* const pictures[] = {"frame.png", "commander.png", "button.png", "close.png",
                                        "star.png",  "right.png",     "wrong.png"};
        for (const char* picture : pictures) writePng(images, picture, 60, 60);
        platform::FileUtils::shared().addSearchPath(writablePath() + "assets/", true);
        useLanguage(dialogLanguageRows().c_str());
        // Item names are made when the tables are read: read them again in these texts.
        Quarvel::QVConfigs::shared()->setup(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
        Quarvel::QVLoginUser::shared()->setCredits(500, 0);
        Quarvel::RTSTriggers::notify("Startup");
        scene_ = runSceneWithUILayers();
    }
    void TearDown() override {
        platform::TouchDispatcher::shared().reset();
        ModeWorldTest::TearDown();
    }

    // The dialog texts with these rows added, and the configuration read again in them:
    // item names are made when the tables are read.
    void useDialogTexts(const std::string& extraRows) {
        useLanguage((dialogLanguageRows() + extraRows).c_str());
        Quarvel::QVConfigs::shared()->reload(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
    }

    // --- the world ---
    // The own base from its building records (JSON array text): the builder takes the
    // first building under construction or upgrade, as a loaded base gives it.
    static void loadBuildings(const std::string& buildingsJson) {
        Quarvel::QVData* records = Quarvel::QVJson::decode(buildingsJson);
        Quarvel::QVEntityManager::shared()->setup(records, nullptr, nullptr);
        if (records) records->release();
    }
    static Quarvel::QVBuilding* building(unsigned id) { return Quarvel::QVEntityManager::shared()->getBuilding(id); }
    // Stores of 100000 holding these stocks of metal, oil and uranium.
    static void stocks(int metal, int oil, int uranium) {
        Quarvel::QVGameWorld* world = Quarvel::QVGameWorld::shared();
        const int amounts[3] = {metal, oil, uranium};
        for (int type = 0; type < 3; ++type) {
            world->setCapacity(type, 100000);
            world->setResurce(type, amounts[type]);
        }
    }
    static void credits(int credits) { Quarvel::QVLoginUser::shared()->setCredits(credits, 0); }
    // The device's local date and time: seconds since the epoch.
    static void setLocalTime(int64_t epochSeconds) { platform::Clock::setMilliseconds(epochSeconds * 1000); }

    // --- frames and taps ---
    static void frame(float dt = 0.025f) { platform::Director::shared().mainLoop(dt); }
    // Seconds of frames: schedules and countdowns on the node tree run.
    static void frameSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.025f + 0.5f); ++i) frame();
    }
    // A finger down and up at a GL point, as a script's tap.
    static void tapAt(const platform::Vec2& gl) { testsupport::tapAt(gl); }
    static platform::Vec2 centreOf(const platform::Node* node) { return testsupport::centreOf(node); }
    // Taps the centre of the top dialog's member; false when it has none of that name.
    bool tap(const std::string& member) {
        Quarvel::QVUIDialog* dialog = topDialog();
        platform::Node* node = dialog ? dialog->memberNamed(member) : nullptr;
        if (!node) return false;
        tapAt(centreOf(node));
        return true;
    }

    // --- what shows ---
    // The dialog in front: on the dialog layer, or one standing on the scene itself.
    Quarvel::QVUIDialog* topDialog() const { return Quarvel::QVUILayers::shared()->topDialog(); }
    template <class T>
    T* top() const {
        return dynamic_cast<T*>(topDialog());
    }
    // The dialogs open, the one in front last; hidden ones wait beneath.
    static size_t dialogCount() { return Quarvel::QVUILayers::shared()->dialogLayer()->getChildren().size(); }
    // The text of a label member of the top dialog; "<none>" when there is no such label.
    std::string text(const std::string& member) const {
        Quarvel::QVUIDialog* dialog = topDialog();
        auto* label = dynamic_cast<platform::Label*>(dialog ? dialog->memberNamed(member) : nullptr);
        return label ? label->getString() : "<none>";
    }
    bool shown(const std::string& member) const {
        Quarvel::QVUIDialog* dialog = topDialog();
        platform::Node* node = dialog ? dialog->memberNamed(member) : nullptr;
        return node && node->isVisible();
    }
    static std::vector<std::string> tips() {
        auto* layer = dynamic_cast<Quarvel::QVScrollTipLayer*>(Quarvel::QVUILayers::shared()->scrollTipLayer());
        if (!layer) return {};
        return std::vector<std::string>(layer->getTexts().begin(), layer->getTexts().end());
    }
    static std::string lastSound() { return Quarvel::RTSAudio::shared()->getLastPlayed(); }
    static unsigned triggerEvents(const char* event) { return Quarvel::RTSTriggers::shared()->getNotifyCount(event); }

    // --- what reached the server ---
    // Runs seconds of the game (saves go out and are answered), then answers the
    // pre-save requests every base save carried, in order, as "mod/act code op cost" lines.
    std::vector<std::string> savedPurchases(int secondsToRun = 3) {
        seconds(secondsToRun);
        std::vector<std::string> lines;
        Quarvel::QVData* saves = baseSaves();
        for (int i = 0; i < saves->count(); ++i) {
            Quarvel::QVData* presave = Quarvel::QVJson::decode(saves->getItem(i)->getString("presave"));
            for (int j = 0; presave && j < presave->count(); ++j) {
                Quarvel::QVData* request = presave->getItem(j);
                std::string line = std::string(request->getString("mod")) + "/" + request->getString("act") + " " +
                                   request->getString("code");
                if (request->hasProperty("op")) line += std::string(" ") + request->getString("op");
                line += " " + std::to_string(request->getInteger("cost"));
                lines.push_back(line);
            }
            if (presave) presave->release();
        }
        saves->release();
        return lines;
    }

    platform::Scene* scene_ = nullptr;
};

} // namespace testsupport
