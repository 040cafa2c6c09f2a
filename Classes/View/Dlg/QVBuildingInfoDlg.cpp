/*
 * Presents one building either for information or for an upgrade, and carries out the upgrade or
 * its instant purchase. The dialog keeps only the building's id and looks the building up for each
 * use, so a caller must set it before the dialog enters and fill runs. fill lays out the bars,
 * texts and picture and, for an upgrade, the costs; it leaves the instant price in instantPrice_,
 * which the taps and the purchase read later. A tap on the instant block passes the builder,
 * credit and upgrade checks before instatntConfirm asks the store, and instatntCallback then
 * finishes the upgrade.
 */
#include "View/Dlg/QVBuildingInfoDlg.h"

#include <algorithm>
#include <cstdio>

#include "Foundation/RTSSprite.h"
#include "Engine/Upgrade/RTSUpgradeSystem.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Foundation/QVTextureController.h"
#include "Game/QVBuilding.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVStore.h"
#include "Model/QVTalkingDataModel.h"
#include "Game/QVWorker.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVInfoDialogs.h"
#include "View/Dlg/QVGetResourceDlgSmall.h"
#include "View/UI/QVBarUI.h"
#include "View/UI/QVMenuInfoUI.h"

namespace Quarvel {

namespace {

// Lets an icon be found on its bar again, so it can be replaced or removed without a pointer of
// its own.
constexpr int kIconTag = 8;
constexpr int kBaseCentre = 14;
constexpr int kWatchTower = 11;
const platform::Color3B kBlack(0, 0, 0);
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kOrange(255, 153, 0);

// The statistics with an icon of their own, in the order their bars show.
struct StatIcon {
    const char* key;
    const char* image;
};
const StatIcon kStatIcons[] = {
    {"damage", "images/icon/icon_info_dam.png"},          {"health_label", "images/icon/icon_info_hp.png"},
    {"power_label", "images/icon/icon_info_costele.png"}, {"power_produce", "images/icon/icon_info_costele.png"},
    {"output", "images/icon/icon_info_outp.png"},         {"capacity", "images/icon/icon_info_store.png"},
    {"watch_tower_range", "images/icon/icon_info_sscale.png"}, {"space_label", "images/icon/icon_info_popul.png"},
};
const char* const kOtherIcon = "images/icon/icon_tishi.png";
const char* const kExpIcon = "images/icon/icon_info_exp.png";

using QVInfoDialogs::game;

const char* iconOf(const std::string& key) {
    // The table is short, so it is searched in order. A statistic that is not in it gets the
    // general icon.
    for (const StatIcon& icon : kStatIcons) {
        if (key == icon.key) return icon.image;
    }
    return kOtherIcon;
}

void putIcon(QVBarUI* bar, const char* image) {
    if (!bar) return;
    // The old icon goes even if the new image cannot be created; the bar then has none rather than
    // that of another statistic.
    if (platform::Node* old = bar->getChildByTag(kIconTag)) old->removeFromParent();
    platform::Sprite* icon = QVTextureController::shared()->createSprite(image);
    if (!icon) return;
    icon->setPosition(180, 20);
    icon->setTag(kIconTag);
    bar->addChild(icon);
}

} // namespace

const char* const QVBuildingInfoDlg::kMemberNames[] = {
    "lblTitle",  "lblName",   "lblDesc",    "lblDescAdd", "lblResourceTip", "lblRoomTip", "lblRes",
    "nodeImg",   "nodeBar",   "btnReturn",  "btnUpgrade", "nodeUpgradeItems", "nodeRes1", "res1_lbl",
    "nodeRes2",  "res2_lbl",  "nodeRes3",   "res3_lbl",   "nodeTime",       "time_lbl",   "nodeCredits",
    "credits_lbl", "btnInstant", "nodeResItem", "resItem_lbl",
};
const int QVBuildingInfoDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVBuildingInfoDlg* QVBuildingInfoDlg::shared() { return QVDialogSingleton<QVBuildingInfoDlg>::shared(); }

void QVBuildingInfoDlg::purge() { QVDialogSingleton<QVBuildingInfoDlg>::purge(); }

QVBuildingInfoDlg* QVBuildingInfoDlg::create() {
    return QVDialogSingleton<QVBuildingInfoDlg>::made(new QVBuildingInfoDlg());
}

QVBuildingInfoDlg::QVBuildingInfoDlg() {
    declareMembers(kMemberNames, kMemberCount);
}

QVBuildingInfoDlg::~QVBuildingInfoDlg() {
    // Balances the retain made in setupBar when a bar is created. Slots that were never used are
    // still null.
    for (QVBarUI*& bar : bars_) platform::releaseAndNull(bar);
}

platform::Label* QVBuildingInfoDlg::label(const char* name) const {
    return dynamic_cast<platform::Label*>(memberNamed(name));
}

void QVBuildingInfoDlg::show(const char* name, bool visible) const {
    if (platform::Node* node = memberNamed(name)) node->setVisible(visible);
}

platform::ControlButton* QVBuildingInfoDlg::getUpgradeBtn() const {
    return dynamic_cast<platform::ControlButton*>(memberNamed("btnUpgrade"));
}

platform::Node* QVBuildingInfoDlg::instantParent() const {
    // The whole block around the button takes the tap, so this parent is both what fill registers
    // and what onTouchClick compares with.
    platform::Node* instant = memberNamed("btnInstant");
    return instant ? instant->getParent() : nullptr;
}

void QVBuildingInfoDlg::setBuilding(QVEntity* building) {
    // Null or an entity that is not a building gives 0, which getBuilding treats as no building.
    // Keeping the id means the dialog holds no pointer to a building that may be removed while it
    // is open.
    buildingId_ = dynamic_cast<QVBuilding*>(building) ? building->getId() : 0;
}

QVBuilding* QVBuildingInfoDlg::getBuilding() const {
    return buildingId_ != 0 ? QVEntityManager::shared()->getBuilding(buildingId_) : nullptr;
}

void QVBuildingInfoDlg::openDialog(bool withOverlay) {
    ++openCount_;
    QVUIDialog::openDialog(withOverlay);
}

platform::Node* QVBuildingInfoDlg::createDialog() {
    return read(kLayout, this, this, 0, 0, false);
}

void QVBuildingInfoDlg::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    for (const char* name : {"lblTitle", "lblName", "res1_lbl", "res2_lbl", "res3_lbl", "time_lbl", "credits_lbl",
                             "resItem_lbl"}) {
        // Strokes and fixed texts do not depend on the building, so they are applied once after
        // the layout is read; fill sets the rest on each entry.
        if (platform::Label* l = label(name)) QVUIFacade::createStroke(l, 2, kBlack);
    }
    if (platform::Label* tip = label("lblResourceTip")) {
        tip->setString(game("need_resources_title"));
        QVUIFacade::createStroke(tip, 2, kBlack);
    }
    if (platform::Label* tip = label("lblRoomTip")) {
        tip->setString(QVLanguage::shared()->get("not_enough_room", nullptr, "messages"));
        QVUIFacade::createStroke(tip, 2, kBlack);
    }
    if (auto* upgrade = getUpgradeBtn()) QVCommUtil::setButtonTitle(upgrade, game("btn_upgrade"));
    if (auto* instant = dynamic_cast<platform::ControlButton*>(memberNamed("btnInstant"))) {
        QVCommUtil::setButtonTitle(instant, game("btn_instant"));
    }
    show("lblRes", false);
}

