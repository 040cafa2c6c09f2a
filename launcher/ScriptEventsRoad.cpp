#include "ScriptEventsRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Foundation/RTSDirector.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "HashLog.h"
#include "Game/QVAttack.h"
#include "Game/QVEntityManager.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Game/QVBuilding.h"
#include "View/UI/QVGameLayer.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "ScriptRunner.h"
#include "View/Core/QVLoadingSwitch.h"
#include "View/UI/QVFort.h"
#include "View/UI/QVGameScene.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineMessageUI.h"

namespace quarvel_launcher {

namespace {

using Args = std::vector<std::string>;

constexpr int kCellSize = 40;   // the base grid's cell, in ground points

bool wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
float number(const std::string& text) { return static_cast<float>(std::strtod(text.c_str(), nullptr)); }

// A view point (origin top left) inside the window.
bool inWindow(const platform::Vec2& view) {
    const platform::Size& win = platform::Director::shared().getWinSize();
    return view.x >= 0 && view.y >= 0 && view.x <= win.width && view.y <= win.height;
}
std::string pointText(const platform::Vec2& view) {
    return "(" + std::to_string(static_cast<int>(view.x)) + ", " + std::to_string(static_cast<int>(view.y)) + ")";
}
void tapView(const platform::Vec2& view) {
    platform::TouchDispatcher::shared().touchesBegan({{1, view}});
    platform::TouchDispatcher::shared().touchesEnded({{1, view}});
}
// The curtain of a switch between bases claims every finger from its closing until it has
// opened again and gone, 1.5 s after the new base has loaded.
bool curtainUp() {
    Quarvel::QVLoadingSwitch* curtain = Quarvel::QVLoadingSwitch::shared();
    return curtain && curtain->getParent();
}
// GL points (origin bottom left, as the script writes them) to view points.
platform::Vec2 toView(float x, float y) {
    return platform::Vec2(x, platform::Director::shared().getWinSize().height - y);
}

} // namespace

std::string checkEntityId(const Args& args) {
    return wholeNumber(args[0]) ? "" : "'" + args[0] + "' is not an id";
}

// A finger on the building's ground point, as the player taps it on the screen.
EventState runTapBuilding(ScriptRunner&, const ScriptLine& line, double, std::string& why) {
    Quarvel::QVBuilding* building =
        Quarvel::QVEntityManager::shared()->getBuilding(static_cast<unsigned>(std::atol(line.args[0].c_str())));
    if (!building || !Quarvel::QVGameLayer::shared()) {
        why = "no building " + line.args[0];
        return EventState::FAILED;
    }
    // The middle of its footprint on the base's grid of 40-point cells.
    const platform::Vec2 cell = building->getGridCellPosition();
    const float half = static_cast<float>(building->getFootprintSize()) / 2;
    Quarvel::RTSDirector* director = Quarvel::RTSDirector::getInstance();
    const platform::Vec2 ground = director->gridToLayer(platform::Vec2(cell.x + half, cell.y + half), kCellSize);
    platform::Vec2 view = director->convertToUI(platform::Vec3(ground.x, 0, ground.y));
    if (!inWindow(view)) {
        // Out of sight: the view moves over it first, as the player pans there.
        Quarvel::QVGameLayer::shared()->focus(ground, false, 0);
        view = director->convertToUI(platform::Vec3(ground.x, 0, ground.y));
    }
    if (!inWindow(view)) {
        why = "building " + line.args[0] + " is off the screen at " + pointText(view);
        return EventState::FAILED;
    }
    tapView(view);
    return EventState::DONE;
}

// A tap on the world map's fort, once the map is shown.
EventState runTapFort(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    Quarvel::QVWorldMap* map = Quarvel::QVWorldMap::shared();
    if (!map || !map->getIsVisible()) {
        why = "the world map is not shown";
        return EventState::FAILED;
    }
    // Home shows the map at once, under the curtain that still opens over it: a player's
    // finger comes once the map can be seen.
    if (curtainUp()) return within(false, elapsed, kExpectSeconds, why, "the scene-switch curtain covers the map");
    Quarvel::QVFort* fort = map->getFort(std::atoi(line.args[0].c_str()));
    if (!fort) {
        why = "no fort " + line.args[0] + " on the map";
        return EventState::FAILED;
    }
    // A finger on the fort as the player sees it; out of sight, the map pans over it first.
    const platform::Vec2& at = fort->getGroundPosition();
    Quarvel::RTSDirector* director = Quarvel::RTSDirector::getInstance();
    platform::Vec2 view = director->convertToUI(platform::Vec3(at.x, 0, at.y), map->getContainer());
    if (!inWindow(view)) {
        map->setPosition(platform::Vec2(-at.x, -at.y));
        view = director->convertToUI(platform::Vec3(at.x, 0, at.y), map->getContainer());
    }
    if (!inWindow(view)) {
        why = "fort " + line.args[0] + " is off the screen at " + pointText(view);
        return EventState::FAILED;
    }
    tapView(view);
    if (!map->getLastClick()) {
        why = "fort " + line.args[0] + " does not take the tap at " + pointText(view);
        return EventState::FAILED;
    }
    return EventState::DONE;
}

// A finger on the gift bubble over the gold mine (or the base centre), once it shows on
// the screen; the bubble goes when it takes the tap.
EventState runTapBubble(ScriptRunner&, const ScriptLine&, double elapsed, std::string& why) {
    Quarvel::QVGoldMineMessageUI* bubble = Quarvel::QVGoldMineMessageUI::shared();
    platform::Sprite* box = bubble->getBox();
    if (!bubble->isShow() || !box) return within(false, elapsed, kExpectSeconds, why, "no gift bubble is shown");
    const platform::Size& size = box->getContentSize();
    const platform::Vec2 view = Quarvel::RTSDirector::getInstance()->convertToUI(
        platform::Vec3(size.width / 2, size.height / 2, 0), box);
    if (!inWindow(view)) {
        return within(false, elapsed, kExpectSeconds, why, "the gift bubble is off the screen at " + pointText(view));
    }
    tapView(view);
    if (bubble->isShow()) {
        why = "the gift bubble does not take the tap at " + pointText(view);
        return EventState::FAILED;
    }
    return EventState::DONE;
}

std::string checkDrag(const Args& args) {
    for (const std::string& arg : args) {
        if (!isDecimalNumber(arg)) return "'" + arg + "' is not a number";
    }
    return number(args[4]) >= 0 ? "" : "the time cannot be negative";
}

// One finger down at the first point, moved along the line over the milliseconds, one
// move a frame, and lifted at the second point.
EventState runDrag(ScriptRunner&, const ScriptLine& line, double elapsed, std::string&) {
    const platform::Vec2 from = toView(number(line.args[0]), number(line.args[1]));
    const platform::Vec2 to = toView(number(line.args[2]), number(line.args[3]));
    const double seconds = number(line.args[4]) / 1000.0;
    auto& touches = platform::TouchDispatcher::shared();
    if (elapsed == 0) touches.touchesBegan({{1, from}});
    const float part = seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / seconds)) : 1.0f;
    const platform::Vec2 at(from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part);
    if (elapsed > 0 || part >= 1.0f) touches.touchesMoved({{1, at}});
    if (part < 1.0f) return EventState::PENDING;
    touches.touchesEnded({{1, to}});
    return EventState::DONE;
}

