#include "ScriptEventsDialogs.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Files/ProtectedStore.h"
#include "Platform/Files/UserDefault.h"
#include "Platform/Web/WebView.h"
#include "ScriptOpeners.h"
#include "ScriptRunner.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVUIDialog.h"

namespace quarvel_launcher {

namespace {

using Args = std::vector<std::string>;

bool sameSpot(const platform::Node* a, const platform::Node* b) {
    return a->getPosition().x == b->getPosition().x && a->getPosition().y == b->getPosition().y &&
           a->getParent() == b->getParent();
}

// The edit box of the tree that stands for the member: the member itself, the field of a
// text field layer that took the member's place (at its corner or inside its margins), or
// a field laid at its spot.
platform::EditBox* fieldOver(platform::Node* tree, const platform::Node* member) {
    if (!tree || !member) return nullptr;
    if (auto* box = dynamic_cast<Quarvel::QVEditBox*>(tree)) {
        // A field laid with margins starts inside the member's box rather than at its corner.
        const platform::Rect bounds = member->getBoundingBox();
        const platform::Vec2 at = box->editField ? box->editField->getPosition() : platform::Vec2();
        if (box->editField && ((at.x == bounds.origin.x && at.y == bounds.origin.y) || bounds.containsPoint(at))) {
            return box->editField;
        }
    }
    if (auto* field = dynamic_cast<platform::EditBox*>(tree)) {
        if (field == member || sameSpot(field, member)) return field;
    }
    for (platform::Node* child : tree->getChildren()) {
        if (platform::EditBox* found = fieldOver(child, member)) return found;
    }
    return nullptr;
}


std::string fileText(const std::string& path) {
    std::string text;
    readTextFile(path, text);
    return text;
}

} // namespace

namespace {

// The texts of the language key WANTED in the game's bundles that have it.
std::vector<std::string> keyTexts(const std::string& wanted) {
    std::vector<std::string> texts;
    Quarvel::QVLanguage* language = Quarvel::QVLanguage::shared();
    for (const char* bundle : {"game", "messages", "buildings"}) {
        const std::string text = language->get(wanted, nullptr, bundle);
        if (!text.empty()) texts.push_back(text);
    }
    return texts;
}

// Whether SHOWN is the whole of a key's text, each placeholder of it standing for any run
// of characters: the language table's "#v1#".."#v9#", and a printf conversion ("%d",
// "%s", "%.1f", "%@"; "%%" is "%").
bool fillsTemplate(const std::string& shown, const std::string& pattern) {
    // Literal pieces, split at each placeholder.
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern.compare(i, 2, "#v") == 0 && i + 3 < pattern.size() &&
                                 std::isdigit(static_cast<unsigned char>(pattern[i + 2])) && pattern[i + 3] == '#';
        if (placeholder) {
            pieces.emplace_back();
            i += 3;
            continue;
        }
        if (pattern[i] != '%') {
            pieces.back() += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            pieces.back() += '%';
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < pattern.size() && std::strchr("0123456789$.-+ #hlLqjzt", pattern[j])) ++j;
        if (j < pattern.size() && std::strchr("diouxXeEfFgGcsp@", pattern[j])) {
            pieces.emplace_back();
            i = j;
        } else {
            pieces.back() += '%';   // a lone "%" stands for itself
        }
    }
    if (pieces.size() == 1) return shown == pieces[0];
    // The first piece starts the text, the last ends it, the others follow in order
    // between (the leftmost place of each leaves the most room to the rest).
    const std::string& first = pieces.front();
    const std::string& last = pieces.back();
    if (shown.size() < first.size() + last.size()) return false;
    if (shown.compare(0, first.size(), first) != 0) return false;
    if (shown.compare(shown.size() - last.size(), last.size(), last) != 0) return false;
    size_t at = first.size();
    const size_t end = shown.size() - last.size();
    for (size_t k = 1; k + 1 < pieces.size(); ++k) {
        const size_t found = shown.find(pieces[k], at);
        if (found == std::string::npos || found + pieces[k].size() > end) return false;
        at = found + pieces[k].size();
    }
    return true;
}

} // namespace

bool textEquals(const std::string& shown, const std::string& wanted) {
    if (shown == wanted) return true;
    for (const std::string& text : keyTexts(wanted)) {
        if (fillsTemplate(shown, text)) return true;
    }
    return false;
}

bool textContains(const std::string& shown, const std::string& wanted) {
    if (shown.find(wanted) != std::string::npos) return true;
    for (const std::string& text : keyTexts(wanted)) {
        if (shown.find(text) != std::string::npos) return true;
    }
    return false;
}

// --- type ----------------------------------------------------------------------------

std::string checkType(const Args& args) {
    std::string name;
    long row = -1;
    return !args[0].empty() && args[0][0] == '@' && ScriptRunner::splitReference(args[0], name, row) && row < 0 ? "" : "expects @NAME TEXT";
}

