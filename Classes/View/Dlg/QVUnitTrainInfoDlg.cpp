/*
 * Shows what researching the next level of an item costs and changes, and starts that research for
 * resources or finishes it at once for credits. After setItem and opening, initUIReadOver calls
 * fill, which runs fillCosts, fillBars and tick. fillCosts leaves cost_ and instantPrice_ behind,
 * and the clicks use them, so a fill for the current item must come first. A click leads through
 * research to onBtnUpgradeCallBack, or through instant and instatntConfirm to a purchase that ends
 * in instatntCallback. Both ways finish in backToCentre.
 */
#include "View/Dlg/QVUnitTrainInfoDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Upgrade/RTSUpgradeSystem.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVLoginUser.h"
#include "Foundation/QVTextureController.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "Model/QVStore.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVInfoDialogs.h"
#include "View/Dlg/QVGetResourceDlgSmall.h"
#include "View/Dlg/QVMiniTalksDlg.h"
#include "View/UI/QVBarUI.h"
#include "View/UI/v2/QVLabelElement.h"
#include "View/UI/v2/QVUIv2Factory.h"
#include "View/UI/v2/dlg/technology/QVTechnologyDlg.h"

namespace Quarvel {

namespace {

// Marks the statistic icons, so that fillBars can remove the old ones before adding new ones.
constexpr int kIconTag = 8;
constexpr int kTipStyle = 1003;
const platform::Color3B kBlack(0, 0, 0);
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kOrange(255, 153, 0);

using QVInfoDialogs::amountText;
using QVInfoDialogs::game;
using QVInfoDialogs::isMine;

} // namespace

// Nodes are fetched by these names through memberNamed, not through typed fields, so a misspelt
// name shows up only as a null at run time. The close button is not in the list and is checked
// separately in initUIReadOver.
const char* const QVUnitTrainInfoDlg::kMemberNames[] = {
    "lblTitle", "lblName",  "lblDesc",    "lblDescAdd", "lblRes",   "nodeResItem", "btnUpgrade",
    "btnInstant", "btnReturn", "nodeImg", "nodeRes1",   "nodeRes2", "nodeRes3",    "res1_lbl",
    "res2_lbl", "res3_lbl", "nodeTime",   "time_lbl",   "nodeCredits", "credits_lbl", "nodeBar",
};
const int QVUnitTrainInfoDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVUnitTrainInfoDlg* QVUnitTrainInfoDlg::shared() { return QVDialogSingleton<QVUnitTrainInfoDlg>::shared(); }

void QVUnitTrainInfoDlg::purge() { QVDialogSingleton<QVUnitTrainInfoDlg>::purge(); }

QVUnitTrainInfoDlg* QVUnitTrainInfoDlg::create() { return QVDialogSingleton<QVUnitTrainInfoDlg>::made(new QVUnitTrainInfoDlg()); }

QVUnitTrainInfoDlg::QVUnitTrainInfoDlg() {
    addCornerSelectors<QVUnitTrainInfoDlg>();
    declareMembers(kMemberNames, kMemberCount);
}

QVUnitTrainInfoDlg::~QVUnitTrainInfoDlg() {
    // The destructor gives back the cost object created in fillCosts and the references retained
    // on bars and labels; slots never filled are null.
    platform::releaseAndNull(cost_);
    for (QVBarUI*& bar : bars_) platform::releaseAndNull(bar);
    for (QVLabelElement*& label : resources_) platform::releaseAndNull(label);
}

// Keeps only the id. The costs, price and bars still belong to the former item until fill runs
// again.
void QVUnitTrainInfoDlg::setItem(QVItem* item) {
    itemId_ = item ? item->id : 0;
}

QVItem* QVUnitTrainInfoDlg::getItem() const {
    return itemId_ != 0 ? QVConfigs::shared()->getItem(itemId_) : nullptr;
}

platform::Label* QVUnitTrainInfoDlg::label(const char* name) const {
    // Gives null both for a missing node and for one that is not a label, so callers test the
    // result before use.
    return dynamic_cast<platform::Label*>(memberNamed(name));
}

void QVUnitTrainInfoDlg::show(const char* name, bool visible) const {
    if (platform::Node* node = memberNamed(name)) node->setVisible(visible);
}

void QVUnitTrainInfoDlg::openDialog(bool withOverlay) {
    ++openCount_;
    QVUIDialog::openDialog(withOverlay);
}

platform::Node* QVUnitTrainInfoDlg::createDialog() {
    return read(kLayout, this, this, 0, 0, false);
}

void QVUnitTrainInfoDlg::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    // Outlines, the title scale and the button captions do not depend on the item and are set
    // once; everything that does depend on it is left to fill.
    if (!checked_) {
        checked_ = true;
        // Each member is needed; a broken layout is named in the assertion log.
        logMissingMembers("QVUnitTrainInfoDlg", kLayout);
        if (!memberNamed("btnClose")) platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        if (platform::Label* title = label("lblTitle")) {
            QVUIFacade::createStroke(title, 2, kBlack);
            title->setScale(0.86f);
        }
        if (platform::Label* name = label("lblName")) QVUIFacade::createStroke(name, 2, kBlack);
        if (platform::Label* credits = label("credits_lbl")) QVUIFacade::createStroke(credits, 2, kBlack);
        if (auto* upgrade = dynamic_cast<platform::ControlButton*>(memberNamed("btnUpgrade"))) {
            QVCommUtil::setButtonTitle(upgrade, game("btn_upgrade"));
        }
        if (auto* instant = dynamic_cast<platform::ControlButton*>(memberNamed("btnInstant"))) {
            QVCommUtil::setButtonTitle(instant, game("btn_instant"));
        }
    }
    fill();
}

