/*
 * Drives the window in which a player sees and manages their own union, together with the row
 * cells of its member and applicant lists. Opening it blanks the card, asks the model for fresh
 * details and, on the reply, copies the model's rows into two index maps from which the cells draw
 * themselves. Edits, answers to applications, leaving, destroying and impeaching go out as
 * requests whose replies redraw or close the window. The player's rank, taken from the model,
 * decides which rows and buttons respond. The maps must be filled before a table reloads, because
 * drawing a row reads them.
 */
#include "View/UI/v2/dlg/union/QVUnionInfoDlg.h"

#include <algorithm>
#include <cstdio>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Model/QVStore.h"
#include "Game/QVVoUnion.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/Touch.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/QVUIManager.h"
#include "View/UI/v2/dlg/union/QVUnionFloatingBox.h"
#include "View/Dlg/QVGetResourceDlgSmall.h"
#include "View/UI/v2/dlg/union/QVUnionBattleDlg.h"
#include "View/UI/v2/dlg/union/QVUnionFlagDlg.h"

namespace Quarvel {

namespace {

// Request callbacks fetch the dialog through this when the reply arrives rather than capturing a
// pointer, so their null test drops a reply that finds no dialog. Unlike shared(), it is not given
// a way to create one.
QVUnionInfoDlg* live() { return QVDialogSingleton<QVUnionInfoDlg>::current(); }
constexpr int kTipStyle = 1003;
constexpr int kApplicationSeconds = 86400;
// Ranks as the model's getPosition and a player's position report them; 0 is a plain member.
constexpr int kLeader = 1;
constexpr int kOfficer = 2;

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }
void tip(const std::string& text) { QVUIFacade::shared()->addScrollTip(text.c_str(), kTipStyle); }

// These helpers accept a null node, and the ones that cast also ignore a node of another type. A
// layout that lacks a member therefore loses that one element instead of crashing the dialog.
void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

bool shown(const platform::Node* node) { return node && node->isVisible(); }

void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

void title(platform::Node* node, const char* key) {
    if (auto* button = dynamic_cast<platform::ControlButton*>(node)) {
        QVUIFacade::setButtonTitle(button, game(key), 0.9f, 0.75f, false);
    }
}

// The selected tab is disabled, so a second tap on it does nothing, and its height is set by the
// caller to make it stand out: 41 against 39 for the other.
void setTab(platform::Node* node, bool selected, float height) {
    auto* tab = dynamic_cast<platform::ControlButton*>(node);
    if (!tab) return;
    tab->setEnabled(!selected);
    tab->setPreferredSize(platform::Size(191, height));
}

void enable(platform::Node* node, bool enabled) {
    if (auto* button = dynamic_cast<platform::ControlButton*>(node)) button->setEnabled(enabled);
}

// A node that is not a control button has no enabled state and counts as enabled.
bool isEnabled(platform::Node* node) {
    auto* button = dynamic_cast<platform::ControlButton*>(node);
    return !button || button->isEnabled();
}

// A list filled anew shows its first row at the top.
void showTop(QVTableViewControl* view) {
    if (view) view->setContentOffset(platform::Vec2(0, view->minContainerOffset().y));
}

// Deadlines are compared on the server's clock, because the device's own clock may differ from it
// by the offset added here.
int serverNow() { return QVCommUtil::secondNow() + QVGameWorld::shared()->getServerTimeOffset(); }

platform::EditBox* fieldOf(QVEditBox* box) { return box ? box->editField : nullptr; }

std::string fieldText(QVEditBox* box) {
    platform::EditBox* field = fieldOf(box);
    return field ? field->getText() : "";
}

// The retain made here belongs to the caller: the dialog keeps the box in a plain pointer and its
// destructor gives the reference back.
QVEditBox* makeField(platform::Node* placeholder, float left, float right, float top, float bottom) {
    QVEditBox* box = QVEditBox::create();
    box->retain();
    box->arrangeToNode(placeholder, left, right, top, bottom);
    if (platform::EditBox* field = box->editField) {
        field->setFontName("Arial-BoldMT");
        field->setFontSize(22);
    }
    return box;
}

} // namespace

// --- the member row ------------------------------------------------------------------------

const char* const QVUnionMemberCell::kMemberNames[] = {"sprBg", "sprFlag", "lblName", "lblLv", "lblRank"};
// The count follows the name table, and each name uses the slot of the same index. With 5 names
// and room for 8 in slots_, three more names fit before that array has to grow.
const int QVUnionMemberCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVUnionMemberCell* QVUnionMemberCell::create() { return platform::createAutoreleased<QVUnionMemberCell>(); }