std::string checkPinch(const Args& args) {
    if (!args.empty() && !(isDecimalNumber(args[0]) && number(args[0]) > 0)) return "'" + args[0] + "' is not a factor above 0";
    if (args.size() == 2 && !(isDecimalNumber(args[1]) && number(args[1]) >= 0)) return "'" + args[1] + "' is not a time";
    return "";
}

// Two fingers about the window's centre, their distance multiplied by the factor (2: zoom
// in) over the milliseconds (300), one move a frame.
EventState runPinch(ScriptRunner&, const ScriptLine& line, double elapsed, std::string&) {
    const float factor = line.args.empty() ? 2.0f : number(line.args[0]);
    const double seconds = line.args.size() == 2 ? number(line.args[1]) / 1000.0 : 0.3;
    const platform::Size& win = platform::Director::shared().getWinSize();
    const platform::Vec2 centre(win.width / 2, win.height / 2);
    const float start = std::min(win.width, win.height) / 8;
    const float part = seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / seconds)) : 1.0f;
    const float half = start * (1 + (factor - 1) * part);
    const platform::Vec2 a(centre.x - half, centre.y);
    const platform::Vec2 b(centre.x + half, centre.y);
    auto& touches = platform::TouchDispatcher::shared();
    if (elapsed == 0) {
        touches.touchesBegan({{1, platform::Vec2(centre.x - start, centre.y)}});
        touches.touchesBegan({{2, platform::Vec2(centre.x + start, centre.y)}});
    }
    touches.touchesMoved({{1, a}, {2, b}});
    if (part < 1.0f) return EventState::PENDING;
    touches.touchesEnded({{1, a}, {2, b}});
    return EventState::DONE;
}

