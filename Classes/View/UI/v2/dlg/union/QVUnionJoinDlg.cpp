/*
 * Runs the dialog where a player picks a recommended union, searches for one by name or founds
 * one, together with the table rows that apply to a union. Each tab click sets listType_, and that
 * value decides which request updateUnionList sends, which table is visible and which list a row
 * number is looked up in. Replies from QVUnionModel refill a list and reload its table; the rows
 * then ask the shared dialog for their record by index. A row keeps its own reference to that
 * record and handles the application itself, while the dialog handles creation and navigation.
 */
#include "View/UI/v2/dlg/union/QVUnionJoinDlg.h"

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStringUtil.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVVoUnion.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVRechargeDlg.h"
#include "View/UI/v2/dlg/union/QVUnionInfoDlg.h"

namespace Quarvel {

namespace {
constexpr int kTipStyle = 1003;
constexpr int kDialogType = 7;
const platform::Color3B kAffordable(0, 192, 62);
const platform::Color3B kShort(255, 153, 0);

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

void tip(const std::string& text) { QVUIFacade::shared()->addScrollTip(text.c_str(), kTipStyle); }

// The cast gives null both for a missing node and for one that is not a label, so a layout lacking
// the member just shows no text.
void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void title(platform::Node* node, const char* key) {
    if (auto* button = dynamic_cast<platform::ControlButton*>(node)) {
        QVUIFacade::setButtonTitle(button, game(key), 0.9f, 0.75f, false);
    }
}

// Local seconds plus the world's offset. drawCell and onTouchClick both measure the leave wait
// with it, so the button state and the hours shown rest on the same clock.
int serverNow() { return QVCommUtil::secondNow() + QVGameWorld::shared()->getServerTimeOffset(); }

// A field that was not made yet, or has no inner edit control, reads as empty text, and callers
// treat it like a player who typed nothing.
std::string fieldText(QVEditBox* field) { return field && field->editField ? field->editField->getText() : ""; }
} // namespace

// --- a union row ----------------------------------------------------------------------------

const char* const QVUnionJoinCell::kMemberNames[] = {"lblName", "lblLv", "lblNumber", "lblJoinLv", "lblIntroduce",
                                                     "btnAdd"};
// Comes to 6, which must not exceed the fixed length of slots_ in the header: the constructor
// takes the address of slots_[i] for each name, so a seventh name needs a longer array.
const int QVUnionJoinCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVUnionJoinCell* QVUnionJoinCell::create() {
    auto* cell = new QVUnionJoinCell();
    cell->init();
    cell->autorelease();
    return cell;
}

// Ties each name to the address of its slot. This has to happen before init reads the layout,
// because init checks the slots for null right after the reading.
QVUnionJoinCell::QVUnionJoinCell() {
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], &slots_[i]);
}

QVUnionJoinCell::~QVUnionJoinCell() { platform::releaseAndNull(union_); }

