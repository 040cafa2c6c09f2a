/*
 * Fills and runs the panel that sums up a replayed battle. Entering the scene leaves the panel
 * invisible, adds a dimming overlay and registers the taps; a later show() reads the attack,
 * entity and army singletons, writes the labels and passes the star count on to the loot part. The
 * losses are kept as retained records keyed by table row, and getDataByIndex() hands them out by
 * that key. Layout nodes are looked up by name and may be null, so they are tested before direct
 * use. Both buttons leave by switching the game mode.
 */
#include "View/UI/replay/QVReplayResultUI.h"

#include <cstdio>
#include <vector>

#include "Engine/Army/RTSAttack.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVModeManager.h"
#include "Foundation/RESOURCE_DATA_2.h"
#include "Game/QVBuilding.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Scene/ActionInterval.h"
#include "View/Core/QVDialogSingleton.h"

namespace Quarvel {

namespace {


// A name's position here is also the position of its node in members_, so the list and
// kMemberCount must change together; init() checks the length at compile time.
const char* const kMembers[] = {
    "grpDefendInfo", "lblDefendLevel", "lblDefendTitle", "lblDefendUserName", "lblDefendUnionName",
    "nodeDefendFlag", "grpAttackInfo", "lblAttackLevel", "lblAttackTitle", "lblAttackUserName",
    "lblAttackUnionName", "nodeAttackFlag", "grpDefendResoure", "lblDefendResTitle", "lblDefendResCoin",
    "lblDefendResOil", "lblDefendResUranium", "imgDefendUranium", "lblDefendHonor", "grpAttackResoure",
    "lblAttackResTitle", "lblAttackResCoin", "lblAttackResOil", "lblAttackResUranium", "imgAttackUranium",
    "lblAttackHonor", "grpResult", "lblRePercentageTitle", "lblRePercentage", "grpStar1",
    "grpStar2", "grpStar3", "nodeUnit", "lblOurLoseTitle", "grpAttackUnit",
    "nodeBtnGoHome", "lblBtnReplay", "nodeBtnRePlay", "nodeAttackInfo", "nodeDefendInfo",
    "lblAddResMetal", "lblAddResOil", "lblAddResUranium", "imgVictory", "imgFail",
};
// In star order, so that show() can light the first n by counting up from index 0.
const char* const kStars[] = {"grpStar1", "grpStar2", "grpStar3"};
// This list and the next two run in step with the resource index 0 to 2 given to stock() and
// getResource(). Reordering one of them would put an amount beside the wrong resource.
const char* const kLooted[] = {"lblAttackResCoin", "lblAttackResOil", "lblAttackResUranium"};
const char* const kBonus[] = {"lblAddResMetal", "lblAddResOil", "lblAddResUranium"};
const char* const kDefend[] = {"lblDefendResCoin", "lblDefendResOil", "lblDefendResUranium"};
// Compared with a strict greater-than: a base centre of level 2 still hides uranium, level 3 shows
// it.
constexpr int kUraniumLevel = 2;
// The dead-unit table: the replay result's rows, cells of 100 x 100 in a view 120 high.
constexpr int kDeadUnitTableType = 2;
constexpr int kCellSize = 100;
constexpr int kTableHeight = 120;

std::string game(const char* key) {
    return QVLanguage::shared()->getGame(key);
}

std::string number(int value) {
    return QVGlobals::formatNumber(value, false);
}

} // namespace

QVReplayResultUI* QVReplayResultUI::shared() { return QVDialogSingleton<QVReplayResultUI>::sharedNode(); }

void QVReplayResultUI::purge() { QVDialogSingleton<QVReplayResultUI>::purge(); }

// The rows, the table and the overlay each hold a reference that has to be given back here. The
// table pointer is still null if no result was ever shown, and the overlay pointer is null once
// onExit() has run.
QVReplayResultUI::~QVReplayResultUI() {
    clearRows();
    platform::releaseAndNull(table_);
    platform::releaseAndNull(overlay_);
}

bool QVReplayResultUI::init() {
    if (!QVUIElement::init()) return false;
    static_assert(sizeof(kMembers) / sizeof(kMembers[0]) == kMemberCount, "one slot per member");
    setElementTouchPriority(-1);
    readWithMembers(kLayout, kMembers, members_, kMemberCount, __FUNCTION__, __LINE__);
    const float dx = windowExtraWidth();
    const float dy = windowExtraHeight();
    // The centred groups take half of the extra window size, while the home button keeps its
    // distance from the right edge by taking all of the width. With 200 extra units across, the
    // groups and the replay button move 100 and the home button 200.
    for (const char* name : {"grpResult", "nodeDefendInfo", "nodeAttackInfo", "nodeUnit"}) {
        shiftNode(member(name), dx / 2, dy / 2);
    }
    shiftNode(member("nodeBtnRePlay"), dx / 2, 0);
    shiftNode(member("nodeBtnGoHome"), dx, 0);
    setLabel("lblDefendTitle", game("battle_defend"));
    setLabel("lblAttackTitle", game("battle_attack"));
    setLabel("lblDefendResTitle", game("can_loot_resources"));
    setLabel("lblAttackResTitle", game("attack_log_resourceslooted"));
    setLabel("lblRePercentageTitle", game("base_damage_label"));
    setLabel("lblOurLoseTitle", game("battle_unit_attack"));
    setLabel("lblBtnReplay", game("battle_replayTips"));
    // Neither outcome is known yet; show() turns on one of the two images.
    for (const char* name : {"imgVictory", "imgFail"}) {
        if (platform::Node* node = member(name)) node->setVisible(false);
    }
    return true;
}

platform::Node* QVReplayResultUI::member(const std::string& name) const {
    return memberIn(kMembers, members_, kMemberCount, name);
}

void QVReplayResultUI::setLabel(const char* name, const std::string& text) {
    setLabelText(member(name), text);
}

// Being in the scene does not mean being seen: the panel stays invisible, and ignores clicks,
// until show() is called. The overlay is made anew on each entry because onExit() drops it, which
// also brings its opacity back to 100 before the next fade.
void QVReplayResultUI::onEnter() {
    QVUIElement::onEnter();
    setVisible(false);
    if (!overlay_) {
        platform::assignRetained(overlay_, platform::LayerColor::create(platform::Color4B(0, 0, 0, 100)));
        addChild(overlay_, -1);
    }
    addTouchEventListener(member("nodeBtnGoHome"));
    addTouchEventListener(member("nodeBtnRePlay"));
    // The overlay takes the taps that miss the buttons, without a press effect.
    overlay_->setUserData(-1);
    addTouchEventListener(overlay_);
}

void QVReplayResultUI::onExit() {
    QVUIElement::onExit();
    if (overlay_) {
        overlay_->removeFromParent();
        platform::releaseAndNull(overlay_);
    }
}

// Expects the battle's final figures to be in the singletons already, since each is read once here
// and not refreshed afterwards. The stars are hidden first because the same panel can be shown
// again: after a three-star result, a one-star result would otherwise keep all three lit.
void QVReplayResultUI::show() {
    setVisible(true);
    if (overlay_) overlay_->runAction(platform::FadeTo::create(0.3f, 180));
    for (const char* star : kStars) {
        if (platform::Node* node = member(star)) node->setVisible(false);
    }
    QVAttack* attack = QVAttack::shared();
    if (QVBaseObject* target = attack->getTarget()) {
        setLabel("lblDefendUserName", target->getName());
        setLabel("lblDefendLevel", std::to_string(target->getLevel()));
        setLabel("lblDefendUnionName", target->getUnionName());
    }
    if (platform::Node* flag = member("nodeDefendFlag")) flag->removeAllChildren();
    // The defender's honour is the attacker's with the sign turned: 12 for the attacker is shown
    // as -12 here.
    setLabel("lblDefendHonor", std::to_string(-attack->getHonor()));
    setLabel("lblAttackUserName", attack->getName());
    setLabel("lblAttackLevel", std::to_string(attack->getLevel()));
    setLabel("lblAttackUnionName", attack->getUnionName());
    if (platform::Node* flag = member("nodeAttackFlag")) flag->removeAllChildren();
    setLabel("lblAttackHonor", std::to_string(attack->getHonor()));

    char text[16];
    std::snprintf(text, sizeof(text), "%d%%", QVEntityManager::shared()->getDamagePercent());
    setLabel("lblRePercentage", text);
    const int stars = QVEntityManager::shared()->getAttackStar();
    // Bounded by both the star count and the three star nodes, so a count above three cannot run
    // past kStars.
    for (int i = 0; i < 3 && i < stars; ++i) {
        if (platform::Node* node = member(kStars[i])) node->setVisible(true);
    }
    initResource(stars);
    // One star is enough for victory. The two conditions are exact opposites, so the images are
    // never both on.
    if (platform::Node* victory = member("imgVictory")) victory->setVisible(stars > 0);
    if (platform::Node* fail = member("imgFail")) fail->setVisible(stars <= 0);
    showDeadUnits();
}

void QVReplayResultUI::hide() {
    setVisible(false);
}

// Splits the loot into a base part and a bonus, and shows the target's stock beside it. Without a
// target the stock counts as zero.
void QVReplayResultUI::initResource(int stars) {
    QVBaseObject* target = QVAttack::shared()->getTarget();
    RESOURCE_DATA_2 loot = RTSAttack::shared()->getLootResources(false, stars);
    int t[3], l[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = target ? target->getResource(i) : 0;
        l[i] = *loot.stock(i);
    }
    for (int i = 0; i < 3; ++i) {
        int looted = l[i];
        int bonus = 0;
        if (l[0] > 0) {
            // The base part is half the target's stock, with the fraction cut off, and the bonus
            // is the rest of the loot. A stock of 1001 with 600 looted gives 500 and "+100". The
            // bonus label is visible only when the bonus is above zero.
            looted = static_cast<int>(t[i] * 0.5);
            bonus = l[i] - looted;
        }
        setLabel(kLooted[i], number(looted));
        setLabel(kBonus[i], "+" + number(bonus));
        if (platform::Node* node = member(kBonus[i])) node->setVisible(bonus > 0);
        setLabel(kDefend[i], number(t[i]));
    }
    QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
    // A missing base centre counts as too low a level, so the uranium labels and icons are hidden
    // then as well.
    const bool uranium = centre && static_cast<int>(centre->getLevel()) > kUraniumLevel;
    for (const char* name : {"lblDefendResUranium", "imgDefendUranium", "lblAttackResUranium", "imgAttackUranium"}) {
        if (platform::Node* node = member(name)) node->setVisible(uranium);
    }
}

// Gives back the one reference held for each record before forgetting the pointers; clearing the
// map alone would leak them.
void QVReplayResultUI::clearRows() {
    for (auto& row : rows_) row.second->release();
    rows_.clear();
}

// Rebuilds the rows from scratch, one per container in the order getContainers() gives. The old
// rows must go first, because writing over a pointer in rows_ would lose its reference.
void QVReplayResultUI::showDeadUnits() {
    clearRows();
    std::vector<int> containers;
    RTSAttack* attack = RTSAttack::shared();
    attack->getContainers(containers);
    const auto& deaths = QVAttack::shared()->getDeaths();
    for (size_t i = 0; i < containers.size(); ++i) {
        const int c = containers[i];
        // The reference that comes with new belongs to rows_ and is released in clearRows(), so no
        // further retain is needed.
        auto* record = new QVData(QVData::DATA_TYPE_OBJECT);
        record->set("type", attack->getSpawnUnitType(c, true));
        record->set("unittype", attack->getSpawnUnitType(c, false));
        // Groups without losses have no entry in the deaths map; they still get a row, with a
        // count of 0.
        auto dead = deaths.find(static_cast<unsigned>(c));
        record->set("deadcount", dead != deaths.end() ? dead->second : 0);
        rows_[static_cast<int>(i)] = record;
    }
    const int count = static_cast<int>(rows_.size());
    if (!table_) {
        platform::assignRetained(table_, QVTableTemplate<QVBattleViewUnitCell>::create());
        table_->setTableType(kDeadUnitTableType);
        table_->setDirection(0);
        table_->setDefaultCellSize(kCellSize, kCellSize);
        if (platform::Node* holder = member("grpAttackUnit")) holder->addChild(table_);
    }
    // One row of cells centred under the title, as wide as the groups.
    table_->setPosition(static_cast<float>(-(count * kCellSize) / 2), -kCellSize);
    // Three groups give a view 300 wide whose left edge is at -150; no groups give a width of 0.
    table_->setViewSize(count * kCellSize, kTableHeight);
    table_->setNumberOfCellsInTableView(static_cast<unsigned>(count));
    // The inner view does not exist before the first setUpTable(). Once it does, it needs the new
    // size itself and a reload, or it would go on showing the previous battle's cells.
    if (QVTableViewControl* view = table_->getTableViewControl()) {
        view->setViewSize(platform::Size(static_cast<float>(count * kCellSize), static_cast<float>(kTableHeight)));
        table_->reloadData();
    } else {
        table_->setUpTable();
    }
    table_->setVisible(true);
}

// The record stays owned by rows_: no reference is added for the caller, and the next
// showDeadUnits() releases it.
QVData* QVReplayResultUI::getDataByIndex(int row) const {
    auto found = rows_.find(row);
    return found != rows_.end() ? found->second : nullptr;
}

void QVReplayResultUI::onTouchClick(platform::Node* node, platform::Touch*) {
    // The null test matters because member() can return null too, and a null node would then match
    // a missing button. A tap on the overlay matches neither button and does nothing.
    if (!node || !isVisible()) return;
    if (node == member("nodeBtnGoHome")) {
        QVModeManager::shared()->switchTo(GAME_MODE_BUILD, 0, 0);
    } else if (node == member("nodeBtnRePlay")) {
        QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
    }
}

} // namespace Quarvel
