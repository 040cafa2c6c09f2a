/*
 * Tallies what the listed barracks are missing, shows one card per short barracks with the summed
 * cost, and on confirmation queues the units. Opening the dialog rebuilds the entries from the
 * barracks ids given to setData; the table, the cost labels and the queueing then all work from
 * those entries. An entry refers to its barracks by position in the id list, so after a new
 * setData the entries must be rebuilt by initInfo before creatUnits runs. The cards pull their
 * entry from the shared dialog instance, not from a pointer to their owner.
 */
#include "View/UI/v2/dlg/barracks/QVQuickAddArmyDlg.h"

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVResourceValidation.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddInfoDlg.h"

namespace Quarvel {

namespace {

// Owns one reference, taken in shared() and given back in purge().
QVQuickAddArmyDlg* instance = nullptr;

const char* const kLayout = "kvti/kuaisububing/quickAddArmyDlg2.kvti";
const char* const kCellLayout = "kvti/kuaisububing/quickAddArmyItem.kvti";
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kOrange(255, 153, 0);

std::string text(const char* key) {
    return QVLanguage::shared()->get(key, nullptr, "game");
}

// A null node, or one that is not a label, is skipped, so callers may pass members the layout did
// not bind.
void say(platform::Node* node, const std::string& value) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(value);
}

} // namespace

// --- the card ------------------------------------------------------------------------------

QVQuickAddArmyCell* QVQuickAddArmyCell::create() {
    return platform::createAutoreleased<QVQuickAddArmyCell>();
}

QVQuickAddArmyCell::~QVQuickAddArmyCell() {
    platform::releaseAndNull(entry_);
}

