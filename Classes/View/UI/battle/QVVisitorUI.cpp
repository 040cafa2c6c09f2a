/*
 * Runs the HUD over a visited base, both while it is only viewed and while it is being attacked.
 * onEnter puts every part back to a hidden starting state and then shows those of the current
 * mode; from there tick keeps the clock and the buttons up to date. In view mode the army's groups
 * are copied into rows_, which the table's cells read back through getDataByIndex, so the rows
 * must be filled before the table loads. The return button leads through reTreat, which leaves at
 * once in view mode and otherwise asks for confirmation before the units are withdrawn.
 */
#include "View/UI/battle/QVVisitorUI.h"

#include <algorithm>
#include <vector>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVABTest.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Game/QVLoginUser.h"
#include "Model/QVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVScrollTipStyles.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/IQVSceneDialogs.h"
#include "View/UI/battle/QVBattleFieldUnitsPanel.h"


namespace Quarvel {

namespace {


// Names and members_ are used side by side, so the order here decides which slot a name gets. A
// new layout member must go before the spare names, and kBoundMembers must grow with it.
const char* const kMembers[] = {
    "lblCd", "lblA", "lblBtn", "lblBtnValue", "nodeAttackBtn", "imgSaveBtn", "grpLbl", "nodeReturnBtn",
    "lblGoBack", "nodeUnit", "lblDropTips", "lblNothingTips", "img_auto_bg", "img_auto", "img_nauto",
    "img_autofont", "img_nautofont", "nodeAuto", "lblRePercentage", "nodeStar", "grpStar1", "grpStar2",
    "grpStar3", "nodeTable", "unused",
};
constexpr int kBoundMembers = 23;   // the layout's members; the last slots are spare
const char* const kOutlined[] = {"lblCd", "lblA", "lblBtn", "lblBtnValue", "lblDropTips", "lblNothingTips",
                                 "lblRePercentage", "lblGoBack"};
// Indexed by the number of stars minus one, like the star groups in updateDamageUI.
const char* const kStarTips[] = {"star_one_tip", "star_two_tip", "star_three_tip"};
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kShort(255, 153, 0);
const platform::Color3B kRed(255, 0, 0);
constexpr int kWarnSeconds = 59;
constexpr int kStarTipStyle = 1001;

std::string game(const char* key) {
    return QVLanguage::shared()->getGame(key);
}

platform::Label* asLabel(platform::Node* node) {
    return dynamic_cast<platform::Label*>(node);
}

void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Greys the node and its direct sprite children, but goes no deeper. Children of other kinds keep
// their look, so GreyRetreatButton colours the caption by itself.
void greyTree(platform::Node* node, bool grey) {
    if (!node) return;
    node->setGrey(grey);
    for (platform::Node* child : node->getChildren()) {
        if (dynamic_cast<platform::Sprite*>(child)) child->setGrey(grey);
    }
}

// The attack cost: the user attack table's entry at the player's level - 1.
int attackCost() {
    // Level 1 reads entry 0. A missing table or a level outside it gives a cost of 0, which
    // onEnter shows in white without checking the player's metal.
    QVData* costs = QVConfigs::shared()->getUserAttackConfig();
    const int entry = QVGameWorld::shared()->getLevel() - 1;
    if (!costs || entry < 0 || entry >= costs->count()) return 0;
    return costs->getItem(entry)->getInteger();
}

} // namespace

QVVisitorUI* QVVisitorUI::shared() { return QVDialogSingleton<QVVisitorUI>::sharedNode(); }

void QVVisitorUI::purge() { QVDialogSingleton<QVVisitorUI>::purge(); }

// Both the records and the table hold a reference taken by this class, so they are released here
// and not left to the node tree.
QVVisitorUI::~QVVisitorUI() {
    clearRows();
    platform::releaseAndNull(table_);
}

bool QVVisitorUI::init() {
    if (!QVUIElement::init()) return false;
    static_assert(sizeof(kMembers) / sizeof(kMembers[0]) == kMemberCount, "one slot per member");
    // Only the first kBoundMembers names are looked up in the layout. The assertion above keeps
    // the name list and the member array at the same length.
    readWithMembers(kLayout, kMembers, members_, kBoundMembers, __FUNCTION__, __LINE__);
    return true;
}

platform::Node* QVVisitorUI::member(const std::string& name) const {
    return memberIn(kMembers, members_, kBoundMembers, name);
}

bool QVVisitorUI::inViewMode() const {
    return QVModeManager::shared()->getCurrentModeName() == GAME_MODE_VIEW;
}

bool QVVisitorUI::attackAllowed() {
    // Without a target the answer is true, so onEnter tests for a target separately before it
    // prepares the attack button.
    QVBaseObject* target = QVAttack::shared()->getTarget();
    if (!target || target->getBattleType() != QVBaseObject::BATTLE_TYPE_UNION) return true;
    // An alliance battle can be fought only while it is open.
    QVVoUnion* own = QVUnionModel::shared()->getMyUnion();
    return own && own->getCopyStatus() == 1;
}

void QVVisitorUI::onEnter() {
    QVUIElement::onEnter();
    // dx and dy are added to positions so that the parts move with a larger window. With a dx of
    // 100 the attack button lies at x 820 instead of 720. The stars take only half of dx, which
    // keeps them centred.
    const float dx = windowExtraWidth();
    const float dy = windowExtraHeight();
    platform::Node* attackBtn = member("nodeAttackBtn");
    platform::Node* returnBtn = member("nodeReturnBtn");
    if (attackBtn) {
        attackBtn->setVisible(false);
        attackBtn->setPosition(dx + 720, 55);
        // The node is shared and can enter again in another mode, so the listener of an earlier
        // visit is dropped. It is added again below only in view mode with a target that may be
        // attacked.
        removeTouchEventListener(attackBtn);
    }
    if (platform::Node* group = member("grpLbl")) group->setPosition(dx + 930, dy + 520);
    setLabelText(member("lblA"), "");
    show(member("lblA"), false);
    if (platform::Label* cd = asLabel(member("lblCd"))) {
        cd->setVisible(false);
        cd->setColor(kWhite);
        cd->setString("");
    }
    if (platform::Node* save = member("imgSaveBtn")) {
        save->setVisible(false);
        save->setPosition(dx + 908, dy + 489);
    }
    if (returnBtn) {
        returnBtn->setPosition(dx + 810, dy + 570);
        addTouchEventListener(returnBtn);
        returnBtn->setVisible(false);
    }
    setLabelText(member("lblGoBack"), game("lbl_esc"));
    if (platform::Node* unit = member("nodeUnit")) {
        unit->setVisible(false);
        unit->setPosition(4, 75);
    }
    if (platform::Node* autoNode = member("nodeAuto")) {
        autoNode->setVisible(false);
        const platform::Node* bg = member("img_auto_bg");
        const platform::Size size = bg ? bg->getContentSize() : platform::Size::ZERO;
        // Half of the background's size is added to place the node by its middle: for a background
        // of 60 x 40 it lands at dx + 880, 28.
        autoNode->setPosition(dx + 850 + size.width / 2, size.height / 2 + 8);
    }
    if (platform::Node* stars = member("nodeStar")) {
        stars->setVisible(false);
        stars->setPosition(dx / 2 + 488, dy + 580);
    }

    QVAttack* attack = QVAttack::shared();
    RTSTriggersBiz* biz = RTSTriggersBiz::shared();
    if (inViewMode()) {
        showUnitInfo();
        if (returnBtn) {
            returnBtn->setPosition(dx + 810, dy + 520);
            returnBtn->setVisible(true);
        }
        show(member("nodeAuto"), true);
        show(member("img_auto_bg"), true);
        addTouchEventListener(member("img_auto_bg"));
        refreshAutoToggle();
        // Only the caption, the cost and the listener are prepared here; the button itself stays
        // hidden until tick finds the units at rest.
        if (attack->getTarget() && attackAllowed()) {
            setLabelText(member("lblBtn"), game("event_attack"));
            const int cost = attackCost();
            if (platform::Label* value = asLabel(member("lblBtnValue"))) {
                value->setString(std::to_string(cost));
                // The attacker's metal, read as the attack's own cost check reads it.
                const bool shortOfMetal = cost > 0 && QVGameWorld::shared()->charge(0, cost, true, false) == 0;
                value->setColor(shortOfMetal ? kShort : kWhite);
            }
            // Shown by the tick once every unit stands still.
            addTouchEventListener(attackBtn);
        }
    } else {
        const bool tutorial = QVLoginUser::shared()->isInTutorial();
        show(member("nodeStar"), !tutorial);
        // The stars must be hidden before updateDamageUI runs, because that method only ever shows
        // them. It then brings back as many as the attack has earned.
        for (const char* star : {"grpStar1", "grpStar2", "grpStar3"}) show(member(star), false);
        updateDamageUI();
        show(member("lblCd"), biz->getBattleTimerEnabled());
        if (returnBtn) {
            returnBtn->setPosition(dx + 810, dy + 560);
            returnBtn->setVisible(true);
        }
        // Before the start the label holds the countdown as a plain number until the first tick
        // rewrites it as a clock. After the start the remaining time is shown, in the colour set
        // above.
        if (!attack->isStarted() && attack->getCountdown() >= 0) {
            setLabelText(member("lblCd"), std::to_string(attack->getCountdown()));
        }
        if (attack->getRemaining() > 0 && attack->isStarted()) showClock(attack->getRemaining(), false);
    }
    for (const char* name : kOutlined) {
        if (platform::Label* label = asLabel(member(name))) label->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
    }
    // The triggers have the last word on the exit button in battle and may hide it again. In view
    // mode it stays visible.
    if (!inViewMode()) show(returnBtn, biz->getUIComponentVisibled("btnExitBattle"));
}

void QVVisitorUI::refreshAutoToggle() {
    // The flag lives in the shared test settings and not in this node, so the look is derived from
    // it on entry and after each tap. The active caption is drawn at full size and the other one
    // at 0.8 and grey.
    const bool on = QVABTest::shared()->autoBattle;
    show(member("img_auto"), on);
    show(member("img_nauto"), !on);
    if (platform::Node* font = member("img_autofont")) {
        font->setScale(on ? 1.0f : 0.8f);
        font->setGrey(!on);
    }
    if (platform::Node* font = member("img_nautofont")) {
        font->setScale(on ? 0.8f : 1.0f);
        font->setGrey(on);
    }
}

// Each record carries the reference from its creation in showUnitInfo, and this gives it back.
// Pointers handed out by getDataByIndex must not be used afterwards.
void QVVisitorUI::clearRows() {
    for (auto& row : rows_)
        if (row.second) row.second->release();
    rows_.clear();
}

// The record stays owned by rows_. An unknown row gives null, and the cell then hides its parts.
QVData* QVVisitorUI::getDataByIndex(int row) const {
    auto found = rows_.find(row);
    return found != rows_.end() ? found->second : nullptr;
}

void QVVisitorUI::showUnitInfo() {
    platform::Node* holder = member("nodeUnit");
    show(holder, true);
    clearRows();
    RTSAttack* army = RTSAttack::shared();
    std::vector<int> containers;
    army->getContainers(containers);
    // Sorting gives the groups a steady order, and the rows are numbered from 0 without gaps:
    // containers 7, 2 and 5 become rows 0, 1 and 2 for containers 2, 5 and 7.
    std::stable_sort(containers.begin(), containers.end());
    for (size_t i = 0; i < containers.size(); ++i) {
        const int c = containers[i];
        auto* record = new QVData(QVData::DATA_TYPE_OBJECT);
        // The two types differ for a hero group: the cell draws "type" as the large picture and
        // "unittype" as the small one.
        record->set("type", army->getSpawnUnitType(c, true));
        record->set("unittype", army->getSpawnUnitType(c, false));
        record->set("count", army->getCount(c));
        record->set("quality", army->getSpawnHeroQuality(c));
        rows_[static_cast<int>(i)] = record;
    }
    platform::Label* drop = asLabel(member("lblDropTips"));
    platform::Label* nothing = asLabel(member("lblNothingTips"));
    if (!rows_.empty()) {
        show(nothing, false);
        if (drop) {
            drop->setVisible(true);
            drop->setString(game("lbl_drop_tips"));
        }
        // The table is made once and retained, so later visits reuse it and only change its number
        // of cells.
        if (!table_) {
            platform::assignRetained(table_, QVTableTemplate<QVBattleViewUnitCell>::create());
            table_->setDirection(0);
            table_->setViewSize(750, 120);
            table_->setDefaultCellSize(100, 100);
            table_->setPosition(0, -95);
            if (holder) holder->addChild(table_);
        }
        // The count is set before loading, so that the table asks for exactly the rows just
        // filled. The first time the table has no control yet and must be set up; after that a
        // reload is enough.
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(rows_.size()));
        if (!table_->getTableViewControl()) {
            table_->setUpTable();
        } else {
            table_->reloadData();
        }
        table_->setTableViewTouchEnabled(false);
        table_->setVisible(true);
    } else {
        if (nothing) {
            nothing->setVisible(true);
            nothing->setString(game("lbl_nodrop_tips"));
        }
        show(drop, false);
        // The table is kept for a later visit with units and is only hidden. It may still be null
        // here, which show accepts.
        show(table_, false);
    }
    for (platform::Label* label : {drop, nothing}) {
        if (label) label->enableOutline(platform::Color4B(0, 0, 0, 255), 1);
    }
}

