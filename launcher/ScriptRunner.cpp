/*
 * Plays a script's lines against the running game and answers the questions its events ask about
 * the screen and the server. beforeFrame hands the current line to its event and goes on to the
 * next within the same frame until one answers PENDING, fails or the script ends. Elapsed time,
 * held frames and the logged text belong to the line under way, while the last action and the tips
 * seen carry over from line to line. prepareDevice has to come before the game starts, as it sets
 * up what the first start finds. The static half searches the dialogs, pop-ups and HUD for named
 * members, taps points and prints the node tree.
 */
#include "ScriptRunner.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <cctype>
#include <cstdio>
#include <typeinfo>
#include <utility>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStorage.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVBuilding.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVModeManager.h"
#include "Game/QVNetwork.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/TableView.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Network/EasyTransfer.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "ScriptEvents.h"
#include "ScriptEventsReports.h"
#include "ScriptEventsSeed.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUIDialog.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/QVHeaderUI.h"
#include "View/UI/battle/QVBattleFieldUnitsPanel.h"
#include "View/UI/battle/QVVisitorUI.h"
#include "View/UI/replay/QVReplayResultUI.h"
#include "View/UI/replay/QVReplayUI.h"

namespace quarvel_launcher {

namespace {
// How deep the dump goes into the node tree.
constexpr int kDumpDepth = 24;
}

ScriptRunner::ScriptRunner(std::vector<ScriptLine> lines, std::string serverAddress)
    : lines_(std::move(lines)), server_(std::move(serverAddress)) {
    // Scanned once up front, so that beforeFrame notes the server's requests before each action
    // only for a script that asks about them. The loop reads lines_, since the parameter has
    // already been moved from.
    for (const ScriptLine& line : lines_) {
        if (line.event == "expect" && !line.args.empty() && line.args[0] == "no-request") watchesRequests_ = true;
    }
    if (watchesRequests_) forgetSeenRequests();
}

void ScriptRunner::prepareDevice() {
    // The lines that say how the server takes this new device hold from its first start.
    for (const ScriptLine& line : lines_) {
        // Only the unbroken run of such lines at the top counts; one further down waits for its
        // turn. index_ is not moved, so these lines run again in beforeFrame, which is where their
        // result is counted and logged.
        if (line.event != "new-player") break;
        std::string why;
        // The event is used without a null check because the reader refuses a script with an
        // unknown event name.
        findScriptEvent(line.event)->run(*this, line, 0, why);
    }
    // The seed has to be the very first line: after a leading "new-player" it stores nothing here.
    if (lines_.empty() || lines_[0].event != "seed") return;
    // A seed file that does not read fails its own line once the script runs.
    std::string why;
    Quarvel::QVData* seed = readSeedFile(lines_[0], why);
    storeSeedDevice(seed);
    // The decoded seed belongs to this method and is let go once its settings are stored.
    if (seed) seed->release();
}

namespace {
// Lines that only look or let time pass; every other line is an action of the player, the
// phone or the server.
bool isAction(const std::string& event) {
    // A new kind of event counts as an action unless it is added here. An action moves the point
    // from which tips and requests are counted, so an event that only looks must be listed, or it
    // would hide the tips of the action before it.
    return event != "expect" && event != "wait" && event != "advance" && event != "dump" && event != "heroes";
}
} // namespace

void ScriptRunner::watchTips() {
    // Without a tip layer the look counts as empty, so the texts that a later layer shows are all
    // taken as new.
    auto* layer = dynamic_cast<Quarvel::QVScrollTipLayer*>(Quarvel::QVUILayers::shared()->scrollTipLayer());
    static const std::deque<std::string> kNone;
    const std::deque<std::string>& now = layer ? layer->getTexts() : kNone;
    // Tips leave at the front and arrive at the back: the longest tail of the last look
    // that starts the layer now is what stayed; what follows it is new.
    size_t stayed = std::min(onLayer_.size(), now.size());
    // With a, b, c at the last look and b, c, d now, three texts do not line up, but the last two,
    // b and c, match the start of the layer; d is then the only new tip. When no tail matches,
    // stayed ends at 0 and all the texts are new.
    for (; stayed > 0; --stayed) {
        if (std::equal(onLayer_.end() - static_cast<long>(stayed), onLayer_.end(), now.begin())) break;
    }
    // A tip is credited to the action in lastAction_, which beforeFrame changes only after this
    // look. Tips that came up during the frames of one action are therefore not handed to the
    // next.
    const int line = lastAction_ >= 0 ? lines_[static_cast<size_t>(lastAction_)].number : 0;
    for (size_t i = stayed; i < now.size(); ++i) tips_.push_back(ShownTip{now[i], line, lastAction_});
    onLayer_ = now;
}

std::vector<std::string> ScriptRunner::tipsSinceLastAction() const {
    std::vector<std::string> texts;
    for (const ShownTip& tip : tips_) {
        if (tip.action >= lastAction_) texts.push_back(tip.text);
    }
    return texts;
}

bool ScriptRunner::beforeFrame(double frameSeconds) {
    while (!finished()) {
        // Looked at before each line, not once a frame, because several lines may run within one
        // frame and each may raise tips.
        watchTips();
        const ScriptLine& line = lines_[index_];
        // Zero elapsed time marks the first try of a line. An action that stays pending must not
        // pass here again, or the requests it has itself caused would become part of what was seen
        // before it.
        if (elapsed_ == 0 && isAction(line.event)) {
            lastAction_ = static_cast<long>(index_);
            // Where "expect no-request" starts to look: what the server saw before the action.
            if (watchesRequests_) rememberSeenRequests(*this);
        }
        const ScriptEvent* event = findScriptEvent(line.event);
        std::string why;
        // An unknown event fails its line with an empty reason.
        const EventState state = event ? event->run(*this, line, elapsed_, why) : EventState::FAILED;
        if (state == EventState::PENDING) {
            // The event is asked again before the next frame with the time it has waited so far: 0
            // at first, then 0.025 and 0.05 at a frame of 0.025 seconds.
            elapsed_ += frameSeconds;
            return true;
        }
        // Read after the event has run, since the event itself may have called logLineAs.
        const std::string& shown = loggedAs_.empty() ? line.text : loggedAs_;
        if (state == EventState::FAILED) {
            // index_ stays on the failed line; finished() turns true through failed_, so no later
            // line runs.
            failed_ = true;
            failure_ = "line " + std::to_string(line.number) + ": " + shown + ": " + why;
            platform::log("script: %s", failure_.c_str());
            return false;
        }
        platform::log("script: line %d: %s: ok", line.number, shown.c_str());
        // shown may refer to loggedAs_, so the text is cleared only after it has been logged. Left
        // standing, it would also be logged in place of the next line.
        loggedAs_.clear();
        ++passed_;
        ++index_;
        // Both counts start afresh for the next line: the zero marks its first try, and an
        // expectation must not inherit the frames the one before it held.
        elapsed_ = 0;
        heldFrames_ = 0;
    }
    return false;
}

EventState ScriptRunner::settle(bool holds, double elapsed, double limit, std::string& why,
                                const std::string& failure) {
    if (!holds) {
        // One miss throws the whole count away, so the condition has to hold for kSettleFrames
        // frames anew. Each call counts as one frame, so an event may call this only once per run.
        heldFrames_ = 0;
        return within(false, elapsed, limit, why, failure);
    }
    // Held: done after enough frames in a row, also when that runs past the limit.
    return ++heldFrames_ >= kSettleFrames ? EventState::DONE : EventState::PENDING;
}

bool ScriptRunner::serverExchange(const std::string& path, const std::string* body, std::string* answer) const {
    std::unique_ptr<platform::EasyTransfer> transfer(platform::EasyTransfer::create(nullptr, 10, 10));
    if (!transfer) return false;
    transfer->setUrl(server_ + path);
    if (body) {
        transfer->setPost(*body, "Content-Type: application/json");
    } else {
        transfer->setGet("Accept: application/json");
    }
    // Takes the body when the caller passes no place for the answer.
    std::string sink;
    long status = 0;
    // Only status 200 is a success; any other status, 204 included, reads as a failed exchange.
    return transfer->perform(answer ? *answer : sink) == platform::EasyTransfer::OK &&
           transfer->getResponseCode(status) && status == 200;
}

std::string ScriptRunner::requestsSeen() const {
    std::string body;
    // An empty text means that there is no server or that it did not answer, which the caller can
    // tell from "none", an answer without game calls.
    if (server_.empty() || !serverExchange("/_requests", nullptr, &body)) return "";
    Quarvel::QVData* seen = Quarvel::QVJson::decode(body);
    // The ordered map gives the list its name order, whatever the order of the requests.
    std::map<std::string, int> counts;
    for (int i = 0; seen && seen->isArray() && i < seen->count(); ++i) {
        Quarvel::QVData* fields = seen->getItem(i)->getItem("fields");
        // Only game calls: the side pages the server answers have no mod.
        if (!fields || fields->getType() != Quarvel::QVData::DATA_TYPE_OBJECT || !fields->hasProperty("mod")) continue;
        ++counts[std::string(fields->getString("mod")) + "/" + fields->getString("act")];
    }
    // The decoded answer is owned here; the items read in the loop belong to it, and their texts
    // were copied into the keys before this.
    if (seen) seen->release();
    std::string text;
    for (const auto& count : counts) text += (text.empty() ? "" : ", ") + count.first + " " + std::to_string(count.second);
    return text.empty() ? "none" : text;
}

// Defined through busyWith, so that the test and the reason it reports cannot disagree.
bool ScriptRunner::idle() { return busyWith().empty(); }

std::string ScriptRunner::busyWith() {
    Quarvel::QVGateway* gateway = Quarvel::QVGateway::shared();
    // The first reason found is the one told, so the others may hold as well.
    if (gateway->getQueueSize() > 0) return std::to_string(gateway->getQueueSize()) + " requests queued";
    if (gateway->getNetwork() && gateway->getNetwork()->isInProc()) return "a request in flight";
    Quarvel::QVModeManager* modes = Quarvel::QVModeManager::shared();
    if (modes->isSaveInFlight()) return "a save in flight";
    // The counters differ while a change has not gone out: 7 changes with 6 sent keeps the game
    // busy even though no save is in flight yet.
    if (modes->getChangeCounter() != modes->getSentChangeCounter()) return "changes not yet saved";
    if (modes->isLoading()) return "a base loading";
    return "";
}

std::vector<Quarvel::QVUIDialog*> ScriptRunner::dialogStack() {
    std::vector<Quarvel::QVUIDialog*> stack;
    auto collect = [&stack](platform::Node* parent, bool hiddenToo) {
        if (!parent) return;
        for (platform::Node* child : parent->getChildren()) {
            auto* dialog = dynamic_cast<Quarvel::QVUIDialog*>(child);
            if (dialog && (hiddenToo || dialog->isVisible())) stack.push_back(dialog);
        }
    };
    // A dialog stays on its layer while it is open, hidden while another covers it.
    collect(Quarvel::QVUILayers::shared()->dialogLayer(), true);
    // Added last, so that topDialog, which searches from the end, finds a dialog on the scene
    // before those on the layer.
    collect(platform::Director::shared().getRunningScene(), false);
    return stack;
}

std::string ScriptRunner::dialogStackNames() {
    std::string names;
    for (Quarvel::QVUIDialog* dialog : dialogStack()) names += (names.empty() ? "" : " ") + dialogName(dialog);
    return names.empty() ? "none" : names;
}

Quarvel::QVUIDialog* ScriptRunner::topDialog() {
    const std::vector<Quarvel::QVUIDialog*> stack = dialogStack();
    // From the top down, past the hidden ones: of A visible, B visible and C hidden, B is in
    // front.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if ((*it)->isVisible()) return *it;
    }
    return nullptr;
}