bool QVUnionMemberCell::init() {
    if (!QVTableViewCell::init()) return false;
    // The slots are registered before the layout is read, since it is the reading that fills them;
    // the loop after it can then tell which names the layout did not supply.
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], &slots_[i]);
    readKVTIFile(kLayoutFile);
    for (int i = 0; i < kMemberCount; ++i) {
        // A missing member is logged but does not fail init, so the cell still appears and
        // getMember returns null for that name.
        if (!slots_[i]) {
            platform::log("QVUnionMemberCell: %s: no member %s", kLayoutFile, kMemberNames[i]);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
    return true;
}

platform::Node* QVUnionMemberCell::getMember(const std::string& name) const {
    for (int i = 0; i < kMemberCount; ++i) {
        if (name == kMemberNames[i]) return slots_[i];
    }
    return nullptr;
}

// A leader may tap everyone but a leader. An officer may tap everyone but officers, which includes
// the leader, and a plain member may tap only the leader. So viewer 2 on row 0 gives true, while
// viewer 0 on row 2 gives false.
bool QVUnionMemberCell::canTap(int viewerRank, int rowRank, bool ownRow) {
    if (ownRow) return false;
    if (viewerRank == kLeader) return rowRank != kLeader;
    if (viewerRank == kOfficer) return rowRank != kOfficer;
    return rowRank == kLeader;
}

// Sets every part that depends on the row in both directions, showing or hiding the badge and
// adding or removing the listener, so a cell drawn again for another row keeps nothing of the
// earlier one. A row without a player leaves the cell as it was.
void QVUnionMemberCell::drawCell(int row) {
    QVVoPlayer* player = QVUnionInfoDlg::shared()->getUnionMemberByIndex(row);
    if (!player) return;
    row_ = row;
    setText(getMember("lblName"), player->name);
    setText(getMember("lblLv"), std::to_string(player->level));
    setText(getMember("lblRank"), std::to_string(player->contribution));
    if (auto* badge = dynamic_cast<platform::Sprite*>(getMember("sprFlag"))) {
        if (player->position == kLeader || player->position == kOfficer) {
            replaceSpriteImage(badge, player->position == kLeader ? kLeaderBadge : kOfficerBadge);
            badge->setVisible(true);
        } else {
            badge->setVisible(false);
        }
    }
    // Rows are matched to the player by baseId, so the player's own row never opens the action box
    // whatever the ranks are.
    const bool own = player->baseId == QVLoginUser::shared()->getBaseId();
    tappable_ = canTap(QVUnionModel::shared()->getPosition(), player->position, own);
    if (tappable_) {
        addTouchEventListener(getMember("sprBg"), -1);
    } else {
        removeTouchEventListener(getMember("sprBg"));
    }
}

void QVUnionMemberCell::onTouchClick(platform::Node* node, platform::Touch*) {
    platform::Node* background = getMember("sprBg");
    // The flag is tested again here, so the tap obeys the decision made at the last drawCell even
    // if a touch still reaches the cell.
    if (!node || node != background || !tappable_) return;
    // The player is looked up anew by row, since the dialog's lists may have been rebuilt between
    // drawing and tapping.
    QVVoPlayer* player = QVUnionInfoDlg::shared()->getUnionMemberByIndex(row_);
    if (!player) return;
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("permission", player->position);
    record->set("uid", player->userId);
    record->set("baseid", player->baseId);
    record->set("name", player->name);
    QVUnionFloatingBox* box = QVUnionFloatingBox::shared();
    box->init(record);
    // Gives up the reference that came with new; the record must not be used in this method after
    // this point.
    record->release();
    box->show(0);
    platform::Node* parent = background->getParent();
    // The background's position is relative to its parent, so it is converted to world space to
    // put the box over the tapped row. Without a parent the raw position is used.
    box->setPosition(parent ? parent->convertToWorldSpace(background->getPosition()) : background->getPosition());
}

// --- the application row --------------------------------------------------------------------

const char* const QVUnionApplyCell::kMemberNames[] = {"lblName", "lblLv", "lblTime", "btnAdd", "btnRefuse"};
// As in the member cell, names and slots_ share their indexes, and the table may hold at most the
// 8 entries of that array.
const int QVUnionApplyCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVUnionApplyCell* QVUnionApplyCell::create() { return platform::createAutoreleased<QVUnionApplyCell>(); }

bool QVUnionApplyCell::init() {
    if (!QVTableViewCell::init()) return false;
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], &slots_[i]);
    readKVTIFile(kLayoutFile);
    for (int i = 0; i < kMemberCount; ++i) {
        if (!slots_[i]) {
            platform::log("QVUnionApplyCell: %s: no member %s", kLayoutFile, kMemberNames[i]);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
    return true;
}

platform::Node* QVUnionApplyCell::getMember(const std::string& name) const {
    for (int i = 0; i < kMemberCount; ++i) {
        if (name == kMemberNames[i]) return slots_[i];
    }
    return nullptr;
}

// Both buttons get their listeners whatever the rank; drawCell disables them for plain members and
// onTouchClick respects that state.
void QVUnionApplyCell::onEnter() {
    QVTableViewCell::onEnter();
    addTouchEventListener(getMember("btnAdd"), -1);
    addTouchEventListener(getMember("btnRefuse"), -1);
}

void QVUnionApplyCell::drawCell(int row) {
    QVVoPlayer* applicant = QVUnionInfoDlg::shared()->getUnionApplyByIndex(row);
    if (!applicant) return;
    // The cell remembers the applicant's id instead of the row, so an answer goes to the person
    // who was drawn even if the list has shifted since.
    baseId_ = applicant->baseId;
    setText(getMember("lblName"), applicant->name);
    setText(getMember("lblLv"), std::to_string(applicant->level));
    // The rest of the 86400 seconds (one day) is cut off at 0, so a row whose time has run out
    // shows zero and not a negative time. With 3600 seconds already used up, 82800 remain.
    const int left = std::max(0, applicant->a + kApplicationSeconds - serverNow());
    setText(getMember("lblTime"), QVCommUtil::getClockTimeString(left, 2, true));
    // Position 0 is a plain member, who sees the applications but cannot answer them.
    const bool member = QVUnionModel::shared()->getPosition() == 0;
    enable(getMember("btnAdd"), !member);
    enable(getMember("btnRefuse"), !member);
}

void QVUnionApplyCell::onTouchClick(platform::Node* node, platform::Touch*) {
    // The listeners sit on the nodes themselves, so the disabled state set by drawCell has to be
    // checked by hand before a tap counts.
    if (!node || !isEnabled(node)) return;
    auto answer = [this](QV_UNION_ERROR result) { ondealApplicationCallBack(result); };
    if (node == getMember("btnAdd")) {
        QVVoUnion* own = QVUnionModel::shared()->getMyUnion();
        // A full union is turned away here without a request: at 50 of 50 members the tip appears,
        // at 49 of 50 the acceptance is sent. Refusing needs no such test, as it adds nobody.
        if (own && own->memberCount < own->maxMembers) {
            // The first argument carries the answer: 1 accepts the applicant and 2 refuses.
            QVUnionModel::shared()->dealApplication(1, baseId_, this, answer);
        } else {
            tip(game("union_full"));
        }
    } else if (node == getMember("btnRefuse")) {
        QVUnionModel::shared()->dealApplication(2, baseId_, this, answer);
    }
}

void QVUnionApplyCell::ondealApplicationCallBack(QV_UNION_ERROR result) {
    if (result != QVUnionModel::SUCCESS) {
        tip(game("request_failed"));
        return;
    }
    QVUnionInfoDlg* dialog = QVUnionInfoDlg::shared();
    // An answer can change both lists and the member count, so the whole detail is requested again
    // and getUnionDetalCallBack redraws everything from it. The row itself is not edited here.
    QVUnionModel::shared()->getUnionDetal(dialog, [](QV_UNION_ERROR code, QVVoUnion*) {
        if (QVUnionInfoDlg* held = live()) held->getUnionDetalCallBack(code);
    });
}

// --- the dialog ------------------------------------------------------------------------------

const char* const QVUnionInfoDlg::kMemberNames[] = {
    "lblTitle",        "btnReturn",        "btnClose",          "btnTab1",          "btnTab2",
    "nodeTable",       "rectInputA",       "lblAnnounce",       "btnEditA",         "btnCheckA",
    "btnExit",         "rectInputLv",      "btnEditLv",         "btnCheckLv",       "lblCount",
    "sprCountBg",      "lblTxtUnionName",  "lblTxtUnionLv",     "lblTxtUnionCount", "lblTxtAddLv",
    "lblTxtLeader",    "lblTipExp",        "lblTipUnionCount",  "lblTipAddLv",      "lblTipLeader",
    "imgSetUnionFlag", "btnMark",          "nodeImgFlag",       "imgExpCell",       "imgExpBar",
    "btnTeamBattle",   "node_team_battle", "btnUnionAttack",    "node_union_attack", "lblTipMemberId",
    "lblTipContribution", "lblTipMemberLv", "lblTipApplicantId", "lblTipApplicantLv", "lblTipApplyTime",
    "node_union_member_title", "node_union_apply_title"};
const int QVUnionInfoDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

// Creates the dialog when there is none yet. Cells use this to reach the rows, while replies use
// live().
QVUnionInfoDlg* QVUnionInfoDlg::shared() {
    return QVDialogSingleton<QVUnionInfoDlg>::sharedOwned([] { return new QVUnionInfoDlg(); });
}

void QVUnionInfoDlg::purge() { QVDialogSingleton<QVUnionInfoDlg>::purge(); }

QVUnionInfoDlg::QVUnionInfoDlg() {
    // The names must be declared before createDialog reads the layout, because logMissingMembers
    // and member() work from them.
    declareMembers(kMemberNames, kMemberCount);
    setDialogName("QVUnionInfoDlg");
}

QVUnionInfoDlg::~QVUnionInfoDlg() {
    // Gives back the references taken by assignRetained and makeField. The flag sprite is not
    // released here, since the dialog holds no reference of its own to it.
    platform::releaseAndNull(memberTable_);
    platform::releaseAndNull(applyTable_);
    platform::releaseAndNull(announceField_);
    platform::releaseAndNull(levelField_);
}

void QVUnionInfoDlg::openDialog(bool withOverlay) {
    ++openCount_;
    QVUIDialog::openDialog(withOverlay);
}

platform::Node* QVUnionInfoDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVUnionInfoDlg", kLayoutFile);
    return root;
}