void QVVisitorUI::showClock(int seconds, bool warn) {
    platform::Label* cd = asLabel(member("lblCd"));
    if (!cd) return;
    cd->setString(QVCommUtil::getClockTimeString(seconds, 3, true));
    // With the warning on, 60 seconds are white and 59 or fewer are red. Without it the colour is
    // left as it was, as for the countdown before the start.
    if (warn) cd->setColor(seconds <= kWarnSeconds ? kRed : kWhite);
}

void QVVisitorUI::tick(float) {
    QVAttack* attack = QVAttack::shared();
    RTSTriggersBiz* biz = RTSTriggersBiz::shared();
    if (inViewMode()) {
        platform::Node* attackBtn = member("nodeAttackBtn");
        // The button is only ever shown here, never hidden, so units that move again later do not
        // take it away. The visibility test comes before the unit check, which is skipped once the
        // button is up.
        if (attackAllowed() && attackBtn && !attackBtn->isVisible() && RTSUnitManager::shared()->isAllUnitStop()) {
            attackBtn->setVisible(true);
        }
    } else if (QVModeManager::shared()->isAttack()) {
        show(member("lblCd"), biz->getBattleTimerEnabled());
        // A negative countdown before the start falls through to the remaining time. When that is
        // below 1, the clock gives way to the red closing text.
        if (!attack->isStarted() && attack->getCountdown() >= 0) {
            showClock(attack->getCountdown(), false);
        } else {
            const int left = attack->getRemaining();
            if (left < 1) {
                setLabelText(member("lblCd"), game("attack_ui_over"));
                if (platform::Node* cd = member("lblCd")) cd->setColor(kRed);
            } else {
                showClock(left, true);
            }
        }
    }
    // Asked on each tick, because a trigger may show or hide the exit in the middle of a battle.
    if (!inViewMode()) show(member("nodeReturnBtn"), biz->getUIComponentVisibled("btnExitBattle"));
    GreyRetreatButton();
}

