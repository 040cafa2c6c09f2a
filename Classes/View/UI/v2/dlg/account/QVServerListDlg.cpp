/*
 * Lists the game servers and moves the account to another one. Entering the list sends a query; a
 * good answer is kept, put in order and shown through a newly built table, whose rows fetch their
 * records from the list on show by row number. A confirmed click on a row first saves the pending
 * changes and polls the mode manager until the save has ended, then sends the change request, and
 * a good answer to that restarts the game. The ordered list only borrows its records from the kept
 * answer, so the two are always dropped together.
 */
#include "View/UI/v2/dlg/account/QVServerListDlg.h"

#include <cstdlib>
#include <map>

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Model/QVAccountModel.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/ActionInterval.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/UI/v2/dlg/account/QVAccountDlgParts.h"

namespace Quarvel {

using namespace accountdlg;

namespace {
QVServerListDlg* shownList = nullptr;   // the list whose table makes rows
constexpr int kDialogType = 49;

std::string text(QVData* record, const char* key) {
    const char* value = record ? record->getString(key) : nullptr;
    return value ? value : "";
}

// The caller owns the returned object and releases it once it has been handed to the gateway. The
// action is the only thing that differs here; the callers add their own fields.
QVData* newRequest(const char* act) {
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "server");
    request->set("act", act);
    request->set("platform_user_id", QVLoginUser::shared()->getPlatformUserId());
    return request;
}

// Status 2 is green and 3 is red. Anything else, including the empty text of a missing status, is
// drawn in cyan.
platform::Color3B statusColour(const std::string& status) {
    if (status == "2") return platform::Color3B(0, 255, 18);
    if (status == "3") return platform::Color3B(255, 0, 0);
    return platform::Color3B(0, 255, 255);
}
} // namespace

// --- a server row -----------------------------------------------------------------------------

const char* const QVServerListItem::kMemberNames[] = {"lblServerName", "lblUserName", "lblUserLevel",
                                                      "lblServerStatus"};
const int QVServerListItem::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVServerListItem* QVServerListItem::create() {
    auto* cell = new QVServerListItem();
    cell->init();
    cell->autorelease();
    return cell;
}

// Slot i belongs to name i, so slots_ must have as many entries as kMemberNames, four at present.
// The addresses are registered here because init reads the layout afterwards, which fills them.
QVServerListItem::QVServerListItem() {
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], &slots_[i]);
}

QVServerListItem::~QVServerListItem() { platform::releaseAndNull(record_); }