EventState runType(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    Quarvel::QVUIDialog* dialog = ScriptRunner::topDialog();
    platform::Node* member = dialog ? dialog->memberNamed(line.args[0].substr(1)) : nullptr;
    platform::EditBox* field = fieldOver(dialog, member);
    if (!field) {
        const std::string where = dialog ? dialogName(dialog) : "no dialog";
        return within(false, elapsed, kExpectSeconds, why,
                      member   ? "no edit box at " + line.args[0] + " in " + where
                      : dialog ? "no " + line.args[0] + " " + ScriptRunner::namesInFront()
                               : "no " + line.args[0] + " in " + where);
    }
    // Focus, the old text wiped, then one text change per character (a UTF-8 sequence is
    // one character), and the field left, as the phone's keyboard does it.
    field->beginEditing();
    field->typeText("");
    const std::string& text = line.args[1];
    size_t characters = 0;
    for (size_t end = 1; end <= text.size(); ++end) {
        if (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
        field->typeText(text.substr(0, end));
        ++characters;
    }
    field->endEditing();
    // A password shows in the log as the field shows it: one asterisk a character.
    if (field->isPasswordInput()) runner.logLineAs(line.event + " " + line.args[0] + " " + std::string(characters, '*'));
    return EventState::DONE;
}

// --- open ----------------------------------------------------------------------------

std::string checkOpen(const Args& args) {
    if (findScriptOpener(args[0])) return "";
    std::string known;
    for (const ScriptOpener& opener : scriptOpeners()) known += (known.empty() ? "" : ", ") + std::string(opener.name);
    return "nothing opens as '" + args[0] + "' (" + known + ")";
}

EventState runOpen(ScriptRunner&, const ScriptLine& line, double, std::string& why) {
    const std::string arg = line.args.size() > 1 ? line.args[1] : "";
    if (findScriptOpener(line.args[0])->open(arg, why)) return EventState::DONE;
    if (why.empty()) why = line.args[0] + " did not open";
    return EventState::FAILED;
}

// --- clock ---------------------------------------------------------------------------

std::string checkClock(const Args& args) {
    const std::string& step = args[0];
    if (step.size() > 1 && step[0] == '+' && isDecimalNumber(step.substr(1)) && std::strtod(step.c_str() + 1, nullptr) >= 0) {
        return "";
    }
    return "expects +S (seconds on)";
}

EventState runClock(ScriptRunner&, const ScriptLine& line, double, std::string& why) {
    if (platform::Clock::isSystemClock()) {
        why = "the system clock does not move";
        return EventState::FAILED;
    }
    platform::Clock::advance(std::strtod(line.args[0].c_str() + 1, nullptr));
    return EventState::DONE;
}

// --- web -----------------------------------------------------------------------------

std::string checkWeb(const Args& args) {
    return args[0] == "navigate" || args[0] == "finish" ? "" : "expects navigate URL or finish URL";
}

// An address that begins with "/" is on the site of the page shown ("scheme://host:port"),
// so a script needs no port of the run's own server.
std::string onSiteOf(const platform::WebView* view, const std::string& url) {
    if (url.empty() || url[0] != '/') return url;
    const std::string current = view->getCurrentContent();
    const size_t scheme = current.find("://");
    if (scheme == std::string::npos) return url;
    return current.substr(0, current.find_first_of("/?#", scheme + 3)) + url;
}

EventState runWeb(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    platform::WebView* view = platform::WebView::newestShown();
    if (!view) return within(false, elapsed, kExpectSeconds, why, "no web view is shown");
    const std::string url = onSiteOf(view, line.args[1]);
    if (line.args[0] == "navigate") {
        // A login result carries a token: the log names the page only.
        const std::string page = url.substr(0, url.find('#'));
        platform::log("script: the page goes to %s: %s", page.c_str(),
                      view->navigate(url) ? "loaded" : "taken over by the game");
    } else {
        view->finishPage(url);
    }
    return EventState::DONE;
}

// --- expectations --------------------------------------------------------------------

std::string checkExpectDialogs(const Args& args) {
    if (args.size() < 2) return "dialogs takes A B ... (bottom to top) or none";
    if (args[1] == "none" && args.size() > 2) return "none stands alone";
    return "";
}

EventState runExpectDialogs(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    std::string wanted;
    for (size_t i = 1; i < line.args.size(); ++i) wanted += (i > 1 ? " " : "") + line.args[i];
    const std::string shown = ScriptRunner::dialogStackNames();
    return runner.settle(shown == wanted, elapsed, kExpectSeconds, why, "the dialogs are " + shown + ", not " + wanted);
}

EventState runExpectTip(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    for (const std::string& tip : runner.tipsSinceLastAction()) {
        if (textEquals(tip, line.args[1])) return EventState::DONE;
    }
    if (elapsed + 1e-9 < kExpectSeconds) return EventState::PENDING;
    why = "no tip " + line.args[1] + " since the last action";
    // A tip of the same text before that action is named: the step came too late for it.
    for (const ScriptRunner::ShownTip& tip : runner.shownTips()) {
        if (textEquals(tip.text, line.args[1])) {
            why += " (\"" + tip.text + "\" came " + (tip.line ? "after line " + std::to_string(tip.line) : "first") + ")";
        }
    }
    // And the tips that did come, as they read.
    std::string came;
    for (const std::string& tip : runner.tipsSinceLastAction()) came += (came.empty() ? "\"" : ", \"") + tip + "\"";
    why += came.empty() ? "; no tip came" : "; the tips that came: " + came;
    return EventState::FAILED;
}

EventState runExpectSetting(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    const std::string stored = Quarvel::QVStorage::shared()->getValue(line.args[1]);
    return within(stored == line.args[2], elapsed, kExpectSeconds, why,
                  "the setting " + line.args[1] + " is \"" + stored + "\"");
}

EventState runExpectProtected(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    const std::string& key = line.args[1];
    const std::string secret = platform::ProtectedStore::shared().get(key);
    if (secret.empty()) return within(false, elapsed, kExpectSeconds, why, "the protected store holds no " + key);
    platform::UserDefault& plain = platform::UserDefault::shared();
    plain.flush();
    if (plain.hasKey(key) || fileText(plain.filePath()).find(secret) != std::string::npos) {
        why = "the plain settings hold " + key + " in clear";
        return EventState::FAILED;
    }
    return EventState::DONE;
}

} // namespace quarvel_launcher