// Puts the window into its blank state until the reply fills it: values and editing controls are
// hidden, fixed captions set and both lists emptied. The input fields and tables are made only if
// they do not exist yet, so running this again reuses them.
void QVUnionInfoDlg::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    setText(member("lblTitle"), game("union_info"));
    if (!announceField_) announceField_ = makeField(member("rectInputA"), 5, 38, 5, 5);
    if (!levelField_) levelField_ = makeField(member("rectInputLv"), 0, 0, 0, 0);
    show(announceField_, false);
    show(levelField_, false);
    for (const char* name : {"btnCheckA", "btnCheckLv", "rectInputLv", "lblTxtUnionName", "lblTxtUnionLv",
                             "lblTxtUnionCount", "lblTxtAddLv", "lblTxtLeader", "imgExpBar"}) {
        show(member(name), false);
    }
    show(member("btnExit"), true);
    setText(member("lblTipLeader"), game("union_leader"));
    setText(member("lblTipUnionCount"), game("union_number"));
    setText(member("lblTipAddLv"), game("union_need"));
    setText(member("lblTipExp"), game("union_experince"));
    title(member("btnUnionAttack"), "union_battle");
    title(member("btnTeamBattle"), "union_team_battle");
    title(member("btnTab1"), "union_member");
    title(member("btnTab2"), "union_apply");
    show(member("node_union_member_title"), false);
    show(member("node_union_apply_title"), false);
    setText(member("lblTipMemberId"), game("union_member_id"));
    setText(member("lblTipContribution"), game("union_contribution"));
    setText(member("lblTipMemberLv"), game("union_lv"));
    setText(member("lblTipApplicantId"), game("union_applicant_id"));
    setText(member("lblTipApplicantLv"), game("union_lv"));
    setText(member("lblTipApplyTime"), game("union_apply_time"));
    show(member("lblCount"), false);
    show(member("sprCountBg"), false);
    setText(member("lblAnnounce"), "");
    show(member("btnEditA"), false);
    show(member("btnEditLv"), false);
    members_.clear();
    applicants_.clear();
    // Both tables are made or emptied now, so the old rows are gone while the request is under
    // way.
    showTable(QV_UNION_INFO_MEMBERS);
    showTable(QV_UNION_INFO_APPLICANTS);
    QVUnionModel::shared()->getUnionDetal(this, [](QV_UNION_ERROR code, QVVoUnion*) {
        if (QVUnionInfoDlg* held = live()) held->getUnionDetalCallBack(code);
    });
    // Comes after both showTable calls: the two tables lie at the same place, and changeListType
    // can only hide the applicant table once it exists.
    onBtnTab1();
}

