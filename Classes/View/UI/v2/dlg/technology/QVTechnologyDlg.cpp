/*
 * Shows the researchable units, mines and technologies as cards with their level and either the
 * price of the next research or the reason it is closed. The dialog gathers the item ids at each
 * entry; a card fetches its item by row when drawn and asks QVAcademy about level, running
 * research and refusals. A tap leads to the item's details, the research dialog or a tip. While
 * the tutorial prompts for research, only the prompted card reacts. The prompted row must
 * therefore be known before the table is drawn, which fixes the order of calls in onDialogEnter.
 */
#include "View/UI/v2/dlg/technology/QVTechnologyDlg.h"

#include <algorithm>
#include <cstdlib>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Foundation/QVTextureController.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "Game/QVBuilding.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVInfoDialogs.h"
#include "View/Dlg/QVUnitInfoDlg.h"
#include "View/Dlg/QVUnitTrainInfoDlg.h"
#include "View/UI/v2/QVLabelElement.h"
#include "View/UI/v2/QVUIv2Factory.h"

namespace Quarvel {

namespace {

constexpr RTS_DIALOG_TYPE kDialogType = 6;
constexpr int kTipStyle = 1003;
// High enough to keep the reason above siblings of the card that have a lower order.
constexpr int kReasonZOrder = 99;
// A position, not an offset: a mine's portrait node is put at -50 in place of the height the
// layout gave it.
constexpr float kMineDrop = -50;
const char* const kLayout = "kvti/bingzhong.kvti";
const char* const kCellLayout = "kvti/yanjiuCell.kvti";

const platform::Color3B kBlack(0, 0, 0);
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kOrange(255, 153, 0);

using QVInfoDialogs::game;
using QVInfoDialogs::isMine;

// An academy refusal that is not a shortfall of resources alone.
bool refused(QVData* result) {
    // An error of 1 without "resource" refuses; the same error with "resource" does not, because
    // the missing amount can still be obtained.
    return result->getInteger("error") >= 1 && !result->hasProperty("resource");
}

// The kind each card member needs, in the order of the card's member names.
const QVMemberKind kCellKinds[] = {QVMemberKind::NODE,  QVMemberKind::LABEL, QVMemberKind::SPRITE, QVMemberKind::SCALE9,
                                   QVMemberKind::LABEL, QVMemberKind::NODE,  QVMemberKind::SPRITE};

} // namespace

// --- the card ------------------------------------------------------------------------------

const char* const QVTechnologyCell::kMemberNames[] = {"nodeImg", "lblCount", "imgInfo", "imgBg",
                                                      "lblTishi", "nodeRes", "lock"};
const int QVTechnologyCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);
// Guards only the number of entries. The order of names, kinds and the two arrays in init() has to
// be kept equal by hand.
static_assert(sizeof(kCellKinds) / sizeof(kCellKinds[0]) == sizeof(QVTechnologyCell::kMemberNames) /
                                                           sizeof(QVTechnologyCell::kMemberNames[0]),
              "a kind for every card member");

QVTechnologyCell* QVTechnologyCell::create() {
    return platform::createAutoreleased<QVTechnologyCell>();
}

// The card's own references: cost_ comes from new in drawCell, the labels were retained in
// makeLabels.
QVTechnologyCell::~QVTechnologyCell() {
    platform::releaseAndNull(cost_);
    for (QVLabelElement*& label : labels_) platform::releaseAndNull(label);
}