bool QVUnionJoinCell::init() {
    if (!QVTableViewCell::init()) return false;
    readKVTIFile(kLayoutFile);
    for (int i = 0; i < kMemberCount; ++i) {
        // A missing member is logged and asserted but does not make init fail, so code that uses
        // getMember has to cope with null.
        if (!slots_[i]) {
            platform::log("QVUnionJoinCell: %s: no member %s", kLayoutFile, kMemberNames[i]);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
    return true;
}

platform::Node* QVUnionJoinCell::getMember(const std::string& name) const {
    for (int i = 0; i < kMemberCount; ++i) {
        if (name == kMemberNames[i]) return slots_[i];
    }
    return nullptr;
}

void QVUnionJoinCell::onEnter() {
    QVTableViewCell::onEnter();
    platform::Node* add = getMember("btnAdd");
    // The listener sits on the button's parent, not on the button, and onTouchClick compares
    // against that same parent. This way a click on a disabled button can still be answered with
    // the reason.
    if (add && add->getParent()) addTouchEventListener(add->getParent(), -1);
}

void QVUnionJoinCell::enableAdd(bool enabled) {
    if (auto* button = dynamic_cast<platform::ControlButton*>(getMember("btnAdd"))) button->setEnabled(enabled);
}

// Fills the cell for a row and works out the button's state from scratch, since the same cell may
// have shown another union before. A row without a record leaves the cell as it was.
void QVUnionJoinCell::drawCell(int row) {
    QVVoUnion* record = QVUnionJoinDlg::shared()->getUnionByIndex(row);
    if (!record) return;
    // The cell's own reference keeps the record usable in later clicks and replies even after
    // refill has dropped the dialog's reference.
    platform::assignRetained(union_, record);
    QVUnionModel* model = QVUnionModel::shared();
    setText(getMember("lblName"), record->name);
    setText(getMember("lblLv"), std::to_string(model->getLevelByExp(record->experience)));
    setText(getMember("lblNumber"), std::to_string(record->memberCount) + "/" + std::to_string(record->maxMembers));
    setText(getMember("lblJoinLv"), std::to_string(record->needLevel));
    setText(getMember("lblIntroduce"), record->description);
    applied_ = false;
    enableAdd(true);
    const int elapsed = serverNow() - model->getLeavedUnion();
    // The wait of 172800 seconds is 48 hours, and an elapsed time of exactly 172800 already allows
    // applying. The applied ids are only looked through once the wait is over.
    if (elapsed >= kLeaveWait) {
        for (int id : model->getAppliedUnions()) {
            if (id != record->id) continue;
            enableAdd(false);
            applied_ = true;
            break;
        }
    } else {
        // The button is disabled while applied_ stays false. onTouchClick relies on that pair to
        // tell the waiting time from an application already made.
        enableAdd(false);
    }
}

// An enabled button leads to the level check, then the free place check, then the application. A
// disabled one leads to a tip, chosen by applied_. Nothing happens before drawCell has given the
// cell a union.
void QVUnionJoinCell::onTouchClick(platform::Node* node, platform::Touch*) {
    platform::Node* add = getMember("btnAdd");
    if (!node || !add || node != add->getParent() || !union_) return;
    auto* button = dynamic_cast<platform::ControlButton*>(add);
    if (button && button->isEnabled()) {
        if (QVLoginUser::shared()->getLevel() < union_->needLevel) {
            tip(game("union_join_level"));
        } else if (union_->memberCount < union_->maxMembers) {
            // Disabling comes before the request so that a second tap cannot send it again, and so
            // that a failure reply, however early, has the last word when it enables the button.
            enableAdd(false);
            applied_ = true;
            QVUnionModel::shared()->joinUnion(union_->id, this,
                                              [this](QV_UNION_ERROR result) { onJoinUnionCallBack(result); });
        } else {
            tip(game("union_full"));
        }
        return;
    }
    if (applied_) {
        tip(game("union_apply_already"));
        return;
    }
    // Whole hours left, with the remainder dropped. Having left 100000 seconds ago gives (172800 -
    // 100000) / 3600 = 20.
    int hours = (QVUnionModel::shared()->getLeavedUnion() + kLeaveWait - serverNow()) / 3600;
    // With 1800 seconds left the division gives 0, and if the wait ran out after the row was drawn
    // it can be negative; both are shown as 1 hour.
    if (hours <= 0) hours = 1;
    tip(QVLanguage::shared()->getText("union_punishment_tip", "%d", hours));
}

void QVUnionJoinCell::onJoinUnionCallBack(QV_UNION_ERROR result) {
    if (result == QVUnionModel::SUCCESS) {
        tip(QVLanguage::shared()->getText("union_application", "%s", union_ ? union_->name.c_str() : ""));
        // Reports the id to the model, whose applied ids drawCell consults when the row is drawn
        // again; applied_ alone would be lost at that point.
        if (union_) QVUnionModel::shared()->addAppliedUnion(union_->id);
        return;
    }
    // The model has told the player already.
    enableAdd(true);
    applied_ = false;
}

// --- the dialog -------------------------------------------------------------------------------

const char* const QVUnionJoinDlg::kMemberNames[] = {
    "lblTitle",   "btnReturn",   "btnClose", "btnTab1",     "btnTab2",         "btnTab3",  "nodeTable",
    "nodeNew",    "nodeSearch",  "lblJoinTip", "lblNewTip", "rectNewInput",    "lblCostTip", "lblCost",
    "btnNew",     "lblSearchTip", "rectSearchInput", "btnSearch"};
const int QVUnionJoinDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVUnionJoinDlg* QVUnionJoinDlg::shared() { return QVDialogSingleton<QVUnionJoinDlg>::shared(); }

void QVUnionJoinDlg::purge() { QVDialogSingleton<QVUnionJoinDlg>::purge(); }

QVUnionJoinDlg* QVUnionJoinDlg::create() { return QVDialogSingleton<QVUnionJoinDlg>::made(new QVUnionJoinDlg()); }

QVUnionJoinDlg::QVUnionJoinDlg() {
    dialogType_ = kDialogType;
    declareMembers(kMemberNames, kMemberCount);
    addCornerSelectors<QVUnionJoinDlg>();
}

QVUnionJoinDlg::~QVUnionJoinDlg() {
    // An empty vector makes refill release each record in the list and add none.
    refill(recommended_, {});
    refill(found_, {});
    platform::releaseAndNull(recommendedTable_);
    platform::releaseAndNull(searchTable_);
    platform::releaseAndNull(nameField_);
    platform::releaseAndNull(searchField_);
    for (platform::Node*& placeholder : placeholders_) platform::releaseAndNull(placeholder);
}

// Null records are skipped without using up a row number, so {A, null, B} becomes 0 for A and 1
// for B. Keys thus run from 0 without gaps, which lets getListSize serve as the table's row count.
void QVUnionJoinDlg::refill(std::map<int, QVVoUnion*>& list, const std::vector<QVVoUnion*>& unions) {
    for (auto& entry : list) entry.second->release();
    list.clear();
    int row = 0;
    for (QVVoUnion* record : unions) {
        if (!record) continue;
        record->retain();
        list[row++] = record;
    }
}

platform::Node* QVUnionJoinDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVUnionJoinDlg", kLayoutFile);
    return root;
}

void QVUnionJoinDlg::openDialog(bool withOverlay) {
    ++openCount_;
    QVUIDialog::openDialog(withOverlay);
}

void QVUnionJoinDlg::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    setText(member("lblTitle"), game("union_join"));
    // Pointers to the member pointers, so that the loop can store a new field in nameField_ or
    // searchField_.
    QVEditBox** fields[] = {&nameField_, &searchField_};
    const char* const places[] = {"rectNewInput", "rectSearchInput"};
    for (int i = 0; i < 2; ++i) {
        // A field from an earlier run is kept, along with its placeholder; only the texts, lists
        // and tables below are set again.
        if (*fields[i]) continue;
        platform::Node* place = member(places[i]);
        // The field takes the placeholder's place; the member stays valid for the dialog.
        platform::assignRetained(placeholders_[i], place);
        QVEditBox* field = QVEditBox::create();
        platform::assignRetained(*fields[i], field);
        field->arrangeToNode(place, 0, 0, 0, 0);
        if (field->editField) {
            field->editField->setFontName("Arial-BoldMT");
            field->editField->setFontSize(22);
        }
    }
    if (platform::Node* cost = member("lblCost")) {
        // The same limit as in createUnion: 999 credits show the short colour, 1000 the affordable
        // one.
        cost->setColor(QVLoginUser::shared()->getCredits() > kCreateCredits - 1 ? kAffordable : kShort);
        setText(cost, std::to_string(kCreateCredits));
    }
    title(member("btnTab1"), "union_refer");
    title(member("btnTab2"), "union_establish");
    title(member("btnTab3"), "union_search");
    setText(member("lblJoinTip"), game("union_join_tip"));
    setText(member("lblSearchTip"), game("union_name"));
    setText(member("lblNewTip"), game("union_name"));
    setText(member("lblCostTip"), game("union_resource"));
    title(member("btnNew"), "union_establish");
    // Both lists are emptied before the tables are shown, so no rows of an earlier opening remain
    // while the new list is fetched.
    refill(recommended_, {});
    refill(found_, {});
    // Both tables must exist before the tab is chosen, because changeListType can only hide or
    // show a table that has been made.
    showTable(1);
    showTable(3);
    // Sets listType_ to 1, which updateUnionList needs in order to ask for the recommended unions.
    onBtnTab1();
    updateUnionList();
}