// The nodes listened to here are the ones onTouchClick compares against, so a new button needs an
// entry in both places.
void QVUnionInfoDlg::onEnter() {
    QVUIDialog::onEnter();
    for (const char* name : {"btnClose", "btnReturn", "btnTab1", "btnTab2", "btnCheckA", "btnEditA", "btnExit",
                             "btnUnionAttack", "btnMark", "btnEditLv", "btnCheckLv", "btnTeamBattle",
                             "node_union_attack", "node_team_battle", "imgSetUnionFlag"}) {
        addTouchEventListener(member(name), -1);
    }
}

// While visible, the dialog claims touches that hit none of its elements too, which keeps them
// from passing to what lies beneath it. Refusing those on an input field is what lets the field
// receive them.
bool QVUnionInfoDlg::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    if (!isVisible() || !touch) return false;
    const bool claimed = QVUIElement::onTouchBegan(touch, event);
    if (!claimed) {
        // A touch on an input field goes to the field.
        for (QVEditBox* box : {announceField_, levelField_}) {
            if (box && QVTouchEventUtils::hitTest(box, touch)) return false;
        }
    }
    return true;
}

void QVUnionInfoDlg::onBtnTab1() {
    show(member("node_union_member_title"), true);
    show(member("node_union_apply_title"), false);
    setTab(member("btnTab1"), true, 41);
    setTab(member("btnTab2"), false, 39);
    changeListType(QV_UNION_INFO_MEMBERS);
}

