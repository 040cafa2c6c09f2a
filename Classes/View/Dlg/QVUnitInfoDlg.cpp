/*
 * Fills and runs a read-only dialog that shows one item's picture, level, statistics and unit
 * cost. The opener calls setItem and, if wanted, setFactory after it; both keep only ids, which
 * are looked up again at each use. Once the layout has bound its nodes, initUIReadOver calls fill,
 * which asks getCost for the six cost numbers and writes the rows through setupBar. Bars and
 * resource labels are created on first need, retained in arrays and reused for later items, so
 * each fill must clear or hide what the last one left.
 */
#include "View/Dlg/QVUnitInfoDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Upgrade/RTSUpgradeSystem.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVAcademy.h"
#include "Model/QVWeaponFactory.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVInfoDialogs.h"
#include "View/UI/QVBarUI.h"
#include "View/UI/v2/QVLabelElement.h"
#include "View/UI/v2/QVUIv2Factory.h"

namespace Quarvel {

namespace {

// Marks the statistic icons, so that fill can find and remove those of the former item.
constexpr int kIconTag = 1;
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kOrange(255, 153, 0);

using QVInfoDialogs::amountText;
using QVInfoDialogs::game;
using QVInfoDialogs::isMine;

} // namespace

QVUnitInfoDlg* QVUnitInfoDlg::shared() { return QVDialogSingleton<QVUnitInfoDlg>::shared(); }

void QVUnitInfoDlg::purge() { QVDialogSingleton<QVUnitInfoDlg>::purge(); }

QVUnitInfoDlg* QVUnitInfoDlg::create() { return QVDialogSingleton<QVUnitInfoDlg>::made(new QVUnitInfoDlg()); }

QVUnitInfoDlg::~QVUnitInfoDlg() {
    // Balances the retain taken when each bar or label was created; slots that were never used are
    // still null.
    for (QVBarUI*& bar : bars_) platform::releaseAndNull(bar);
    for (QVLabelElement*& label : resources_) platform::releaseAndNull(label);
}

// Clears the factory too, so setFactory must come after this call or its choice is lost. A null
// item is kept as id 0, for which getItem gives null.
void QVUnitInfoDlg::setItem(QVItem* item) {
    itemId_ = item ? item->id : 0;
    factoryId_ = 0;
}

QVItem* QVUnitInfoDlg::getItem() const {
    return itemId_ != 0 ? QVConfigs::shared()->getItem(itemId_) : nullptr;
}

void QVUnitInfoDlg::setFactory(QVWeaponFactory* factory) {
    factoryId_ = factory ? factory->getId() : 0;
}

QVWeaponFactory* QVUnitInfoDlg::getFactory() const {
    if (factoryId_ == 0) return nullptr;
    // The cast gives null when the id now belongs to another kind of building, and getCost then
    // takes the item's own cost.
    return dynamic_cast<QVWeaponFactory*>(QVEntityManager::shared()->getBuilding(factoryId_));
}

// These names must match the ones bound in onAssignLayoutMember and checked in initUIReadOver; a
// name changed in one place has to change in all three.
const char* const QVUnitInfoDlg::kMemberNames[] = {"lblTitle", "btnClose", "btnReturn", "lblDesc", "nodeImg", "nodeBar"};
const int QVUnitInfoDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

bool QVUnitInfoDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) {
    if (target != this) return false;
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("btnClose", btnClose_);
    QV_KVT_MEMBER("btnReturn", btnReturn);
    QV_KVT_MEMBER("lblDesc", lblDesc);
    QV_KVT_MEMBER("nodeImg", nodeImg);
    QV_KVT_MEMBER("nodeBar", nodeBar);
    return false;
}

void QVUnitInfoDlg::openDialog(bool withOverlay) {
    ++openCount_;
    QVUIDialog::openDialog(withOverlay);
}

platform::Node* QVUnitInfoDlg::createDialog() {
    return read(kLayout, this, this, 0, 0, false);
}

void QVUnitInfoDlg::initUIReadOver() {
    // The members are checked only on the first pass; the filling below runs on each call, because
    // the item may have changed.
    if (!read_) {
        read_ = true;
        // Each member is needed; a broken layout is named in the assertion log.
        const std::pair<const char*, platform::Node*> required[] = {
            {"lblTitle", lblTitle}, {"btnClose", btnClose_}, {"btnReturn", btnReturn},
            {"lblDesc", lblDesc},   {"nodeImg", nodeImg},     {"nodeBar", nodeBar}};
        for (const auto& member : required) {
            if (!member.second) platform::logAssert(member.first, __FUNCTION__, __LINE__);
        }
    }
    fill();
}

