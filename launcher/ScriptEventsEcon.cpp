#include "ScriptEventsEcon.h"

#include <cstdlib>

#include "Game/QVEntityManager.h"
#include "Game/QVBuilding.h"
#include "Platform/Scene/Node.h"
#include "ScriptEventsRoad.h"
#include "ScriptRunner.h"

namespace quarvel_launcher {

namespace {

// A building's icon follows its state at the building's next tick, once a second.
constexpr double kIconSeconds = 2;

bool isWhole(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The icon the building holds up now, or -1 for none: the one it last showed, unless its
// picture was hidden since. A sheet without the picture draws nothing, yet the building
// still holds the icon up (the headless assets carry no icon sheet).
int shownIcon(Quarvel::QVBuilding* building) {
    const Quarvel::BUILDING::STATE_ICON icon = building->getShownIcon();
    if (icon == Quarvel::BUILDING::STATE_ICON_NONE) return -1;
    platform::Node* picture = building->getIconNode();
    if (picture && !picture->isVisible()) return -1;
    return static_cast<int>(icon);
}

} // namespace

std::string checkExpectIcon(const std::vector<std::string>& args) {
    if (args.size() != 3 || checkEntityId({args[1]}) != "") return "icon takes ID N|none";
    return args[2] == "none" || isWhole(args[2]) ? "" : "'" + args[2] + "' is no icon number (or none)";
}

EventState runExpectIcon(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    const std::vector<std::string>& args = line.args;
    Quarvel::QVBuilding* building =
        Quarvel::QVEntityManager::shared()->getBuilding(static_cast<unsigned>(std::atol(args[1].c_str())));
    const int wanted = args[2] == "none" ? -1 : std::atoi(args[2].c_str());
    const int shown = building ? shownIcon(building) : -1;
    const std::string failure =
        !building ? "no building " + args[1]
                  : "building " + args[1] + " shows " + (shown < 0 ? std::string("no icon") : "icon " + std::to_string(shown));
    return runner.settle(building && shown == wanted, elapsed, kIconSeconds, why, failure);
}

} // namespace quarvel_launcher
