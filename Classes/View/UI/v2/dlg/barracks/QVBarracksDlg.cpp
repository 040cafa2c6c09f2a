/*
 * Lets the player choose which unit type a barracks produces, one card for each type. The dialog
 * keeps the id of the barracks and the ids of the units, and the cards fetch both from the shared
 * dialog when they are drawn or clicked, so setBarracks has to be called before opening. drawCell
 * works out whether a card is locked, the present arm, too dear or free to choose. A tap on a free
 * card reopens the dialog with that card turned to its confirm side, and confirming goes through
 * preCreatUnits, which checks the resources, to creatUnits, which disbands the old army and queues
 * the new one.
 */
#include "View/UI/v2/dlg/barracks/QVBarracksDlg.h"

#include <algorithm>
#include <cstdlib>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVResourceValidation.h"
#include "Foundation/QVTextureController.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVUnitInfoDlg.h"
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"

namespace Quarvel {

namespace {

constexpr RTS_DIALOG_TYPE kDialogType = 3;
constexpr int kTipStyle = 1003;
constexpr int kPromptArmChoice = 90001;
constexpr int kPromptBarracksBlock = 90000;
constexpr int kConfirmButtonType = 9;
const char* const kLayout = "kvti/bingzhong.kvti";
const char* const kCellLayout = "kvti/xuanbingCell.kvti";

const platform::Color3B kBlack(0, 0, 0);
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kOrange(255, 153, 0);

std::string text(const char* key) {
    return QVLanguage::shared()->get(key, nullptr, "game");
}

void tip(const char* key) {
    QVUIManager::shared()->showTip(text(key), kTipStyle);
}

struct Member {
    const char* name;
    QVMemberKind kind;
};
// The names a card accepts from its layout, each with the kind of node it must be.
// onAssignLayoutMember ignores any name not listed here, and getMember then gives null for it.
const Member kCellMembers[] = {
    {"nodeImg", QVMemberKind::NODE},       {"lblCount", QVMemberKind::LABEL},    {"lblTime", QVMemberKind::LABEL},
    {"lblLv", QVMemberKind::LABEL},        {"lblTishi", QVMemberKind::LABEL},    {"lblMetal", QVMemberKind::LABEL},
    {"lblOil", QVMemberKind::LABEL},       {"lblUranium", QVMemberKind::LABEL},  {"imgInfo", QVMemberKind::SPRITE},
    {"imgTxtBg", QVMemberKind::SPRITE},    {"lock", QVMemberKind::SPRITE},       {"imgBg", QVMemberKind::SCALE9},
    {"nodeMakeSure", QVMemberKind::NODE},  {"nodearmHead", QVMemberKind::NODE},  {"nodeBtnOk", QVMemberKind::NODE},
    {"nodeRes4", QVMemberKind::NODE},
};

// The cost of one unit at its research level: r1 to r5 and the time.
void unitCost(const QVItem* item, int out[6]) {
    // Zeroed first, so that a null item costs nothing.
    std::fill(out, out + 6, 0);
    if (item) item->getUnitProduceCost(out, 0);
}

} // namespace

// --- the card ------------------------------------------------------------------------------

QVBarracksCell* QVBarracksCell::create() {
    return platform::createAutoreleased<QVBarracksCell>();
}

bool QVBarracksCell::init() {
    if (!QVTableViewCell::init()) return false;
    readKVTIFile(kCellLayout);
    return true;
}

// These are the nodes onTouchClick tells apart: the parent of the info picture, the confirm button
// and the card as a whole.
void QVBarracksCell::onEnter() {
    QVTableViewCell::onEnter();
    if (platform::Node* info = getMember("imgInfo")) addTouchEventListener(info->getParent());
    addTouchEventListener(getMember("nodeBtnOk"));
    addTouchEventListener(getLayoutRoot());
}

// Returns true when the name is one of the card's own, even if the node has the wrong kind. Such a
// node is logged and bound as null, so later look-ups find nothing instead of a node of an
// unexpected type. A name assigned again replaces its earlier node.
bool QVBarracksCell::onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) {
    if (target != this) return false;
    for (const Member& member : kCellMembers) {
        if (name != member.name) continue;
        platform::Node* bound = isOfMemberKind(node, member.kind) ? node : nullptr;
        if (!bound) platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        for (auto& entry : bound_) {
            if (entry.first == name) {
                entry.second = bound;
                return true;
            }
        }
        bound_.emplace_back(name, bound);
        return true;
    }
    return false;
}

