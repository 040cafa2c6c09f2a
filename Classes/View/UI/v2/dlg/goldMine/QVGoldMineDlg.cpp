/*
 * Shows the player's friends as cards with a countdown to the next gift, and handles the buttons
 * for sending, collecting and inviting. On entering, the dialog checks the login, sets its texts,
 * has the data model load and then builds or reloads the table. Server answers arrive later and
 * reach the screen through refreshTable(), which the data model calls after merging them. A card
 * takes its row in onUpdate() and counts down with a timer that runs between onEnter() and
 * onExit(). Cards write to the model's own row objects, so a time changed on a card is changed in
 * the main list too.
 */
#include "View/UI/v2/dlg/goldMine/QVGoldMineDlg.h"

#include <limits>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGameWorld.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVFriendManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/String.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUrlImageCache.h"
#include "View/UI/v2/IQVDialogFrameElement.h"
#include "View/UI/v2/QVUIv2Factory.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDataModel.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineMessageUI.h"
#include "View/UI/v2/dlg/goldMine/QVVoGoldMine.h"

namespace Quarvel {

namespace {

// Holds a reference of its own, taken in shared() and given back in purge().
QVGoldMineDlg* instance = nullptr;

const char* const kFont = "Helvetica-Bold";

std::string text(const char* key) { return QVLanguage::shared()->getGame(key); }

// A picture of the file, or an empty sprite when the file is missing, so that every piece
// of a card exists whatever the assets hold.
platform::Sprite* pictureOf(const std::string& file) {
    platform::Sprite* sprite = QVTextureController::shared()->createSprite(file);
    return sprite ? sprite : platform::Sprite::create();
}

platform::Label* labelOf(float width, float height, platform::TextHAlignment align) {
    return platform::Label::createWithSystemFont("", kFont, 16, platform::Size(width, height), align,
                                                 platform::TextVAlignment::CENTER);
}

} // namespace

// --- the card ------------------------------------------------------------------------------

QVGoldMineInviteCell* QVGoldMineInviteCell::create() {
    auto* cell = new QVGoldMineInviteCell();
    if (!cell->init()) {
        // Not yet autoreleased at this point, so a card that failed to initialise is deleted
        // directly.
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

QVGoldMineInviteCell::~QVGoldMineInviteCell() {
    removeDelayCall();
    platform::releaseAndNull(row_);
}

bool QVGoldMineInviteCell::init() { return QVTableViewItem::init(); }

// An id of 0 stands for no timer, so calling this twice, or before any timer was started, does
// nothing.
void QVGoldMineInviteCell::removeDelayCall() {
    if (timer_) QVDelayCall::shared()->stop(timer_);
    timer_ = 0;
}

void QVGoldMineInviteCell::onEnter() {
    QVTableViewItem::onEnter();
    // Stops a timer left from an earlier entry. Two running at once would take two seconds off the
    // countdown for each one that passes.
    removeDelayCall();
    timer_ = QVDelayCall::shared()->delayCall(
        this, [this](uint32_t id, void* data) { onTick(id, data); }, 1.0f, std::numeric_limits<int32_t>::max());
}

void QVGoldMineInviteCell::onExit() {
    // The timer holds the card; a card off the screen lets it go.
    removeDelayCall();
    QVTableViewItem::onExit();
}

// Runs once per card, from the first onUpdate() that has a row; later rows reuse the pieces. The
// container sits 120 lower than the card's origin, so a piece at height 140 appears at 20.
void QVGoldMineInviteCell::makePieces() {
    container_ = platform::Node::create();
    container_->setPosition(0, -120);
    addChild(container_);
    platform::Node* back =
        QVUIv2Factory::shared()->getScale9Sprite("v2_back_normal.png", platform::Rect(0, 0, 0, 0));
    if (back) {
        back->setContentSize(platform::Size(100, 100));
    } else {
        // An empty node takes the place of a missing background, so the two lines below have
        // something to position and add.
        back = platform::Node::create();
    }
    back->setPosition(85, 140);
    container_->addChild(back);

    picture_ = platform::Sprite::create();
    picture_->setScale(1.5f);
    picture_->setPosition(85, 140);
    // Stays hidden until loadImg() has given it a texture.
    picture_->setVisible(false);
    container_->addChild(picture_);

    done_ = pictureOf("kvtResources/kvtpng_icon_complete.png");
    done_->setScale(0.6f);
    done_->setPosition(120, 100);
    container_->addChild(done_);

    name_ = labelOf(170, 30, platform::TextHAlignment::CENTER);
    name_->setPosition(85, 80);
    container_->addChild(name_);

    coin_ = pictureOf("images/icon/money.png");
    coin_->setScale(0.7f);
    coin_->setPosition(55, 55);
    container_->addChild(coin_);

    amount_ = labelOf(100, 30, platform::TextHAlignment::LEFT);
    amount_->setPosition(55 + 70, 55);
    container_->addChild(amount_);

    countdownLabel_ = labelOf(200, 80, platform::TextHAlignment::CENTER);
    countdownLabel_->setPosition(85, 206);
    container_->addChild(countdownLabel_);
}

// Binds the card to its current row and works out the seconds until the next gift: the last gift's
// time plus the period, minus the server's present time. A gift made 100 seconds ago leaves the
// period less 100. A row with time 0 was not gifted; its result means nothing, and onTick()
// ignores it.
void QVGoldMineInviteCell::onUpdate() {
    auto* row = dynamic_cast<QVVoGoldMine*>(vo_);
    // The card keeps its own reference, so the row outlives the model clearing its list while the
    // card still shows it. An object of another type sets the row to null, which also stops the
    // ticking.
    platform::assignRetained(row_, row);
    if (!row_) return;
    // The offset brings the device's clock to the server's, which is where the gift times come
    // from.
    const int now = QVCommUtil::secondNow() + QVGameWorld::shared()->getServerTimeOffset();
    const int left = row_->getTime() + GIFT_PERIOD - now;
    if (left > GIFT_PERIOD) {
        // A last gift in the future is a clock out of step: a full day from now instead.
        countdown_ = GIFT_PERIOD;
        row_->setTime(now);
    } else {
        countdown_ = left;
    }
    if (!container_) makePieces();
    done_->setVisible(row_->getSelectFlag());
    name_->setString(row_->name);
    // Hidden again for each update, so a reused card does not show the previous friend's picture
    // while the new one loads.
    picture_->setVisible(false);
    if (!row_->icon.empty()) {
        // The card may be gone when the picture comes: it stays alive until then.
        retain();
        QVUrlImageCache::shared()->loadImageAsync(row_->icon, [this](platform::Ref* path) {
            // Loading comes before the release, because the release may destroy the card.
            loadImg(path);
            release();
        });
    }
    amount_->setString(QVLanguage::shared()->getText("lbl_money", "%d", row_->getSendMoney()));
    // The coin and the amount appear just for a friend whose gift is waiting, that is, with money
    // above 0.
    const bool waiting = row_->getSendMoney() > 0;
    coin_->setVisible(waiting);
    amount_->setVisible(waiting);
}

void QVGoldMineInviteCell::loadImg(platform::Ref* path) {
    // Anything but a path string, null included, is ignored and leaves the picture hidden.
    auto* file = dynamic_cast<platform::String*>(path);
    if (!file || !container_) return;
    QVTextureController::shared()->setTexture(picture_, file->getCString());
    // A file that is no picture leaves the picture hidden.
    picture_->setVisible(picture_->getTexture() != nullptr);
}

// Called once a second by the timer from onEnter(). A row without a last gift has nothing to
// count.
void QVGoldMineInviteCell::onTick(uint32_t, void*) {
    if (!row_ || row_->getTime() <= 0 || !countdownLabel_) return;
    // The text is set before the countdown drops, so a countdown of 2 shows 2, then 1, and the
    // third tick ends it. Setting the time to 0 makes later ticks return at the top.
    if (countdown_ < 1) {
        row_->setTime(0);
        countdownLabel_->setVisible(false);
        return;
    }
    countdownLabel_->setVisible(true);
    countdownLabel_->setString(
        QVLanguage::shared()->getText("lbl_sendMoneyTime", "%s", QVCommUtil::getClockTimeString(countdown_, 4, true).c_str()));
    --countdown_;
}

void QVGoldMineInviteCell::onTouchClick(platform::Node*, platform::Touch*) { sendClick(0); }

void QVGoldMineInviteCell::onCellTouched(int) { sendClick(0); }

// --- the dialog ----------------------------------------------------------------------------

const char* const QVGoldMineDlg::kMemberNames[] = {"lblTitle",  "btnClose", "btnReturn", "lblTishi",   "lblTimit",
                                                   "btnInvite", "btnComon", "btnSend",   "lblFacebook"};
// These names serve the check for missing members alone; the assignment has its own list in
// onAssignLayoutMember(), so a new member has to be added in both places.
const int QVGoldMineDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVGoldMineDlg* QVGoldMineDlg::shared() {
    if (!instance) {
        instance = create();
        // create() returns an autoreleased dialog, which would be gone after the current frame
        // without this reference.
        if (instance) instance->retain();
    }
    return instance;
}

// Leaving the parent first drops the parent's reference as well. The next shared() call then makes
// a new dialog.
void QVGoldMineDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVGoldMineDlg* QVGoldMineDlg::create() {
    auto* dialog = new QVGoldMineDlg();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

QVGoldMineDlg::~QVGoldMineDlg() {
    // Empties the lists even if something else still holds a reference to the model.
    if (dataModel_) dataModel_->clearAll();
    platform::releaseAndNull(dataModel_);
    platform::releaseAndNull(inviteModel_);
    platform::releaseAndNull(table_);
}

void QVGoldMineDlg::openDialog(int page) {
    // A page of -1 keeps the page of the previous opening.
    if (page != -1) page_ = page;
    QVUIDialog::openDialog(true);
}

void QVGoldMineDlg::initDialogSetting() {
    setFrameStyle(FRAME_PLAIN);
    setFrameFlags(0);   // the layout has the buttons
    setSize(960, 640);
    setTitle(text("building48_name"));
}

platform::Node* QVGoldMineDlg::createDialogContentElements() {
    contentNode_ = platform::Node::create();
    platform::Node* layout = read(kLayout, contentNode_, this, 0, 0, false);
    if (layout) contentNode_->setContentSize(layout->getContentSize());
    // Has to follow read(), which is what assigns the members through onAssignLayoutMember().
    logMissingMembers("QVGoldMineDlg", kLayout, kMemberNames, kMemberCount);
    return contentNode_;
}

bool QVGoldMineDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) {
    if (target != this) return false;
    // The close button belongs to the base class, which stores it in the btnClose_ that
    // initEvents() and onElementClick() use.
    if (memberName == "btnClose") return QVUIDialog::onAssignLayoutMember(target, memberName, node);
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("btnReturn", btnReturn);
    QV_KVT_MEMBER("lblTishi", lblTishi);
    QV_KVT_MEMBER("lblTimit", lblTimit);
    QV_KVT_MEMBER("btnInvite", btnInvite);
    QV_KVT_MEMBER("btnComon", btnComon);
    QV_KVT_MEMBER("btnSend", btnSend);
    QV_KVT_MEMBER("lblFacebook", lblFacebook);
    return false;
}

void QVGoldMineDlg::initEvents() {
    addTouchEventListener(btnClose_);
    addTouchEventListener(btnReturn);
    addTouchEventListener(btnComon);
    addTouchEventListener(btnSend);
    addTouchEventListener(btnInvite);
}

void QVGoldMineDlg::onDialogEnter() {
    arrangeContentToCenter();
    // A logged-in player gets the content set up afresh at each entry, so the lists are requested
    // again whenever the dialog opens.
    if (QVFriendManager::shared()->isLoginFB()) {
        if (page_ == 0) page_ = 2;
        showContent();
        return;
    }
    // Not logged in: the login reopens the dialog once it succeeds.
    QVFriendManager::shared()->loginFB("openGoldMineDlg");
    closeDialog();
}

void QVGoldMineDlg::showContent() {
    setVisible(true);
    if (btnInvite) btnInvite->setVisible(true);
    QVUIFacade::setButtonTitle(btnComon, text("lbl_GoldMineReceiveBtn"), 0.9f, 0.75f, false);
    QVUIFacade::setButtonTitle(btnSend, text("lbl_GoldMineSendBtn"), 0.9f, 0.75f, false);
    QVUIFacade::setButtonTitle(btnInvite, text("invite_title_tip"), 0.9f, 0.75f, false);
    // Both boxes are shared objects that keep their state between openings, so they are hidden
    // before the content appears.
    QVGoldMineMessageUI::shared()->hideBox();
    QVGoldMineSendBoxUI::shared()->hideBox();
    QVGoldMineManager::shared()->setIsShowMessage(false);
    if (lblFacebook) lblFacebook->setString(text("facebook"));
    const std::string title = text("lbl_GoldMineSendTitle");
    setTitle(title);
    if (getFrame()) getFrame()->setDialogTitle(title);
    if (lblTitle) lblTitle->setString(title);
    // Made at the first opening and kept until the dialog is destroyed; later openings just reload
    // it.
    if (!dataModel_) dataModel_ = new QVGoldMineDataModel();
    // Fills the main rows before it returns, so showTable() can draw the friends at once. Gift
    // times and amounts follow with the answers.
    dataModel_->initDataList();
    showTable();
}

// The table is built once and reloaded after that. In both cases the row count is set first, so
// that the table is laid out for the rows the model holds now.
void QVGoldMineDlg::showTable() {
    if (!getParent()) return;
    if (lblTimit) lblTimit->setVisible(false);
    if (!table_) {
        platform::assignRetained(table_, QVTableTemplate<QVGoldMineInviteCell>::create());
        table_->setTableViewModel(dataModel_);
        table_->setTableType(0);
        table_->setViewSize(760, 380);
        table_->setDefaultCellSize(130, 200);
        table_->setDirection(0);
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(dataModel_ ? dataModel_->getCount() : 0));
        table_->setUpTable(1);
        table_->setPosition(100, 50);
        if (contentNode_) contentNode_->addChild(table_);
    } else {
        table_->setVisible(false);
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(dataModel_ ? dataModel_->getCount() : 0));
        table_->reloadData();
    }
    table_->setVisible(true);
    if (lblTishi) lblTishi->setString(text("lbl_goldMineTishiSend"));
}

void QVGoldMineDlg::refreshTable() {
    // An answer may come after the dialog was closed or before its table exists. Nothing is drawn
    // then, and the next showTable() picks up the merged rows.
    if (!getParent() || !table_) return;
    table_->setNumberOfCellsInTableView(static_cast<unsigned>(dataModel_ ? dataModel_->getCount() : 0));
    table_->reloadData();
}

void QVGoldMineDlg::onElementClick(platform::Node* node, platform::Touch*) {
    // A button missing from the layout is null, so a null node would match it in the comparisons
    // below.
    if (!node) return;
    if (node == btnClose_) {
        QVUIFacade::shared()->closeAllDialogs(false);
    } else if (node == btnReturn) {
        closeDialog();
    } else if (node == btnComon && dataModel_) {
        // With no gift to collect the id string is empty and request() sends nothing; the reload
        // below takes place regardless.
        dataModel_->receiveRequest(dataModel_->getReceiveIDs(), QVGoldMineDataModel::TYPE_COLLECT);
        dataModel_->initDataList();
        showTable();
    } else if (node == btnSend && dataModel_) {
        dataModel_->sendRequest(dataModel_->getSendIDs(), QVGoldMineDataModel::TYPE_SEND);
        // Rebuilds the main rows and merges the lists held so far, so the cards show the state
        // before the gift until the new answers arrive.
        dataModel_->initDataList();
        showTable();
    } else if (node == btnInvite) {
        // Created at the first click and kept, so it lists the friends known at that moment.
        if (!inviteModel_) inviteModel_ = new QVGoldMineInviteModel();
        QVFriendManager::shared()->inviteFriends(inviteModel_->getAllSelectIDs());
    }
}

} // namespace Quarvel