void QVUnionInfoDlg::onBtnTab2() {
    show(member("node_union_member_title"), false);
    show(member("node_union_apply_title"), true);
    setTab(member("btnTab2"), true, 41);
    setTab(member("btnTab1"), false, 39);
    changeListType(QV_UNION_INFO_APPLICANTS);
}

// Only switches visibility. Both lists are filled on every refresh, so changing tabs needs neither
// a request nor a reload.
void QVUnionInfoDlg::changeListType(QV_UNION_INFO_TYPE type) {
    listType_ = type;
    show(memberTable_, type == QV_UNION_INFO_MEMBERS);
    show(applyTable_, type == QV_UNION_INFO_APPLICANTS);
}

// Builds the table of that type on the first call and only reloads it afterwards. The row count
// comes from the map, so the map must be up to date before this is called. Each call also returns
// the list to its top.
void QVUnionInfoDlg::showTable(QV_UNION_INFO_TYPE type) {
    auto place = [this](platform::Node* table) {
        table->setPosition(0, 0);
        if (platform::Node* holder = member("nodeTable")) holder->addChild(table, 1);
    };
    if (type == QV_UNION_INFO_MEMBERS) {
        const unsigned rows = static_cast<unsigned>(members_.size());
        if (!memberTable_) {
            platform::assignRetained(memberTable_, QVTableTemplate<QVUnionMemberCell>::create());
            memberTable_->setDirection(1);
            memberTable_->setViewSize(480, 330);
            memberTable_->setDefaultCellSize(480, 40);
            memberTable_->setNumberOfCellsInTableView(rows);
            memberTable_->setUpTable(1);
            place(memberTable_);
        } else {
            // The count is set before the reload, so the table does not ask for rows that the map
            // no longer has.
            memberTable_->setNumberOfCellsInTableView(rows);
            memberTable_->reloadData();
        }
        showTop(memberTable_->getTableViewControl());
    } else if (type == QV_UNION_INFO_APPLICANTS) {
        const unsigned rows = static_cast<unsigned>(applicants_.size());
        if (!applyTable_) {
            platform::assignRetained(applyTable_, QVTableTemplate<QVUnionApplyCell>::create());
            applyTable_->setDirection(1);
            applyTable_->setViewSize(480, 330);
            applyTable_->setDefaultCellSize(480, 40);
            applyTable_->setNumberOfCellsInTableView(rows);
            applyTable_->setUpTable(1);
            place(applyTable_);
        } else {
            applyTable_->setNumberOfCellsInTableView(rows);
            applyTable_->reloadData();
        }
        showTop(applyTable_->getTableViewControl());
    }
}

// Returns null when the table has not been made or gives no member cell for that row, so callers
// must test the result.
QVUnionMemberCell* QVUnionInfoDlg::memberCellAt(int row) const {
    QVTableViewControl* table = memberTable_ ? memberTable_->getTableViewControl() : nullptr;
    return table ? dynamic_cast<QVUnionMemberCell*>(table->cellAtIndex(row)) : nullptr;
}

QVUnionApplyCell* QVUnionInfoDlg::applyCellAt(int row) const {
    QVTableViewControl* table = applyTable_ ? applyTable_->getTableViewControl() : nullptr;
    return table ? dynamic_cast<QVUnionApplyCell*>(table->cellAtIndex(row)) : nullptr;
}

QVVoPlayer* QVUnionInfoDlg::getUnionMemberByIndex(int row) const {
    // Uses find rather than the index operator, which would insert a null player for an unknown
    // row and so change the row count.
    auto found = members_.find(row);
    return found == members_.end() ? nullptr : found->second;
}

QVVoPlayer* QVUnionInfoDlg::getUnionApplyByIndex(int row) const {
    auto found = applicants_.find(row);
    return found == applicants_.end() ? nullptr : found->second;
}