void QVUnitTrainInfoDlg::fill() {
    // 1. The corner buttons, return only when a dialog waits beneath; the four buttons.
    fitCornerButton(memberNamed("btnClose"));
    fitCornerButton(memberNamed("btnReturn"));
    // Return is offered only if closing this dialog would reveal another one.
    show("btnReturn", !QVDialogManager::shared()->dialogEmpty());
    for (const char* name : {"btnUpgrade", "btnClose", "btnReturn", "btnInstant"}) {
        addTouchEventListener(memberNamed(name), -1);
    }

    QVItem* item = getItem();
    // With no item the former contents stay; research and instant also stop on a null item, so the
    // buttons then do nothing.
    if (!item) return;
    const int type = item->id;
    const bool technology = item->category == "technology";

    // 2. The picture.
    if (platform::Node* image = memberNamed("nodeImg")) {
        std::string path;
        if (isMine(type)) {
            path = "images/troops/icon/icon_" + std::to_string(type) + ".png";
        } else {
            // A technology uses its own id for the picture, another unit its id less 300: id 1500
            // would load unit_profile_img_1200.png.
            path = "kvtResources/unit_profile_img_" + std::to_string(technology ? type : type - 300) + ".png";
        }
        QVUIFacade::loadImage(image, path, true);
        image->setScale(0.6f);
    }

    // 3. The name and the title.
    if (platform::Label* name = label("lblName")) name->setString(item->name);
    if (platform::Label* title = label("lblTitle")) title->setString(game("upgrading_action_label") + item->name);

    // 4 to 7. The research cost, its rows and the instant price.
    fillCosts(item);

    // 8 to 12. The bars.
    fillBars(item);

    // 13.
    tick(0);
}