namespace {
// Declared ahead because dialogName needs it before its definition further down.
std::string className(const std::type_info& type);
}

// typeid looks through the pointer to the object's own class, so a derived dialog gives its own
// name. A null pointer has to be caught first, since typeid would throw on it.
std::string dialogName(const Quarvel::QVUIDialog* dialog) { return dialog ? className(typeid(*dialog)) : "none"; }

namespace {

// Shown on the screen: the node and every parent up to the scene are visible.
bool onScreen(const platform::Node* node) {
    for (const platform::Node* at = node; at; at = at->getParent()) {
        if (!at->isVisible()) return false;
    }
    // A null node skips the loop and must not count as shown.
    return node != nullptr;
}

// The first table on screen in the subtree, depth first.
platform::TableView* tableIn(platform::Node* node) {
    // A hidden node ends the search of its whole subtree, so a table on a hidden page is passed
    // over.
    if (!node || !node->isVisible()) return nullptr;
    if (auto* table = dynamic_cast<platform::TableView*>(node)) return table;
    for (platform::Node* child : node->getChildren()) {
        if (platform::TableView* table = tableIn(child)) return table;
    }
    return nullptr;
}

// The member NAME of the table's row ROW, the row first scrolled into sight.
platform::Node* memberOfRow(platform::TableView* table, long row, const std::string& name) {
    if (!table || row < 0) return nullptr;
    auto* source = table->getDataSource();
    // Rows count from 0; one past the end is refused before the table is asked for its offset.
    if (!source || row >= source->numberOfCellsInTableView(table)) return nullptr;
    if (!table->cellAtIndex(row)) {
        // The row's origin at the view's origin, kept within the content's edges.
        const platform::Vec2 origin = table->offsetFromIndex(row);
        const platform::Vec2 low = table->minContainerOffset();
        const platform::Vec2 high = table->maxContainerOffset();
        // The lower bound is applied last and wins if the two cross. With y bounds of -500 and 0,
        // a row at 300 scrolls to -300, while one at 700 stops at -500.
        auto clamp = [](float value, float a, float b) { return std::max(a, std::min(b, value)); };
        table->setContentOffset(platform::Vec2(clamp(-origin.x, low.x, high.x), clamp(-origin.y, low.y, high.y)));
    }
    // Asked for again, because the scroll above may have brought the cell into being; it can still
    // be null.
    auto* cell = dynamic_cast<Quarvel::QVTableViewCell*>(table->cellAtIndex(row));
    // In a row the name "cell" is reserved: a member bound under it cannot be reached this way.
    if (cell && name == "cell") return cell->getLayoutRoot() ? cell->getLayoutRoot() : cell;   // the row itself
    return cell ? cell->memberNamed(name) : nullptr;
}

// A member by name, or the member of a table row, of one element.
platform::Node* lookIn(platform::Node* element, const std::string& name, long row) {
    if (!element) return nullptr;
    // With a row the element only has to contain a table; without one it has to be a layout owner
    // that knows its members by name.
    if (row >= 0) return memberOfRow(tableIn(element), row, name);
    auto* owner = dynamic_cast<Quarvel::QVBaseKVTUI*>(element);
    return owner ? owner->memberNamed(name) : nullptr;
}

} // namespace

