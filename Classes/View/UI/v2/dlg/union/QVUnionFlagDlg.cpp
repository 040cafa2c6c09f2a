/*
 * Shows the union flags as a scrolling grid and sends the chosen one when OK is clicked. The
 * dialog owns the list of flag numbers and the selected index; a cell asks the shared dialog for
 * both whenever it is drawn. A click in a cell stores its row in the dialog and calls
 * showFlagTable, whose reload moves the frame to the new choice. The table is built on the first
 * showFlagTable and reused afterwards, so later calls only reload and scroll it. Cancel and Return
 * close the picker without sending anything.
 */
#include "View/UI/v2/dlg/union/QVUnionFlagDlg.h"

#include <algorithm>

#include "Foundation/QVLanguage.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/union/QVUnionInfoDlg.h"

namespace Quarvel {

namespace {

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

void setText(platform::Node* node, const std::string& text) {
    // A null node or one of another type fails the cast and is left alone, so callers can pass
    // member() results unchecked.
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

void title(platform::Node* node, const char* key) {
    if (auto* button = dynamic_cast<platform::ControlButton*>(node)) {
        QVUIFacade::setButtonTitle(button, game(key), 0.9f, 0.75f, false);
    }
}

std::string flagImage(int flag) { return "images/icons2/u_f" + std::to_string(flag) + ".png"; }
} // namespace

// --- a flag -----------------------------------------------------------------------------------

const char* const QVUnionFlagCell::kMemberNames[] = {"nodeFlag", "nodeImgFlag", "imgKuang", "imgFlagBg"};
// slots_ in the header has four entries for these four names. The constructor binds name i to slot
// i, so a new name needs a longer array as well.
const int QVUnionFlagCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVUnionFlagCell* QVUnionFlagCell::create() {
    auto* cell = new QVUnionFlagCell();
    cell->init();
    cell->autorelease();
    return cell;
}

QVUnionFlagCell::QVUnionFlagCell() {
    // Binding comes before init reads the layout, because init checks right after the read that
    // the slots were filled.
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], &slots_[i]);
}