// Slots 0 to 2 of the cost are the three resources shown as rows and slot 5 is the time. The same
// numbers go into cost_, which research later hands to the dialog for lacking resources, and into
// the instant price.
void QVUnitTrainInfoDlg::fillCosts(QVItem* item) {
    int cost[6];
    item->getUnitUpgradeCost(cost);
    // Created once and overwritten by each fill; the dialog owns it until the destructor.
    if (!cost_) cost_ = new QVData(QVData::DATA_TYPE_OBJECT);
    cost_->set("r1", cost[0]);
    cost_->set("r2", cost[1]);
    cost_->set("r3", cost[2]);
    cost_->set("time", cost[5]);
    QVInfoDialogs::fillCostRows(this, cost);

    // The rows stack from the bottom: a row of no amount is left out.
    platform::Node* rows[3] = {memberNamed("nodeRes1"), memberNamed("nodeRes2"), memberNamed("nodeRes3")};
    const float heights[3] = {185, 135, 85};
    for (int i = 0; i < 3; ++i) {
        if (!rows[i]) continue;
        // Heights are set anew each time, because an earlier item may have moved the rows down.
        rows[i]->setPositionY(heights[i]);
        rows[i]->setVisible(cost[i] != 0);
    }
    // Only a hidden third row moves the others. With amounts 100, 200 and 0, the second row drops
    // to 85 and the first to 135; with 100, 0 and 0, the first drops straight to 85.
    if (rows[2] && !rows[2]->isVisible()) {
        if (rows[1] && rows[1]->isVisible()) {
            if (rows[0]) rows[0]->setPositionY(135);
            rows[1]->setPositionY(85);
        } else if (rows[0]) {
            rows[0]->setPositionY(85);
        }
    }
    for (const char* name : {"lblRes", "nodeResItem", "lblDesc", "lblDescAdd"}) show(name, false);

    // The time is held at 0 or above before it becomes unsigned, as -1 would turn into 4294967295
    // and inflate the price. The result is kept for the credit check and the purchase.
    instantPrice_ = static_cast<int>(QVGlobals::resourceToCredits(
        cost[0], cost[1], cost[2], cost[3], cost[4], static_cast<uint32_t>(std::max(0, cost[5])),
        static_cast<uint32_t>(std::max(0, cost[5]))));
    if (platform::Label* credits = label("credits_lbl")) {
        credits->setString(std::to_string(instantPrice_));
        // Orange warns that the credits do not cover the price; instant makes the same comparison
        // before buying.
        credits->setColor(QVLoginUser::shared()->getCredits() < instantPrice_ ? kOrange : kWhite);
    }
    show("nodeCredits", true);
}