// Slots 0 to 4 hold the resources and slot 5 the time. They are zeroed first, so a missing item,
// an empty mine table or a level above the maximum gives a cost of zeros, which fill shows as
// hidden labels. A set factory is tested first and so wins over the mine table.
void QVUnitInfoDlg::getCost(int out[6]) const {
    for (int i = 0; i < 6; ++i) out[i] = 0;
    QVItem* item = getItem();
    if (!item) return;
    const int type = item->id;
    const int maximum = QVConfigs::shared()->getUnitMaxLevel(type);
    if (getFactory()) {
        item->getUnitProduceCost(out, 0);
    } else if (isMine(type)) {
        if (item->costs.empty()) return;
        // Level 1 uses record 0. The index is held within the maximum level and then within the
        // table: level 5 with a maximum of 4 and three records goes from 4 to 3 to 2. Level 0 uses
        // record 0 as well.
        int index = QVAcademy::shared()->getLevel(type, false) - 1;
        if (index < 0) index = 0;
        if (index >= maximum) index = maximum - 1;
        index = std::max(0, std::min(index, static_cast<int>(item->costs.size()) - 1));
        const QVItem::COST_DATA* record = item->costs[static_cast<size_t>(index)];
        out[0] = record->r1;
        out[1] = record->r2;
        out[2] = record->r3;
        out[5] = record->time;
    } else if (QVAcademy::shared()->getLevel(type, false) <= maximum) {
        item->getUnitProduceCost(out, 0);
    }
}