// Redraws the card and both lists after the first load and after each answered application. A
// failed request only adds a tip; drawing goes on from whatever record the model holds.
void QVUnionInfoDlg::getUnionDetalCallBack(QV_UNION_ERROR result) {
    if (result != QVUnionModel::SUCCESS) tip(game("request_failed"));
    QVVoUnion* own = QVUnionModel::shared()->getMyUnion();
    // A record with id 0 counts as no union, and the method then leaves the card and the lists as
    // they are.
    union_ = own && own->id != 0 ? own : nullptr;
    if (!union_) return;
    updateModify();
    char count[32];
    // Two ints of at most 11 characters each, the slash and the terminator take 24 bytes, so 32 is
    // enough for any values.
    std::snprintf(count, sizeof(count), "%d/%d", union_->memberCount, union_->maxMembers);
    setText(member("lblTxtUnionCount"), count);
    setText(member("lblTxtUnionName"), union_->name);
    setText(member("lblTxtLeader"), union_->leaderName);
    const int level = QVUnionModel::shared()->getLevelByExp(union_->experience);
    setText(member("lblTxtUnionLv"), "Lv." + std::to_string(level));
    for (const char* name : {"lblTxtUnionCount", "lblTxtUnionName", "lblTxtLeader", "lblTxtUnionLv"}) {
        show(member(name), true);
    }
    // The top level has no threshold, and a threshold of 0 reads as reached: both fill
    // the bar instead of reading past the table or dividing by zero.
    QVData* thresholds = QVConfigs::shared()->getUnionConfig("exp");
    // Levels count from 1 and the table from 0, so level 3 reads entry 2. With 450 experience and
    // a threshold of 600 there, the bar is scaled to 0.75.
    const int index = level - 1;
    float scale = 1.0f;
    if (thresholds && thresholds->isArray() && index >= 0 && index < thresholds->count()) {
        const int threshold = thresholds->getInteger(index);
        if (threshold > 0) scale = static_cast<float>(union_->experience) / static_cast<float>(threshold);
    }
    if (platform::Node* bar = member("imgExpBar")) {
        bar->setScaleX(scale);
        bar->setVisible(true);
    }
    const int rank = QVUnionModel::shared()->getPosition();
    // Any rank other than plain member gets the edit buttons. They are only shown here; hiding
    // them is left to initUIReadOver and to the start of an edit.
    if (rank != 0) {
        show(member("btnEditA"), true);
        show(member("btnEditLv"), true);
    }
    // This button starts the impeachment, which a leader cannot aim at themselves.
    show(member("btnMark"), rank != kLeader);
    updateMemberList();
    updateApplyList();
}

void QVUnionInfoDlg::updateMemberList() {
    // The map holds pointers into the model's list, so it is rebuilt whole and not patched;
    // entries of players who have left must not stay behind. Row i is the i-th member in the
    // model's order.
    members_.clear();
    QVVoUnion* own = QVUnionModel::shared()->getMyUnion();
    if (own) {
        for (size_t i = 0; i < own->members.size(); ++i) members_[static_cast<int>(i)] = own->members[i];
    }
    showTable(QV_UNION_INFO_MEMBERS);
}

void QVUnionInfoDlg::updateApplyList() {
    applicants_.clear();
    QVVoUnion* own = QVUnionModel::shared()->getMyUnion();
    if (own) {
        for (size_t i = 0; i < own->applicants.size(); ++i) applicants_[static_cast<int>(i)] = own->applicants[i];
    }
    // The number on the applicant tab and its background are hidden together when nobody has
    // applied, so no 0 is shown.
    const bool any = !applicants_.empty();
    if (any) setText(member("lblCount"), std::to_string(applicants_.size()));
    show(member("lblCount"), any);
    show(member("sprCountBg"), any);
    showTable(QV_UNION_INFO_APPLICANTS);
}

// Redraws just the parts that an edit can change: flag, announcement and needed level. It serves
// both the full refresh and a successful modifyUnion, and it takes the model's record when the
// dialog has none yet.
void QVUnionInfoDlg::updateModify() {
    QVVoUnion* own = union_ ? union_ : QVUnionModel::shared()->getMyUnion();
    if (!own) return;
    char path[48];
    std::snprintf(path, sizeof(path), "images/icons2/u_f%d.png", own->flag);
    // The sprite is made once and later only changes its texture, so repeated refreshes do not
    // stack flags on the holder.
    if (flagSprite_) {
        flagSprite_->setTexture(std::string(path));
    } else if (platform::Node* holder = member("nodeImgFlag")) {
        flagSprite_ = platform::Sprite::create(path);
        if (flagSprite_) holder->addChild(flagSprite_);
    }
    setText(member("lblAnnounce"), own->description);
    platform::Node* added = member("lblTxtAddLv");
    // The frame around the level field is visible only during an edit, so a refresh that arrives
    // while the player is typing does not bring the label back over the field.
    show(added, !shown(member("rectInputLv")));
    setText(added, std::to_string(own->needLevel));
}

