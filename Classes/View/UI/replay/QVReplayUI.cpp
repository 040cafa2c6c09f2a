/*
 * Runs the display over a battle being played back: the clock, destruction, stars, loot on both
 * sides, and the speed and home buttons. onEnter() resets what an earlier replay may have left,
 * since shared() can hand out the same object again, and then paints once. From then on tick()
 * writes the clock and, while the node is running, calls feedLoot() to work out the amounts and
 * update() to paint them. The defender's amounts pass between those two in remaining_, so
 * feedLoot() has to come first. Loot and damage are read afresh from the singletons, not added up
 * here.
 */
#include "View/UI/replay/QVReplayUI.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Army/RTSAttack.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Game/IQVMode.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Foundation/RESOURCE_DATA_2.h"
#include "Game/QVBuilding.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVDialogSingleton.h"

namespace Quarvel {

namespace {


// Positions match members_ one to one, so a new name also needs a higher kMemberCount; the
// static_assert in init() stops the build otherwise.
const char* const kMembers[] = {
    "grpDefendInfo", "lblDefendLevel", "lblDefendTitle", "lblDefendUserName", "lblDefendUnionName",
    "nodeDefendFlag", "grpAttackInfo", "lblAttackLevel", "lblAttackTitle", "lblAttackUserName",
    "lblAttackUnionName", "nodeAttackFlag", "grpDefendResoure", "lblDefendResTitle", "lblDefendResCoin",
    "lblDefendResOil", "lblDefendResUranium", "imgDefendCoin", "imgDefendOil", "imgDefendUranium",
    "grpAttackResoure", "lblAttackResTitle", "lblAttackResCoin", "lblAttackResOil", "lblAttackResUranium",
    "imgAttackCoin", "imgAttackOil", "imgAttackUranium", "grpReplayBoom", "lblReBoomTime",
    "nodeBtnGoHome", "nodeBtnSpeed", "lblBtnSpeed", "grpCenter", "lblReTishiTitle",
    "lblRePercentage", "grpStar1", "grpStar2", "grpStar3",
};
const char* const kIcons[] = {"imgDefendCoin", "imgDefendOil", "imgDefendUranium",
                              "imgAttackCoin", "imgAttackOil", "imgAttackUranium"};
// Both loot lists are indexed by resource type 0 to 2, in the order used by stock() and
// getResource().
const char* const kDefendLoot[] = {"lblDefendResCoin", "lblDefendResOil", "lblDefendResUranium"};
const char* const kAttackLoot[] = {"lblAttackResCoin", "lblAttackResOil", "lblAttackResUranium"};
constexpr float kIconScale = 0.55f;
// Uranium exists from this base-centre level up.
constexpr int kUraniumLevel = 2;
// The clock turns red when it shows this many or fewer, so 10 is still white and 9 is red.
constexpr int kRedFrom = 9;

std::string game(const char* key) {
    return QVLanguage::shared()->getGame(key);
}

// Returns 0 while there is no base centre, which keeps the uranium row hidden.
int baseCentreLevel() {
    QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
    return centre ? static_cast<int>(centre->getLevel()) : 0;
}

} // namespace

QVReplayUI* QVReplayUI::shared() { return QVDialogSingleton<QVReplayUI>::sharedNode(); }

void QVReplayUI::purge() { QVDialogSingleton<QVReplayUI>::purge(); }

bool QVReplayUI::init() {
    if (!QVUIElement::init()) return false;
    static_assert(sizeof(kMembers) / sizeof(kMembers[0]) == kMemberCount, "one slot per member");
    setElementTouchPriority(-1);
    readWithMembers(kLayout, kMembers, members_, kMemberCount, __FUNCTION__, __LINE__);
    // Laid out for 960 x 640: what is anchored right or top follows a larger window.
    const float dx = windowExtraWidth();
    const float dy = windowExtraHeight();
    // In a window of 1160 x 700 the extra size is 200 and 60: the centre and defender groups move
    // by both, the attacker group only up by 60, the home button only right by 200. The speed
    // button stays where the layout puts it.
    shiftNode(member("grpCenter"), dx, dy);
    shiftNode(member("grpDefendInfo"), dx, dy);
    shiftNode(member("grpAttackInfo"), 0, dy);
    shiftNode(member("nodeBtnGoHome"), dx, 0);
    return true;
}

platform::Node* QVReplayUI::member(const std::string& name) const {
    return memberIn(kMembers, members_, kMemberCount, name);
}

void QVReplayUI::setLabel(const char* name, const std::string& text) {
    setLabelText(member(name), text);
}

void QVReplayUI::onEnter() {
    QVUIElement::onEnter();
    // Marks the amounts as not worked out yet; feedLoot() never stores anything below zero.
    for (int& value : remaining_) value = -1;
    setVisible(true);
    // tick() only ever turns the clock red, so the white has to be restored here for the next
    // replay.
    if (platform::Node* time = member("lblReBoomTime")) time->setColor(platform::Color3B(255, 255, 255));
    updateDamageUI();

    // The index and the manager's speed are set together, so that the first press of the button
    // moves on to the second speed whatever the last replay ended with.
    speedIndex_ = 0;
    QVReplayManager::shared()->setSpeed(kSpeeds[0]);
    addTouchEventListener(member("nodeBtnGoHome"));
    addTouchEventListener(member("nodeBtnSpeed"));

    // updateDamageUI() lights stars but never puts one out, so those of an earlier replay are
    // hidden here. This has to follow the call above, which may have lit some.
    for (const char* star : {"grpStar1", "grpStar2", "grpStar3"}) {
        if (platform::Node* node = member(star)) node->setVisible(false);
    }
    for (const char* icon : kIcons) {
        if (platform::Node* node = member(icon)) node->setScale(kIconScale);
    }
    setLabel("lblDefendTitle", game("battle_defend"));
    setLabel("lblAttackTitle", game("battle_attack"));
    setLabel("lblDefendResTitle", game("can_loot_resources"));
    setLabel("lblAttackResTitle", game("attack_log_resourceslooted"));
    setLabel("lblReTishiTitle", game("battle_replay"));
    setLabel("lblRePercentage", "0%");
    setLabel("lblBtnSpeed", "1X");

    timeLeft_ = static_cast<int>(QVReplayManager::shared()->getReplayDuration());
    // Paints the full time at once instead of waiting for the first scheduled tick. It also uses
    // up one count: a duration of 180 is shown now and 179 is left for the next call.
    tick(0);

    QVAttack* attack = QVAttack::shared();
    if (QVBaseObject* target = attack->getTarget()) {
        setLabel("lblDefendUserName", target->getName());
        setLabel("lblDefendLevel", std::to_string(target->getLevel()));
        setLabel("lblDefendUnionName", target->getUnionName());
    }
    setLabel("lblAttackUserName", attack->getName());
    setLabel("lblAttackLevel", std::to_string(attack->getLevel()));
    setLabel("lblAttackUnionName", attack->getUnionName());
    if (platform::Node* flag = member("nodeAttackFlag")) flag->removeAllChildren();
    // Placed after tick(), which may already have written these labels through feedLoot(); the
    // attacker's side therefore starts from 0 until the next tick.
    for (const char* name : kAttackLoot) setLabel(name, "0");

    update();
    for (int i = 0; i < kMemberCount; ++i) {
        // The cast gives null both for nodes that are not labels and for names with no node, so
        // the loop can cover the whole array. Existing effects are removed before the shadow is
        // set.
        if (auto* label = dynamic_cast<platform::Label*>(members_[i])) {
            label->disableEffect();
            label->enableShadow(platform::Color4B(0, 0, 0, 255), platform::Size(0, -2), 2);
        }
    }
}

// Stops any action still running on an icon and restores its scale, so that an animation cut off
// halfway does not leave it at an odd size.
void QVReplayUI::onExit() {
    for (const char* icon : kIcons) {
        if (platform::Node* node = member(icon)) {
            node->stopAllActions();
            node->setScale(kIconScale);
        }
    }
    QVUIElement::onExit();
}

// Takes one off the clock per call and ignores the elapsed time passed in, so the calling interval
// sets its pace. The value is shown before it is lowered: 1 is still displayed, and the call after
// that shows the closing text.
void QVReplayUI::tick(float) {
    if (timeLeft_ < 1) {
        setLabel("lblReBoomTime", game("attack_ui_over"));
    } else {
        setLabel("lblReBoomTime", QVCommUtil::getClockTimeString3(timeLeft_, 3));
        if (timeLeft_ <= kRedFrom) {
            if (platform::Node* time = member("lblReBoomTime")) time->setColor(platform::Color3B(255, 0, 0));
        }
        --timeLeft_;
    }
    // The clock is written in any case, but the battle figures are refreshed only while the node
    // is running.
    if (isRunning()) {
        feedLoot();
        update();
    }
}

// The replay itself carries no loot texts: what the defender can still lose is its
// lootable stock less what the replayed battle has taken so far, and the attacker's
// side shows what was taken.
void QVReplayUI::feedLoot() {
    QVBaseObject* target = QVAttack::shared()->getTarget();
    const int stars = QVEntityManager::shared()->getAttackStar();
    RESOURCE_DATA_2 loot = RTSAttack::shared()->getLootResources(false, stars);
    for (int type = 0; type < 3; ++type) {
        // Both results are kept at zero or above. A stock of 1000 with 300 taken leaves 700; with
        // 1200 taken it leaves 0, not -200. Without a target the stock is 0, and so is what
        // remains.
        const int taken = std::max(0, *loot.stock(type));
        const int stock = target ? target->getResource(type) : 0;
        remaining_[type] = std::max(0, stock - taken);
        setLabel(kAttackLoot[type], QVGlobals::formatNumber(taken, false));
    }
}

// Checked on each update, so the row follows the base centre's current level. The comparison is
// strict: level 2 hides the row and level 3 shows it.
void QVReplayUI::showUraniumRows() {
    const bool uranium = baseCentreLevel() > kUraniumLevel;
    for (const char* name : {"lblDefendResUranium", "imgDefendUranium", "lblAttackResUranium", "imgAttackUranium"}) {
        if (platform::Node* node = member(name)) node->setVisible(uranium);
    }
}

// Only paints what feedLoot() last stored; called before it, the defender's labels would show the
// -1 set in onEnter().
void QVReplayUI::update() {
    if (!isRunning()) return;
    for (int type = 0; type < 3; ++type) setLabel(kDefendLoot[type], QVGlobals::formatNumber(remaining_[type], false));
    showUraniumRows();
    updateDamageUI();
}

void QVReplayUI::updateDamageUI() {
    char text[16];
    std::snprintf(text, sizeof(text), "%d%%", QVEntityManager::shared()->getDamagePercent());
    setLabel("lblRePercentage", text);
    const int stars = QVEntityManager::shared()->getAttackStar();
    // With no star won there is nothing to light, and hiding is left to onEnter().
    if (stars < 1) return;
    const char* names[] = {"grpStar1", "grpStar2", "grpStar3"};
    for (int i = 0; i < 3 && i < stars; ++i) {
        if (platform::Node* node = member(names[i])) node->setVisible(true);
    }
}

void QVReplayUI::onTouchClick(platform::Node* node, platform::Touch*) {
    // A missing button is null as well, so a null node would otherwise be taken for the home
    // button.
    if (!node) return;
    if (node == member("nodeBtnGoHome")) {
        // The running mode is ended before the switch, while getCurrentMode() still returns it.
        if (IQVMode* mode = QVModeManager::shared()->getCurrentMode()) mode->end();
        QVModeManager::shared()->switchTo(GAME_MODE_BUILD, 0, 0);
    } else if (node == member("nodeBtnSpeed")) {
        // Steps through the indices 0, 1, 2 and back to 0, which assumes three entries in kSpeeds.
        // The label and the manager take their value from the same entry, so they cannot disagree
        // after a press.
        speedIndex_ = (speedIndex_ + 1) % 3;
        char text[8];
        std::snprintf(text, sizeof(text), "%dX", kSpeeds[speedIndex_]);
        setLabel("lblBtnSpeed", text);
        QVReplayManager::shared()->setSpeed(kSpeeds[speedIndex_]);
    }
}

} // namespace Quarvel