void QVUnionJoinDlg::onEnter() {
    QVUIDialog::onEnter();
    setUpCornerButtons(member("btnReturn"));
    for (const char* name : {"btnTab1", "btnTab2", "btnTab3", "btnNew", "btnSearch"}) {
        addTouchEventListener(member(name), -1);
    }
}

// The base class sees the touch first. If it does not claim it and the touch lies on a text field,
// the answer is false; otherwise a visible dialog answers true even where nothing of its own was
// hit.
bool QVUnionJoinDlg::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    const bool claimed = QVUIElement::onTouchBegan(touch, event);
    if (!claimed && touch &&
        (QVTouchEventUtils::hitTest(nameField_, touch) || QVTouchEventUtils::hitTest(searchField_, touch))) {
        return false;   // the field takes it
    }
    return isVisible();
}

// The tab number doubles as the list type. Tab 2 has no list, so choosing it hides both tables and
// leaves the creation part.
void QVUnionJoinDlg::selectTab(int tab) {
    const char* const tabs[] = {"btnTab1", "btnTab2", "btnTab3"};
    for (int i = 0; i < 3; ++i) {
        auto* button = dynamic_cast<platform::ControlButton*>(member(tabs[i]));
        if (!button) continue;
        const bool chosen = i + 1 == tab;
        button->setEnabled(!chosen);
        button->setPreferredSize(platform::Size(191, chosen ? 41 : 39));
    }
    show(member("nodeNew"), tab == 2);
    show(member("nodeSearch"), tab == 3);
    changeListType(tab);
}