void QVBuildingInfoDlg::onEnter() {
    QVUIDialog::onEnter();
    // Runs on each entry, so a reused dialog shows the building and mode set last.
    fill();
}

std::vector<std::string> QVBuildingInfoDlg::barOrder(const std::map<std::string, std::vector<int>>& statistics) {
    std::vector<std::string> order;
    // Following the icon table, not the map, fixes the order. The keys alpha, capacity,
    // health_label and zeta come out as health_label, capacity, alpha, zeta.
    for (const StatIcon& icon : kStatIcons) {
        if (statistics.count(icon.key)) order.push_back(icon.key);
    }
    // The map is ordered by key: the statistics without an icon of their own follow by key.
    for (const auto& entry : statistics) {
        if (std::find(order.begin(), order.end(), entry.first) == order.end()) order.push_back(entry.first);
    }
    return order;
}

void QVBuildingInfoDlg::fill() {
    // 1. The corner buttons; return only when a dialog waits beneath.
    for (const char* name : {"btnClose", "btnReturn"}) {
        platform::Node* node = memberNamed(name);
        if (!node) continue;
        addTouchEventListener(node, -1);
        fitCornerButton(node);
    }
    show("btnReturn", !QVDialogManager::shared()->dialogEmpty());

    // 2. The upgrade block only in upgrade mode.
    show("nodeUpgradeItems", !infoMode_);
    // In information mode the upgrade and instant blocks are hidden and get no listeners.
    if (!infoMode_) {
        addTouchEventListener(memberNamed("btnUpgrade"), -1);
        addTouchEventListener(instantParent(), -1);
    }

    // 3. The building.
    QVBuilding* building = getBuilding();
    // The corner buttons are already set up at this point, so the dialog can still be closed when
    // its building is gone.
    if (!building) return;
    const int level = static_cast<int>(building->getLevel());
    const int maximum = building->getMaxLevel();
    QVItem* item = building->getItem();
    const std::string name = item ? item->name : std::string();
    QVLanguage* language = QVLanguage::shared();

    // 4. Titles.
    if (platform::Label* title = label("lblTitle")) {
        // Information mode shows the name followed by the level; upgrade mode puts the name into
        // the upgrade sentence.
        title->setString(infoMode_ ? name + language->getText("building_level", "%d", level)
                                   : language->getText("upgrade_tip", "%s", name.c_str()));
    }
    if (platform::Label* l = label("lblName")) l->setString(name);

    // 5. The statistics with the hit points.
    std::map<std::string, std::vector<int>> statistics;
    building->getDescription(statistics);
    RTSUpgradeSystem* upgrades = RTSUpgradeSystem::shared();
    const std::string typeKey = std::to_string(building->getType());
    // The amount without a level serves as the base from which the lambda works out the life at a
    // given level.
    const float baseLife = upgrades->getAmount(RTSConfig::RTS_PROPERTY_TYPE_LIFE, typeKey);
    auto life = [&](int at) {
        return static_cast<int>(upgrades->getAmount(RTSConfig::RTS_PROPERTY_TYPE_LIFE, typeKey, at, baseLife));
    };
    // Set after getDescription, so these values win if it has filled the same key. The order now,
    // next level, highest level is the one setupBar reads.
    statistics["health_label"] = {life(level), life(level + 1), life(maximum)};
    // The bars are reused between fillings and a bar may now show something else, so the old icons
    // are cleared before any bar is set.
    for (QVBarUI* bar : bars_) {
        if (bar) {
            if (platform::Node* icon = bar->getChildByTag(kIconTag)) icon->removeFromParent();
        }
    }

    // 6. The level bar.
    setupBar(0, game("level_label").c_str(), "Lv" + std::to_string(level), "\u2192 Lv" + std::to_string(level + 1));

    // 7. The statistics in a fixed order; the experience of an upgrade keeps the last bar.
    const int lastStatistic = infoMode_ ? kBarCount - 1 : kBarCount - 2;
    // Bar 0 is the level, so the statistics begin at 1 and index is always the next free bar.
    int index = 1;
    for (const std::string& key : barOrder(statistics)) {
        if (index > lastStatistic) {
            // The loop goes on instead of stopping, so each statistic that found no bar is logged
            // by name.
            platform::log("QVBuildingInfoDlg: no room for the bar %s of building %d", key.c_str(), building->getType());
            continue;
        }
        setupBar(index, key, statistics[key]);
        putIcon(bars_[index], iconOf(key));
        ++index;
    }

    // 8. The extra line beside the last statistics bar.
    platform::Label* extra = label("lblDescAdd");
    // The same formula as in setupBar, applied to the last bar filled. After three statistics
    // index is 4, so the line lies at 450 - 37 * 3 = 339, or at 299 for the base centre, which
    // moves it down by 40.
    const float lastBarY = 450.0f - 37.0f * static_cast<float>(index - 1);
    if (extra) {
        extra->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        extra->setPosition(640, lastBarY);
    }

    // 9. The experience of the upgrade.
    if (!infoMode_ && index < kBarCount) {
        char gain[32];
        // The list counts from 0, so the entry at the current level belongs to the next one: at
        // level 3 it is the fourth entry, the gain for reaching level 4.
        std::snprintf(gain, sizeof gain, "+%d", item ? item->get("XpGain", level) : 0);
        setupBar(index, "Exp", gain, "");
        putIcon(bars_[index], kExpIcon);
        ++index;
    }

    // 10. The bars left over.
    for (int i = index; i < kBarCount; ++i) setupBar(i, nullptr, "", "");

    // 11. The base centre's capacities.
    if (extra) {
        if (building->getType() == kBaseCentre && item) {
            // Here the current level is wanted, so the index is one less than the level, unlike
            // the experience above.
            const int at = level - 1;
            extra->setString(language->getText("bdg_uranium_usage", "%d%d%d", item->get("capacityR1", at),
                                               item->get("capacityR2", at), item->get("capacityR3", at)));
            extra->setPosition(640, lastBarY - 40);
            extra->setVisible(true);
        } else {
            extra->setVisible(false);
        }
    }

    // 12. The description, or why no upgrade is possible.
    std::string desc;
    if (infoMode_) {
        desc = item ? item->description : std::string();
    } else {
        QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
        QVEntityManager::shared()->upgradeCheck(level, item, result, true);
        const int error = result->getInteger("error");
        // Only these two codes replace the upgrade block with their message. Any other result
        // leaves the text empty, which hides the label, and the block stays. The message is copied
        // into desc before result is released.
        if (error == 5 || error == 9) {
            show("nodeUpgradeItems", false);
            desc = result->getString("errorMsg");
        }
        result->release();
    }
    if (platform::Label* l = label("lblDesc")) {
        l->setString(desc);
        l->setVisible(!desc.empty());
    }

    // 13. The picture.
    if (platform::Node* image = memberNamed("nodeImg")) {
        // Clears the picture of the building shown before. The new one is placed relative to the
        // name label: with the name at 100, at 70 for the icon types and at 60 for the others.
        image->removeAllChildren();
        const int type = building->getType();
        platform::Label* nameLabel = label("lblName");
        const float nameY = nameLabel ? nameLabel->getPositionY() : 0;
        if (type == 50 || type == 51 || type == 56) {
            const QVItem::STATE_DATA* icon = item ? item->getState("icon") : nullptr;
            if (icon) {
                if (platform::Sprite* picture = QVTextureController::shared()->createSprite(icon->src)) {
                    image->addChild(picture);
                }
            }
            image->setPositionY(nameY * 0.7f);
        } else {
            // The sprite is asked for by the building's present state, so the picture matches what
            // stands on the map.
            if (RTSSprite* picture = item ? item->getRTSSprite(building->getState()) : nullptr) image->addChild(picture);
            image->setPositionY(nameY * 0.6f);
        }
    }

    // 14. The costs and the instant price.
    if (!infoMode_) {
        const QVItem::COST_DATA* cost = building->getCosts();
        // The layout expected by setUpAllCost: the three resources first, the time in the last
        // slot, and zeros between them. A building without a cost record gives zeros throughout.
        const int costs[6] = {cost ? cost->r1 : 0, cost ? cost->r2 : 0, cost ? cost->r3 : 0, 0, 0, cost ? cost->time : 0};
        setUpAllCost(costs);
        setupInstant();
    }
}