bool QVUnionFlagCell::init() {
    if (!QVTableViewCell::init()) return false;
    readKVTIFile(kLayoutFile);
    for (int i = 0; i < kMemberCount; ++i) {
        if (!slots_[i]) {
            platform::log("QVUnionFlagCell: %s: no member %s", kLayoutFile, kMemberNames[i]);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
    return true;
}

platform::Node* QVUnionFlagCell::getMember(const std::string& name) const {
    for (int i = 0; i < kMemberCount; ++i) {
        if (name == kMemberNames[i]) return slots_[i];
    }
    return nullptr;
}

void QVUnionFlagCell::onEnter() {
    QVTableViewCell::onEnter();
    setScale(1);
    for (const char* name : {"nodeImgFlag", "imgKuang", "imgFlagBg", "nodeFlag"}) {
        addTouchEventListener(getMember(name), -1);
    }
}

// The row is a flat index into the flag list, not a line of the grid: with five columns, row 12 is
// the third cell of the third line.
void QVUnionFlagCell::drawCell(int row) {
    QVUnionFlagDlg* dialog = QVUnionFlagDlg::shared();
    row_ = row;
    flag_ = dialog->getDataByIndex(row);
    if (platform::Node* frame = getMember("imgKuang")) frame->setVisible(row == dialog->getSelectedIndex());
    platform::Node* holder = getMember("nodeImgFlag");
    if (flag_ >= 0 && holder) {
        // The same cell can be drawn again for another row or after a reload; without this the new
        // picture would be stacked on the old one.
        holder->removeAllChildren();
        if (platform::Sprite* picture = QVUIFacade::loadImage(holder, flagImage(flag_), false)) picture->setScale(1.5f);
    }
    setScale(1);
}

void QVUnionFlagCell::onTouchClick(platform::Node* node, platform::Touch*) {
    // A click on the frame itself is ignored.
    if (!node || node == getMember("imgKuang")) return;
    if (platform::Node* frame = getMember("imgKuang")) frame->setVisible(true);
    QVUnionFlagDlg* dialog = QVUnionFlagDlg::shared();
    // The index has to be stored before showFlagTable, since the reload reads it to place the
    // frame and the scroll offset is computed from it.
    dialog->setSelectedIndex(row_);
    dialog->showFlagTable();
}

// --- the picker -------------------------------------------------------------------------------

const char* const QVUnionFlagDlg::kMemberNames[] = {"nodeFlagTable", "btnReturn", "btnClose", "btnCancle",
                                                    "btnOK",         "lblTipFlag", "lblTitle"};
const int QVUnionFlagDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVUnionFlagDlg* QVUnionFlagDlg::shared() { return QVDialogSingleton<QVUnionFlagDlg>::shared(); }

void QVUnionFlagDlg::purge() { QVDialogSingleton<QVUnionFlagDlg>::purge(); }

QVUnionFlagDlg* QVUnionFlagDlg::create() { return QVDialogSingleton<QVUnionFlagDlg>::made(new QVUnionFlagDlg()); }

QVUnionFlagDlg::QVUnionFlagDlg() {
    declareMembers(kMemberNames, kMemberCount);
    addCornerSelectors<QVUnionFlagDlg>();
}

QVUnionFlagDlg::~QVUnionFlagDlg() { platform::releaseAndNull(table_); }

platform::Node* QVUnionFlagDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVUnionFlagDlg", kLayoutFile);
    return root;
}

void QVUnionFlagDlg::initUIReadOver() { QVUIDialog::initUIReadOver(); }

void QVUnionFlagDlg::onEnter() {
    QVUIDialog::onEnter();
    setText(member("lblTitle"), "");
    setText(member("lblTipFlag"), game("flag_title"));
    setUpCornerButtons(member("btnReturn"));
    for (const char* name : {"btnCancle", "btnOK"}) addTouchEventListener(member(name), -1);
    title(member("btnCancle"), "cancle");
    title(member("btnOK"), "btn_ok");
    showFlagTable();
}

void QVUnionFlagDlg::prepareData() {
    flags_.clear();
    for (int flag = 1; flag <= kFlagCount; ++flag) flags_.push_back(flag);
}

int QVUnionFlagDlg::getDataByIndex(int row) const {
    // The initial selection of -1 also ends up here, so "nothing chosen" gives -1 and not a flag
    // number.
    if (row < 0 || row >= static_cast<int>(flags_.size())) return -1;
    return flags_[static_cast<size_t>(row)];
}

void QVUnionFlagDlg::showFlagTable() {
    if (static_cast<int>(flags_.size()) != kFlagCount) prepareData();
    // The first call builds the table and returns before the scrolling below; later calls find
    // table_ set and go on to the reload.
    if (!table_) {
        platform::assignRetained(table_, QVTableTemplate<QVUnionFlagCell>::create());
        table_->setViewSize(kViewWidth, kViewHeight);
        table_->setDefaultCellSize(kCellSide, kCellSide);
        table_->setDirection(1);
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(flags_.size()));
        table_->setUpTable(kColumns);
        table_->setTableViewBounceable(false);
        table_->setPosition(0, 0);
        if (platform::Node* holder = member("nodeFlagTable")) holder->addChild(table_);
        return;
    }
    table_->setPosition(0, 0);
    QVTableViewControl* table = table_->getTableViewControl();
    if (!table) return;
    table->setViewSize(platform::Size(kViewWidth, kViewHeight));
    table->setColCount(kColumns);
    table->reloadData();
    // The row above the chosen flag's row goes to the top; a table that does not bounce
    // keeps the offset within its bounds, so the first rows leave the grid at its top.
    const float content = table->getContentSize().height;
    float y = std::min(0.0f, static_cast<float>((selectedIndex_ / kColumns - 1) * kCellSide) + kViewHeight - content);
    if (!table->isBounceable()) y = std::max(y, table->minContainerOffset().y);
    table->setContentOffset(platform::Vec2(0, y), false);
}

QVUnionFlagCell* QVUnionFlagDlg::cellAt(int row) const {
    QVTableViewControl* table = table_ ? table_->getTableViewControl() : nullptr;
    return table ? dynamic_cast<QVUnionFlagCell*>(table->cellAtIndex(row)) : nullptr;
}

// Closes every open dialog, whereas onBtnReturn closes only the picker.
void QVUnionFlagDlg::onBtnClose(platform::Ref*, int) { QVUIFacade::shared()->closeAllDialogs(); }

void QVUnionFlagDlg::onBtnReturn(platform::Ref*, int) { closeDialog(); }

void QVUnionFlagDlg::onTouchClick(platform::Node* node, platform::Touch* touch) {
    if (!node) return;
    // Handled before the base class sees the click, and returns so that the click is not processed
    // twice.
    if (node == btnClose_) {
        onBtnClose(nullptr, 0);
        return;
    }
    QVUIDialog::onTouchClick(node, touch);
    if (node == member("btnCancle") || node == member("btnReturn")) {
        closeDialog();
    } else if (node == member("btnOK")) {
        // Without a choice there is no flag to send: the picker only closes.
        const int flag = getDataByIndex(selectedIndex_);
        // Index 12 sends flag 13, as the list starts at 1.
        if (flag > 0) QVUnionInfoDlg::shared()->modifyUnion(3, "", 0, flag);
        closeDialog();
    }
}

} // namespace Quarvel
