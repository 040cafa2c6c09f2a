#include "ScriptEventsUnion.h"

#include <cstdlib>

#include "Game/QVEntityManager.h"
#include "Game/QVUIManager.h"
#include "Model/QVBuilding.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/Sprite.h"
#include "ScriptRunner.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVUIDialog.h"
#include "View/Dlg/QVAwardDlg.h"
#include "View/UI/QVMenuInfoUI.h"
#include "View/UI/v2/QVAbstractButton.h"
#include "View/UI/v2/dlg/union/QVUnionBattleDlg.h"
#include "View/UI/v2/dlg/union/QVUnionFlagDlg.h"
#include "View/UI/v2/dlg/union/QVUnionJoinDlg.h"

namespace quarvel_launcher {

namespace {

constexpr double kRowSeconds = 2;

bool isWhole(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

// The text field of the tree that took the place of the placeholder: laid at the
// placeholder's bounds in the same parent.
Quarvel::QVEditBox* fieldOver(platform::Node* tree, const platform::Node* placeholder) {
    if (!tree || !placeholder) return nullptr;
    if (auto* box = dynamic_cast<Quarvel::QVEditBox*>(tree)) {
        const platform::Vec2 origin = placeholder->getBoundingBox().origin;
        if (box->editField && box->editField->getPosition().x == origin.x &&
            box->editField->getPosition().y == origin.y) {
            return box;
        }
    }
    for (platform::Node* child : tree->getChildren()) {
        if (Quarvel::QVEditBox* found = fieldOver(child, placeholder)) return found;
    }
    return nullptr;
}

// The member of a row of the known lists; null for other rows.
platform::Node* rowMember(platform::Node* node, const std::string& name) {
    if (auto* cell = dynamic_cast<Quarvel::QVUnionJoinCell*>(node)) return cell->getMember(name);
    if (auto* cell = dynamic_cast<Quarvel::QVUnionFlagCell*>(node)) return cell->getMember(name);
    if (auto* cell = dynamic_cast<Quarvel::QVAwardCell*>(node)) return cell->getMember(name);
    return nullptr;
}

// The member NAME of the visible row N in the tree.
platform::Node* findRow(platform::Node* tree, long row, const std::string& name) {
    if (!tree || !tree->isVisible()) return nullptr;
    if (auto* cell = dynamic_cast<platform::TableViewCell*>(tree)) {
        return cell->getIdx() == row ? rowMember(cell, name) : nullptr;
    }
    for (platform::Node* child : tree->getChildren()) {
        if (platform::Node* found = findRow(child, row, name)) return found;
    }
    return nullptr;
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
    if (ui->getMenuBuilding() != building) ui->showMenu(building);
    auto* centre = dynamic_cast<Quarvel::QVUnionCenterTemplete*>(Quarvel::QVMenuInfoUI::shared()->getTemplete());
    if (!centre) {
        why = "building " + line.args[0] + " is not a union centre";
        return EventState::FAILED;
    }
    centre->onUnionClick(0);
    return EventState::DONE;
}

std::string checkType(const std::vector<std::string>& args) {
    return args[0].size() > 1 && args[0][0] == '@' ? "" : "expects @NAME TEXT";
}

EventState runType(ScriptRunner&, const ScriptLine& line, double, std::string& why) {
    Quarvel::QVUIDialog* dialog = ScriptRunner::topDialog();
    platform::Node* placeholder = dialog ? dialog->memberNamed(line.args[0].substr(1)) : nullptr;
    Quarvel::QVEditBox* field = fieldOver(dialog, placeholder);
    if (!field) {
        why = "the front dialog has no text field over " + line.args[0];
        return EventState::FAILED;
    }
    field->editField->setText(line.args[1]);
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
        if (!box->isVisible() || !box->getParent() || !button || !button->isVisible()) {
            why = "the island box shows no " + which + " button";
            return EventState::FAILED;
        }
        ScriptRunner::tapAt(ScriptRunner::centreOf(button));
        return EventState::DONE;
    }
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

std::string checkCell(const std::vector<std::string>& args) {
    if (!isWhole(args[0])) return "'" + args[0] + "' is not a row number";
    return args[1].size() > 1 && args[1][0] == '@' ? "" : "expects N @NAME";
}

EventState runCell(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    platform::Node* node = findRow(ScriptRunner::topDialog(), std::atol(line.args[0].c_str()), line.args[1].substr(1));
    if (!node) {
        // A list fills a moment after its answer.
        if (elapsed < kRowSeconds) return EventState::PENDING;
        why = "the front dialog shows no row " + line.args[0] + " with " + line.args[1];
        return EventState::FAILED;
    }
    ScriptRunner::tapAt(ScriptRunner::centreOf(node));
    return EventState::DONE;
}

std::string checkOpen(const std::vector<std::string>& args) {
    return args[0] == "QVUnionFlagDlg" || args[0] == "QVUnionBattleDlg" ? "" : "opens QVUnionFlagDlg or QVUnionBattleDlg";
}

EventState runOpen(ScriptRunner&, const ScriptLine& line, double, std::string&) {
    if (line.args[0] == "QVUnionFlagDlg") {
        Quarvel::QVUnionFlagDlg::shared()->openDialog();
    } else {
        Quarvel::QVUnionBattleDlg::shared()->openDialog();
    }
    return EventState::DONE;
}

} // namespace quarvel_launcher