// Every character is checked even after the value has stopped growing, so "999x" still gives -1.
// For "612345" the value reaches 61, stops there and returns 61; "75" also returns 61, and "007"
// returns 7. An empty text gives 0.
int QVUnionInfoDlg::neededLevelOf(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        // Past the highest level the value stops growing: a long number never wraps.
        if (value <= kMaxNeededLevel) value = value * 10 + (c - '0');
    }
    return value > kMaxNeededLevel ? kMaxNeededLevel + 1 : value;
}

// A rejected entry returns before any control changes, so the field stays open for correction.
// Text with other characters gets one tip; 0, an empty field or anything above 60 gets the other.
void QVUnionInfoDlg::checkNeededLevel() {
    const std::string text = fieldText(levelField_);
    const int value = neededLevelOf(text);
    if (value < 0) {
        tip(game("union_need_level"));
        return;
    }
    if (value < 1 || value > kMaxNeededLevel) {
        tip(game("union_need_maxlevel"));
        return;
    }
    show(member("btnEditLv"), true);
    show(levelField_, false);
    show(member("btnCheckLv"), false);
    show(member("rectInputLv"), false);
    // The label takes the typed text at once, without waiting for the server. A successful reply
    // then overwrites it through updateModify, so a typed "08" becomes 8.
    setText(member("lblTxtAddLv"), text);
    show(member("lblTxtAddLv"), true);
    modifyUnion(2, "", value, 0);
}

// Finds the action by comparing the touched node with the named members, in order, and runs the
// first match.
void QVUnionInfoDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    QVUnionModel* model = QVUnionModel::shared();
    typedef QVUIFacade::OpaqueHandler H;
    if (node == member("btnReturn")) {
        // Closes this dialog alone, while the close button below takes down every open dialog.
        closeDialog();
    } else if (node == btnClose_) {
        QVUIFacade::shared()->closeAllDialogs();
    } else if (node == member("btnTab1")) {
        onBtnTab1();
    } else if (node == member("btnTab2")) {
        onBtnTab2();
    } else if (node == member("btnEditA")) {
        // Editing swaps the label and its edit button for the field and the check button, and the
        // check branch swaps them back. The field starts with the current text, so the player
        // changes it instead of typing it anew.
        show(node, false);
        show(announceField_, true);
        show(member("btnCheckA"), true);
        show(member("lblAnnounce"), false);
        auto* announce = dynamic_cast<platform::Label*>(member("lblAnnounce"));
        if (fieldOf(announceField_) && announce) fieldOf(announceField_)->setText(announce->getString());
    } else if (node == member("btnCheckA")) {
        const std::string text = fieldText(announceField_);
        show(member("btnEditA"), true);
        show(announceField_, false);
        show(node, false);
        // The new announcement shows at once; updateModify sets it again from the model when the
        // request succeeds.
        setText(member("lblAnnounce"), text);
        show(member("lblAnnounce"), true);
        modifyUnion(1, text, 0, 0);
    } else if (node == member("btnEditLv")) {
        show(node, false);
        show(levelField_, true);
        show(member("btnCheckLv"), true);
        show(member("rectInputLv"), true);
        show(member("lblTxtAddLv"), false);
        auto* added = dynamic_cast<platform::Label*>(member("lblTxtAddLv"));
        if (fieldOf(levelField_) && added) fieldOf(levelField_)->setText(added->getString());
    } else if (node == member("btnCheckLv")) {
        checkNeededLevel();
    } else if (node == member("btnMark")) {
        doImpeach();
    } else if (node == member("btnExit")) {
        // One button serves two actions: a leader is asked about destroying the union, anyone else
        // about leaving it. Neither request is sent until the confirmation calls its handler.
        if (model->isUnionLeader()) {
            QVUIFacade::shared()->showConfirm(game("union_destroy").c_str(), game("union_destroy_confirm").c_str(), this,
                                    game("btn_ok").c_str(), static_cast<H>(&QVUnionInfoDlg::destoryUnion), nullptr,
                                    nullptr, true, false);
        } else {
            QVUIFacade::shared()->showConfirm(game("union_leave").c_str(), game("union_leave_confirm").c_str(), this,
                                    game("btn_ok").c_str(), static_cast<H>(&QVUnionInfoDlg::leaveUnion),
                                    game("btn_cancel").c_str(), nullptr, true, false);
        }
    } else if (node == member("btnTeamBattle") || node == member("node_team_battle")) {
        tip(game("union_not_open_team_battle"));
    } else if (node == member("btnUnionAttack") || node == member("node_union_attack")) {
        QVUnionBattleDlg::shared()->openDialog();
    } else if (node == member("imgSetUnionFlag")) {
        // Every member may open the picker; the server decides who may change the flag.
        QVUnionFlagDlg::shared()->openDialog();
    }
}