// Compares the current level with the next. At level 0 there is nothing to compare, so the bars
// show the values of the first level without a gain. Bars 0 and 1 are fixed to level and cost, and
// the statistics follow from bar 2.
void QVUnitTrainInfoDlg::fillBars(QVItem* item) {
    const int type = item->id;
    const bool technology = item->category == "technology";
    for (QVBarUI* bar : bars_) {
        if (!bar) continue;
        // Bars are reused between items, so icons from the last fill have to go first.
        if (platform::Node* icon = bar->getChildByTag(kIconTag)) icon->removeFromParent();
    }
    const int level = QVAcademy::shared()->getLevel(type, false);

    // The level.
    if (level == 0) {
        setupBar(0, game("state_lock").c_str(), "\u2192", game("unlocking_action_label").c_str());
    } else {
        // An item at level 3 shows Lv3, with an arrow to Lv4 as the added text.
        setupBar(0, game("base_level").c_str(), ("Lv" + std::to_string(level)).c_str(),
                 ("\u2192 Lv" + std::to_string(level + 1)).c_str());
    }

    // The cost of one unit: what the next level changes, or all of it for a first level.
    int present[6] = {0, 0, 0, 0, 0, 0};
    int next[6] = {0, 0, 0, 0, 0, 0};
    if (isMine(type)) {
        const int count = static_cast<int>(item->costs.size());
        // Record c belongs to the current level and c + 1 to the next: level 3 compares records 2
        // and 3. At the end of the table c steps back so that a pair remains: with ten records and
        // a maximum of 10, level 10 compares records 8 and 9.
        int c = level - 1;
        if (c < 0) c = 0;
        if (c >= count - 1) c = QVConfigs::shared()->getUnitMaxLevel(type) - 2;
        auto record = [&](int index, int out[6]) {
            // Both arrays start as zeros, so an index outside the table leaves them unchanged and
            // is not read.
            if (index < 0 || index >= count) return;   // a short table adds nothing
            const QVItem::COST_DATA* data = item->costs[static_cast<size_t>(index)];
            out[0] = data->r1;
            out[1] = data->r2;
            out[2] = data->r3;
        };
        record(c, present);
        record(c + 1, next);
    } else {
        item->getUnitProduceCost(present, 0);
        item->getUnitProduceCost(next, level + 1);
    }
    // This makes the bar visible before it is known whether a cost will be shown; the check after
    // the loop hides it again if no label has an amount.
    setupBar(1, technology ? "" : game("union_resource").c_str(), "", "");
    static const float kX[3] = {558, 658, 758};
    bool anyCost = false;
    for (int i = 0; i < 3; ++i) {
        if (!resources_[i]) {
            resources_[i] = QVUIv2Factory::shared()->createResourceLabel("0", i, 1, 0);
            if (!resources_[i]) continue;
            // The array's own reference, beside that of the parent node, until the destructor.
            resources_[i]->retain();
            resources_[i]->setPosition(kX[i], 420);
            if (platform::Node* parent = memberNamed("nodeBar")) parent->addChild(resources_[i]);
        }
        // A unit cost rising from 100 to 120 shows +20. At level 0 the whole present cost is
        // shown, and an amount of zero hides the label.
        const int value = level > 0 ? next[i] - present[i] : present[i];
        resources_[i]->setTextContent("+" + QVGlobals::formatNumber(value, false));
        resources_[i]->setVisible(value != 0);
        anyCost = anyCost || value != 0;
    }
    if (bars_[1]) bars_[1]->setVisible(anyCost);

    // The statistics from index 2, each with its icon.
    int index = 2;
    auto statistic = [&](const char* key, const std::string& value, const std::string& added, const char* icon) {
        // Statistics beyond the last bar are dropped.
        if (index >= kBarCount) return;
        setupBar(index, game(key).c_str(), value.c_str(), added.c_str());
        if (platform::Sprite* sprite = QVTextureController::shared()->createSprite(icon)) {
            sprite->setPosition(180, 20);
            sprite->setTag(kIconTag);
            if (bars_[index]) bars_[index]->addChild(sprite);
        }
        ++index;
    };
    RTSUpgradeSystem* upgrades = RTSUpgradeSystem::shared();
    const std::string typeKey = std::to_string(type);
    auto life = [&](int at) { return upgrades->getAmount(RTSConfig::RTS_PROPERTY_TYPE_LIFE, typeKey, at, 0); };
    // Amounts are compared without their sign, so a change from -10 to -12 counts as a gain of 2.
    auto damage = [&](int at) {
        return std::fabs(upgrades->getAmount(RTSConfig::RTS_PROPERTY_TYPE_DAMAGE, typeKey + "_damage", at, 0));
    };
    if (level > 0) {
        const float a = life(level);
        const float b = life(level + 1);
        // A life of 2 or less gets no bar.
        if (a > 2) {
            // A loss is written with its own minus sign and a positive amount: life falling from
            // 100 to 90 shows -10.
            statistic("health_label", amountText(a), b - a >= 0 ? "+" + amountText(b - a) : "-" + amountText(a - b),
                      "images/icon/icon_info_hp.png");
        }
        const float d = damage(level);
        if (d > 0) statistic("damage_label", amountText(d), "+" + amountText(damage(level + 1) - d), "images/icon/icon_info_dam.png");
    } else {
        // A locked item shows its level 1 life and damage, with the added text left empty.
        const float a = life(1);
        if (a > 2) statistic("health_label", amountText(a), "", "images/icon/icon_info_hp.png");
        const float d = damage(1);
        if (d > 0) statistic("damage_label", amountText(d), "", "images/icon/icon_info_dam.png");
    }
    const int range = item->get("range", level);
    if (range > 0) {
        // A range of 5 that becomes 6 shows +1; a locked item shows no gain.
        const std::string added = level > 0 ? "+" + std::to_string(item->get("range", level + 1) - range) : "";
        statistic("fog_range", std::to_string(range), added, "images/icon/icon_info_range.png");
    }
    char gain[32];
    // The buffer holds the plus sign, the longest int and the end mark. Unlike the others, this
    // statistic is shown even when it is 0.
    std::snprintf(gain, sizeof gain, "+%d", item->get("XpGain", level));
    statistic("lbl_exp", gain, "", "images/icon/icon_info_exp.png");
    // Hides bars left over from an item that had more statistics.
    for (int i = index; i < kBarCount; ++i) setupBar(i, nullptr, nullptr, nullptr);
}