void QVBuildingInfoDlg::setupBar(int index, const std::string& labelKey, const std::vector<int>& values) {
    // Missing values fall back on the one before. In upgrade mode 300, 340, 500 gives now 300,
    // next 340 and full bar 500; a single 300 gives 300 for all three. In information mode next
    // equals now, so the bar shows no gain.
    const int current = values.size() > 0 ? values[0] : 0;
    const int next = infoMode_ ? current : (values.size() > 1 ? values[1] : current);
    const int maximum = values.size() > 2 ? values[2] : next;
    setupBar(index, game(labelKey.c_str()).c_str(), std::to_string(current), "");
    // Null when the index is out of range or the bar could not be created; the call above has then
    // done nothing either.
    QVBarUI* bar = getBar(index);
    if (!bar) return;
    // Comes after the text version of setupBar, which has just set an empty addition.
    bar->setAdd(current, next);
    bar->setUpProgressBar(static_cast<float>(current), static_cast<float>(next), static_cast<float>(maximum), "");
}

void QVBuildingInfoDlg::setupBar(int index, const char* labelText, const std::string& valueText,
                                 const std::string& addText) {
    if (index < 0 || index >= kBarCount) return;
    // A reference to the slot, so the bar created below is stored for later fillings.
    QVBarUI*& bar = bars_[index];
    // Tested before the creation, so hiding an unused bar does not make one.
    if (!labelText) {
        if (bar) bar->setVisible(false);
        return;
    }
    if (!bar) {
        bar = QVBarUI::create();
        if (!bar) return;
        // The dialog's own reference keeps the pointer in bars_ valid even if the bar leaves its
        // parent; the destructor releases it.
        bar->retain();
        // Bars stand 37 apart from 450 downwards, so bar 3 lies at 339. The place depends only on
        // the index and is set once.
        bar->setPosition(395, 450 - 37 * static_cast<float>(index));
        bar->setBarScale(1.03f, 0.95f);
        if (platform::Node* parent = memberNamed("nodeBar")) parent->addChild(bar);
        bar->setLBlDescPos(18, 0);
    }
    if (platform::Label* title = bar->getLblTitle()) title->setString(labelText);
    if (platform::Label* value = bar->getLblDesc()) value->setString(valueText);
    // The addition is dropped in information mode, so callers can pass it in either mode; the
    // level bar relies on this.
    bar->setAdd(infoMode_ ? std::string() : addText);
    bar->setVisible(true);
}