bool ScriptRunner::splitReference(const std::string& reference, std::string& name, long& row) {
    name = reference;
    row = -1;
    // The "@" is optional here. "@btn1:12" gives btn1 and 12, "btn1" gives btn1 and -1, and "@:3"
    // and "@btn1:" are refused.
    if (!name.empty() && name[0] == '@') name.erase(0, 1);
    const size_t colon = name.find(':');
    if (colon == std::string::npos) return !name.empty();
    const std::string digits = name.substr(colon + 1);
    name.erase(colon);
    // Six digits at most keep the number within a long, so stol below cannot throw for its size. A
    // sign is refused by the digit test.
    if (name.empty() || digits.empty() || digits.size() > 6) return false;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    row = std::stol(digits);
    return true;
}

platform::Node* ScriptRunner::findNamed(const std::string& reference) {
    std::string name;
    long row = -1;
    if (!splitReference(reference, name, row)) return nullptr;
    if (Quarvel::QVUIDialog* dialog = topDialog()) {
        // A dialog whose rows are not one table answers "NAME:ROW" itself.
        if (row >= 0) {
            // The row is written anew from its number, so "@slot:007" asks the dialog for
            // "slot:7".
            if (platform::Node* node = dialog->memberNamed(name + ":" + std::to_string(row))) return node;
        }
        // A name the front dialog does not have is no failure yet; the search goes on to the
        // pop-ups and the HUD.
        if (platform::Node* node = lookIn(dialog, name, row)) return node;
    }
    // Then the tooltips and pop-ups over the dialogs, the one in front first.
    const auto& tips = Quarvel::QVUILayers::shared()->tooltipLayer()->getChildren();
    for (auto it = tips.rbegin(); it != tips.rend(); ++it) {
        if (!onScreen(*it)) continue;
        if (platform::Node* node = lookIn(*it, name, row)) return node;
    }
    // Then the HUD of the current mode, only the pieces that are on the screen.
    auto look = [&name, row](auto* hud) -> platform::Node* {
        // The shared HUD pieces can be asked for in any mode, so one without a parent or switched
        // off is passed over, or a script could tap what the player does not see.
        if (!hud->getParent() || !hud->isVisible()) return nullptr;
        return row >= 0 ? memberOfRow(tableIn(hud), row, name) : hud->member(name);
    };
    const int mode = Quarvel::QVModeManager::shared()->getCurrentModeName();
    platform::Node* node = nullptr;
    if (mode == Quarvel::GAME_MODE_VIEW || mode == Quarvel::GAME_MODE_ATTACK) {
        node = look(Quarvel::QVVisitorUI::shared());
        Quarvel::QVBattleFieldUnitsPanel* panel = Quarvel::QVBattleFieldUnitsPanel::shared();
        // A row is not looked up in a table of the panel, since its rows are the slots handled
        // below.
        if (!node && row < 0) node = look(panel);
        // The deploy panel's rows are its army slots, left to right.
        if (!node && row >= 0 && panel->getParent() && panel->isVisible()) {
            const std::vector<Quarvel::QVBattleFieldUnitsPanelSlot*> slots = panel->getSlots();
            // A row beyond the last slot leaves node null, and the search falls through to the
            // header.
            if (row < static_cast<long>(slots.size())) node = slots[static_cast<size_t>(row)]->member(name);
        }
    } else if (mode == Quarvel::GAME_MODE_REPLAY) {
        node = look(Quarvel::QVReplayResultUI::shared());
        if (!node) node = look(Quarvel::QVReplayUI::shared());
    }
    // Tried in every mode, but last, so that a piece belonging to the mode wins when both bind the
    // same name.
    if (!node) node = look(Quarvel::QVHeaderUI::shared());
    return node;
}