void QVUnionJoinDlg::onBtnTab1() { selectTab(1); }
void QVUnionJoinDlg::onBtnTab2() { selectTab(2); }
void QVUnionJoinDlg::onBtnTab3() { selectTab(3); }

// Switches what is shown and what getUnionByIndex reads, but neither requests nor reloads
// anything; callers follow with updateUnionList where fresh data is wanted.
void QVUnionJoinDlg::changeListType(QV_UNION_LIST_TYPE type) {
    listType_ = type;
    show(recommendedTable_, type == 1);
    show(searchTable_, type == 3);
}

// The creation tab sends no request. The search text is read at the moment of the call.
void QVUnionJoinDlg::updateUnionList() {
    if (listType_ == 1) {
        QVUnionModel::shared()->getRecommendUnions(
            this, [this](QV_UNION_ERROR result, const std::vector<QVVoUnion*>& list) { onRecommendCallback(result, list); });
    } else if (listType_ == 3) {
        QVUnionModel::shared()->searchUnions(
            fieldText(searchField_), this,
            [this](QV_UNION_ERROR result, const std::vector<QVVoUnion*>& list) { onSearchCallback(result, list); });
    }
}

void QVUnionJoinDlg::onRecommendCallback(QV_UNION_ERROR result, const std::vector<QVVoUnion*>& list) {
    // A failed request leaves the earlier rows in place.
    if (result != QVUnionModel::SUCCESS) return;
    refill(recommended_, list);
    showTable(1);
}

void QVUnionJoinDlg::onSearchCallback(QV_UNION_ERROR result, const std::vector<QVVoUnion*>& list) {
    if (result != QVUnionModel::SUCCESS) return;
    refill(found_, list);
    // A successful search without hits still replaces the list, so the old results vanish and the
    // tip explains the empty table.
    if (list.empty()) tip(game("union_not_found"));
    showTable(3);
}

int QVUnionJoinDlg::getListSize(QV_UNION_LIST_TYPE type) const {
    if (type == 1) return static_cast<int>(recommended_.size());
    if (type == 3) return static_cast<int>(found_.size());
    return 0;
}

QVTableTemplate<QVUnionJoinCell>* QVUnionJoinDlg::getTable(QV_UNION_LIST_TYPE type) const {
    return type == 1 ? recommendedTable_ : type == 3 ? searchTable_ : nullptr;
}

QVUnionJoinCell* QVUnionJoinDlg::cellAt(QV_UNION_LIST_TYPE type, int row) const {
    QVTableTemplate<QVUnionJoinCell>* table = getTable(type);
    QVTableViewControl* view = table ? table->getTableViewControl() : nullptr;
    return view ? dynamic_cast<QVUnionJoinCell*>(view->cellAtIndex(row)) : nullptr;
}