std::string checkNewPlayer(const Args& args) {
    return args[0] == "tutorial" || args[0] == "returning" ? "" : "expects tutorial or returning";
}

// The server takes the devices it sees from now on as new players in the tutorial, or as
// returning players with a starter base. At the head of a script it holds before the game
// starts, so the first start is already a new player's.
EventState runNewPlayer(ScriptRunner& runner, const ScriptLine& line, double, std::string& why) {
    const std::string body = std::string("{\"tutorial\": ") + (line.args[0] == "tutorial" ? "true" : "false") + "}";
    if (!runner.serverExchange("/_new_players", &body, nullptr)) {
        why = "the server does not answer";
        return EventState::FAILED;
    }
    return EventState::DONE;
}

EventState runExpectUpgrading(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    Quarvel::QVBuilding* building =
        Quarvel::QVEntityManager::shared()->getBuilding(static_cast<unsigned>(std::atol(line.args[1].c_str())));
    if (building && building->getCountdownUpgrade() > 0) return EventState::DONE;
    if (elapsed < 2) return EventState::PENDING;
    why = building ? "building " + line.args[1] + " is not upgrading" : "no building " + line.args[1];
    return EventState::FAILED;
}

EventState runExpectStored(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    constexpr double kLimit = 30;
    if (!ScriptRunner::idle()) {
        if (elapsed < kLimit) return EventState::PENDING;
        why = "the game did not become idle (" + ScriptRunner::busyWith() + ")";
        return EventState::FAILED;
    }
    std::string answer;
    const std::string path = "/_base?userid=" + std::to_string(Quarvel::QVLoginUser::shared()->getUserId());
    if (!runner.serverExchange(path, nullptr, &answer)) {
        why = "the server does not answer";
        return EventState::FAILED;
    }
    Quarvel::QVData* seen = Quarvel::QVJson::decode(answer);
    Quarvel::QVData* base = seen ? seen->getItem("base") : nullptr;
    Quarvel::QVData* buildings = base ? base->getItem("buildingdata") : nullptr;
    Quarvel::QVData* record = nullptr;
    for (int i = 0; buildings && buildings->isArray() && i < buildings->count(); ++i) {
        Quarvel::QVData* candidate = buildings->getItem(i);
        if (std::to_string(candidate->getInteger("id")) == line.args[1]) record = candidate;
    }
    std::string missing;
    for (size_t i = 2; record && i < line.args.size() && missing.empty(); ++i) {
        const size_t equals = line.args[i].find('=');
        if (!fieldMatches(record, line.args[i].substr(0, equals), line.args[i].substr(equals + 1))) missing = line.args[i];
    }
    const bool holds = record && missing.empty();
    const std::string stored = record ? record->toString() : "";
    if (seen) seen->release();
    if (holds) return EventState::DONE;
    if (elapsed < kLimit) return EventState::PENDING;
    why = record ? "the stored building " + line.args[1] + " has no " + missing + " (" + stored + ")"
                 : "the stored base has no building " + line.args[1];
    return EventState::FAILED;
}

// The attack mode's end has run: the battle is over and saved.
bool battleEnded() { return Quarvel::QVAttack::shared()->isEnded(); }

// Every recorded frame was played and the replay mode's end has run.
bool replayEnded() {
    Quarvel::QVReplayManager* replays = Quarvel::QVReplayManager::shared();
    return Quarvel::QVModeManager::shared()->getCurrentModeName() == Quarvel::GAME_MODE_REPLAY &&
           !replays->isReplaying() && replays->getTotalFrames() > 0 &&
           replays->getPlayedFrames() >= replays->getTotalFrames();
}

bool worldMapShown() {
    const Quarvel::QVWorldMap* map = Quarvel::QVWorldMap::shared();
    return map && map->getIsVisible();
}

std::string checkExpectReplay(const Args& args) {
    return args.size() == 2 && args[1] == "agreed" ? "" : "replay takes 'agreed'";
}

