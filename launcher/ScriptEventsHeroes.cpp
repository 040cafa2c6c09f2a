#include "ScriptEventsHeroes.h"

#include <cstdlib>

#include "Engine/Unit/RTSUnitManager.h"
#include "Game/QVGameWorld.h"
#include "ScriptRunner.h"
#include "View/UI/QVGameScene.h"
#include "View/UI/QVMenuBtn.h"
#include "View/UI/QVMenuInfoUI.h"

namespace quarvel_launcher {

namespace {
constexpr double kStartSeconds = 60;
constexpr double kShowSeconds = 2;

bool wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 6) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}
} // namespace

EventState runRelaunch(ScriptRunner&, const ScriptLine&, double elapsed, std::string& why) {
    static bool restarted = false;
    if (!restarted) {
        if (!Quarvel::QVGameScene::inDisplay() || !ScriptRunner::idle()) {
            if (elapsed < kStartSeconds) return EventState::PENDING;
            why = "the game was not ready to start again: " + ScriptRunner::busyWith();
            return EventState::FAILED;
        }
        restarted = true;
        Quarvel::QVGameWorld::shared()->restart();
        return EventState::PENDING;
    }
    // The restart replaces the scene at the next frame; then the start-up runs again.
    if (elapsed < 0.1 || !Quarvel::QVGameScene::inDisplay() || !ScriptRunner::idle()) {
        if (elapsed < kStartSeconds) return EventState::PENDING;
        restarted = false;
        why = "the game did not start again";
        return EventState::FAILED;
    }
    restarted = false;
    return EventState::DONE;
}

std::string checkHeroes(const std::vector<std::string>& args) {
    return wholeNumber(args[0]) ? "" : "'" + args[0] + "' is not a count of heroes";
}

EventState runHeroes(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    const size_t wanted = static_cast<size_t>(std::atoi(line.args[0].c_str()));
    const size_t held = Quarvel::RTSUnitManager::shared()->getHeroes().size();
    if (held == wanted) return EventState::DONE;
    if (elapsed < kShowSeconds) return EventState::PENDING;
    why = "the base holds " + std::to_string(held) + " heroes";
    return EventState::FAILED;
}

bool clickOwnMenuButton(int code) {
    auto* altar = dynamic_cast<Quarvel::QVHeroAltarTemplete*>(Quarvel::QVMenuInfoUI::shared()->getTemplete());
    Quarvel::QVMenuBtn* button = altar && code == 1 ? altar->getEnterBtn() : nullptr;
    if (!button) return false;
    button->onTouchClick(button, nullptr);
    return true;
}

} // namespace quarvel_launcher