// A null name hides the bar without creating it, while an empty name shows it untitled. Bars are
// created, placed and attached on first use only; later calls change just the texts and
// visibility.
void QVUnitTrainInfoDlg::setupBar(int index, const char* name, const char* value, const char* added) {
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
        // Rows are 37 apart, with 20 more before the statistics: bars 0 and 1 lie at 450 and 413,
        // bar 2 at 356 and bar 3 at 319.
        const float y = index < 2 ? 450.0f - 37.0f * static_cast<float>(index) : 430.0f - 37.0f * static_cast<float>(index);
        bar->setPosition(395, y);
        bar->setBarScale(1.03f, 0.95f);
        bar->setLBlDescPos(18, 0);
        if (platform::Node* parent = memberNamed("nodeBar")) parent->addChild(bar);
    }
    if (platform::Label* title = bar->getLblTitle()) title->setString(name);
    if (platform::Label* text = bar->getLblDesc()) text->setString(value ? value : "");
    bar->setAdd(std::string(added ? added : ""));
    bar->setVisible(true);
}

bool QVUnitTrainInfoDlg::prompted() const {
    // The id test comes first, so without an item the technology dialog is not asked.
    return itemId_ != 0 && QVTechnologyDlg::shared()->isNeedPromptRD(itemId_);
}

// Points the prompt at the upgrade button while the item needs it; fill calls this directly, so
// the prompt is there as soon as the contents are.
void QVUnitTrainInfoDlg::tick(float) {
    if (!prompted()) return;
    if (platform::Node* upgrade = memberNamed("btnUpgrade")) RTSUIPrompt::shared()->show(upgrade);
}

void QVUnitTrainInfoDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    // While the prompt is needed, close, return and instant are ignored as well, so the player can
    // leave only by starting the research.
    if (prompted()) {
        // The research step of the tutorial: only the research reacts.
        if (node != memberNamed("btnUpgrade")) return;
        RTSUIPrompt::shared()->hide();
        research();
        return;
    }
    if (node == memberNamed("btnClose")) {
        onBtnClose(node, 0);
    } else if (node == memberNamed("btnReturn")) {
        onBtnReturn(node, 0);
    } else if (node == memberNamed("btnUpgrade")) {
        research();
    } else if (node == memberNamed("btnInstant")) {
        instant();
    }
}

// upgradeCheck writes its verdict into the result, and there are three ways on: an error without a
// resource entry shows a tip and leaves the dialog open, a resource entry offers to obtain what is
// lacking, and otherwise the research starts directly.
void QVUnitTrainInfoDlg::research() {
    QVItem* item = getItem();
    if (!item) return;
    // Keeps this object alive through the calls below, which may close the dialog; the release at
    // the end matches it.
    retain();
    QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
    QVAcademy::shared()->upgradeCheck(item, result, true);
    if (result->getInteger("error") >= 1 && !result->hasProperty("resource")) {
        QVUIManager::shared()->showTip(result->getString("errorMsg"), kTipStyle);
        RTSAudio::shared()->play("snd_error");
    } else if (result->hasProperty("resource")) {
        QVData* context = new QVData(QVData::DATA_TYPE_OBJECT);
        context->set("t", item->id);
        context->set("l", QVAcademy::shared()->getLevel(item->id, false));
        context->set("op", std::string("au"));
        // The upgrade is passed on as the handler, so this way also ends in onBtnUpgradeCallBack.
        QVUIFacade::shared()->showGetResources(cost_, context, this,
                                     static_cast<QVUIFacade::ResourceHandler>(&QVUnitTrainInfoDlg::onBtnUpgradeCallBack));
        // Drops only the reference held here.
        context->release();
    } else {
        onBtnUpgradeCallBack(0, nullptr);
        // The callback returns before closing anything if the upgrade is refused, so the dialogs
        // are closed here in that case too.
        QVUIFacade::shared()->closeAllDialogs(false);
    }
    result->release();
    release();
}