EventState runExpectReplay(ScriptRunner&, const ScriptLine&, double, std::string& why) {
    if (HashLog::agreedOnEveryFrame()) return EventState::DONE;
    why = "the replay did not agree with its attack: " + HashLog::agreement();
    // The first frame that parts, and how, with the recorded and the replayed values.
    const std::vector<std::string>& difference = HashLog::lastDifference();
    for (size_t i = 0; i < difference.size() && i < 8; ++i) why += "; " + difference[i];
    return EventState::FAILED;
}


std::string checkExpectSkill(const Args& args) {
    return args.size() == 2 && !args[1].empty() ? "" : "skill takes WEAPON";
}

// The hero skill of that weapon was fired in the battle under way (or the last one).
EventState runExpectSkill(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    const int uses = Quarvel::RTSHerosUtility::shared()->getUseCount(line.args[1]);
    if (uses > 0) return EventState::DONE;
    if (elapsed < 2) return EventState::PENDING;
    why = "no hero fired " + line.args[1] + " in the battle";
    return EventState::FAILED;
}

std::string checkExpectLoot(const Args& args) {
    if (args.size() < 2) return "loot takes r1..r5";
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i].size() != 2 || args[i][0] != 'r' || args[i][1] < '1' || args[i][1] > '5') {
            return "'" + args[i] + "' is no resource (r1..r5)";
        }
    }
    return "";
}

// What this player's attacks took of each resource: the server credited to him what his
// attack saves carried in "attackloot" (above 0), and the game, home again, shows the
// stock the server keeps for him.
EventState runExpectLoot(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    constexpr double kLimit = 30;
    if (!ScriptRunner::idle()) {
        if (elapsed < kLimit) return EventState::PENDING;
        why = "the game did not become idle (" + ScriptRunner::busyWith() + ")";
        return EventState::FAILED;
    }
    const long long me = Quarvel::QVLoginUser::shared()->getUserId();
    std::string requests, battles, stored;
    if (!runner.serverExchange("/_requests", nullptr, &requests) || !runner.serverExchange("/_battles", nullptr, &battles) ||
        !runner.serverExchange("/_base?userid=" + std::to_string(me), nullptr, &stored)) {
        why = "the server does not answer";
        return EventState::FAILED;
    }
    Quarvel::QVData* sent = Quarvel::QVJson::decode(requests);
    Quarvel::QVData* fights = Quarvel::QVJson::decode(battles);
    Quarvel::QVData* base = Quarvel::QVJson::decode(stored);
    Quarvel::QVData* stock = base && base->getItem("base") ? base->getItem("base")->getItem("resources") : nullptr;
    std::string wrong;
    for (size_t k = 1; k < line.args.size() && wrong.empty(); ++k) {
        const char* key = line.args[k].c_str();
        long long carried = 0;
        for (int i = 0; sent && i < sent->count(); ++i) {
            Quarvel::QVData* fields = sent->getItem(i)->getItem("fields");
            if (!fields || std::string(fields->getString("mod")) != "base" || std::string(fields->getString("act")) != "save" ||
                std::string(fields->getString("type")) != "attack" || fields->getInteger("attackeruserid") != me) {
                continue;
            }
            Quarvel::QVData* loot = Quarvel::QVJson::decode(fields->getString("attackloot"));
            if (loot) carried += loot->getInteger(key);
            if (loot) loot->release();
        }
        long long credited = 0;
        for (int i = 0; fights && i < fights->count(); ++i) {
            Quarvel::QVData* battle = fights->getItem(i);
            if (battle->getInteger("attacker") == me && battle->getItem("loot")) credited += battle->getItem("loot")->getInteger(key);
        }
        const long long server = stock ? stock->getInteger(key) : -1;
        const int shown = Quarvel::QVGameWorld::shared()->getResource(static_cast<int>(key[1] - '1'));
        if (carried <= 0) {
            wrong = std::string("the attack saves carried no ") + key;
        } else if (credited != carried) {
            wrong = "the server credited " + std::to_string(credited) + " " + key + " of the " + std::to_string(carried) +
                    " the saves carried";
        } else if (server != shown) {
            wrong = "the game shows " + std::to_string(shown) + " " + key + ", the server keeps " + std::to_string(server);
        }
    }
    for (Quarvel::QVData* data : {sent, fights, base}) {
        if (data) data->release();
    }
    if (wrong.empty()) return EventState::DONE;
    if (elapsed < kLimit) return EventState::PENDING;
    why = wrong;
    return EventState::FAILED;
}

} // namespace quarvel_launcher
