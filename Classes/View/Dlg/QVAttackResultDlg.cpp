/*
 * Shows how an attack ended and leads back to build mode. The shared dialog can be shown again, so
 * onEnter() first resets stars, banners and extra amounts, then reads the attack's outcome: a win
 * fills stars and calls showLoot(), a loss hides the loot entries. Both paths end in
 * showUnitTable(), which turns the death counts into retained records in rows_ and has the table
 * redraw. Layout nodes are looked up by name through member() and may be null, which the helpers
 * show() and setText() accept.
 */
#include "View/Dlg/QVAttackResultDlg.h"

#include <cstdio>

#include "Engine/Army/RTSAttack.h"
#include "Engine/RTSAudio.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVModeManager.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/UI/battle/QVBattleViewUnitCell.h"

namespace Quarvel {

namespace {

QVAttackResultDlg* gInstance = nullptr;

constexpr int kUnitTableType = 1;
constexpr float kLootY = 360;
// Slots from left to right; showLoot() packs the entries it shows into them without gaps.
const float kLootX[3] = {230, 430, 630};

void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Does nothing for a null node or one that is no label, since the cast then gives null.
void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

void playSound(const char* name) {
    RTSAudio::shared()->play(name);
}

} // namespace

const char* const QVAttackResultDlg::kMemberNames[] = {
    "imgWin",   "imgFail",  "lblDamageText", "lblDamagePercent", "lblGetResource", "lblDestroyUnit",
    "grpWin",   "imgStar1", "imgStar2",      "imgStar3",         "lblR1",          "lblR2",
    "lblR3",    "lblAddR1", "lblAddR2",      "lblAddR3",         "btnGoBack",      "btnShare"};
const int QVAttackResultDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVAttackResultDlg* QVAttackResultDlg::shared() {
    if (!gInstance) {
        gInstance = create();
        // create() returns an autoreleased dialog; this reference keeps it alive between showings
        // until purge() gives it up.
        gInstance->retain();
    }
    return gInstance;
}

QVAttackResultDlg* QVAttackResultDlg::create() {
    auto* dialog = new QVAttackResultDlg();
    dialog->init();
    dialog->autorelease();
    return dialog;
}

void QVAttackResultDlg::purge() {
    if (!gInstance) return;
    QVAttackResultDlg* old = gInstance;
    // Cleared before the dialog is removed, so that a shared() call made during the removal does
    // not get the old one.
    gInstance = nullptr;
    old->removeFromParent();
    old->release();
}

QVAttackResultDlg::QVAttackResultDlg() {
    declareMembers(kMemberNames, kMemberCount);
}

QVAttackResultDlg::~QVAttackResultDlg() {
    clearRows();
    if (table_) table_->removeFromParent();
    platform::releaseAndNull(table_);
    // Covers a shared dialog destroyed by another way than purge(), which has cleared the pointer
    // by now.
    if (gInstance == this) gInstance = nullptr;
}

platform::Node* QVAttackResultDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    // Every member is required: a layout without one is broken.
    logMissingMembers("QVAttackResultDlg", kLayoutFile);
    return root;
}

QVData* QVAttackResultDlg::getDataByIndex(int row) const {
    auto found = rows_.find(row);
    return found != rows_.end() ? found->second : nullptr;
}

void QVAttackResultDlg::setDataByIndex(int row, QVData* record) {
    // Retained before the old record is released: if the same record is set again, releasing first
    // could destroy it.
    if (record) record->retain();
    auto found = rows_.find(row);
    if (found != rows_.end()) {
        if (found->second) found->second->release();
        rows_.erase(found);
    }
    // A null record leaves no entry behind, so getRowCount() counts rows that hold a record.
    if (record) rows_[row] = record;
}

void QVAttackResultDlg::clearRows() {
    for (auto& row : rows_)
        if (row.second) row.second->release();
    rows_.clear();
}

