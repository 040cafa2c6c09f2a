#include "ScriptEventsArmy.h"

#include <cstdlib>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVGameWorld.h"
#include "Game/QVInputManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPlaceMode.h"
#include "Model/QVBuilding.h"
#include "ScriptRunner.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVBuildDlg.h"
#include "View/Dlg/QVBuildingInfoDlg.h"
#include "View/Dlg/QVUnitInfoDlg.h"
#include "View/UI/QVGameScene.h"
#include "View/UI/v2/dlg/barracks/QVBarracksDlg.h"
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"

namespace quarvel_launcher {

namespace {

constexpr double kStartSeconds = 60;
constexpr double kServerSeconds = 30;

EventState within(bool holds, double elapsed, double limit, std::string& why, const std::string& failure) {
    if (holds) return EventState::DONE;
    if (elapsed + 1e-9 < limit) return EventState::PENDING;
    why = failure;
    return EventState::FAILED;
}

} // namespace

std::string checkPlace(const std::vector<std::string>& args) {
    return args[0] == "yes" || args[0] == "no" ? "" : "expects yes or no";
}

// The confirm (yes) or cancel (no) icon of the building being placed.
EventState runPlace(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    auto* mode = dynamic_cast<Quarvel::QVPlaceMode*>(Quarvel::QVInputManager::shared()->getCurrent());
    Quarvel::QVBuilding* building = mode ? mode->getBuilding() : nullptr;
    if (!building || !building->inPlacing()) {
        return within(false, elapsed, 2, why, "no building is being placed");
    }
    building->retain();
    const bool ended = building->onPlacingConfirm(line.args[0] == "yes");
    building->release();
    if (!ended) {
        why = "the placing did not end";
        return EventState::FAILED;
    }
    return EventState::DONE;
}

// The game starts again on the same writable folder and server, as after a new launch:
// the world restarts, and the dialogs that keep what they were handed for the process
// are made afresh.
EventState runRelaunch(ScriptRunner&, const ScriptLine&, double elapsed, std::string& why) {
    static bool restarted = false;
    if (!restarted) {
        if (!Quarvel::QVGameScene::inDisplay() || !ScriptRunner::idle()) {
            return within(false, elapsed, kStartSeconds, why, "the game was not idle on its base");
        }
        Quarvel::QVUIFacade::closeAllDialogs(false);
        Quarvel::QVChangeArmyDlg::purge();
        Quarvel::QVBarracksDlg::purge();
        Quarvel::QVUnitInfoDlg::purge();
        Quarvel::QVBuildingInfoDlg::purge();
        Quarvel::QVBuildDlg::purge();
        restarted = true;
        Quarvel::QVGameWorld::shared()->restart();
        return EventState::PENDING;
    }
    if (elapsed < 0.1 || !Quarvel::QVGameScene::inDisplay() || !ScriptRunner::idle()) {
        return within(false, elapsed, kStartSeconds, why, "the game did not start again");
    }
    restarted = false;
    return EventState::DONE;
}

std::string checkExpectValidation(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[1].empty() || args[1].find_first_not_of("0123456789") != std::string::npos) {
        return "validation takes KIND [NAME=VALUE...]";
    }
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i].find('=') == std::string::npos) return "'" + args[i] + "' is not NAME=VALUE";
    }
    return "";
}

// Once idle: an entry of that kind, with those detail members, in the resource log of a
// base save the server kept for the player.
EventState runExpectValidation(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    if (!ScriptRunner::idle()) {
        return within(false, elapsed, kServerSeconds, why, "the game did not become idle (" + ScriptRunner::busyWith() + ")");
    }
    std::string body;
    const int userId = Quarvel::QVLoginUser::shared()->getUserId();
    if (!runner.serverExchange("/_base?userid=" + std::to_string(userId), nullptr, &body)) {
        why = "the server does not answer";
        return EventState::FAILED;
    }
    const int kind = std::atoi(line.args[1].c_str());
    Quarvel::QVData* stored = Quarvel::QVJson::decode(body);
    Quarvel::QVData* texts = stored ? stored->getItem("resourcevalidation") : nullptr;
    bool found = false;
    for (int i = 0; texts && i < texts->count() && !found; ++i) {
        Quarvel::QVData* entries = Quarvel::QVJson::decode(texts->getString(i));
        for (int j = 0; entries && j < entries->count() && !found; ++j) {
            const std::string entry = entries->getString(j);
            const size_t comma = entry.find(',');
            if (comma == std::string::npos || std::atoi(entry.substr(0, comma).c_str()) != kind) continue;
            size_t detailAt = comma;
            for (int k = 0; k < 3 && detailAt != std::string::npos; ++k) detailAt = entry.find(',', detailAt + 1);
            Quarvel::QVData* detail =
                detailAt != std::string::npos ? Quarvel::QVJson::decode(entry.substr(detailAt + 1)) : nullptr;
            bool all = detail != nullptr;
            for (size_t a = 2; all && a < line.args.size(); ++a) {
                const size_t equals = line.args[a].find('=');
                all = fieldMatches(detail, line.args[a].substr(0, equals), line.args[a].substr(equals + 1));
            }
            found = all;
            if (detail) detail->release();
        }
        if (entries) entries->release();
    }
    if (stored) stored->release();
    return within(found, elapsed, kServerSeconds, why, "the server kept no validation entry of kind " + line.args[1]);
}

} // namespace quarvel_launcher