// The look follows the army's retreating state in both directions, so the button regains its
// colours once the army is no longer retreating.
void QVVisitorUI::GreyRetreatButton() {
    const bool retreating = RTSAttack::shared()->isRetreating();
    greyTree(member("nodeReturnBtn"), retreating);
    if (platform::Node* caption = member("lblGoBack")) {
        caption->setColor(retreating ? platform::Color3B(128, 128, 128) : platform::Color3B(255, 209, 107));
    }
}

void QVVisitorUI::updateDamageUI() {
    char text[32];
    std::snprintf(text, sizeof(text), "%d%%", QVEntityManager::shared()->getDamagePercent());
    setLabelText(member("lblRePercentage"), text);
    // Capped at 3, the number of star groups, since the count is used as an index below.
    const int stars = std::min(3, QVEntityManager::shared()->getAttackStar());
    if (stars < 1) return;
    const char* const names[] = {"grpStar1", "grpStar2", "grpStar3"};
    platform::Node* newest = member(names[stars - 1]);
    // The tip must be decided before the loop shows the stars, because a hidden star is what marks
    // it as new. A jump from 0 to 2 stars shows both groups but only the tip for the second; a
    // repeated call with 2 stars shows no tip.
    if (newest && !newest->isVisible()) QVUIFacade::shared()->addScrollTip(game(kStarTips[stars - 1]).c_str(), kStarTipStyle);
    for (int i = 0; i < stars; ++i) show(member(names[i]), true);
}