// A member missing from the layout is logged but does not fail the row: init still returns true
// and getMember gives null for that name.
bool QVServerListItem::init() {
    if (!QVTableViewCell::init()) return false;
    readKVTIFile(kLayoutFile);
    for (int i = 0; i < kMemberCount; ++i) {
        if (!slots_[i]) {
            platform::log("QVServerListItem: %s: no member %s", kLayoutFile, kMemberNames[i]);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
    return true;
}

platform::Node* QVServerListItem::getMember(const std::string& name) const {
    for (int i = 0; i < kMemberCount; ++i) {
        if (name == kMemberNames[i]) return slots_[i];
    }
    return nullptr;
}

void QVServerListItem::onEnter() {
    QVTableViewCell::onEnter();
    if (platform::Node* root = getLayoutRoot()) addTouchEventListener(root, -1);
}

// Rows are drawn before the table takes them in: they ask the list that is on show.
QVServerListDlg* QVServerListItem::dialog() const { return QVServerListDlg::showing(); }

// The row holds its own reference, so the record stays valid when the list drops its answer while
// a question or a save is still pending.
void QVServerListItem::setData(QVData* record) { platform::assignRetained(record_, record); }

void QVServerListItem::drawCell(int row) { update(row); }

// Without a list on show, or with a row number outside it, the row keeps what it showed before.
void QVServerListItem::update(int row) {
    QVServerListDlg* list = dialog();
    QVData* record = list ? list->getDataByIndex(row) : nullptr;
    if (!record) return;
    setData(record);
    setText(getMember("lblServerName"), text(record, "name"));
    setText(getMember("lblUserName"), text(record, "player_name"));
    setText(getMember("lblUserLevel"), text(record, "player_level"));
    const std::string status = text(record, "status");
    platform::Node* state = getMember("lblServerStatus");
    // The text key is put together from the status: status 2 reads status_name2, drawn in the
    // green of statusColour.
    setText(state, QVLanguage::shared()->get("status_name" + status, nullptr, "game"));
    if (state) state->setColor(statusColour(status));
}

// Running actions are stopped first, here and in onCellUnHighlight. Otherwise a quick press and
// release would leave two scalings working on the row at once, and it could end at the wrong size.
void QVServerListItem::onCellHighlight(int) {
    stopAllActions();
    runAction(platform::ScaleTo::create(0.05f, 0.95f));
}

void QVServerListItem::onCellUnHighlight(int) {
    stopAllActions();
    runAction(platform::ScaleTo::create(0.05f, 1.0f));
}

// Ignores the click while a move is already waiting for its save, and on the server the player is
// on now. The question names the server as code and name, for example 7-North for code 7 and name
// North, and adds the character's name and level only if there is a character on it.
void QVServerListItem::onTouchClick(platform::Node*, platform::Touch*) {
    if (!record_ || waiting_) return;
    if (std::atoi(text(record_, "id").c_str()) == QVLoginUser::shared()->getServerId()) return;
    const std::string label = text(record_, "code") + "-" + text(record_, "name");
    const std::string name = text(record_, "player_name");
    const std::string message =
        name.empty() ? QVLanguage::shared()->getText("changeServerTip2", "%s", label.c_str())
                     : QVLanguage::shared()->getText("changeServerTip1", "%s%s%s", label.c_str(), name.c_str(),
                                                     text(record_, "player_level").c_str());
    typedef QVUIFacade::OpaqueHandler H;
    // Both answers come back to this row: the first button calls okCallBack, the second
    // cancelCallBack.
    QVUIFacade::shared()->showConfirm("", message.c_str(), this, game("btn_ok").c_str(),
                            static_cast<H>(&QVServerListItem::okCallBack), game("btn_cancel").c_str(),
                            static_cast<H>(&QVServerListItem::cancelCallBack), false, true);
}

void QVServerListItem::cancelCallBack(void*) { QVUIFacade::shared()->closeAllDialogs(); }

void QVServerListItem::okCallBack(void*) {
    if (!record_ || waiting_) return;
    // The pending changes of the base go to the old server first; the move waits for its
    // acknowledgement, so nothing bought or built is lost with the switch.
    QVModeManager* modes = QVModeManager::shared();
    // The failure count is noted before saving, because waitForSave recognises a failed save only
    // by the count having risen above this value.
    failuresBefore_ = modes->getFailures();
    waited_ = 0;
    savedAgain_ = false;
    waiting_ = true;
    retain();   // kept until the save has been answered
    QVGameWorld::shared()->save(true);
    // Looks once at once: if no save is in flight after the call above, the move goes on without
    // waiting a frame. Only a save still under way makes the row poll on each frame.
    waitForSave(0);
    if (waiting_) schedule(&QVServerListItem::waitForSave, 0);
}

// One step of the wait, with four outcomes: keep waiting, save once more, give up with a tip, or
// send the change. It does nothing once waiting_ is false.
void QVServerListItem::waitForSave(float dt) {
    if (!waiting_) return;
    QVModeManager* modes = QVModeManager::shared();
    waited_ += dt;
    bool failed = modes->getFailures() > failuresBefore_;
    // A counted failure ends the wait even if another save is in flight. A save still unanswered
    // after kSaveWaitSeconds, 30 seconds, is treated as failed, so the move is not sent.
    if (!failed && modes->isSaveInFlight()) {
        if (waited_ < kSaveWaitSeconds) return;
        failed = true;
    }
    // The counters tell whether the finished save covered everything: with 12 changes made and 10
    // sent, two are still pending and a second save is needed. savedAgain_ allows this once per
    // move, and waited_ runs on, so both saves share the same 30 seconds.
    if (!failed && !savedAgain_ && modes->getChangeCounter() > modes->getSentChangeCounter()) {
        // An earlier save was in flight: this one carries what it did not.
        savedAgain_ = true;
        QVGameWorld::shared()->save(true);
        if (modes->isSaveInFlight()) return;
        // The second save is no longer in flight, so its result is already known and the failure
        // count is read again before deciding.
        failed = modes->getFailures() > failuresBefore_;
    }
    // Reached once per move: clearing waiting_ makes any later call return at the top, which
    // matters because the release below balances the single retain of okCallBack.
    waiting_ = false;
    unschedule(&QVServerListItem::waitForSave);
    if (failed) tip("request_failed");
    else sendChange();
    release();
}

// Names the target server by the id of the row's own record, which works even if the list has
// dropped its answer. The request is released here because newRequest hands over its reference.
void QVServerListItem::sendChange() {
    if (!record_) return;
    QVData* request = newRequest("change");
    request->set("new_server_id", text(record_, "id"));
    QVGateway::shared()->send(request, nullptr, this, &QVServerListItem::sendCallBack);
    request->release();
}

// A missing answer or one without res changes nothing, and a non-zero code shows a tip. Only an
// answer with code 0 and a res closes the dialogs and restarts the game, with a save call in
// between.
void QVServerListItem::sendCallBack(QVData* answer) {
    if (!answer) return;
    if (QVAccountModel::getCode(answer) != 0) {
        tip("request_failed");
        return;
    }
    if (!answer->hasProperty("res")) return;
    QVUIFacade::shared()->closeAllDialogs();
    QVGameWorld::shared()->save(false);
    QVGameWorld::shared()->restart();
}

// --- the list ---------------------------------------------------------------------------------

const char* const QVServerListDlg::kMemberNames[] = {"lblTitle", "btnClose", "btnReturn"};
const int QVServerListDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVServerListDlg* QVServerListDlg::create() { return QVDialogSingleton<QVServerListDlg>::made(new QVServerListDlg()); }

QVServerListDlg* QVServerListDlg::shared() { return QVDialogSingleton<QVServerListDlg>::shared(); }

void QVServerListDlg::purge() { QVDialogSingleton<QVServerListDlg>::purge(); }

QVServerListDlg::QVServerListDlg() {
    dialogType_ = kDialogType;
    declareMembers(kMemberNames, kMemberCount);
    addCornerSelectors<QVServerListDlg>();
}

QVServerListDlg* QVServerListDlg::showing() { return shownList; }

// The pointer to the list on show is not retained, so it must not outlive the dialog. It is
// cleared only if it still means this dialog, as another list may have been entered since.
QVServerListDlg::~QVServerListDlg() {
    if (shownList == this) shownList = nullptr;
    dropAnswer();
    platform::releaseAndNull(table_);
    platform::releaseAndNull(container_);
}

// The ordered list goes first, because its pointers are borrowed from the answer and would dangle
// after the release.
void QVServerListDlg::dropAnswer() {
    servers_.clear();
    platform::releaseAndNull(answer_);
}

platform::Node* QVServerListDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVServerListDlg", kLayoutFile);
    return root;
}

void QVServerListDlg::initUIReadOver() { QVUIDialog::initUIReadOver(); }

void QVServerListDlg::onEnter() {
    QVUIDialog::onEnter();
    // Set before the query goes out, since the rows made for its answer find their records through
    // this pointer.
    shownList = this;
    platform::Node* back = member("btnReturn");
    setUpCornerButtons(back);
    setText(member("lblTitle"), game("changeServerBtn_label"));
    QVData* request = newRequest("list");
    request->set("language", QVDevice::getLanguage());
    QVGateway::shared()->send(request, nullptr, this, &QVServerListDlg::onQueryFinish);
    request->release();
}

// The table may outlive the answer. Its row count stays, but getDataByIndex then gives null and a
// row that is drawn keeps its old contents.
void QVServerListDlg::onCloseDialog() { dropAnswer(); }

void QVServerListDlg::onExit() {
    if (shownList == this) shownList = nullptr;
    QVUIDialog::onExit();
}

// A missing or refused answer leaves the list on show untouched. A good one replaces the data and
// the whole table.
void QVServerListDlg::onQueryFinish(QVData* answer) {
    if (!answer || QVAccountModel::getCode(answer) != 0) return;
    // Retained before the old answer is dropped: if both were the same object, the release in
    // dropAnswer could otherwise destroy it.
    answer->retain();
    dropAnswer();
    answer_ = answer;
    prepareDatas();
    if (container_) {
        container_->removeAllChildren();
        platform::releaseAndNull(table_);
    }
    addContent();
}

// Sorts the records by their key read as a number. Keys 1, 2 and 10 give the order 10, 1, 2,
// whereas sorting them as text would put 10 before 2. Records without an id are left out, and a
// list that is not an object gives no rows.
void QVServerListDlg::prepareDatas() {
    servers_.clear();
    QVData* list = answer_ ? answer_->getItem("list") : nullptr;
    if (!list || list->getType() != QVData::DATA_TYPE_OBJECT) return;
    std::vector<std::string> keys;
    list->getKeys(keys);
    std::map<int, QVData*> byKey;
    for (const std::string& key : keys) {
        QVData* record = list->getItem(key.c_str());
        if (!record || !record->hasProperty("id")) continue;
        byKey.emplace(std::atoi(key.c_str()), record);   // a key seen twice keeps its first record
    }
    // Needed before the step below, because an empty map has no last entry to step back to.
    if (byKey.empty()) return;
    // The newest server (the highest number) leads, the others follow in order.
    auto newest = std::prev(byKey.end());
    servers_.push_back(newest->second);
    for (auto entry = byKey.begin(); entry != newest; ++entry) servers_.push_back(entry->second);
}

// The container is made once and stays in the scene, while each call puts a new table into it;
// onQueryFinish has to remove the old table beforehand. A row is as wide as the view, and at 440
// by 70 six whole rows and part of a seventh fit.
void QVServerListDlg::addContent() {
    if (!container_) {
        platform::assignRetained(container_, platform::Node::create());
        container_->setPosition(150, 70);
        if (platform::Node* root = getContentRoot()) root->addChild(container_);
        else addChild(container_);
    }
    container_->setVisible(true);
    platform::assignRetained(table_, QVTableTemplate<QVServerListItem>::create());
    table_->setViewSize(700, 440);
    table_->setDefaultCellSize(700, 70);
    table_->setDirection(1);
    // The count comes from servers_, so prepareDatas must have run before.
    table_->setNumberOfCellsInTableView(static_cast<unsigned>(servers_.size()));
    table_->setPosition(0, 0);
    container_->addChild(table_);
    table_->setUpTable(1);
    table_->reloadData();
    table_->setVisible(true);
}

QVData* QVServerListDlg::getDataByIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= servers_.size()) return nullptr;
    return servers_[static_cast<size_t>(index)];
}

// Null before the first good answer has made a table, and when the table gives no cell of this
// type for the row.
QVServerListItem* QVServerListDlg::cellAt(int row) const {
    QVTableViewControl* view = table_ ? table_->getTableViewControl() : nullptr;
    return view ? dynamic_cast<QVServerListItem*>(view->cellAtIndex(row)) : nullptr;
}

void QVServerListDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == btnClose_) onBtnClose(nullptr, 0);
    else if (node == member("btnReturn")) onBtnReturn(nullptr, 0);
}

// The answer is dropped before the dialogs close, here and in onBtnReturn. When onCloseDialog
// drops it again, the list is already empty and the pointer null.
void QVServerListDlg::onBtnClose(platform::Ref*, int) {
    dropAnswer();
    QVUIFacade::shared()->closeAllDialogs();
}

void QVServerListDlg::onBtnReturn(platform::Ref*, int) {
    dropAnswer();
    closeDialog();
}

} // namespace Quarvel
