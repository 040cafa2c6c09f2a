/*
 * Runs two script events on the alliance screens, one that presses a union centre's union button
 * and one that taps an island or a button of the island box. The check functions see only the
 * argument text, while the run functions look up the live building, dialog or box. Neither run
 * function waits: each answers DONE or FAILED in the same call, so what it needs must already be
 * on the screen.
 */
#include "ScriptEventsUnion.h"

#include <cstdlib>

#include "Game/QVEntityManager.h"
#include "Game/QVBuilding.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Draw/Sprite.h"
#include "ScriptRunner.h"
#include "View/Core/QVUIDialog.h"
#include "View/UI/QVMenuInfoUI.h"
#include "View/UI/v2/QVAbstractButton.h"
#include "View/UI/v2/dlg/union/QVUnionBattleDlg.h"

namespace quarvel_launcher {

namespace {

// The end pointer must have reached the terminator: "12" passes, while "12a" stops at the 'a' and
// is refused, where atoi alone would read it as 12.
bool isWhole(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

} // namespace

std::string checkUnionMenu(const std::vector<std::string>& args) {
    return isWhole(args[0]) ? "" : "'" + args[0] + "' is not a building id";
}

EventState runUnionMenu(ScriptRunner&, const ScriptLine& line, double, std::string& why) {
    Quarvel::QVBuilding* building =
        Quarvel::QVEntityManager::shared()->getBuilding(static_cast<unsigned>(std::atoi(line.args[0].c_str())));
    if (!building) {
        why = "no building " + line.args[0];
        return EventState::FAILED;
    }
    Quarvel::QVUIManager* ui = Quarvel::QVUIManager::shared();
    // The template read next belongs to the menu on show, so the menu must be this building's
    // first; one already open for it is left alone.
    if (ui->getMenuBuilding() != building) ui->showMenu(building);
    auto* centre = dynamic_cast<Quarvel::QVUnionCenterTemplete*>(Quarvel::QVMenuInfoUI::shared()->getTemplete());
    if (!centre) {
        why = "building " + line.args[0] + " is not a union centre";
        return EventState::FAILED;
    }
    centre->onUnionClick(0);
    return EventState::DONE;
}

std::string checkIsland(const std::vector<std::string>& args) {
    if (isWhole(args[0]) || args[0] == "scout" || args[0] == "attack") return "";
    return "expects an island number, scout or attack";
}

EventState runIsland(ScriptRunner&, const ScriptLine& line, double, std::string& why) {
    const std::string& which = line.args[0];
    if (which == "scout" || which == "attack") {
        Quarvel::QVUnionBattleBox* box = Quarvel::QVUnionBattleBox::shared();
        platform::Node* button = which == "scout" ? static_cast<platform::Node*>(box->getScoutButton())
                                                  : static_cast<platform::Node*>(box->getAttackButton());
        // A box can exist without being attached to a parent, so being visible is not enough on
        // its own.
        if (!box->isVisible() || !box->getParent() || !button || !button->isVisible()) {
            why = "the island box shows no " + which + " button";
            return EventState::FAILED;
        }
        ScriptRunner::tapAt(ScriptRunner::centreOf(button));
        return EventState::DONE;
    }
    // The tap is sent to a point, not to a node, so another dialog on top could take it.
    if (ScriptRunner::topDialog() != Quarvel::QVUnionBattleDlg::shared()) {
        why = "the union battle is not in front";
        return EventState::FAILED;
    }
    platform::Sprite* island = Quarvel::QVUnionBattleDlg::shared()->getIsland(std::atoi(which.c_str()));
    if (!island || !island->isVisible()) {
        why = "the union battle shows no island " + which;
        return EventState::FAILED;
    }
    ScriptRunner::tapAt(ScriptRunner::centreOf(island));
    return EventState::DONE;
}

} // namespace quarvel_launcher