void QVAttackResultDlg::onEnter() {
    QVUIDialog::onEnter();
    QVTextureController* textures = QVTextureController::shared();
    for (const char* star : {"imgStar1", "imgStar2", "imgStar3"}) {
        textures->setTexture(dynamic_cast<platform::Sprite*>(member(star)), kStarEmpty);
    }
    QVLanguage* language = QVLanguage::shared();
    platform::Node* goBack = member("btnGoBack");
    addTouchEventListener(goBack, -1);
    // Both banners start hidden because the last showing may have left one visible; the outcome
    // below reveals one.
    show(member("imgWin"), false);
    show(member("imgFail"), false);
    if (auto* button = dynamic_cast<platform::ControlButton*>(goBack)) {
        QVCommUtil::setButtonTitle(button, language->get("btn_returnhome", nullptr, "game"));
    }
    setText(member("lblDestroyUnit"), language->get("unit_dead", nullptr, "game"));
    setText(member("lblGetResource"), language->get("get_loot", nullptr, "game"));
    for (int i = 0; i < kMemberCount; ++i) {
        if (auto* label = dynamic_cast<platform::Label*>(declaredMember(i))) {
            label->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
        }
    }
    // The place without a share button. When recording is possible, this button moves left to x
    // 370 and the share button stands at 620.
    if (goBack) goBack->setPosition(500, 100);
    platform::Node* share = member("btnShare");
    if (QVAttack::shared()->getCanRecord()) {
        show(share, true);
        if (auto* button = dynamic_cast<platform::ControlButton*>(share)) {
            QVCommUtil::setButtonTitle(button, language->get("btn_share", nullptr, "game"));
        }
        addTouchEventListener(share, -1);
        if (share) share->setPosition(620, 100);
        if (goBack) goBack->setPosition(370, 100);
    } else {
        show(share, false);
    }
    // showLoot() writes these labels just when there is an extra amount, so text from an earlier
    // showing has to be cleared here.
    for (const char* add : {"lblAddR1", "lblAddR2", "lblAddR3"}) setText(member(add), "");

    if (QVAttack::shared()->isWin()) {
        show(member("imgWin"), true);
        playSound("snd_victory");
        const int stars = QVEntityManager::shared()->getAttackStar();
        // A win fills the first star whatever the count; the second and third need counts of 2 and
        // 3.
        textures->setTexture(dynamic_cast<platform::Sprite*>(member("imgStar1")), kStarFull);
        if (stars >= 2) textures->setTexture(dynamic_cast<platform::Sprite*>(member("imgStar2")), kStarFull);
        if (stars >= 3) textures->setTexture(dynamic_cast<platform::Sprite*>(member("imgStar3")), kStarFull);
        showLoot(stars);
    } else {
        for (const char* amount : {"lblR1", "lblR2", "lblR3"}) {
            // The label's parent is the whole loot entry, so hiding it takes everything under it
            // off the screen too.
            platform::Node* label = member(amount);
            show(label ? label->getParent() : nullptr, false);
        }
        show(member("imgFail"), true);
        playSound("snd_failure");
    }
    const int percent = QVEntityManager::shared()->getDamagePercent();
    // The percent sign is passed as a string argument, so it is not read as the start of a format
    // specifier.
    setText(member("lblDamageText"), language->getText("destory_percent", "%d%s", percent, "%"));
    setText(member("lblDamagePercent"), "");
    showUnitTable();
}

void QVAttackResultDlg::showLoot(int stars) {
    const QVBaseObject* target = QVAttack::shared()->getTarget();
    int base[3] = {0, 0, 0};
    for (int type = 0; type < 3; ++type) base[type] = target ? target->getResource(type) : 0;
    // With its apply flag the call also moves the loot into the attack's delta: once here.
    RESOURCE_DATA_2 loot = RTSAttack::shared()->getLootResources(true, stars);
    const char* const amounts[3] = {"lblR1", "lblR2", "lblR3"};
    const char* const adds[3] = {"lblAddR1", "lblAddR2", "lblAddR3"};
    int shown = 0;
    for (int type = 0; type < 3; ++type) {
        platform::Node* label = member(amounts[type]);
        platform::Node* entry = label ? label->getParent() : nullptr;
        show(entry, false);
        if (entry) entry->setPosition(kLootX[type], kLootY);
        if (base[type] != 0) {
            show(entry, true);
            // Entries move up past resources the target has none of: with base amounts 1000, 0 and
            // 600, type 0 stands at x 230 and type 2 at 430, the second slot.
            if (entry) entry->setPosition(kLootX[shown], kLootY);
            ++shown;
        }
        const double half = base[type] * 0.5;
        setText(label, std::to_string(static_cast<int>(half)));
        // The loot beyond half of the base amount is shown apart: a base of 1000 and a loot of 650
        // give "500" and "+150". Fractions are cut, so a base of 101 and a loot of 51 give "50"
        // and no extra.
        const int extra = static_cast<int>(*loot.stock(type) - half);
        if (extra >= 1) {
            char text[24];
            std::snprintf(text, sizeof text, "+%d", extra);
            setText(member(adds[type]), text);
        }
    }
}

void QVAttackResultDlg::showUnitTable() {
    clearRows();
    RTSAttack* army = RTSAttack::shared();
    int index = 0;
    for (const auto& death : QVAttack::shared()->getDeaths()) {
        const int key = static_cast<int>(death.first);
        QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
        record->set("type", army->getSpawnUnitType(key, true));
        record->set("unittype", army->getSpawnUnitType(key, false));
        record->set("count", death.second);
        // Rows are numbered from 0 in the order of the deaths, not by the death's key, so a table
        // index finds its record directly.
        setDataByIndex(index++, record);
        // The row took its own reference; dropping the one from new leaves rows_ as the record's
        // owner.
        record->release();
    }
    // The table is made once and kept. Without the heading or its parent it is not attached to the
    // dialog, but it stays retained.
    if (!table_) {
        platform::assignRetained(table_, QVTableTemplate<QVBattleViewUnitCell>::create());
        table_->setTableType(kUnitTableType);
        table_->setPosition(180, 190);
        platform::Node* heading = member("lblGetResource");
        if (platform::Node* holder = heading ? heading->getParent() : nullptr) holder->addChild(table_);
    }
    table_->setViewSize(600, 100);
    table_->setDefaultCellSize(100, 100);
    table_->setNumberOfCellsInTableView(static_cast<unsigned>(rows_.size()));
    table_->setDirection(0);
    // The first showing builds the view from the values set above; later ones resize the existing
    // view and reload it for the new rows.
    if (!table_->getTableViewControl()) {
        table_->setUpTable();
    } else {
        table_->getTableViewControl()->setViewSize(platform::Size(600, 100));
        table_->reloadData();
    }
}

void QVAttackResultDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == member("btnGoBack")) {
        // Closing may drop the last other reference, so the dialog holds itself until the mode
        // switch has returned.
        retain();
        closeDialog();
        QVModeManager::shared()->switchTo(GAME_MODE_BUILD, 0, 0);
        release();
    } else if (node == member("btnShare") && node->isVisible()) {
        QVDevice::Kamcord_showView();
    }
}

} // namespace Quarvel
