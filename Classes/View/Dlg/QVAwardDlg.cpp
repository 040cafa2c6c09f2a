/*
 * Lists the gifts held by the reward manager and sends the claims for them. Opening the dialog
 * asks the manager for the gifts; its answer leads to showTable, which sizes the table, and each
 * cell then fetches its own gift by index. A claim goes out from a cell for one gift or from the
 * dialog for all, and both answers end in afterReceipt, which refreshes the list or closes the
 * dialog once it is empty. The callbacks ignore the answer passed to them and read the manager's
 * current list, so that list must be up to date before they run.
 */
#include "View/Dlg/QVAwardDlg.h"

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVRewardManager.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVTalkingDataModel.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {
constexpr int kLargePictureType = 10;
const platform::Color4B kOutline(0, 0, 0, 255);

std::string game(const std::string& key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}
} // namespace

// --- a gift -------------------------------------------------------------------------------------

const char* const QVAwardCell::kMemberNames[] = {"nodeImg", "lblDate", "lblDes", "lblAward", "btnReceive"};
// Comes to 5 from the name list, while slots_ is sized 5 by hand in the header: a new name needs a
// larger array as well.
const int QVAwardCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVAwardCell* QVAwardCell::create() {
    auto* cell = new QVAwardCell();
    cell->init();
    cell->autorelease();
    return cell;
}

// The slots are registered before init reads the layout, since the reading is what fills them.
QVAwardCell::QVAwardCell() {
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], &slots_[i]);
}

QVAwardCell::~QVAwardCell() { platform::releaseAndNull(gift_); }

// A member that the layout lacks is logged and asserted, yet init still returns true; the drawing
// code therefore tests the slots before it uses them.
bool QVAwardCell::init() {
    if (!QVTableViewCell::init()) return false;
    readKVTIFile(kLayoutFile);
    for (int i = 0; i < kMemberCount; ++i) {
        if (!slots_[i]) {
            platform::log("QVAwardCell: %s: no member %s", kLayoutFile, kMemberNames[i]);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
    return true;
}

// Null has two causes: a name that is not in the list, or a listed member that the layout did not
// supply.
platform::Node* QVAwardCell::getMember(const std::string& name) const {
    for (int i = 0; i < kMemberCount; ++i) {
        if (name == kMemberNames[i]) return slots_[i];
    }
    return nullptr;
}

void QVAwardCell::onEnter() {
    QVTableViewCell::onEnter();
    addTouchEventListener(getMember("btnReceive"), -1);
}

// Runs again whenever the cell is given another index, so whatever depends on the gift is set anew
// here.
void QVAwardCell::drawCell(int index) {
    if (auto* button = dynamic_cast<platform::ControlButton*>(getMember("btnReceive"))) {
        QVUIFacade::setButtonTitle(button, game("award_receive"), 0.9f, 0.75f, false);
    }
    // The cell holds its own reference, so the gift's id can still be read when the claim is
    // answered, even if the manager has dropped the gift by then.
    platform::assignRetained(gift_, QVRewardManager::shared()->getGiftByIndex(index));
    // Without a gift at this index the labels and picture stay as they were, and taps do nothing
    // because gift_ is null.
    if (!gift_) return;
    const int type = gift_->getInteger("t");
    const std::string picture = "images/icon/gift_type_" + std::to_string(type) + ".png";
    // One sprite serves the cell for life. Adding a new one at each draw would pile pictures up in
    // "nodeImg".
    if (!picture_) {
        picture_ = QVTextureController::shared()->createSprite(picture);
        if (picture_ && getMember("nodeImg")) getMember("nodeImg")->addChild(picture_);
    } else {
        QVTextureController::shared()->setTexture(picture_, picture);
    }
    // Set at each draw, because a reused cell can pass from type 10 at 0.9 to another type at
    // 0.62.
    if (picture_) picture_->setScale(type == kLargePictureType ? 0.9f : 0.62f);
    setText(getMember("lblDate"), QVCommUtil::getTime(gift_->getInteger("rt")));
    setText(getMember("lblDes"), game("gift_from_" + std::to_string(gift_->getInteger("f"))));
    setText(getMember("lblAward"),
            QVLanguage::shared()->getText("gift_type_" + std::to_string(type), "%d", gift_->getInteger("c")));
}

void QVAwardCell::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node || node != getMember("btnReceive") || !gift_) return;
    QVRewardManager::shared()->reward(QVRewardManager::CLAIM_ONE, gift_->getInteger("id"), this,
                                      &QVAwardCell::rewardCallBack);
}

// afterReceipt comes last because it may reload the table or close the dialog, so nothing here
// should touch the cell after it.
void QVAwardCell::rewardCallBack(QVData*) {
    QVTalkingDataModel::shared()->claimRewardRecord(gift_ ? gift_->getInteger("id") : 0, QVRewardManager::CLAIM_ONE);
    QVAwardDlg::shared()->afterReceipt();
}