// The members are registered before the layout is read, because reading it fills these pointers;
// the check afterwards depends on that order. A missing member is logged and asserted, yet init
// still succeeds, so drawCell has to tolerate null nodes.
bool QVQuickAddArmyCell::init() {
    if (!QVTableViewItem::init()) return false;
    addMemberVariable("nodeImg", &nodeImg);
    addMemberVariable("lblCount", &lblCount);
    addMemberVariable("lblLv", &lblLv);
    readKVTIFile(kCellLayout);
    for (const char* name : {"nodeImg", "lblCount", "lblLv"}) {
        if (!getMember(name)) {
            platform::log("QVQuickAddArmyCell: %s: no member %s", kCellLayout, name);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
    return true;
}

void QVQuickAddArmyCell::onEnter() {
    QVTableViewItem::onEnter();
    // An absolute scale, so entering the scene again does not shrink the card further.
    setScale(0.8f);
}

platform::Node* QVQuickAddArmyCell::getMember(const std::string& name) const {
    if (name == "nodeImg") return nodeImg;
    if (name == "lblCount") return lblCount;
    if (name == "lblLv") return lblLv;
    return nullptr;
}

void QVQuickAddArmyCell::drawCell(int row) {
    rowIndex_ = row;
    // The card takes its own reference, so its entry outlives a clearData() in the dialog until
    // the next draw replaces it.
    platform::assignRetained(entry_, QVQuickAddArmyDlg::shared()->getDataByIndex(row));
    if (!entry_) return;
    const int type = entry_->getInteger("type");
    if (nodeImg) {
        // A card can be drawn again for another row; without this the new portrait would be added
        // over the old one.
        nodeImg->removeAllChildren();
        QVUIFacade::setUnitPortrait(nodeImg, type, 143, false, 0, 0);
    }
    say(lblCount, "+" + std::to_string(entry_->getInteger("count")));
    say(lblLv, "Lv." + std::to_string(QVAcademy::shared()->getLevel(type, false)));
}

// --- the dialog ----------------------------------------------------------------------------

const char* const QVQuickAddArmyDlg::kMemberNames[] = {"nodeUnits", "btnReturn", "btnOK",  "lblTitle",
                                                       "lblTips",   "lblMetal",  "lblOil", "lblUranium"};
// Computed from the array, so a name added there is counted by itself; it also needs its own
// binding line in onAssignLayoutMember.
const int QVQuickAddArmyDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVQuickAddArmyDlg* QVQuickAddArmyDlg::shared() {
    if (!instance) {
        instance = create();
        // create() returns an autoreleased dialog; this reference keeps it alive past the current
        // pool.
        if (instance) instance->retain();
    }
    return instance;
}

void QVQuickAddArmyDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    // The pointer is cleared too, so the next shared() builds a fresh dialog.
    platform::releaseAndNull(instance);
}

QVQuickAddArmyDlg* QVQuickAddArmyDlg::create() {
    auto* dialog = new QVQuickAddArmyDlg();
    if (!dialog->init()) {
        // Not yet autoreleased at this point, so a failed dialog is deleted directly.
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

QVQuickAddArmyDlg::~QVQuickAddArmyDlg() {
    clearData();
    platform::releaseAndNull(cost_);
    platform::releaseAndNull(table_);
}

// Only stores the ids; the entries, totals and cards change when initInfo runs.
void QVQuickAddArmyDlg::setData(const std::vector<unsigned>& barracksIds) {
    barracksIds_ = barracksIds;
}

bool QVQuickAddArmyDlg::isUnderConstruction(const QVBarracksFactory* barracks) {
    return QVQuickAddInfoDlg::isUnderConstruction(barracks);
}

void QVQuickAddArmyDlg::clearData() {
    for (int& total : totals_) total = 0;
    // Gives back the reference each entry got from new in initInfo.
    for (auto& entry : entries_) entry.second->release();
    entries_.clear();
}

QVData* QVQuickAddArmyDlg::getDataByIndex(int row) const {
    auto found = entries_.find(row);
    return found != entries_.end() ? found->second : nullptr;
}

void QVQuickAddArmyDlg::initInfo() {
    clearData();
    int index = 0;
    for (size_t row = 0; row < barracksIds_.size(); ++row) {
        auto* barracks = dynamic_cast<QVBarracksFactory*>(QVEntityManager::shared()->getBuilding(barracksIds_[row]));
        QVItem* arm = nullptr;
        const int missing = QVQuickAddInfoDlg::missingOf(barracks, &arm);
        // Full barracks and those without an arm get no entry, hence no card and no cost.
        if (missing <= 0 || !arm) continue;
        int cost[6] = {0, 0, 0, 0, 0, 0};
        arm->getUnitProduceCost(cost, 0);
        // Only the first three cost slots are summed. Missing 4 units at 100, 50 and 0 adds 400,
        // 200 and 0 to the totals.
        for (int i = 0; i < 3; ++i) totals_[i] += missing * cost[i];
        QVData* entry = new QVData(QVData::DATA_TYPE_OBJECT);
        entry->set("barrackId", static_cast<int>(row));
        entry->set("type", arm->id);
        entry->set("count", missing);
        // Keys run without gaps because they serve as table rows, while "barrackId" keeps the
        // position in barracksIds_. With three barracks and the second one full, key 0 holds
        // position 0 and key 1 holds position 2.
        entries_[index++] = entry;
    }
    platform::Label* const labels[3] = {lblMetal, lblOil, lblUranium};
    if (!entries_.empty()) {
        QVGameWorld* world = QVGameWorld::shared();
        for (int i = 0; i < 3; ++i) {
            // Orange marks a stock below the total; a stock exactly equal to it stays white.
            if (labels[i]) labels[i]->setColor(world->getResource(i) < totals_[i] ? kOrange : kWhite);
        }
        if (!cost_) cost_ = new QVData(QVData::DATA_TYPE_OBJECT);
        cost_->set("r1", totals_[0]);
        cost_->set("r2", totals_[1]);
        cost_->set("r3", totals_[2]);
    }
    for (int i = 0; i < 3; ++i) say(labels[i], std::to_string(totals_[i]));
    say(lblTips, text("add_army_tips"));
    say(lblTitle, text("add_army_title"));
    QVUIFacade::setButtonTitle(btnOK, text("btn_add_army"), 0.9f, 0.75f, false);
    showTable();
}

void QVQuickAddArmyDlg::showTable() {
    if (entries_.empty()) return;
    if (!table_) {
        platform::assignRetained(table_, QVTableTemplate<QVQuickAddArmyCell>::create());
        table_->setTableType(0);
        table_->setViewSize(700, 400);
        table_->setDefaultCellSize(140, 240);
        table_->setDirection(0);
        // The table is built once, on the first call with entries; later calls reuse it and only
        // refresh the count and the cells below.
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(entries_.size()));
        table_->setUpTable(1);
        if (nodeUnits) nodeUnits->addChild(table_);
    }
    table_->setPosition(120, 90);
    table_->setNumberOfCellsInTableView(static_cast<unsigned>(entries_.size()));
    // Makes the cards fetch their entries anew, since those they hold were replaced by initInfo.
    table_->reloadData();
}

bool QVQuickAddArmyDlg::checkResources() {
    if (!cost_) return true;
    // Short of resources: the offer to buy them, which goes on with the units once paid.
    QVData* context = new QVData(QVData::DATA_TYPE_OBJECT);
    // creatUnits is overloaded, so the cast selects the form that fits the handler. That form
    // calls creatUnits() again, which repeats this check before queueing.
    const bool offered = QVUIFacade::shared()->showGetResources(cost_, context, this,
                                                      static_cast<QVUIFacade::ResourceHandler>(&QVQuickAddArmyDlg::creatUnits));
    context->release();
    // An offer shown means the stocks fall short, so the caller must stop and leave the rest to
    // the callback.
    return !offered;
}

void QVQuickAddArmyDlg::creatUnits() {
    if (!checkResources()) return;
    // Keeps the dialog alive while closing the dialogs may drop other references to it; every exit
    // below must release once.
    retain();
    for (const auto& entry : entries_) {
        QVData* record = entry.second;
        QVItem* arm = QVConfigs::shared()->getItem(record->getInteger("type"));
        const int row = record->getInteger("barrackId");
        // A position outside the list ends the whole refill and leaves the dialogs open, whereas a
        // vanished building or unknown arm only skips its own entry.
        if (row < 0 || row >= static_cast<int>(barracksIds_.size())) {
            platform::log("QVQuickAddArmyDlg: barracks row %d is beyond the list of %zu; the refill stops", row,
                          barracksIds_.size());
            release();
            return;
        }
        auto* barracks = dynamic_cast<QVBarracksFactory*>(QVEntityManager::shared()->getBuilding(barracksIds_[row]));
        if (!barracks || !arm) continue;
        const int count = record->getInteger("count");
        int queued = 0;
        bool lastQueued = false;
        for (int i = 0; i < count; ++i) {
            // Units are queued one by one until the first refusal. If 5 are wanted and the third
            // is refused, queued is 2 and lastQueued is false; the loop then goes on to the next
            // barracks.
            lastQueued = barracks->addQueue(arm);
            if (!lastQueued) {
                platform::log("QVQuickAddArmyDlg: the base could not pay unit %d of %d for barracks %u", i + 1, count,
                              barracks->getId());
                break;
            }
            ++queued;
        }
        if (queued > 0) {
            int cost[6] = {0, 0, 0, 0, 0, 0};
            arm->getUnitProduceCost(cost, 0);
            // One request per entry, for the units really queued rather than those wanted: 2 units
            // at 100, 50 and 0 report 200, 100 and 0.
            QVResourceValidation::shared()->addUnitsProduceRequest(arm->id, 0, queued, queued * cost[0],
                                                                  queued * cost[1], queued * cost[2]);
        }
        // True only when the entry's last unit went in, so a partly filled barracks does not
        // trigger the refresh.
        if (lastQueued) QVUIManager::shared()->update();
    }
    QVUIFacade::shared()->closeAllDialogs(false);
    release();
}

void QVQuickAddArmyDlg::initDialogSetting() {
    setFrameStyle(FRAME_PLAIN);
    setSize(960, 640);
    setTitle(text("add_army_title"));
}

platform::Node* QVQuickAddArmyDlg::createDialogContentElements() {
    platform::Node* content = platform::Node::create();
    platform::Node* layout = read(kLayout, content, this, 0, 0, false);
    if (layout) content->setContentSize(layout->getContentSize());
    // Runs after the layout is read, when the members have had their chance to be bound.
    logMissingMembers("QVQuickAddArmyDlg", kLayout, kMemberNames, kMemberCount);
    return content;
}

bool QVQuickAddArmyDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName,
                                             platform::Node* node) {
    if (target != this) return false;
    // The close button belongs to the base dialog, which binds it itself.
    if (memberName == "btnClose") return QVUIDialog::onAssignLayoutMember(target, memberName, node);
    QV_KVT_MEMBER("nodeUnits", nodeUnits);
    QV_KVT_MEMBER("btnReturn", btnReturn);
    QV_KVT_MEMBER("btnOK", btnOK);
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("lblTips", lblTips);
    QV_KVT_MEMBER("lblMetal", lblMetal);
    QV_KVT_MEMBER("lblOil", lblOil);
    QV_KVT_MEMBER("lblUranium", lblUranium);
    return false;
}

void QVQuickAddArmyDlg::initEvents() {
    addTouchEventListener(btnOK);
    addTouchEventListener(btnReturn);
    addTouchEventListener(btnClose_);
}

void QVQuickAddArmyDlg::onDialogEnter() {
    arrangeContentToCenter();
    initEvents();
    // Recounted at every opening, so the cards and costs follow the current state of the barracks;
    // it needs the labels and nodeUnits already bound.
    initInfo();
}

void QVQuickAddArmyDlg::onElementClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == btnOK) {
        // With nothing missing, the button does nothing and the dialog stays open.
        if (!entries_.empty()) creatUnits();
    } else if (node == btnReturn) {
        closeDialog();
    } else if (node == btnClose_) {
        // Closes every open dialog, while the return button closes just this one.
        QVUIFacade::shared()->closeAllDialogs(false);
    }
}

} // namespace Quarvel