const std::vector<const char*>& QVBarracksCell::memberNames() {
    static const std::vector<const char*> names = [] {
        std::vector<const char*> out;
        for (const Member& member : kCellMembers) out.push_back(member.name);
        return out;
    }();
    return names;
}

platform::Node* QVBarracksCell::getMember(const std::string& name) const {
    for (const auto& entry : bound_) {
        if (entry.first == name) return entry.second;
    }
    return nullptr;
}

// The card keeps only the id and looks the item up at each call, because the tables may be
// installed anew while the card lives on.
QVItem* QVBarracksCell::getUnitItem() const {
    return itemId_ != 0 ? QVConfigs::shared()->getItem(itemId_) : nullptr;
}

// True when the running prompt asks for an arm and names this card's unit. Its counterpart below
// is not the plain opposite: without an arm prompt, or on a card without a unit, both are false.
// If the prompt names unit 1203, this is true on card 1203 and isNotPromptThis on the other unit
// cards.
bool QVBarracksCell::isPromptThis() const {
    RTSTriggerActionPromptUI* prompt = RTSTriggerActionPromptUI::shared();
    return getUnitItem() && prompt->getCurrentTarget() == kPromptArmChoice &&
           std::atoi(prompt->getCurrentTargetData().c_str()) == itemId_;
}

bool QVBarracksCell::isNotPromptThis() const {
    RTSTriggerActionPromptUI* prompt = RTSTriggerActionPromptUI::shared();
    return getUnitItem() && prompt->getCurrentTarget() == kPromptArmChoice &&
           std::atoi(prompt->getCurrentTargetData().c_str()) != itemId_;
}

// The net price of filling the barracks, for the first three resources only. With room for 20
// units at 50 each the price is 1000; 10 housed units of the present arm at 30 each take off 300
// and leave 700. A refund larger than the price gives 0, not a negative total. capacity_ must be
// set before the call.
void QVBarracksCell::computeTotals(QVBarracksFactory* barracks, QVItem* item) {
    int cost[6];
    unitCost(item, cost);
    for (int i = 0; i < 3; ++i) totals_[i] = capacity_ * cost[i];
    // The housed units of the present arm are refunded when the arm changes.
    if (QVItem* present = barracks ? barracks->getUnitItem() : nullptr) {
        int refund[6];
        unitCost(present, refund);
        const int housed = barracks->getCurrUnitCount();
        for (int i = 0; i < 3; ++i) totals_[i] = std::max(0, totals_[i] - housed * refund[i]);
    }
}

