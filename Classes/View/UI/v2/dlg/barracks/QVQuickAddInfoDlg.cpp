/*
 * Finds the barracks that lack units, draws a card for them in a table and offers to fill them for
 * resources or credits. On entering, the dialog gathers barracks ids, gives their number to the
 * table and prices the shortage, so initInfo, showTable and getNeedCredits must run in that order.
 * A card asks the shared dialog for the barracks of its row and applies the same static army rules
 * as the pricing. Barracks are kept as ids between calls and looked up when used, so a lookup may
 * give null. The records made while pricing become the instant purchase sent to the store.
 */
#include "View/UI/v2/dlg/barracks/QVQuickAddInfoDlg.h"

#include <algorithm>
#include <cstdlib>

#include "Engine/UI/RTSUIFactory.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVLoginUser.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Model/QVHeroModel.h"
#include "Model/QVStore.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVGetResourceDlgSmall.h"
#include "View/Dlg/QVMiniTalksDlg.h"
#include "View/Dlg/QVUnitInfoDlg.h"
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddArmyDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroSelectDlg.h"

namespace Quarvel {

namespace {

// Holds one reference of its own, taken in shared() and given back in purge().
QVQuickAddInfoDlg* instance = nullptr;

constexpr int kBarracksType = 56;
// Matches the length of stars_, which drawHero indexes up to this bound; a higher value needs a
// longer array.
constexpr int kMostStars = 5;
// The -12.5 in drawHero is half of this step, so the two change together or the row of stars goes
// off centre.
constexpr float kStarStep = 25;
const char* const kLayout = "kvti/kuaisububing/quickAddArmyDlg1.kvti";
const char* const kCellLayout = "kvti/kuaisububing/quickAddUnitItem.kvti";
const char* const kStarImage = "kvtResources/ui_new/kvtpng_ui_hero_star.png";
const char* const kNoArmImage = "images/hero/arm_nil.png";
const char* const kNoHeroImage = "images/hero/hero_mid_nil_bg.png";
const char* const kBarBackImage = "images/icon/ui_bg_armcount.png";
const char* const kBarFillImage = "images/icon/ui_bg_armgreen.png";

const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kOrange(255, 153, 0);

std::string text(const char* key) {
    return QVLanguage::shared()->get(key, nullptr, "game");
}

// "empty" in the player's language; the key's own name when the table has no text for it.
std::string emptyText() {
    const std::string shown = text("empty");
    return shown.empty() ? std::string("empty") : shown;
}

// A null node, or one that is not a label, makes the cast give null and the text is dropped
// silently.
void say(platform::Node* node, const std::string& value) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(value);
}

void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

// --- the card ------------------------------------------------------------------------------

QVQuickAddUnitsCell* QVQuickAddUnitsCell::create() {
    return platform::createAutoreleased<QVQuickAddUnitsCell>();
}

bool QVQuickAddUnitsCell::init() {
    if (!QVTableViewItem::init()) return false;
    // The pointers' addresses are registered under their layout names before the layout is read;
    // the loop after the read then looks for those that stayed null.
    addMemberVariable("imgQuatity", &imgQuatity);
    addMemberVariable("nodeImgHero", &nodeImgHero);
    addMemberVariable("lblLv", &lblLv);
    addMemberVariable("nodeHeroStar", &nodeHeroStar);
    addMemberVariable("lblUnitLv", &lblUnitLv);
    addMemberVariable("nodeImgUnit", &nodeImgUnit);
    addMemberVariable("lblUnitNum", &lblUnitNum);
    addMemberVariable("nodeUnitNum", &nodeUnitNum);
    addMemberVariable("imgInfo", &imgInfo);
    readKVTIFile(kCellLayout);
    // A missing member is logged and asserted, yet init does not return false for it, so the
    // drawing code tests the pointers before using them.
    for (const char* name : {"imgQuatity", "nodeImgHero", "lblLv", "nodeHeroStar", "lblUnitLv", "nodeImgUnit",
                             "lblUnitNum", "nodeUnitNum", "imgInfo"}) {
        if (!getMember(name)) {
            platform::log("QVQuickAddUnitsCell: %s: no member %s", kCellLayout, name);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
    setScale(0.7f);
    return true;
}

void QVQuickAddUnitsCell::onEnter() {
    QVTableViewItem::onEnter();
    // The parents of the two images listen, not the images themselves; onTouchClick compares the
    // clicked node with these same parents, so both places must agree.
    if (imgInfo) addTouchEventListener(imgInfo->getParent());
    if (imgQuatity) addTouchEventListener(imgQuatity->getParent());
}

platform::Node* QVQuickAddUnitsCell::getMember(const std::string& name) const {
    // The pairs are rebuilt from the current pointers at each call. An unknown name and a member
    // that was not bound both end in null.
    const std::pair<const char*, platform::Node*> members[] = {
        {"imgQuatity", imgQuatity},   {"nodeImgHero", nodeImgHero}, {"lblLv", lblLv},
        {"nodeHeroStar", nodeHeroStar}, {"lblUnitLv", lblUnitLv},   {"nodeImgUnit", nodeImgUnit},
        {"lblUnitNum", lblUnitNum},   {"nodeUnitNum", nodeUnitNum}, {"imgInfo", imgInfo}};
    for (const auto& member : members) {
        if (name == member.first) return member.second;
    }
    return nullptr;
}

QVItem* QVQuickAddUnitsCell::getUnitItem() const {
    // Id 0 means that no arm is drawn, as drawCell leaves it for a busy or empty barracks, and the
    // lookup is skipped.
    return unitItemId_ != 0 ? QVConfigs::shared()->getItem(unitItemId_) : nullptr;
}

QVBarracksFactory* QVQuickAddUnitsCell::getBarracks() const {
    if (barracksId_ == 0) return nullptr;
    return dynamic_cast<QVBarracksFactory*>(QVEntityManager::shared()->getBuilding(barracksId_));
}

bool QVQuickAddUnitsCell::isUnderConstruction() const {
    return QVQuickAddInfoDlg::isUnderConstruction(getBarracks());
}

// Relies on drawCell having emptied nodeImgHero first; otherwise the icon of a redrawn card would
// be laid over the earlier one.
void QVQuickAddUnitsCell::drawHero(QVBarracksFactory* barracks) {
    RTSHero* hero = RTSUnitManager::shared()->getHeroByContainer(barracks->getId());
    RTSHeroModel* model = hero ? hero->getHeroModel() : nullptr;
    // A hero without a model is treated like no hero: the placeholder picture is loaded and the
    // stars and level are hidden, since a redrawn card may still show those of another hero.
    if (!hero || !model) {
        if (nodeImgHero) {
            QVUIFacade::loadImage(nodeImgHero, kNoHeroImage, true);
            // Puts the placeholder's anchor in the lower left corner, as is done for a hero's icon
            // below, so both pictures are placed from the same corner.
            for (platform::Node* child : nodeImgHero->getChildren()) child->setAnchorPoint(platform::Vec2(0, 0));
        }
        show(nodeHeroStar, false);
        show(lblLv, false);
        return;
    }
    // The model gives its type as text, while the icon and the item tables are asked by number.
    const int type = std::atoi(model->getType().c_str());
    if (nodeImgHero) {
        if (platform::Sprite* icon = RTSUIFactory::shared()->getMediumUnitIcon(type, false)) {
            icon->setAnchorPoint(platform::Vec2(0, 0));
            nodeImgHero->addChild(icon);
        }
    }
    QVItem* item = QVConfigs::shared()->getItem(type);
    // A type without an item falls back to the colour of quality 0 instead of reading through
    // null.
    const platform::Color3B colour = QVHeroModel::colorOf(item ? item->quality : 0);
    if (imgQuatity) imgQuatity->setColor(colour);
    if (lblLv) lblLv->setColor(colour);
    say(lblLv, "Lv" + std::to_string(static_cast<int>(model->getLevel())));
    show(lblLv, true);
    // Star sprites stay attached between drawings, so they are hidden first; a card going from
    // five stars to three would otherwise still show five.
    for (platform::Sprite* star : stars_) show(star, false);
    show(nodeHeroStar, true);
    // Clamped to 0 to 5 because the count bounds the index into stars_: a star level of 7 gives 5,
    // and -1 gives 0.
    const int count = std::max(0, std::min(kMostStars, static_cast<int>(model->getStarLv())));
    for (int i = 0; i < count && nodeHeroStar; ++i) {
        // A star is made when first needed and reused later. If its image can't be created, the
        // slot stays null and the next drawing tries again.
        if (!stars_[i]) {
            stars_[i] = platform::Sprite::create(kStarImage);
            if (!stars_[i]) continue;
            stars_[i]->setPosition(i * kStarStep, 0);
            nodeHeroStar->addChild(stars_[i]);
        }
        stars_[i]->setVisible(true);
    }
    // Centres the row on the node's zero point: three stars stand at 0, 25 and 50, the node moves
    // to -25, and the middle star ends at 0. One star needs no shift.
    if (nodeHeroStar) nodeHeroStar->setPositionX((count - 1) * -12.5f);
}

// Draws a row from scratch, so it can be called again on a card that showed another barracks. The
// hero is drawn first and is shown even when the barracks is busy or has no arm.
void QVQuickAddUnitsCell::drawCell(int row) {
    rowIndex_ = row;
    QVBarracksFactory* barracks = QVQuickAddInfoDlg::shared()->getDataByIndex(row);
    barracksId_ = barracks ? barracks->getId() : 0;
    // Cleared before the early returns, so a click on a card without an arm finds no item to open.
    unitItemId_ = 0;
    if (!barracks) return;
    // These four are hidden up front and shown again by the branch that fills them; the busy or
    // empty branch brings back lblUnitNum alone, to carry its message.
    for (platform::Node* node : {nodeUnitNum, lblUnitNum, imgInfo, lblUnitLv}) show(node, false);
    if (imgQuatity) imgQuatity->setColor(QVHeroModel::COLORS[0]);
    if (nodeImgHero) nodeImgHero->removeAllChildren();
    drawHero(barracks);

    if (nodeImgUnit) nodeImgUnit->removeAllChildren();
    QVItem* arm = QVQuickAddInfoDlg::armOf(barracks);
    const bool busy = QVQuickAddInfoDlg::isUnderConstruction(barracks);
    // The busy state is tested before the arm is used, so a barracks that is training shows the
    // busy text even when it already houses units.
    if (busy || !arm) {
        if (nodeImgUnit) QVUIFacade::loadImage(nodeImgUnit, kNoArmImage, true);
        say(lblUnitNum, busy ? text("under_construction") : emptyText());
        show(lblUnitNum, true);
        return;
    }
    unitItemId_ = arm->id;
    if (nodeImgUnit) QVUIFacade::setUnitPortrait(nodeImgUnit, arm->id, 143, false, 0, 0);
    const int housed = QVQuickAddInfoDlg::housedOf(barracks);
    // The label takes its capacity from getCapacity, whereas the bar below works from population
    // and storage, so a change to the capacity rule touches two places.
    const int capacity = QVChangeArmyDlg::getCapacity(barracks, arm);
    say(lblUnitNum, std::to_string(housed) + "/" + std::to_string(capacity));
    // The earlier fill is a child of nodeUnitNum and goes with the children removed below, so the
    // pointer is cleared first and set again when a new fill exists.
    armyFill_ = nullptr;
    if (nodeUnitNum) {
        nodeUnitNum->removeAllChildren();
        if (platform::Sprite* back = platform::Sprite::create(kBarBackImage)) {
            back->setAnchorPoint(platform::Vec2(0, 0));
            nodeUnitNum->addChild(back);
        }
        if (platform::Sprite* fill = platform::Sprite::create(kBarFillImage)) {
            fill->setAnchorPoint(platform::Vec2(0, 0));
            fill->setPosition(2, 3);
            // An arm that takes no room fills no share of the bar, and divides nothing.
            const QVItem* item = barracks->getItem();
            // The table index is the level less one, so level 1 reads entry 0. Without an item the
            // population counts as 0 and the bar stays hidden.
            const int population = item ? item->get("population", static_cast<int>(barracks->getLevel()) - 1) : 0;
            float share = 0;
            if (arm->storage >= 1 && population > 0) {
                // Housed units over the units that fit. With population 40 and storage 2 there is
                // room for 20, so 5 housed units give 0.25. The casts to float keep fractions: 45
                // over 2 is 22.5, not 22.
                share = static_cast<float>(housed) / (static_cast<float>(population) / static_cast<float>(arm->storage));
            }
            fill->setScaleX(share);
            fill->setVisible(share != 0);
            nodeUnitNum->addChild(fill);
            armyFill_ = fill;
        }
    }
    say(lblUnitLv, "Lv." + std::to_string(QVAcademy::shared()->getLevel(arm->id, false)));
    for (platform::Node* node : {imgInfo, lblUnitLv, nodeUnitNum, lblUnitNum}) show(node, true);
}

// The unit info opens over this dialog, while choosing a hero first closes the open dialogs. The
// arm and the barracks are looked up again here, and a click does nothing when they are gone.
void QVQuickAddUnitsCell::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (imgInfo && node == imgInfo->getParent()) {
        QVItem* item = getUnitItem();
        if (!item) return;
        QVUnitInfoDlg* info = QVUnitInfoDlg::shared();
        info->setItem(item);
        info->openDialog();
    } else if (imgQuatity && node == imgQuatity->getParent()) {
        QVBarracksFactory* barracks = getBarracks();
        if (!barracks) return;
        RTSHero* hero = RTSUnitManager::shared()->getHeroByContainer(barracks->getId());
        QVHeroSelectDlg* choice = QVHeroSelectDlg::shared();
        choice->setEnterDlgType(QVHeroSelectDlg::ENTER_DLG_QUICK_ADD);
        // Closing the dialogs can drop the references that keep this card alive while its own
        // method is still running, so it holds one itself until the end.
        retain();
        // Must come before the hero choice is opened, or that dialog would be closed along with
        // the others.
        QVUIFacade::shared()->closeAllDialogs(false);
        // Passes the id of the hero now leading this barracks, or 0 when there is none.
        choice->setup(hero && hero->getModel() ? static_cast<int>(hero->getModel()->getId()) : 0);
        choice->setBarracks(barracks);
        choice->openDialog();
        release();
    }
}

// --- the dialog ----------------------------------------------------------------------------

const char* const QVQuickAddInfoDlg::kMemberNames[] = {"lblTitle",     "nodeUnits", "btnAddArmy", "btnAddInstant",
                                                       "btnReturn",    "lblNeedMoney", "lblTips"};
const int QVQuickAddInfoDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

// create() returns an autoreleased dialog, so the extra retain is what keeps it past the current
// frame. When creation fails, instance stays null and the next call tries again.
QVQuickAddInfoDlg* QVQuickAddInfoDlg::shared() {
    if (!instance) {
        instance = create();
        if (instance) instance->retain();
    }
    return instance;
}

// Detaches the dialog from its parent before dropping the kept reference. The pointer is nulled,
// so a later shared() builds a new dialog.
void QVQuickAddInfoDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVQuickAddInfoDlg* QVQuickAddInfoDlg::create() {
    auto* dialog = new QVQuickAddInfoDlg();
    if (!dialog->init()) {
        // Deleted directly because the object has not yet been handed to the autorelease pool.
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

QVQuickAddInfoDlg::~QVQuickAddInfoDlg() {
    clearRecords();
    platform::releaseAndNull(table_);
}

// One second left on any of the three timers is enough. A null barracks counts as not busy, so
// callers that care must test for null themselves, as missingOf does.
bool QVQuickAddInfoDlg::isUnderConstruction(const QVBarracksFactory* barracks) {
    if (!barracks) return false;
    return barracks->getRemainingQueueTime() >= 1 || barracks->getCountdownBuild() >= 1 ||
           barracks->getCountdownUpgrade() >= 1;
}

QVItem* QVQuickAddInfoDlg::armOf(const QVBarracksFactory* barracks) {
    if (!barracks) return nullptr;
    // Units already housed decide the arm. The recorded arm is used when there is no unit, when
    // the unit has no model, or when its type is not in the item tables.
    if (IRTSUnit* unit = RTSUnitManager::shared()->getUnitByContainer(barracks->getId())) {
        if (unit->getModel()) {
            if (QVItem* item = QVConfigs::shared()->getItem(std::atoi(unit->getModel()->getType().c_str()))) return item;
        }
    }
    return QVChangeArmyDlg::shared()->getUnitDic(static_cast<int>(barracks->getId()));
}

int QVQuickAddInfoDlg::housedOf(const QVBarracksFactory* barracks) {
    if (!barracks) return 0;
    std::vector<IRTSUnit*> housed;
    // Counts what the unit manager holds at this moment; nothing is cached, so a later call may
    // give another number.
    RTSUnitManager::shared()->getUnitsByContainer(barracks->getId(), false, housed);
    return static_cast<int>(housed.size());
}

// The single rule for a short army, used by the list, the price and the yes-or-no check. With
// capacity 20 and 14 units housed it gives 6; with 20 or more housed it gives 0.
int QVQuickAddInfoDlg::missingOf(const QVBarracksFactory* barracks, QVItem** armOut) {
    // Nulled before the early returns, so a result of 0 comes with a null arm and no stale pointer
    // is left with the caller.
    if (armOut) *armOut = nullptr;
    if (!barracks || barracks->getType() != kBarracksType || isUnderConstruction(barracks)) return 0;
    QVItem* arm = armOf(barracks);
    if (!arm) return 0;
    const int missing = QVChangeArmyDlg::getCapacity(barracks, arm) - housedOf(barracks);
    if (missing <= 0) return 0;
    if (armOut) *armOut = arm;
    return missing;
}

bool QVQuickAddInfoDlg::isNeedAddUnits() const {
    for (const auto& entry : QVEntityManager::shared()->getEntities()) {
        // The cast gives null for entities of other kinds, and missingOf answers 0 for null, so no
        // separate test is needed. The search ends at the first short barracks.
        if (missingOf(dynamic_cast<QVBarracksFactory*>(entry.second)) > 0) return true;
    }
    return false;
}

void QVQuickAddInfoDlg::initInfo() {
    barracksIds_.clear();
    for (const auto& entry : QVEntityManager::shared()->getEntities()) {
        auto* barracks = dynamic_cast<QVBarracksFactory*>(entry.second);
        // A count above 0 implies a non-null barracks, so its id can be read here. The order of
        // this list is the order of the rows.
        if (missingOf(barracks) > 0) barracksIds_.push_back(barracks->getId());
    }
}

QVBarracksFactory* QVQuickAddInfoDlg::getDataByIndex(int row) const {
    if (row < 0 || row >= static_cast<int>(barracksIds_.size())) return nullptr;
    return dynamic_cast<QVBarracksFactory*>(QVEntityManager::shared()->getBuilding(barracksIds_[row]));
}

// Needs barracksIds_ filled by initInfo. The table is built once, at the first opening; later
// openings only give it the new count and reload it.
void QVQuickAddInfoDlg::showTable() {
    if (!table_) {
        platform::assignRetained(table_, QVTableTemplate<QVQuickAddUnitsCell>::create());
        table_->setTableType(0);
        table_->setViewSize(700, 400);
        table_->setDefaultCellSize(140, 400);
        table_->setDirection(0);
        // The count and the sizes are set before setUpTable; the lines after this block set the
        // count again for the table kept from an earlier opening.
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(barracksIds_.size()));
        table_->setUpTable(1);
        if (nodeUnits) nodeUnits->addChild(table_);
    }
    table_->setPosition(120, 170);
    table_->setNumberOfCellsInTableView(static_cast<unsigned>(barracksIds_.size()));
    table_->reloadData();
}

QVQuickAddUnitsCell* QVQuickAddInfoDlg::cellAt(int row) const {
    QVTableViewControl* table = table_ ? table_->getTableViewControl() : nullptr;
    return table ? dynamic_cast<QVQuickAddUnitsCell*>(table->cellAtIndex(row)) : nullptr;
}

// The map holds plain pointers, so the references are released before the entries are dropped;
// clearing the map alone would leak them.
void QVQuickAddInfoDlg::clearRecords() {
    for (auto& entry : records_) entry.second->release();
    records_.clear();
}

// Starts again from nothing at each call, so records and price describe the same moment. Rows
// whose barracks is gone, filled or busy since the list was made are passed over.
int QVQuickAddInfoDlg::getNeedCredits() {
    clearRecords();
    shortIds_.clear();
    credits_ = 0;
    int index = 0;
    for (size_t row = 0; row < barracksIds_.size(); ++row) {
        QVBarracksFactory* barracks = getDataByIndex(static_cast<int>(row));
        QVItem* arm = nullptr;
        const int missing = missingOf(barracks, &arm);
        // Comes before any use of barracks: a null one yields 0 missing units and is skipped here.
        if (missing <= 0 || !arm) continue;
        shortIds_.push_back(barracks->getId());
        int cost[6] = {0, 0, 0, 0, 0, 0};
        // The amounts are for one unit and are multiplied by the missing number: 6 missing units
        // at 50 make 300.
        arm->getUnitProduceCost(cost, 0);
        // Each barracks is priced on its own: its own time and amounts.
        credits_ += static_cast<int>(QVGlobals::resourceToCredits(missing * cost[0], missing * cost[1], missing * cost[2],
                                                                  0, 0, static_cast<uint32_t>(missing * cost[5]), 0));
        QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
        record->set("type", arm->id);
        record->set("count", missing);
        record->set("lv", QVAcademy::shared()->getLevel(arm->id, false));
        record->set("id", static_cast<int>(barracks->getId()));
        // The index advances only when a record is stored, so the keys have no gaps: if row 1 of
        // three is skipped, rows 0 and 2 become records 0 and 1. The map takes over the reference
        // from new.
        records_[index++] = record;
    }
    if (lblNeedMoney) {
        lblNeedMoney->setString(std::to_string(credits_));
        // Orange when the player has less than the price; having exactly the price stays white.
        lblNeedMoney->setColor(QVLoginUser::shared()->getCredits() < credits_ ? kOrange : kWhite);
    }
    return credits_;
}

// Sends the records and price left by the last getNeedCredits, without pricing again. The records
// are keyed here by barracks id instead of running index: the one for barracks 31 goes under "31".
void QVQuickAddInfoDlg::instatntConfirm() {
    QVData* data = new QVData(QVData::DATA_TYPE_OBJECT);
    for (const auto& entry : records_) {
        data->set(std::to_string(entry.second->getInteger("id")).c_str(), entry.second);
    }
    // The callback closes the dialogs and may come while purchase is still running, so the dialog
    // keeps itself alive for the length of the call.
    retain();
    QVStore::shared()->purchase("INSTANTUP", credits_, data, this,
                                [this](int cost, void* record) { instatntCallback(cost, record); });
    release();
    data->release();
}

// Neither argument is used; a finished purchase simply closes the dialogs.
void QVQuickAddInfoDlg::instatntCallback(int, void*) {
    QVUIFacade::shared()->closeAllDialogs(false);
}

void QVQuickAddInfoDlg::openDialog(bool withOverlay) {
    ++openCount_;
    QVAbstractDialog::openDialog(withOverlay);
}

void QVQuickAddInfoDlg::initDialogSetting() {
    setFrameStyle(FRAME_PLAIN);
    setSize(960, 640);
    setTitle(text("quick_add_info_title"));
}

// The content node takes the size of the layout read into it. Missing members are logged after the
// read, because binding happens while the layout is being read.
platform::Node* QVQuickAddInfoDlg::createDialogContentElements() {
    platform::Node* content = platform::Node::create();
    platform::Node* layout = read(kLayout, content, this, 0, 0, false);
    if (layout) content->setContentSize(layout->getContentSize());
    logMissingMembers("QVQuickAddInfoDlg", kLayout, kMemberNames, kMemberCount);
    return content;
}

bool QVQuickAddInfoDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName,
                                             platform::Node* node) {
    // Leaves alone nodes meant for another owner. A name that none of the entries below takes ends
    // in false.
    if (target != this) return false;
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("nodeUnits", nodeUnits);
    QV_KVT_MEMBER("btnAddArmy", btnAddArmy);
    QV_KVT_MEMBER("btnAddInstant", btnAddInstant);
    QV_KVT_MEMBER("btnReturn", btnReturn);
    QV_KVT_MEMBER("lblNeedMoney", lblNeedMoney);
    QV_KVT_MEMBER("lblTips", lblTips);
    return false;
}

void QVQuickAddInfoDlg::initEvents() {
    addTouchEventListener(btnReturn);
    addTouchEventListener(btnAddArmy);
    addTouchEventListener(btnAddInstant);
}

// Runs at each entry of the kept dialog, so list, cards and price are made anew and show the army
// changes since the last opening.
void QVQuickAddInfoDlg::onDialogEnter() {
    arrangeContentToCenter();
    QVUIFacade::setButtonTitle(btnAddArmy, text("add_use_resources"), 0.9f, 0.75f, false);
    QVUIFacade::setButtonTitle(btnAddInstant, text("add_btn_instant"), 0.9f, 0.75f, false);
    say(lblTitle, text("quick_add_info_title"));
    say(lblTips, text("quick_add_info_tips"));
    show(btnReturn, false);
    initInfo();
    showTable();
    getNeedCredits();
}

void QVQuickAddInfoDlg::onElementClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == btnReturn) {
        closeDialog();
    } else if (node == btnAddArmy) {
        // An empty list opens no confirmation; otherwise the other dialog receives the ids and
        // handles the refill for resources.
        if (barracksIds_.empty()) return;
        QVQuickAddArmyDlg* confirmation = QVQuickAddArmyDlg::shared();
        confirmation->setData(barracksIds_);
        confirmation->openDialog();
    } else if (node == btnAddInstant) {
        // Works on the price computed on entering. Too few credits lead to the credit offer; a
        // price within kMaxSkipPrice is paid at once if checkPressTime agrees; otherwise the small
        // dialog asks and calls instatntConfirm as its handler.
        if (credits_ <= 0) return;
        if (QVLoginUser::shared()->getCredits() < credits_) {
            QVUIFacade::shared()->showGetCredits();
        } else if (QVUIFacade::checkPressTime() && credits_ <= QVMiniTalksDlg::kMaxSkipPrice) {
            instatntConfirm();
        } else {
            const std::string total = std::to_string(credits_);
            const std::string tips = QVLanguage::shared()->getText("use_credits_tips", "%s", total.c_str());
            QVGetResourceDlgSmall::shared()->setup(credits_, text("use_credits_title"), tips, this,
                                                   static_cast<QVGetResourceDlgSmall::Handler>(&QVQuickAddInfoDlg::instatntConfirm));
        }
    }
}

} // namespace Quarvel