void QVUnitTrainInfoDlg::instant() {
    QVItem* item = getItem();
    if (!item) return;
    // Uses the price from the last fill. A player with too few credits is sent to the credits
    // dialog, and nothing is bought.
    if (QVLoginUser::shared()->getCredits() < instantPrice_) {
        QVUIFacade::shared()->showGetCredits();
        return;
    }
    // Above the skip limit the player is always asked, whatever the day's choice.
    if (QVUIFacade::checkPressTime() && instantPrice_ <= QVMiniTalksDlg::kMaxSkipPrice) {
        // Buys without asking, only when checkPressTime agrees and the price is within the limit.
        instatntConfirm();
        return;
    }
    // Otherwise the small dialog asks first and gets instatntConfirm as its handler, so both ways
    // reach the same purchase.
    QVGetResourceDlgSmall::shared()->setup(
        instantPrice_, game("btn_instant"),
        QVLanguage::shared()->getText("instant_desc", "%d%s", instantPrice_, item->name.c_str()), this,
        static_cast<QVGetResourceDlgSmall::Handler>(&QVUnitTrainInfoDlg::instatntConfirm));
}

// The common end of both ways: dialogs are closed, the interface is updated and the technology
// centre's menu is opened if there is such a building.
void QVUnitTrainInfoDlg::backToCentre() {
    QVUIFacade::shared()->closeAllDialogs(false);
    QVUIManager::shared()->update();
    if (QVBuilding* centre = QVEntityManager::shared()->getTechnologyCenter()) QVUIManager::shared()->showMenu(centre);
}

// Runs directly from research or as the handler of the resource dialog, and ignores both
// arguments.
void QVUnitTrainInfoDlg::onBtnUpgradeCallBack(int, void*) {
    QVItem* item = getItem();
    if (!item) return;
    // Read before the upgrade, since the answer may be different once the research has started.
    const bool wasPrompted = prompted();
    // A refused upgrade stops here, with the dialogs and the prompt target untouched.
    if (!QVAcademy::shared()->upgrade(item)) return;
    retain();
    QVUIManager::shared()->update();
    QVUIManager::shared()->hideMenu();
    backToCentre();
    // Clears the prompt's target only if this research was the prompted step.
    if (wasPrompted) RTSTriggerActionPromptUI::shared()->setCurrentTarget(0, "");
    release();
}

void QVUnitTrainInfoDlg::instatntConfirm() {
    QVItem* item = getItem();
    if (!item) return;
    QVData* extra = new QVData(QVData::DATA_TYPE_OBJECT);
    extra->set("unit_type", item->id);
    // The lambda captures nothing and finds the dialog through shared(). The item id must still be
    // set when the purchase answers, because instatntCallback looks the item up from it.
    QVStore::shared()->purchase("INSTANT", instantPrice_, extra, this,
                                [](int price, void* pointer) { shared()->instatntCallback(price, pointer); });
    extra->release();
}

// Runs after the purchase and calls upgraded, not upgrade as the way paid in resources does. The
// price argument is not used.
void QVUnitTrainInfoDlg::instatntCallback(int, void*) {
    QVItem* item = getItem();
    if (!item) return;
    // Holds the object while backToCentre closes the dialogs.
    retain();
    QVAcademy::shared()->upgraded(item);
    backToCentre();
    release();
}

void QVUnitTrainInfoDlg::onBtnClose(platform::Ref*, int) {
    // Closes the whole stack, whereas return closes this dialog alone.
    QVUIFacade::shared()->closeAllDialogs(false);
}

void QVUnitTrainInfoDlg::onBtnReturn(platform::Ref*, int) {
    closeDialog();
}

} // namespace Quarvel