// Draws one row from scratch and decides the card's state. A card object may be given another row
// on reload, so visibility, state, totals and grey tone must not be taken over from the last
// drawing.
void QVBarracksCell::drawCell(int row) {
    row_ = row;
    auto show = [this](const char* name, bool visible) {
        if (platform::Node* node = getMember(name)) node->setVisible(visible);
    };
    auto say = [this](const char* name, const std::string& value) {
        if (auto* label = dynamic_cast<platform::Label*>(getMember(name))) label->setString(value);
    };
    auto* tishi = dynamic_cast<platform::Label*>(getMember("lblTishi"));
    if (tishi) {
        QVUIFacade::createStroke(tishi, 2, kBlack);
        tishi->setVisible(false);
    }
    // Back to the normal side first, so that a card left on its confirm side does not show it
    // after a reload.
    state_ = STATE_CHOOSABLE;
    show("nodearmHead", true);
    show("nodeMakeSure", false);
    QVItem* item = QVBarracksDlg::shared()->getDataByIndex(row);
    itemId_ = item ? item->id : 0;
    if (!item) return;
    // Ties the prompt to this card's background if it is the arm the player is being told to pick.
    if (isPromptThis() && getMember("imgBg")) RTSUIPrompt::shared()->show(getMember("imgBg"));

    QVBarracksFactory* barracks = QVBarracksDlg::shared()->getBarracks();
    if (!barracks) return;
    researchLevel_ = QVAcademy::shared()->getLevel(item->id, false);
    say("lblLv", "Lv." + std::to_string(researchLevel_));
    const char* numbers[] = {"lblTime", "lblCount", "imgTxtBg", "lblLv"};
    auto showNumbers = [&show, &numbers](bool visible) {
        for (const char* name : numbers) show(name, visible);
    };
    capacity_ = 0;
    std::fill(totals_, totals_ + 3, 0);
    // Not researched yet. state_ stays STATE_CHOOSABLE here, but the card is greyed, which keeps
    // its confirm side shut, and creatUnits checks the level again.
    if (researchLevel_ <= 0) {
        show("lblTishi", true);
        show("lock", true);
        showNumbers(false);
        const std::string centre = QVLanguage::shared()->get("building57_name", nullptr, "buildings");
        say("lblTishi", QVLanguage::shared()->getText("unlock_before_produce", "%s%s", item->displayName.c_str(),
                                                      centre.c_str()));
        greyed_ = true;
    } else if (barracks->getUnitItem() && barracks->getUnitItem()->id == item->id) {
        state_ = STATE_PRESENT_ARM;
        showNumbers(false);
        show("lblTishi", true);
        say("lblTishi", text("lbl_barracks_arms"));
        greyed_ = true;
    } else {
        showNumbers(true);
        show("lblTishi", false);
        show("lock", false);
        // Has to come before computeTotals, which multiplies by capacity_.
        capacity_ = QVChangeArmyDlg::getCapacity(barracks, item);
        say("lblCount", "X" + std::to_string(capacity_));
        int cost[6];
        unitCost(item, cost);
        computeTotals(barracks, item);
        // Decided by the full price before the refund, so the third resource stays visible even
        // when the refund brings its total down to 0.
        show("nodeRes4", capacity_ * cost[2] > 0);
        // The time is for the whole filling: 20 units at a time of 30 each give 600.
        say("lblTime", QVCommUtil::getClockTimeString(capacity_ * cost[5], 3, true));
        const char* labels[] = {"lblMetal", "lblOil", "lblUranium"};
        QVGameWorld* world = QVGameWorld::shared();
        for (int i = 0; i < 3; ++i) {
            say(labels[i], QVGlobals::formatNumber(totals_[i], false));
            // One short resource is enough for STATE_SHORT. Against a total of 700, a stock of 650
            // turns the label orange, while exactly 700 is enough and stays white.
            const bool short_ = world->getResource(i) < totals_[i];
            if (platform::Node* label = getMember(labels[i])) label->setColor(short_ ? kOrange : kWhite);
            if (short_) state_ = STATE_SHORT;
        }
        // The barracks is too small for even one of these units. The card is greyed and asks for
        // an upgrade, and the numbers, which would all be 0, are hidden.
        if (capacity_ <= 0) {
            showNumbers(false);
            show("lblTishi", true);
            say("lblTishi", text("upgrade_barrack"));
            greyed_ = true;
        } else {
            greyed_ = false;
        }
    }
    if (platform::Node* image = getMember("nodeImg")) {
        // Without this each redraw would add another portrait on top of the last one.
        image->removeAllChildren();
        platform::Sprite* portrait = QVUIFacade::setUnitPortrait(image, item->id, 130, greyed_, 0, 0);
        if (portrait) QVTextureController::shared()->setSpriteGrey(portrait, greyed_);
    }
    if (platform::Node* background = getMember("imgBg")) QVTextureController::shared()->setSpriteGrey(background, greyed_);
}