void QVBuildingInfoDlg::setUpAllCost(const int costs[6]) {
    // Has to run first, since the spacing below depends on whether the third row is visible after
    // it.
    QVInfoDialogs::fillCostRows(this, costs);
    show("lblRes", false);
    platform::Node* res1 = memberNamed("nodeRes1");
    platform::Node* res2 = memberNamed("nodeRes2");
    platform::Node* res3 = memberNamed("nodeRes3");
    // With the third resource the rows stand at 185, 135 and 85; without it the first two move
    // down to 135 and 85, which leaves no gap at the bottom.
    if (res3 && res3->isVisible()) {
        if (res1) res1->setPositionY(185);
        if (res2) res2->setPositionY(135);
        res3->setPositionY(85);
    } else {
        if (res1) res1->setPositionY(135);
        if (res2) res2->setPositionY(85);
    }
    show("nodeResItem", false);
    show("lblRoomTip", false);
    show("lblResourceTip", false);
    platform::ControlButton* button = getUpgradeBtn();
    // Enabled again before the test, because the building shown before may have disabled it.
    if (button) button->setEnabled(true);
    // The stores cannot hold the price: no upgrade for resources.
    QVGameWorld* world = QVGameWorld::shared();
    for (int type = 0; type < 3; ++type) {
        // This compares with what the stores can hold, not with what they contain. A price of 8000
        // against a capacity of 5000 can never be saved up, so the button is off; a price equal to
        // the capacity passes.
        if (world->getCapacity(type) < costs[type] && button) button->setEnabled(false);
    }
}