void QVUnitInfoDlg::fill() {
    // 1. The corner buttons; return only when a dialog waits beneath.
    fitCornerButton(btnClose_);
    fitCornerButton(btnReturn);
    if (btnReturn) btnReturn->setVisible(!QVDialogManager::shared()->dialogEmpty());
    addTouchEventListener(btnClose_, -1);
    addTouchEventListener(btnReturn, -1);
    if (lblTitle) QVUIFacade::createStroke(lblTitle, 2, platform::Color3B(0, 0, 0));

    QVItem* item = getItem();
    // Without an item the buttons still work, but texts, bars and labels stay as they were.
    if (!item) return;
    const int type = item->id;
    const bool technology = item->category == "technology";

    // 2. The picture.
    if (nodeImg) {
        std::string path;
        if (isMine(type)) {
            path = "images/troops/icon/icon_" + std::to_string(type) + ".png";
        } else if (technology) {
            path = "kvtResources/unit_profile_img_" + std::to_string(type) + ".png";
        } else {
            // Other units take the picture numbered 300 below their id: id 1500 would load
            // unit_profile_img_1200.png.
            path = "kvtResources/unit_profile_img_" + std::to_string(type - 300) + ".png";
        }
        QVUIFacade::loadImage(nodeImg, path, true);
    }

    // 3, 4. The level, the title and the description.
    int level = QVAcademy::shared()->getLevel(type, false);
    // An item not yet researched is shown with the values of level 1.
    if (level < 1) level = 1;
    if (lblTitle) lblTitle->setString(item->name + " (" + game("base_level") + std::to_string(level) + ")");
    if (lblDesc) lblDesc->setString(item->description);

    // 5. The cost of one unit.
    int cost[6];
    getCost(cost);

    // 6. The bars.
    for (QVBarUI* bar : bars_) {
        if (bar) {
            // Bars outlive a fill, so an old icon would otherwise stay under the new one.
            if (platform::Node* icon = bar->getChildByTag(kIconTag)) icon->removeFromParent();
        }
    }
    setupBar(0, game("base_level").c_str(), std::to_string(level).c_str(), "");
    // The empty name for a technology keeps the bar visible without a title; only a null name
    // hides it.
    setupBar(1, technology ? "" : game("union_resource").c_str(), "", "");
    // The next free bar. It advances only when a statistic is shown, so skipped ones leave no gap,
    // and the six possible statistics just fill bars 2 to 7.
    int index = 2;
    auto statistic = [&](const char* key, const std::string& value, const char* icon) {
        if (index >= kBarCount) return;
        setupBar(index, game(key).c_str(), value.c_str(), "");
        if (platform::Sprite* sprite = QVTextureController::shared()->createSprite(icon)) {
            sprite->setPosition(190, 20);
            sprite->setTag(kIconTag);
            bars_[index]->addChild(sprite);
        }
        ++index;
    };
    RTSUpgradeSystem* upgrades = RTSUpgradeSystem::shared();
    const std::string typeKey = std::to_string(type);
    const float life = upgrades->getAmount(RTSConfig::RTS_PROPERTY_TYPE_LIFE, typeKey, level, 0);
    if (life > 1) statistic("health_label", amountText(life), "images/icon/icon_info_hp.png");
    // Whole division: a storage of 25 shows 2, and one below 10 gives 0 and no bar.
    const int space = item->storage / 10;
    if (space > 0) statistic("space_label", std::to_string(space), "images/icon/icon_info_popul.png");
    if (cost[5] > 0) {
        statistic("train_time", QVCommUtil::getClockTimeString(cost[5], 3, true), "images/icon/icon_info_time.png");
    }
    // The sign is dropped, so an amount of -12 is shown as 12.
    const float damage =
        std::fabs(upgrades->getAmount(RTSConfig::RTS_PROPERTY_TYPE_DAMAGE, typeKey + "_damage", level, 0));
    if (damage > 0) statistic("damage_label", amountText(damage), "images/icon/icon_info_dam.png");
    const int range = item->get("range", level);
    if (range > 0) statistic("fog_range", std::to_string(range), "images/icon/icon_info_range.png");
    // Speed is read at level 1 whatever the research level, unlike life, damage and range.
    const float speed = upgrades->getAmount(RTSConfig::RTS_PROPERTY_TYPE_MOVE_SPEED, typeKey, 1, 0);
    if (speed > 0) statistic("speed_label", amountText(speed), "images/icon/icon_info_speed.png");
    // Hides bars that a former item with more statistics may have left visible.
    for (int i = index; i < kBarCount; ++i) setupBar(i, nullptr, nullptr, nullptr);

    // 8. The cost labels.
    static const float kX[3] = {176, 276, 376};
    QVGameWorld* world = QVGameWorld::shared();
    for (int i = 0; i < 3; ++i) {
        if (!resources_[i]) {
            resources_[i] = QVUIv2Factory::shared()->createResourceLabel("0", i, 1, 0);
            if (!resources_[i]) continue;
            // The array keeps its own reference beside the parent's; the destructor gives it back.
            resources_[i]->retain();
            resources_[i]->setPosition(kX[i], -30);
            if (nodeBar) nodeBar->addChild(resources_[i]);
        }
        resources_[i]->setTextContent(QVGlobals::formatNumber(cost[i], false));
        resources_[i]->setVisible(cost[i] > 0);
        // Orange marks a resource the player is short of: holding 300 against a cost of 500 is
        // orange, holding exactly 500 is white.
        resources_[i]->setTextColor(world->getResource(i) < cost[i] ? kOrange : kWhite);
    }
}

void QVUnitInfoDlg::setupBar(int index, const char* name, const char* value, const char* added) {
    if (index < 0 || index >= kBarCount) return;
    QVBarUI*& bar = bars_[index];
    if (!name) {
        if (bar) bar->setVisible(false);
        return;
    }
    if (!bar) {
        bar = QVBarUI::create();
        if (!bar) return;
        bar->retain();
        // Rows are 35 apart, with 20 more before the statistics: bar 1 lies at -35, bar 2 at -90
        // and bar 7 at -265.
        bar->setPosition(18, -35.0f * static_cast<float>(index) - (index >= 2 ? 20.0f : 0.0f));
        bar->setBarScale(1.03f, 0.95f);
        bar->setLBlDescPos(30, 0);
        if (nodeBar) nodeBar->addChild(bar);
    }
    if (platform::Label* title = bar->getLblTitle()) title->setString(name);
    if (platform::Label* text = bar->getLblDesc()) text->setString(value ? value : "");
    bar->setAdd(std::string(added ? added : ""));
    bar->setVisible(true);
}

void QVUnitInfoDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == btnClose_) {
        onBtnClose(node, 0);
    } else if (node == btnReturn) {
        onBtnReturn(node, 0);
    }
}

void QVUnitInfoDlg::onBtnClose(platform::Ref*, int) {
    // Close shuts the whole stack of dialogs, while return below closes this one and leaves those
    // beneath.
    QVUIFacade::shared()->closeAllDialogs(false);
}

void QVUnitInfoDlg::onBtnReturn(platform::Ref*, int) {
    closeDialog();
}

} // namespace Quarvel