// Three places can be hit: the info corner opens the unit's details, the confirm button orders the
// units, and the rest of the card turns it over. Nothing happens when the dialog has no barracks.
void QVBarracksCell::onTouchClick(platform::Node* node, platform::Touch*) {
    QVBarracksFactory* barracks = QVBarracksDlg::shared()->getBarracks();
    if (!node || !barracks) return;
    platform::Node* info = getMember("imgInfo");
    if (info && node == info->getParent()) {
        // The details stay shut while this prompt is up.
        if (!RTSTriggerActionPromptUI::shared()->isPrompt(kPromptBarracksBlock)) {
            QVUnitInfoDlg* unitInfo = QVUnitInfoDlg::shared();
            unitInfo->setItem(getUnitItem());
            unitInfo->setFactory(barracks);
            unitInfo->openDialog();
        }
    } else if (node == getMember("nodeBtnOk")) {
        // The order is placed before the triggers hear of the click, and the button type is set
        // before the notification that goes with it.
        preCreatUnits();
        RTSTriggersBiz::shared()->setButtonType(kConfirmButtonType);
        RTSTriggers::notify("onButtonClick");
    } else if (node == getLayoutRoot()) {
        // While the prompt asks for a certain arm, cards of other arms do not react.
        if (isNotPromptThis()) return;
        platform::Node* confirm = getMember("nodeMakeSure");
        // A second tap on a turned card turns it back and needs no reload.
        if (confirm && confirm->isVisible()) {
            if (platform::Node* head = getMember("nodearmHead")) head->setVisible(true);
            confirm->setVisible(false);
            return;
        }
        // Reopened on the same barracks, every card is drawn afresh on its normal face;
        // the reload may hand this row to another card object.
        const int row = row_;
        QVBarracksDlg* dialog = QVBarracksDlg::shared();
        // Closing and reopening reloads the table, which may let go of this card while its own
        // method is still running. The release at the end balances this.
        retain();
        dialog->closeDialog();
        // Set between closing and opening, because the cards ask the dialog for the barracks as
        // soon as they are drawn.
        dialog->setBarracks(barracks);
        dialog->openDialog();
        QVBarracksCell* card = dialog->cellAt(row);
        if (!card) card = this;
        // A greyed card is locked, already in production or without room, so it stays on its
        // normal side.
        if (!card->greyed_) {
            if (platform::Node* head = card->getMember("nodearmHead")) head->setVisible(false);
            if (platform::Node* sure = card->getMember("nodeMakeSure")) sure->setVisible(true);
            if (platform::Node* ok = card->getMember("nodeBtnOk")) {
                ok->setVisible(true);
                if (card->isPromptThis()) RTSUIPrompt::shared()->show(ok);
            }
        }
        release();
    }
}

// The checks between the confirm button and the real order. The present arm is refused with a tip,
// and a card drawn as short is checked again against the current stock before the resources are
// asked for.
void QVBarracksCell::preCreatUnits() {
    QVBarracksFactory* barracks = QVBarracksDlg::shared()->getBarracks();
    QVItem* item = getUnitItem();
    if (!barracks || !item) return;
    if (state_ == STATE_PRESENT_ARM) {
        tip("lbl_barracks_arms");
        return;
    }
    if (state_ == STATE_SHORT) {
        // The housed units and the stock may have changed since the card was drawn, so the totals
        // are worked out again. If all three are covered by now, the order goes through directly.
        computeTotals(barracks, item);
        QVGameWorld* world = QVGameWorld::shared();
        bool covered = true;
        for (int i = 0; i < 3; ++i) covered = covered && world->getResource(i) >= totals_[i];
        if (!covered) {
            // The amounts asked for already have the refund taken off. creatUnits is passed as the
            // handler, so the order can go on from the resource dialog without a second
            // confirmation.
            QVData* cost = new QVData(QVData::DATA_TYPE_OBJECT);
            cost->set("r1", totals_[0]);
            cost->set("r2", totals_[1]);
            cost->set("r3", totals_[2]);
            cost->set("r4", 0);
            cost->set("r5", 0);
            QVData* context = new QVData(QVData::DATA_TYPE_OBJECT);
            QVUIFacade::shared()->showGetResources(cost, context, this,
                                         static_cast<QVUIFacade::ResourceHandler>(&QVBarracksCell::creatUnits));
            // Both objects were made here with new, so their references are given back once the
            // dialog has been called.
            context->release();
            cost->release();
            RTSAudio::shared()->play("snd_error");
            return;
        }
    }
    creatUnits();
}