// The deal type tells which argument counts: 1 sends the text as the announcement, 2 sends the
// needed level. The callers pass an empty text or 0 for the rest.
void QVUnionInfoDlg::modifyUnion(int dealType, const std::string& text, int neededLevel, int flag) {
    QVUnionModel::shared()->modifyUnion(dealType, text, neededLevel, flag, this,
                                        [](QV_UNION_ERROR result) {
                                            if (QVUnionInfoDlg* held = live()) held->onModifyUnionCallBack(result);
                                        });
}

void QVUnionInfoDlg::onModifyUnionCallBack(QV_UNION_ERROR result) {
    if (result == QVUnionModel::SUCCESS) {
        updateModify();
    } else {
        tip(game("request_failed"));
    }
}

// Called by the confirmation box; the unnamed parameter is there to match its handler type.
void QVUnionInfoDlg::leaveUnion(void*) {
    QVUnionModel::shared()->quitUnion(this, [](QV_UNION_ERROR result) {
        if (QVUnionInfoDlg* held = live()) held->onLeaveUnionCallBack(result);
    });
}

void QVUnionInfoDlg::destoryUnion(void*) {
    QVUnionModel::shared()->destroyUnion(this, [](QV_UNION_ERROR result) {
        if (QVUnionInfoDlg* held = live()) held->onDestoryUnionCallBack(result);
    });
}

void QVUnionInfoDlg::onLeaveUnionCallBack(QV_UNION_ERROR result) {
    if (result != QVUnionModel::SUCCESS) {
        tip(game("request_failed"));
        return;
    }
    // The name is copied before the dialogs close, because the farewell tip needs it.
    QVVoUnion* own = QVUnionModel::shared()->getMyUnion();
    const std::string name = own ? own->name : "";
    // The time of leaving is noted on the server's clock, so it can be compared with other server
    // times.
    QVUnionModel::shared()->setLeavedUnion(serverNow());
    successCallbackCloseDlg(QVLanguage::shared()->getText("union_leave_hint", "%s", name.c_str()));
}

void QVUnionInfoDlg::onDestoryUnionCallBack(QV_UNION_ERROR result) {
    if (result != QVUnionModel::SUCCESS) {
        tip(game("request_failed"));
        return;
    }
    successCallbackCloseDlg(game("union_destroy_hint"));
}

// Shared ending for leaving and destroying. All dialogs close, this one included, as the union it
// describes is no longer the player's; the tip comes last.
void QVUnionInfoDlg::successCallbackCloseDlg(const std::string& text) {
    QVUIManager::shared()->update();
    QVUIFacade::shared()->closeAllDialogs();
    tip(text);
}

// Impeachment opens only once the idle time since login has passed in full. With a login at
// 1000000, the limit falls at 1604800: at 1500000 the box reports 104800 seconds left, and at
// 1604800 the remainder is 0 and the cost step follows.
void QVUnionInfoDlg::doImpeach() {
    QVVoUnion* own = QVUnionModel::shared()->getMyUnion();
    const int login = own ? own->login : 0;
    const int remaining = login + kImpeachIdleSeconds - serverNow();
    if (remaining > 0) {
        const std::string left = QVGlobals::toTime(remaining, false, false);
        QVUIFacade::shared()->showConfirm(game("tip").c_str(),
                                QVLanguage::shared()->getText("oreswar_delate_fail", "%s", left.c_str()), this,
                                game("btn_ok").c_str(), nullptr, nullptr, nullptr, true, true);
        return;
    }
    impeachCostConfirm();
}

// When checkPressTime returns true the request goes out directly. Otherwise the small dialog
// states the price and is given impeachConfirm as its handler, so both ways end in the same
// request.
void QVUnionInfoDlg::impeachCostConfirm() {
    if (QVUIFacade::checkPressTime()) {
        impeachConfirm();
        return;
    }
    QVGetResourceDlgSmall::shared()->setup(kImpeachCredits, game("dist_delate"),
                                           QVLanguage::shared()->getText("oreswar_delate_need", "%d", kImpeachCredits),
                                           this, static_cast<QVGetResourceDlgSmall::Handler>(&QVUnionInfoDlg::impeachConfirm));
}

void QVUnionInfoDlg::impeachConfirm() {
    QVStore::shared()->impeachPresident(this, [](int price, void*) {
        if (QVUnionInfoDlg* held = live()) held->delateCallBack(price, nullptr);
    });
}

// The store reports the outcome through the price: any value but 0 means the impeachment went
// through and closes all dialogs, while 0 means failure and leaves the window open.
void QVUnionInfoDlg::delateCallBack(int price, QVData*) {
    if (price != 0) {
        QVUIFacade::shared()->closeAllDialogs();
        tip(game("oreswar_delate_suc"));
    } else {
        tip(game("request_failed"));
    }
}

} // namespace Quarvel