void QVVisitorUI::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == member("nodeReturnBtn")) {
        // The listener remains on the button while a trigger hides it, so a tap counts only when
        // the button is visible.
        if (node->isVisible()) reTreat();
    } else if (node == member("nodeAttackBtn")) {
        // The listener goes only when the attack was accepted, so further taps cannot ask for it
        // again. After a refusal the button stays usable.
        if (QVAttack::shared()->attackViewBase(false)) removeTouchEventListener(node);
    } else if (node == member("img_auto_bg")) {
        QVABTest::shared()->autoBattle = !QVABTest::shared()->autoBattle;
        refreshAutoToggle();
    }
}

void QVVisitorUI::onMenuClick(int code) {
    // Code 1 acts like the return button; other codes are ignored.
    if (code == 1) reTreat();
}

void QVVisitorUI::reTreat() {
    if (inViewMode()) {
        QVModeManager::shared()->switchTo(GAME_MODE_BUILD, 0, 0);
    } else {
        endAttackConfirm();
    }
}

void QVVisitorUI::endAttackConfirm() {
    // The loot is worked out for the stars earned so far, so the message tells what the player
    // would have when retreating now.
    const RESOURCE_DATA_2 loot =
        RTSAttack::shared()->getLootResources(false, QVEntityManager::shared()->getAttackStar());
    QVLanguage* texts = QVLanguage::shared();
    std::string list;
    // Resources with nothing looted are left out: 500, 0 and 20 give a list of the first and the
    // third. If the list is empty, a message without amounts is used.
    if (loot.r1 >= 1) list += texts->getText("retreat_r1", "%d", loot.r1);
    if (loot.r2 > 0) list += texts->getText("retreat_r2", "%d", loot.r2);
    if (loot.r3 > 0) list += texts->getText("retreat_r3", "%d", loot.r3);
    const std::string message =
        list.empty() ? game("retreat_tishi2") : texts->getText("retreat_tishi", "%s", list.c_str());
    QVUIFacade::shared()->showConfirm(game("warning_title").c_str(), message.c_str(), this, game("btn_cancel").c_str(),
                            static_cast<QVUIFacade::OpaqueHandler>(&QVVisitorUI::onCancelRetreat),
                            game("btn_ok").c_str(), static_cast<QVUIFacade::OpaqueHandler>(&QVVisitorUI::okCallBack1),
                            false, true);
    IQVSceneDialogs::shared()->hideMessageBoxCommander();
}

// Nothing else has changed when the dialog opens, so closing it is enough for the battle to go on.
void QVVisitorUI::onCancelRetreat(void*) {
    QVUIFacade::shared()->closeAllDialogs();
}

void QVVisitorUI::okCallBack1(void*) {
    // The button stops taking taps first, so a retreat under way cannot be confirmed again.
    // onEnter adds the listener back on the next visit.
    removeTouchEventListener(member("nodeReturnBtn"));
    RTSUnitManager::shared()->retreat();
    QVUIFacade::shared()->closeAllDialogs();
    QVBattleFieldUnitsPanel::shared()->isRemoveBtnOuto(true);
    // Refreshes the button at once and does not wait for the next tick.
    GreyRetreatButton();
}

// Lets a caller make the attack button usable again after onTouchClick has taken its listener
// away. It does not change the button's visibility.
void QVVisitorUI::addAttackBtnTouchEventListener() {
    addTouchEventListener(member("nodeAttackBtn"));
}

} // namespace Quarvel