void QVUnionJoinDlg::showTable(QV_UNION_LIST_TYPE type) {
    if (type != 1 && type != 3) return;
    // A reference to the member pointer, so that the first call stores the new table in the dialog
    // itself.
    QVTableTemplate<QVUnionJoinCell>*& table = type == 1 ? recommendedTable_ : searchTable_;
    const unsigned rows = static_cast<unsigned>(getListSize(type));
    if (!table) {
        platform::assignRetained(table, QVTableTemplate<QVUnionJoinCell>::create());
        // With rows 75 high, 315 has room for four whole rows and 270 for three.
        table->setViewSize(800, type == 1 ? 315 : 270);
        table->setDefaultCellSize(780, 75);
        table->setDirection(1);
        table->setNumberOfCellsInTableView(rows);
        table->setUpTable(1);
        table->setPosition(0, 0);
        // Both tables share this holder, so changeListType has to keep at most one of them
        // visible.
        if (platform::Node* holder = member("nodeTable")) holder->addChild(table, 1);
        return;
    }
    // The new row count goes in before the reload, which would otherwise work with the old number
    // of rows.
    table->setNumberOfCellsInTableView(rows);
    table->reloadData();
    // A new list starts at its first row, however many rows the last one had.
    if (QVTableViewControl* view = table->getTableViewControl()) {
        view->setContentOffset(platform::Vec2(0, view->minContainerOffset().y), false);
    }
}

// The list keeps the reference; a caller that needs the record beyond the next refill must retain
// it, as drawCell does.
QVVoUnion* QVUnionJoinDlg::getUnionByIndex(int row) const {
    const std::map<int, QVVoUnion*>* list = listType_ == 1 ? &recommended_ : listType_ == 3 ? &found_ : nullptr;
    if (!list) return nullptr;
    auto found = list->find(row);
    return found == list->end() ? nullptr : found->second;
}

void QVUnionJoinDlg::createUnion() {
    if (QVLoginUser::shared()->getCredits() <= kCreateCredits - 1) {
        QVRechargeDlg::shared()->openDialog();
        return;
    }
    const std::string name = fieldText(nameField_);
    if (name.empty()) {
        tip(game("union_name_empty_tip"));
        return;
    }
    // A length of exactly 12 passes. Six characters that count 2 each just fit, while seven make
    // 14 and are refused.
    if (QVStringUtil::getComplexLength(name.c_str()) > kLongestName) {
        tip(game("name_too_long"));
        return;
    }
    QVUnionModel::shared()->createUnion(QVCommUtil::replaceEdit(name), game("union_announcement"), this,
                                        [this](QV_UNION_ERROR result) { createCallBack(result); });
}

void QVUnionJoinDlg::createCallBack(QV_UNION_ERROR result) {
    if (result == QVUnionModel::SUCCESS) {
        const std::string name = QVUnionModel::shared()->getMyUnion()->name;
        tip(QVLanguage::shared()->getText("union_create_hint", "%s", name.c_str()));
        QVUIManager::shared()->update();
        // This dialog closes before the info dialog opens, so the new one is not stacked on it.
        // Both failure branches leave it open with the typed name.
        closeDialog();
        QVUnionInfoDlg::shared()->openDialog();
    } else if (result == QVUnionModel::CODE_NAME_TAKEN) {
        tip(game("name_already_exists"));
    } else {
        tip(game("request_failed"));
    }
}

void QVUnionJoinDlg::onBtnClose(platform::Ref*, int) { QVUIFacade::shared()->closeAllDialogs(); }

void QVUnionJoinDlg::onBtnReturn(platform::Ref*, int) { closeDialog(); }

void QVUnionJoinDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == btnClose_) {
        onBtnClose(nullptr, 0);
    } else if (node == member("btnReturn")) {
        onBtnReturn(nullptr, 0);
    } else if (node == member("btnTab1")) {
        onBtnTab1();
        // Only the first tab fetches on a click; the search tab shows its last results until
        // btnSearch is pressed.
        updateUnionList();
    } else if (node == member("btnTab2")) {
        onBtnTab2();
    } else if (node == member("btnTab3")) {
        onBtnTab3();
    } else if (node == member("btnNew")) {
        createUnion();
    } else if (node == member("btnSearch")) {
        if (fieldText(searchField_).empty()) {
            tip(game("union_name_empty_tip"));
            return;
        }
        updateUnionList();
    }
}

} // namespace Quarvel