// Replaces the army of the barracks. It can be reached directly or later through the resource
// dialog, so it looks up the barracks and the unit again and repeats the checks of level and room
// before anything is disbanded.
void QVBarracksCell::creatUnits() {
    QVBarracksFactory* barracks = QVBarracksDlg::shared()->getBarracks();
    QVItem* item = getUnitItem();
    if (!barracks || !item) return;
    if (QVAcademy::shared()->getLevel(item->id, false) < 1) {
        tip("tip_lock");
        return;
    }
    const int capacity = QVChangeArmyDlg::getCapacity(barracks, item);
    if (capacity <= 0) {
        // Nothing would come in place of the disbanded army.
        tip("upgrade_barrack");
        return;
    }
    // Id, count and present arm are read before the units are removed, since the refund and the
    // request below depend on the old values.
    const unsigned container = barracks->getId();
    const int housed = barracks->getCurrUnitCount();
    QVItem* present = barracks->getUnitItem();
    if (housed > 0 && present) {
        RTSUnitManager::shared()->removeUnitsByContainer(container);
        // The refund is the full price of each housed unit: 10 units costing 30 and 20 of the
        // first two resources bring back 300 and 200. The same amounts go into the cancel request,
        // so what is credited here and what is reported agree.
        int refund[6];
        unitCost(present, refund);
        QVGameWorld::shared()->fundEach(housed * refund[0], housed * refund[1], housed * refund[2], 0, 0, true, true);
        QVResourceValidation::shared()->addCancelUnitsProduceRequest(present->id, 0, housed, housed * refund[0],
                                                                    housed * refund[1], housed * refund[2]);
        // The barracks counts its units again: none is housed now.
        barracks->recountUnits();
    }
    // The new arm is noted for this barracks first, then as many units as it can hold are queued.
    QVChangeArmyDlg::shared()->updateUnitDic(static_cast<int>(container), item);
    QVChangeArmyDlg::queueUnits(barracks, item, capacity, "QVBarracksCell");
}

// --- the dialog ------------------------------------------------------------------------------

QVBarracksDlg* QVBarracksDlg::shared() { return QVDialogSingleton<QVBarracksDlg>::shared(); }

void QVBarracksDlg::purge() { QVDialogSingleton<QVBarracksDlg>::purge(); }

QVBarracksDlg* QVBarracksDlg::create() { return QVDialogSingleton<QVBarracksDlg>::made(new QVBarracksDlg()); }

QVBarracksDlg::QVBarracksDlg() {
    setDialogType(kDialogType);
    declareMembers(kMemberNames, kMemberCount, QVMemberCheck::KIND_BY_PREFIX);
    addCornerSelectors<QVBarracksDlg>();
}

QVBarracksDlg::~QVBarracksDlg() {
    // The bound members are released by the layout binding.
    platform::releaseAndNull(table_);
}

// Null for a row outside the list, which drawCell takes as a card without a unit. The id is looked
// up at each call, so no item pointer is kept between openings.
QVItem* QVBarracksDlg::getDataByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(unitIds_.size())) return nullptr;
    return QVConfigs::shared()->getItem(unitIds_[static_cast<size_t>(index)]);
}

void QVBarracksDlg::initUnitList() {
    // Read at each opening: the tables may have been installed anew since the last one.
    std::vector<QVItem*> units;
    // The groups are asked for in the order 1, 2, 3. Only the ids are kept, since the item
    // pointers may not survive a new installation of the tables.
    for (int group = 1; group <= 3; ++group) QVConfigs::shared()->getUnitsByGroup(group, units);
    unitIds_.clear();
    for (QVItem* unit : units) unitIds_.push_back(unit->id);
}

// The table is built at the first opening and kept. Later openings only renew the count and reload
// it, which draws the cards again for the barracks set since then. initUnitList must run first, as
// the count comes from its ids.
void QVBarracksDlg::showTable() {
    if (!table_) {
        platform::assignRetained(table_, QVTableTemplate<QVBarracksCell>::create());
        table_->setPosition(120, 50);
        table_->setTableType(0);
        table_->setViewSize(720, 500);
        table_->setDefaultCellSize(170, 180);
        table_->setDirection(0);
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(unitIds_.size()));
        table_->setUpTable(2);
        if (platform::Node* content = getContent()) content->addChild(table_, 1);
        return;
    }
    table_->setNumberOfCellsInTableView(static_cast<unsigned>(unitIds_.size()));
    table_->reloadData();
}