void QVBuildingInfoDlg::setupInstant() {
    // The price row and the stored price are cleared first, so each early return below leaves no
    // price of an earlier building.
    show("nodeCredits", false);
    instantPrice_ = 0;
    QVBuilding* building = getBuilding();
    if (!building || static_cast<int>(building->getLevel()) >= building->getMaxLevel()) return;
    const QVItem::COST_DATA* cost = building->getCosts();
    if (!cost) return;
    // A negative time is raised to 0 before the cast; as an unsigned 32-bit value, -1 would become
    // 4294967295 seconds and distort the price.
    const int price = static_cast<int>(QVGlobals::resourceToCredits(cost->r1, cost->r2, cost->r3, cost->r4, cost->r5,
                                                                    static_cast<uint32_t>(std::max(0, cost->time)),
                                                                    static_cast<uint32_t>(std::max(0, cost->time))));
    if (price <= 0) return;
    // Kept for the tap and the purchase, so the player pays the price that was shown.
    instantPrice_ = price;
    platform::log("r1 r2 r3 time %d %d %d %d", cost->r1, cost->r2, cost->r3, cost->time);
    platform::log("money %d", price);
    if (platform::Label* credits = label("credits_lbl")) {
        credits->setString(std::to_string(price));
        // Orange warns that the credits fall short; exactly enough stays white, in line with the
        // test in onTouchClick.
        credits->setColor(QVLoginUser::shared()->getCredits() < price ? kOrange : kWhite);
    }
    show("nodeCredits", true);
}

bool QVBuildingInfoDlg::builderBusy() const {
    QVWorker* worker = QVEntityManager::shared()->getWorker();
    // Without a worker the answer is no, so the upgrade goes on to the later checks.
    return worker && worker->isBusy();
}

void QVBuildingInfoDlg::closeAll() {
    QVUIFacade::shared()->closeAllDialogs(false);
}