bool QVTechnologyCell::init() {
    if (!QVTableViewCell::init()) return false;
    // The order must be that of kMemberNames, as name and slot are paired by index.
    platform::Node** const slots[] = {&nodeImg, &lblCount, &imgInfo, &imgBg,
                                      &lblTishi, &nodeRes, &lock};
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], slots[i]);
    readKVTIFile(kCellLayout);
    // Copied only now because the reading has just filled the members; taken earlier, the array
    // would hold nulls.
    platform::Node* const bound[] = {nodeImg, lblCount, imgInfo, imgBg, lblTishi, nodeRes, lock};
    for (int i = 0; i < kMemberCount; ++i) {
        if (!isOfMemberKind(bound[i], kCellKinds[i])) {
            platform::log("QVTechnologyCell: %s: no member %s of its kind", kCellLayout, kMemberNames[i]);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
    if (lblTishi) {
        lblTishi->setLocalZOrder(kReasonZOrder);
        if (auto* label = dynamic_cast<platform::Label*>(lblTishi)) QVUIFacade::createStroke(label, 2, kBlack);
    }
    if (nodeImg) {
        // drawCell moves this node for a mine and needs the layout's height to put it back when
        // the card shows something else.
        imageY_ = nodeImg->getPositionY();
        imageYRead_ = true;
    }
    return true;
}

void QVTechnologyCell::onEnter() {
    QVTableViewCell::onEnter();
    // Two targets, the info area and the whole card; onTouchClick tells them apart by node.
    addTouchEventListener(getInfoTarget());
    addTouchEventListener(getLayoutRoot());
}

// The icon's parent serves as the touch area. Registration and comparison both go through here, so
// they cannot name different nodes.
platform::Node* QVTechnologyCell::getInfoTarget() const {
    return imgInfo ? imgInfo->getParent() : nullptr;
}

// Looked up by id at each use; 0 marks a card whose row had no item.
QVItem* QVTechnologyCell::getItem() const {
    return itemId_ != 0 ? QVConfigs::shared()->getItem(itemId_) : nullptr;
}

// The full duration of the research that starts from the present level, 0 without an item.
int QVTechnologyCell::getUpgradeTime() const {
    QVItem* item = getItem();
    return item ? item->get("upgradeTime", QVAcademy::shared()->getLevel(item->id, false)) : 0;
}

// The labels are made the first time a card has a price to show and then kept; the test on the
// first one stops a later redraw from adding a second set.
void QVTechnologyCell::makeLabels() {
    if (labels_[0] || !nodeRes) return;
    struct Place {
        int type;
        float x, y;
    };
    // Index 0 is the time and 1 to 3 are the resources, so drawCell writes cost[i] into labels_[i
    // + 1]. Changing the order here breaks that shift.
    const Place places[kLabelCount] = {{5, -10, -52}, {0, -90, -52}, {1, -90, -80}, {2, -10, -80}};
    for (int i = 0; i < kLabelCount; ++i) {
        labels_[i] = QVUIv2Factory::shared()->createResourceLabel("0", places[i].type, 1, 0);
        if (!labels_[i]) continue;
        // The card's own reference besides the one nodeRes gets below; the destructor releases it.
        labels_[i]->retain();
        labels_[i]->setPosition(places[i].x, places[i].y);
        nodeRes->addChild(labels_[i]);
    }
}

// locked_ is settled in stages: this item's running research, then the academy's refusal, then
// research on another item. The last stage follows the choice between reason and price on purpose:
// such a card still shows its price, but is grey and answers a tap with a tip.
void QVTechnologyCell::drawCell(int row) {
    // 1. A card starts locked; the row's item, none: nothing more to draw.
    row_ = row;
    locked_ = true;
    if (lock) lock->setVisible(false);
    QVTechnologyDlg* dialog = QVTechnologyDlg::shared();
    QVItem* item = dialog->getDataByIndex(row);
    // An empty row stores 0, which makes getItem null and taps on the card ineffective.
    itemId_ = item ? item->id : 0;
    if (!item) return;
    const int id = item->id;

    // 2. The tutorial points at the prompted card.
    if (dialog->isNeedPromptRDInCell(row) && getLayoutRoot()) RTSUIPrompt::shared()->show(getLayoutRoot());

    // 3. The research level.
    QVAcademy* academy = QVAcademy::shared();
    level_ = academy->getLevel(id, false);
    auto* count = dynamic_cast<platform::Label*>(lblCount);
    if (count) {
        // Level 0 means not yet unlocked and shows no number.
        count->setVisible(level_ >= 1);
        if (level_ >= 1) count->setString("Lv." + std::to_string(level_));
    }
    auto* reason = dynamic_cast<platform::Label*>(lblTishi);
    // Slots 0 to 2 hold the three resources and slot 5 the time; the others are not used here.
    int cost[6];
    item->getUnitUpgradeCost(cost);

    // 4. Its research running.
    int left = academy->getTime(id);
    // A remaining time longer than the whole research is replaced by the time from the cost: 700
    // left of a duration of 600 becomes cost[5].
    if (left > getUpgradeTime()) left = cost[5];
    if (left > 0) {
        // From level 0 the research unlocks the item, from any higher level it upgrades it.
        if (reason) reason->setString(game(level_ > 0 ? "upgrading_txt" : "unlocking_txt"));
        locked_ = true;
    } else {
        // 5. Why it cannot be researched, without the busy test: a shortfall of resources
        // alone leaves it open.
        QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
        // The academy writes its verdict into the passed object, which was made with new and is
        // released once the message has been taken from it.
        academy->upgradeCheck(item, result, false);
        locked_ = refused(result);
        if (locked_ && reason) reason->setString(result->getString("errorMsg"));
        result->release();
    }

    // 6. The reason, or the cost of the next research.
    if (locked_) {
        if (reason) reason->setVisible(true);
        if (nodeRes) nodeRes->setVisible(false);
    } else {
        if (reason) {
            // The text is emptied and not merely hidden: showReason takes an empty text as the
            // sign to ask the academy anew.
            reason->setString("");
            reason->setVisible(false);
        }
        // One object per card, filled again at each redraw.
        if (!cost_) cost_ = new QVData(QVData::DATA_TYPE_OBJECT);
        cost_->set("r1", cost[0]);
        cost_->set("r2", cost[1]);
        cost_->set("r3", cost[2]);
        cost_->set("time", cost[5]);
        makeLabels();
        if (labels_[0]) labels_[0]->setTextContent(QVCommUtil::getClockTimeString(cost[5], 3, true));
        QVGameWorld* world = QVGameWorld::shared();
        for (int i = 0; i < 3; ++i) {
            QVLabelElement* label = labels_[i + 1];
            if (!label) continue;
            label->setTextContent(QVGlobals::formatNumber(cost[i], false));
            // Orange marks a resource that falls short: 500 held against 800 is orange, an equal
            // amount stays white. The card remains open either way.
            label->setTextColor(world->getResource(i) < cost[i] ? kOrange : kWhite);
        }
        // The third resource is shown only when the research costs some of it.
        if (labels_[3]) labels_[3]->setVisible(cost[2] > 0);
        if (nodeRes) nodeRes->setVisible(true);
    }

    // 7. Nothing else is researched while one research runs.
    if (!locked_ && academy->getUpgradingUnit()) locked_ = true;

    // 8. The portrait; the mines sit lower.
    if (nodeImg) {
        // A redrawn card still holds the previous portrait, and another would be laid over it.
        nodeImg->removeAllChildren();
        // Set for both cases, so that a card which showed a mine before returns to the layout's
        // height.
        nodeImg->setPositionY(isMine(id) ? kMineDrop : imageY_);
        QVUIFacade::setUnitPortrait(nodeImg, id, 143, locked_, 0, 0);
    }

    // 9. Grey when locked; at the top level grey with its own text.
    const bool maximum = level_ >= QVConfigs::shared()->getUnitMaxLevel(id);
    const bool grey = maximum || locked_;
    QVTextureController* textures = QVTextureController::shared();
    if (nodeImg) {
        // Has to come after the portrait is set, since the nodes greyed are the children put there
        // just before.
        for (platform::Node* portrait : nodeImg->getChildren()) textures->setSpriteGrey(portrait, grey);
    }
    if (imgBg) textures->setSpriteGrey(imgBg, grey);
    if (maximum) {
        // Overrides the choice made in step 6: the price goes and the reason, possibly blanked
        // there, gets the text for the top level.
        if (nodeRes) nodeRes->setVisible(false);
        if (reason) {
            reason->setString(game("wc_tip9"));
            reason->setVisible(true);
        }
    }
}

// Repeats the text on the card when there is one. An empty text on a locked card means other
// research was running when it was drawn, so the academy is asked again, this time with the busy
// test. If nothing stands in the way any more, the card unlocks and no tip appears.
void QVTechnologyCell::showReason() {
    auto* reason = dynamic_cast<platform::Label*>(lblTishi);
    std::string said = reason ? reason->getString() : std::string();
    if (said.empty()) {
        QVItem* item = getItem();
        if (!item) return;
        QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
        QVAcademy::shared()->upgradeCheck(item, result, true);
        locked_ = refused(result);
        if (locked_) said = result->getString("errorMsg");
        result->release();
    }
    if (!said.empty()) QVUIManager::shared()->showTip(said, kTipStyle);
}

void QVTechnologyCell::onTouchClick(platform::Node* node, platform::Touch*) {
    QVItem* item = getItem();
    if (!node || !item) return;
    QVTechnologyDlg* dialog = QVTechnologyDlg::shared();
    const bool prompted = QVTechnologyDlg::needPromptRD();
    // During the prompt only the prompted card counts, and only the card as a whole; its info area
    // is shut off as well.
    if (prompted && (!dialog->isNeedPromptRDInCell(row_) || node != getLayoutRoot())) return;
    if (!prompted && node == getInfoTarget()) {
        QVUnitInfoDlg* info = QVUnitInfoDlg::shared();
        info->setItem(item);
        // The details dialog is shared, so the factory is set to null explicitly instead of
        // keeping one from an earlier use.
        info->setFactory(nullptr);
        info->openDialog(true);
        return;
    }
    if (node != getLayoutRoot()) return;
    // Asked anew because the level may have changed since the card was drawn.
    const bool maximum = QVAcademy::shared()->getLevel(item->id, false) >= QVConfigs::shared()->getUnitMaxLevel(item->id);
    // The lock is tested before the maximum, so a card that is both repeats its own text, which
    // drawCell has set to the one for the top level.
    if (locked_) {
        showReason();
    } else if (!maximum) {
        QVUnitTrainInfoDlg* research = QVUnitTrainInfoDlg::shared();
        research->setItem(item);
        research->openDialog(true);
    } else {
        QVUIManager::shared()->showTip(game("wc_tip9"), kTipStyle);
    }
    // The pointer goes away once the tap has led to a reason or to the research dialog; it stays
    // on an unlocked card at the top level.
    if (prompted && (locked_ || !maximum)) RTSUIPrompt::shared()->hide();
}

// Three outcomes: a refusal gives its message and the error sound, a mere shortfall goes through
// the dialog for missing resources, and otherwise the research starts at once.
void QVTechnologyCell::onBtnUnlockOrUpgrageClicked() {
    QVItem* item = getItem();
    if (!item) return;
    QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
    QVAcademy::shared()->upgradeCheck(item, result, true);
    if (refused(result)) {
        QVUIManager::shared()->showTip(result->getString("errorMsg"), kTipStyle);
        RTSAudio::shared()->play("snd_error");
    } else if (result->hasProperty("resource")) {
        QVData* cost = new QVData(QVData::DATA_TYPE_OBJECT);
        int price[6];
        item->getUnitUpgradeCost(price);
        cost->set("r1", price[0]);
        cost->set("r2", price[1]);
        cost->set("r3", price[2]);
        cost->set("time", price[5]);
        QVData* context = new QVData(QVData::DATA_TYPE_OBJECT);
        context->set("t", item->id);
        context->set("l", QVAcademy::shared()->getLevel(item->id, false));
        context->set("op", std::string("au"));
        // The handler passed is the method the last branch calls directly, so both ways start the
        // research in the same place.
        QVUIFacade::shared()->showGetResources(cost, context, this,
                                     static_cast<QVUIFacade::ResourceHandler>(&QVTechnologyCell::onBtnUpgradeCallBack));
        // Both objects were made with new in this branch, and these are its own references.
        context->release();
        cost->release();
    } else {
        onBtnUpgradeCallBack();
    }
    result->release();
}

// Looks the item up again, as it can run after the dialog for missing resources. The academy has
// the last word: if upgrade() declines, the dialog stays open and nothing is refreshed.
void QVTechnologyCell::onBtnUpgradeCallBack() {
    QVItem* item = getItem();
    if (!item || !QVAcademy::shared()->upgrade(item)) return;
    QVUIManager::shared()->update();
    QVTechnologyDlg::shared()->closeDialog();
}

// --- the dialog ----------------------------------------------------------------------------

const char* const QVTechnologyDlg::kMemberNames[] = {"lblTitle", "btnClose", "btnReturn"};
const int QVTechnologyDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVTechnologyDlg* QVTechnologyDlg::shared() { return QVDialogSingleton<QVTechnologyDlg>::shared(); }

void QVTechnologyDlg::purge() { QVDialogSingleton<QVTechnologyDlg>::purge(); }

QVTechnologyDlg* QVTechnologyDlg::create() { return QVDialogSingleton<QVTechnologyDlg>::made(new QVTechnologyDlg()); }

QVTechnologyDlg::QVTechnologyDlg() {
    setDialogType(kDialogType);
    declareMembers(kMemberNames, kMemberCount, QVMemberCheck::KIND_BY_PREFIX);
    addCornerSelectors<QVTechnologyDlg>();
}

QVTechnologyDlg::~QVTechnologyDlg() {
    // The bound members are released by the layout binding.
    platform::releaseAndNull(table_);
}

// Kept by id with 0 for none, so getBuilding asks the entity manager each time instead of trusting
// an old pointer.
void QVTechnologyDlg::setBuilding(QVBuilding* building) {
    buildingId_ = building ? building->getId() : 0;
}

QVBuilding* QVTechnologyDlg::getBuilding() const {
    return buildingId_ != 0 ? QVEntityManager::shared()->getBuilding(buildingId_) : nullptr;
}

void QVTechnologyDlg::openDialog(bool withOverlay) {
    // Counts the calls, before the base class does its part.
    ++openCount_;
    QVAbstractDialog::openDialog(withOverlay);
}

QVItem* QVTechnologyDlg::getDataByIndex(int row) const {
    // With 12 items the rows 0 to 11 are valid; -1 and 12 give null, which drawCell treats as an
    // empty card.
    if (row < 0 || row >= static_cast<int>(itemIds_.size())) return nullptr;
    return QVConfigs::shared()->getItem(itemIds_[static_cast<size_t>(row)]);
}

void QVTechnologyDlg::initUnitList() {
    // Read afresh at each opening: items of tables installed since the last one (a
    // restart) would be gone.
    std::vector<QVItem*> items;
    QVConfigs* configs = QVConfigs::shared();
    // Groups 1 to 3, the mines and the technologies are all gathered in the one vector, so the
    // sort below mixes them by order.
    for (int group = 1; group <= 3; ++group) configs->getUnitsByGroup(group, items);
    configs->getMines(items);
    configs->getTechnolog(items);
    // By configured order; equal orders by id, so that every run lists the same rows.
    std::stable_sort(items.begin(), items.end(), [](const QVItem* a, const QVItem* b) {
        // Order 3 with id 40, order 5 with id 12 and order 5 with id 20 are listed in just that
        // sequence, however they were gathered.
        return a->order != b->order ? a->order < b->order : a->id < b->id;
    });
    itemIds_.clear();
    // Only the ids outlive this method; the pointers are used for sorting and then dropped.
    for (QVItem* item : items) itemIds_.push_back(item->id);
}

void QVTechnologyDlg::showTable() {
    const unsigned rows = static_cast<unsigned>(itemIds_.size());
    // After the first opening the table exists, and only its count and its cards are renewed. The
    // new count must precede the reload.
    if (table_) {
        table_->setNumberOfCellsInTableView(rows);
        table_->reloadData();
        return;
    }
    // The dialog holds its own reference, so the table can be used again at later openings; the
    // destructor gives it back.
    platform::assignRetained(table_, QVTableTemplate<QVTechnologyCell>::create());
    table_->setPosition(80, 50);
    table_->setTableType(0);
    table_->setViewSize(800, 500);
    table_->setDefaultCellSize(200, 200);
    table_->setDirection(0);
    table_->setNumberOfCellsInTableView(rows);
    table_->setUpTable(2);
    if (platform::Node* content = getContent()) content->addChild(table_, 1);
}

QVTechnologyCell* QVTechnologyDlg::cellAt(int row) const {
    QVTableViewControl* table = table_ ? table_->getTableViewControl() : nullptr;
    // Null before the table is made and for a row that has no card at the moment.
    return table ? dynamic_cast<QVTechnologyCell*>(table->cellAtIndex(row)) : nullptr;
}

bool QVTechnologyDlg::needPromptRD() {
    return RTSTriggerActionPromptUI::shared()->getCurrentTarget() == kPromptResearch;
}

bool QVTechnologyDlg::isNeedPromptRDInCell(int row) const {
    // Both tests are needed: promptRow_ is 0 when there is no prompt, so the row alone would
    // single out the first card.
    return row == promptRow_ && needPromptRD();
}

bool QVTechnologyDlg::isNeedPromptRD(int type) const {
    // The prompt carries the item id as text, so "4003" matches the type 4003. Text that does not
    // begin with a number reads as 0.
    return needPromptRD() && type == std::atoi(RTSTriggerActionPromptUI::shared()->getCurrentTargetData().c_str());
}

// Keeps promptRow_ in step with the tutorial, which can change while the dialog is open. The first
// row with the prompted id wins; an id that is not listed leaves the row as it was.
void QVTechnologyDlg::tick(float) {
    if (!needPromptRD() || itemIds_.empty()) {
        promptRow_ = 0;
        return;
    }
    const int type = std::atoi(RTSTriggerActionPromptUI::shared()->getCurrentTargetData().c_str());
    for (size_t row = 0; row < itemIds_.size(); ++row) {
        if (itemIds_[row] == type) {
            promptRow_ = static_cast<int>(row);
            return;
        }
    }
}

void QVTechnologyDlg::initDialogSetting() {
    setFrameStyle(FRAME_PLAIN);
    setFrameFlags(0);
    setSize(960, 640);
    setTitle(game("select_arms"));
}

platform::Node* QVTechnologyDlg::createDialogContentElements() {
    platform::Node* content = platform::Node::create();
    // The content takes the layout's size, so that the frame centres what it shows.
    if (platform::Node* root = read(kLayout, content, this, 0, 0, false)) content->setContentSize(root->getContentSize());
    // Follows the reading, which is what binds the members to the names declared in the
    // constructor.
    logMissingMembers("QVTechnologyDlg", kLayout);
    return content;
}

void QVTechnologyDlg::initUIReadOver() {
    platform::Label* label = getTitleLabel();
    if (!label) return;
    QVUIFacade::createStroke(label, 2, kBlack);
    std::string title = game("technology_center");
    // Running research replaces the general title: at level 0 it is called unlocking, from level 1
    // on upgrading.
    if (QVItem* running = QVAcademy::shared()->getUpgradingUnit()) {
        title = game(QVAcademy::shared()->getLevel(running->id, false) > 0 ? "upgrading_txt" : "unlocking_txt");
    }
    label->setString(title);
}

platform::Label* QVTechnologyDlg::getTitleLabel() const {
    return dynamic_cast<platform::Label*>(memberNamed("lblTitle"));
}

platform::ControlButton* QVTechnologyDlg::cornerButton(const char* name) const {
    return dynamic_cast<platform::ControlButton*>(memberNamed(name));
}

void QVTechnologyDlg::onDialogEnter() {
    platform::ControlButton* back = cornerButton("btnReturn");
    for (platform::ControlButton* button : {cornerButton("btnClose"), back}) {
        if (!button) continue;
        fitCornerButton(button);
        addTouchEventListener(button);
    }
    // The way back is offered only when the dialog manager is not empty; otherwise the close
    // button remains.
    if (back) back->setVisible(!QVDialogManager::shared()->dialogEmpty());
    arrangeContentToCenter();
    // The order matters: the list supplies the ids tick searches, and tick supplies the row the
    // cards ask for while the table draws them.
    initUnitList();
    // Called by hand so that the prompted card is known for the first drawing and not only from
    // the next frame on.
    tick(0);
    showTable();
}

void QVTechnologyDlg::onElementClick(platform::Node* node, platform::Touch*) {
    // The prompt disables both corner buttons so that the player stays with the prompted card.
    // With an empty list there is no such card, and the buttons keep working.
    if (!node || (needPromptRD() && !itemIds_.empty())) return;
    if (node == cornerButton("btnClose")) onBtnClose(node, 0);
    else if (node == cornerButton("btnReturn")) onBtnReturn(node, 0);
}

void QVTechnologyDlg::onBtnClose(platform::Ref*, int) {
    QVUIFacade::shared()->closeAllDialogs(false);
}

void QVTechnologyDlg::onBtnReturn(platform::Ref*, int) {
    closeDialog();
}

} // namespace Quarvel
