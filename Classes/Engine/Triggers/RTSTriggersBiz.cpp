/*
 * Keeps one shared set of game-state fields until purge() deletes it; the next shared() starts
 * again from the defaults. Visibility is stored just for names that were set. Prompt sprites are
 * retained when added and released when removed, so clear() and the destructor both go through
 * clearPromptRect().
 */
#include "Engine/Triggers/RTSTriggersBiz.h"

#include "Platform/Draw/Sprite.h"

namespace Quarvel {

namespace {
RTSTriggersBiz* instance = nullptr;
}

RTSTriggersBiz* RTSTriggersBiz::shared() {
    if (!instance) instance = new RTSTriggersBiz();
    return instance;
}

void RTSTriggersBiz::purge() {
    delete instance;
    instance = nullptr;
}

RTSTriggersBiz::~RTSTriggersBiz() {
    clearPromptRect();
}

void RTSTriggersBiz::clear() {
    clearPromptRect();
    gameIsPaused_ = false;
    unit_ = nullptr;
    battleTimerEnabled_ = true;
    selectedGroup_ = 0;
    selectedSkill_ = -1;
    buttonType_ = 0;
    dialogType_ = 0;
    allowSwitchUnitGroup_ = true;
    allowOrderPosition_ = true;
    allowMoveBuilding_ = true;
    allowClickUnit_ = true;
    uiComponentVisible_.clear();
}

void RTSTriggersBiz::setUIComponentVisibled(const std::string& name, bool visible) {
    uiComponentVisible_[name] = visible;
}

bool RTSTriggersBiz::getUIComponentVisibled(const std::string& name) const {
    auto found = uiComponentVisible_.find(name);
    return found == uiComponentVisible_.end() ? true : found->second;
}

void RTSTriggersBiz::addPromptRect(platform::Sprite* sprite) {
    if (!sprite) return;
    sprite->retain();
    promptRects_.push_back(sprite);
}

void RTSTriggersBiz::clearPromptRect() {
    while (!promptRects_.empty()) {
        // The sprite leaves the list before it is detached, and the board's reference keeps it
        // alive until release() has the last word.
        platform::Sprite* sprite = promptRects_.back();
        promptRects_.pop_back();
        sprite->removeFromParent();
        sprite->release();
    }
}

} // namespace Quarvel