namespace {
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "nothing" : text;
}
} // namespace

std::string ScriptRunner::namesInFront(const std::string& reference) {
    std::string name;
    long row = -1;
    // The result may be ignored: a refused reference, such as the empty default, leaves row at -1
    // and so leads to the list of names.
    splitReference(reference, name, row);
    Quarvel::QVUIDialog* dialog = topDialog();
    if (row >= 0) {
        // Without a dialog tableIn gets null and returns null, and the text becomes "on the
        // screen, which shows no table".
        platform::TableView* table = tableIn(dialog);
        const std::string where = dialog ? "in " + dialogName(dialog) : "on the screen";
        auto* source = table ? table->getDataSource() : nullptr;
        if (!source) return where + ", which shows no table";
        const long rows = source->numberOfCellsInTableView(table);
        return where + ", whose table has " + std::to_string(rows) + (rows == 1 ? " row" : " rows");
    }
    if (dialog) return "in " + dialogName(dialog) + ", which has " + joined(dialog->boundMemberNames());
    std::vector<std::string> names;
    auto add = [&names](platform::Node* node) {
        auto* owner = dynamic_cast<Quarvel::QVBaseKVTUI*>(node);
        // onScreen also checks the parents, so a piece inside a hidden one adds no names.
        if (!owner || !onScreen(node)) return;
        for (const std::string& name : owner->boundMemberNames()) names.push_back(name);
    };
    // Listed in the order findNamed searches: pop-ups, the mode's pieces, then the header.
    for (platform::Node* tip : Quarvel::QVUILayers::shared()->tooltipLayer()->getChildren()) add(tip);
    const int mode = Quarvel::QVModeManager::shared()->getCurrentModeName();
    if (mode == Quarvel::GAME_MODE_VIEW || mode == Quarvel::GAME_MODE_ATTACK) {
        add(Quarvel::QVVisitorUI::shared());
        add(Quarvel::QVBattleFieldUnitsPanel::shared());
    } else if (mode == Quarvel::GAME_MODE_REPLAY) {
        add(Quarvel::QVReplayResultUI::shared());
        add(Quarvel::QVReplayUI::shared());
    }
    add(Quarvel::QVHeaderUI::shared());
    return "on the screen, which has " + joined(names);
}