// --- the centre ---------------------------------------------------------------------------------

const char* const QVAwardDlg::kMemberNames[] = {"lblTitle", "btnClose",    "btnReturn",   "btnReceive",
                                                "lblReceive", "lblCount",  "lblCountTip", "nodeTable"};
const int QVAwardDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVAwardDlg* QVAwardDlg::shared() { return QVDialogSingleton<QVAwardDlg>::shared(); }

void QVAwardDlg::purge() { QVDialogSingleton<QVAwardDlg>::purge(); }

QVAwardDlg* QVAwardDlg::create() { return QVDialogSingleton<QVAwardDlg>::made(new QVAwardDlg()); }

QVAwardDlg::QVAwardDlg() {
    declareMembers(kMemberNames, kMemberCount);
    addCornerSelectors<QVAwardDlg>();
}

QVAwardDlg::~QVAwardDlg() { platform::releaseAndNull(table_); }

platform::Node* QVAwardDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVAwardDlg", kLayoutFile);
    return root;
}

// Counts before the base class acts, so a call is counted whatever the base makes of it.
void QVAwardDlg::openDialog(bool withOverlay) {
    ++openCount_;
    QVUIDialog::openDialog(withOverlay);
}

void QVAwardDlg::onEnter() {
    QVUIDialog::onEnter();
    // The award list is always the first window: it never offers a way back.
    platform::Node* back = member("btnReturn");
    setUpCornerButtons(back);
    if (back) back->setVisible(false);
    platform::Node* receive = member("btnReceive");
    // The button's parent is what gets registered, so onTouchClick has to compare against the
    // parent too.
    if (receive && receive->getParent()) addTouchEventListener(receive->getParent(), -1);
    if (auto* heading = dynamic_cast<platform::Label*>(member("lblTitle"))) heading->enableOutline(kOutline, 2);
    setText(member("lblTitle"), game("levaward_award"));
    setText(member("lblReceive"), game("award_receive_all"));
    setText(member("lblCountTip"), game("award_number"));
    setText(member("lblCount"), "");
    // Asked for last: if the answer came at once, blanking the count after it would wipe the
    // number showTable had just written.
    QVRewardManager::shared()->getRewardInfo(this, &QVAwardDlg::getRewardInfoCallBack);
}

void QVAwardDlg::getRewardInfoCallBack(QVData*) { showTable(); }

// The first call builds the table; later calls only give it the new count and reload it.
void QVAwardDlg::showTable() {
    const int count = QVRewardManager::shared()->getGiftsCount();
    if (table_) {
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(count));
        table_->reloadData();
    } else {
        platform::assignRetained(table_, QVTableTemplate<QVAwardCell>::create());
        table_->setViewSize(800, 360);
        // Two cells of 395 come to 790, which fits the view's 800; a height of 360 holds two full
        // rows of 128 and part of a third.
        table_->setDefaultCellSize(395, 128);
        table_->setDirection(1);
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(count));
        table_->setUpTable(2);
        table_->setPosition(0, 0);
        // The table is hung in the layout only on this first pass. Without the holder it exists
        // but is not shown, and later calls do not attach it.
        if (platform::Node* holder = member("nodeTable")) holder->addChild(table_, 1);
    }
    setText(member("lblCount"), std::to_string(count));
}

// Null until showTable has built the table, and also when the table has no cell object for the
// row.
QVAwardCell* QVAwardDlg::cellAt(int row) const {
    QVTableViewControl* table = table_ ? table_->getTableViewControl() : nullptr;
    return table ? dynamic_cast<QVAwardCell*>(table->cellAtIndex(row)) : nullptr;
}

void QVAwardDlg::rewardCallBack(QVData*) {
    QVTalkingDataModel::shared()->claimRewardRecord(0, QVRewardManager::CLAIM_ALL);
    afterReceipt();
}

void QVAwardDlg::afterReceipt() {
    // The answer's code is not looked at: a refused receipt leaves the manager's list.
    if (QVRewardManager::shared()->getGiftsCount() > 0) {
        showTable();
        return;
    }
    // Reached when the manager has no gift left, whether the last claim was for one or for all.
    closeDialog();
    isShow_ = false;
}

// Closes every open dialog, whereas the return button closes just this one.
void QVAwardDlg::onBtnClose(platform::Ref*, int) { QVUIFacade::shared()->closeAllDialogs(); }

void QVAwardDlg::onBtnReturn(platform::Ref*, int) { closeDialog(); }

void QVAwardDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    platform::Node* receive = member("btnReceive");
    if (node == btnClose_) {
        onBtnClose(nullptr, 0);
    } else if (node == member("btnReturn")) {
        onBtnReturn(nullptr, 0);
    } else if (receive && node == receive->getParent()) {
        QVRewardManager::shared()->reward(QVRewardManager::CLAIM_ALL, 0, this, &QVAwardDlg::rewardCallBack);
    }
}

} // namespace Quarvel