QVBarracksCell* QVBarracksDlg::cellAt(int row) const {
    QVTableViewControl* table = table_ ? table_->getTableViewControl() : nullptr;
    return table ? dynamic_cast<QVBarracksCell*>(table->cellAtIndex(row)) : nullptr;
}

// Only the id is kept, so the dialog holds no pointer to a building that could disappear while it
// is closed. Null clears the choice.
void QVBarracksDlg::setBarracks(QVBarracksFactory* barracks) {
    barracksId_ = barracks ? barracks->getId() : 0;
}

// Looks the building up at each call and gives null when none is set or the id does not belong to
// a barracks, so every caller has to test the result.
QVBarracksFactory* QVBarracksDlg::getBarracks() const {
    if (barracksId_ == 0) return nullptr;
    return dynamic_cast<QVBarracksFactory*>(QVEntityManager::shared()->getBuilding(barracksId_));
}

void QVBarracksDlg::initDialogSetting() {
    setFrameStyle(FRAME_PLAIN);
    setSize(960, 640);
    setTitle(text("select_arms"));
}

// The dialog itself owns the layout's members, while the nodes are hung under the new content node
// that is returned.
platform::Node* QVBarracksDlg::createDialogContentElements() {
    platform::Node* content = platform::Node::create();
    // The content takes the layout's size, so that the frame centres what it shows.
    if (platform::Node* root = read(kLayout, content, this, 0, 0, false)) content->setContentSize(root->getContentSize());
    logMissingMembers("QVBarracksDlg", kLayout);
    return content;
}

void QVBarracksDlg::initUIReadOver() {
    platform::Label* title = getTitleLabel();
    if (!title) return;
    QVUIFacade::createStroke(title, 2, kBlack);
    title->setString(text("select_arms"));
}

platform::Label* QVBarracksDlg::getTitleLabel() const {
    return dynamic_cast<platform::Label*>(memberNamed("lblTitle"));
}

platform::ControlButton* QVBarracksDlg::getCloseBtn() const {
    return dynamic_cast<platform::ControlButton*>(memberNamed("btnClose"));
}

platform::ControlButton* QVBarracksDlg::getReturnBtn() const {
    return dynamic_cast<platform::ControlButton*>(memberNamed("btnReturn"));
}

// Prepares each opening: the corner buttons are fitted and registered, then the unit ids are read
// and the table is filled from them, in that order.
void QVBarracksDlg::onDialogEnter() {
    platform::ControlButton* back = getReturnBtn();
    for (platform::ControlButton* button : {getCloseBtn(), back}) {
        if (!button) continue;
        fitCornerButton(button);
        addTouchEventListener(button);
    }
    // Return is offered only if the dialog manager is not empty, so that there is something to go
    // back to.
    if (back) back->setVisible(!QVDialogManager::shared()->dialogEmpty());
    arrangeContentToCenter();
    initUnitList();
    showTable();
}

void QVBarracksDlg::onElementClick(platform::Node* node, platform::Touch*) {
    // Any running prompt blocks both corner buttons, so the player cannot leave the dialog in the
    // middle of a guided step.
    if (!node || RTSTriggerActionPromptUI::shared()->getCurrentTarget() != 0) return;
    if (node == getCloseBtn()) onBtnClose(node, 0);
    else if (node == getReturnBtn()) onBtnReturn(node, 0);
}

const char* const QVBarracksDlg::kMemberNames[] = {"lblTitle", "btnClose", "btnReturn"};
const int QVBarracksDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

// Close takes down all dialogs, while onBtnReturn closes only this one.
void QVBarracksDlg::onBtnClose(platform::Ref*, int) {
    QVUIFacade::shared()->closeAllDialogs(false);
}

void QVBarracksDlg::onBtnReturn(platform::Ref*, int) {
    closeDialog();
}

} // namespace Quarvel