void QVBuildingInfoDlg::onTouchClick(platform::Node* node, platform::Touch* touch) {
    if (!node) return;
    if (node == memberNamed("btnClose") || node == memberNamed("btnReturn")) {
        onBtnClose();
        return;
    }
    if (node == memberNamed("btnUpgrade")) {
        if (builderBusy()) {
            // The builder's job is offered; the player taps the upgrade again once it is
            // done, unless the day's choice pays for it at once.
            QVUIFacade::shared()->showDozerBusy(this, nullptr);
            // When checkPressTime is false the tap ends here; otherwise it goes on to the upgrade
            // below.
            if (!QVUIFacade::checkPressTime()) return;
        }
        onBtnUpgrade();
        return;
    }
    if (node == instantParent()) {
        QVBuilding* building = getBuilding();
        if (!building) return;
        // Closing dialogs or opening another can drop the last reference to this one while the
        // method still runs. Each way out of this block has to release it exactly once.
        retain();
        if (builderBusy()) {
            // A watch tower that is itself still being built or upgraded closes the dialogs before
            // the busy offer appears; for other buildings the dialog stays open beneath it.
            if (building->getType() == kWatchTower &&
                (building->getCountdownBuild() > 0 || building->getCountdownUpgrade() > 0)) {
                closeAll();
            }
            QVUIFacade::shared()->showDozerBusy(this, nullptr);
            release();
            return;
        }
        // Uses the price stored by setupInstant. Credits equal to the price are enough.
        if (QVLoginUser::shared()->getCredits() < instantPrice_) {
            // Nothing is bought without the credits: the get-credits box is the answer.
            QVUIFacade::shared()->showGetCredits();
            release();
            return;
        }
        QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
        // Checked again at the tap, since the state may have changed after the dialog was filled.
        // Any error ends the tap without a purchase.
        QVEntityManager::shared()->upgradeCheck(static_cast<int>(building->getLevel()), building->getItem(), result,
                                                false);
        const bool refused = result->getInteger("error") != 0;
        result->release();
        if (!refused) {
            // The confirmation box is left out only if checkPressTime allows it and the price is
            // no higher than kMaxSkipPrice. Otherwise the box gets instatntConfirm as its handler,
            // so both ways end in the same purchase.
            if (QVUIFacade::checkPressTime() && instantPrice_ <= QVMiniTalksDlg::kMaxSkipPrice) {
                instatntConfirm();
            } else {
                const std::string name = building->getItem() ? building->getItem()->name : std::string();
                QVGetResourceDlgSmall::shared()->setup(
                    instantPrice_, game("btn_instant"),
                    QVLanguage::shared()->getText("instant_desc", "%d%s", instantPrice_, name.c_str()), this,
                    static_cast<QVGetResourceDlgSmall::Handler>(&QVBuildingInfoDlg::instatntConfirm));
            }
        }
        release();
        return;
    }
    // Taps on other nodes are left to the base class.
    QVUIDialog::onTouchClick(node, touch);
}

void QVBuildingInfoDlg::onBtnUpgrade() {
    QVBuilding* building = getBuilding();
    // The dialogs close only when preUpgrade reports success; after a refusal the player still has
    // the building in front of them.
    if (building && building->preUpgrade()) closeAll();
}

void QVBuildingInfoDlg::onBtnClose() {
    closeAll();
}

void QVBuildingInfoDlg::instatntConfirm() {
    // Looked up afresh, because the confirmation box may have been open for a while and the
    // building may be gone.
    QVBuilding* building = getBuilding();
    if (!building) return;
    QVData* extra = new QVData(QVData::DATA_TYPE_OBJECT);
    extra->set("client_id", static_cast<int>(building->getId()));
    // The lambda captures nothing and reaches the dialog through shared() when the purchase is
    // done. The client_id in extra tells the store which building the price is for.
    QVStore::shared()->purchase("INSTANT", instantPrice_, extra, this,
                                [](int price, void* pointer) { shared()->instatntCallback(price, pointer); });
    extra->release();
}

void QVBuildingInfoDlg::instatntCallback(int, void*) {
    // The building is looked up once more, as the purchase may end later than the tap; if it is
    // gone, nothing is upgraded or recorded.
    QVBuilding* building = getBuilding();
    if (!building) return;
    // Keeps the building alive through the upgrade and the closing of the dialogs, because
    // showMenu still needs it at the end.
    building->retain();
    QVTalkingDataModel::shared()->buildingRecord(static_cast<int>(building->getId()), building->getType(), 1);
    building->upgraded(false);
    // The old menu is hidden and the dialogs are closed before showMenu opens a new one, so the
    // menu comes up for the building in its upgraded state.
    QVMenuInfoUI::shared()->hideMenu(true);
    closeAll();
    QVUIManager::shared()->showMenu(building);
    building->release();
}

} // namespace Quarvel