platform::Vec2 ScriptRunner::centreOf(const platform::Node* node) {
    const platform::Size& size = node->getContentSize();
    // The middle is taken in the node's own space, (50, 20) for a node of 100 by 40, and then
    // converted, so that the position and scale of its parents are counted in.
    return node->convertToWorldSpace(platform::Vec2(size.width / 2, size.height / 2));
}

void ScriptRunner::tapAt(const platform::Vec2& gl) {
    // Nodes count y from the bottom, touches from the top: in a window 768 high, y 100 becomes
    // 668.
    const platform::Vec2 view(gl.x, platform::Director::shared().getWinSize().height - gl.y);
    platform::TouchDispatcher::shared().touchesBegan({{1, view}});
    // The same touch id and point as above, with no frame between, so the game sees a press and
    // release without movement.
    platform::TouchDispatcher::shared().touchesEnded({{1, view}});
}

namespace {

// A class name as C++ writes it, without the namespace ("QVGameScene", "Label").
std::string className(const std::type_info& type) {
    int status = 0;
    // The demangled name comes from malloc, hence free as the deleter. If demangling fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    // The search starts at the first "<", so that a "::" within template arguments does not cut
    // the name: "a::B<c::D>" becomes "B<c::D>". Without a "<" the whole text is searched.
    const size_t colon = text.rfind("::", text.find('<'));
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

// What the dump tells of the nodes that have more than a class: the member name a layout
// bound them under (the outermost element's name wins, as a script's "@NAME" finds it)
// and the building each entity's display shows.
struct DumpNames {
    // Both maps are keyed by address and hold only while the tree stays as it is, so dump() fills
    // and uses them within one call.
    std::map<const platform::Node*, std::string> members;
    std::map<const platform::Node*, unsigned> buildings;
};

void collectMembers(const platform::Node* node, int depth, DumpNames& names) {
    // The same limit as in dumpNode; the scene is depth 0, so depths 0 to 24 are covered.
    if (depth > kDumpDepth) return;
    if (const auto* owner = dynamic_cast<const Quarvel::QVBaseKVTUI*>(node)) {
        for (const std::string& name : owner->boundMemberNames()) {
            // emplace keeps the first entry, and an owner is visited before its children, which is
            // how the outermost name wins.
            if (platform::Node* member = owner->memberNamed(name)) names.members.emplace(member, name);
        }
    }
    for (const platform::Node* child : node->getChildren()) collectMembers(child, depth + 1, names);
}

void dumpNode(const platform::Node* node, int depth, const DumpNames& names, std::string& out) {
    if (depth > kDumpDepth) return;
    std::string line = std::string(static_cast<size_t>(depth) * 2, ' ') + className(typeid(*node));
    const auto member = names.members.find(node);
    if (member != names.members.end()) line += " @" + member->second;
    const auto building = names.buildings.find(node);
    if (building != names.buildings.end()) line += " building " + std::to_string(building->second);
    if (const auto* label = dynamic_cast<const platform::Label*>(node)) {
        std::string text = label->getString();
        // Line breaks become blanks so that each node keeps to one line of the dump.
        for (char& c : text) {
            if (c == '\n') c = ' ';
        }
        line += " \"" + text + "\"";
    }
    // Where a tap lands on it: its centre in window points, origin bottom left.
    const platform::Vec2 at = ScriptRunner::centreOf(node);
    char where[64];
    std::snprintf(where, sizeof where, " at %.0f,%.0f", at.x, at.y);
    line += where;
    // Tells of the node's own flag only; nodes below a hidden one are still printed, without the
    // mark unless they are hidden themselves.
    if (!node->isVisible()) line += " (hidden)";
    out += line + "\n";
    for (const platform::Node* child : node->getChildren()) dumpNode(child, depth + 1, names, out);
}
} // namespace

std::string ScriptRunner::dump() {
    std::string out;
    if (platform::Scene* scene = platform::Director::shared().getRunningScene()) {
        DumpNames names;
        // Names have to be collected before the tree is printed, as dumpNode only looks them up.
        collectMembers(scene, 0, names);
        for (const auto& entry : Quarvel::QVEntityManager::shared()->getEntities()) {
            Quarvel::QVBuilding* entity = entry.second;
            if (!entity) continue;
            if (platform::Node* display = entity->getDisplayNode()) names.buildings.emplace(display, entity->getId());
            // A building may be drawn by two nodes, and both lead back to the same id.
            if (platform::Node* layer = entity->getAnimLayer()) names.buildings.emplace(layer, entity->getId());
        }
        dumpNode(scene, 0, names, out);
    }
    out += "dialogs (bottom to top): " + dialogStackNames() + "\n";
    // namesInFront brings its own "in ..." or "on the screen ...", so the line reads "members in
    // QVMsgDlg, which has ...".
    out += "members " + namesInFront() + "\n";
    Quarvel::RTSUnitManager* units = Quarvel::RTSUnitManager::shared();
    out += "mode " + std::to_string(Quarvel::QVModeManager::shared()->getCurrentModeName()) + ", " +
           std::to_string(units->getUnits().size()) + " units" + (units->isAllUnitStop() ? ", all stopped" : ", moving") +
           (Quarvel::QVGlobals::shared()->paused ? ", paused" : "") +
           (Quarvel::RTSTriggersBiz::shared()->getGameIsPaused() ? ", held by the triggers" : "") +
           (busyWith().empty() ? ", idle" : ", " + busyWith()) + "\n";
    return out;
}

bool fieldMatches(Quarvel::QVData* record, const std::string& name, const std::string& value) {
    if (!record) return false;
    if (record->isArray()) {
        // An array matches when one of its elements does; an empty one does not.
        for (int i = 0; i < record->count(); ++i) {
            if (fieldMatches(record->getItem(i), name, value)) return true;
        }
        return false;
    }
    // A plain value has no members, which ends the descent.
    if (record->getType() != Quarvel::QVData::DATA_TYPE_OBJECT) return false;
    if (Quarvel::QVData* member = record->getItem(name.c_str())) {
        std::string text;
        member->getString(text);
        // The texts must be equal to the letter: "5" does not match "5.0". A mismatch does not end
        // the search, since a deeper member of the same name may still match.
        if (text == value) return true;
    }
    std::vector<std::string> keys;
    record->getKeys(keys);
    for (const std::string& key : keys) {
        // For id 5 in {"a":{"id":5}} the outer object has no id, so the search goes into a and
        // matches there.
        if (fieldMatches(record->getItem(key.c_str()), name, value)) return true;
    }
    return false;
}

} // namespace quarvel_launcher
