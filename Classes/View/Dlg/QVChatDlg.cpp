/*
 * Drives the chat panel and its message rows. Opening the panel or tapping a tab sets
 * currentChannel and runs changeTab, then changeContent, which draws the messages the model holds
 * or asks QVChatModel to load them. Answers come back through onLoad and onSend to showTable,
 * where fillTable lets a row outside the table measure the messages and reloads the table with the
 * heights it reported. A repeating poll fetches new messages; it pauses while a send is pending,
 * and a one-time watch resumes it when no answer comes. The channel and the poll flag are static,
 * so purge resets them with the panel.
 */
#include "View/Dlg/QVChatDlg.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVLoginUser.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVChatModel.h"
#include "View/Dlg/QVChatUIModel.h"
#include "Model/QVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVFloatingBox.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVVoObject.h"
#include "View/UI/QVChatUI.h"

namespace Quarvel {

QV_CHAT_CHANNEL QVChatDlg::currentChannel = QV_CHAT_CHANNEL_UNION;
bool QVChatDlg::isSchedulerRunning = false;

namespace {

// Looks the panel up without creating it, unlike shared(), so callers must test for null.
QVChatDlg* live() { return QVDialogSingleton<QVChatDlg>::current(); }
const platform::Color4B kOutline(0, 0, 0, 255);
constexpr float kPanelWidth = 320;
constexpr float kFlagScale = 0.8f;
constexpr float kBackgroundMargin = 22;
constexpr int kTipStyle = 1003;   // the floating tip of refusals

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// A null node, or a member that is not a label, is skipped silently; callers can pass a member
// lookup straight in.
void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

void outline(platform::Node* node) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->enableOutline(kOutline, 2);
}

float heightOf(const platform::Node* node) { return node ? node->getContentSize().height : 0; }

// The flag image in the holder, in place of the one shown there before.
void showFlag(platform::Node* holder, int flag) {
    // The old flag goes first, so a number without an image leaves the holder empty rather than
    // showing the previous flag. Flag 3 gives "images/union/u_f3.png"; even the longest int needs
    // 32 bytes with its terminator, within the 48 of the buffer.
    if (!holder) return;
    holder->removeAllChildren();
    char path[48];
    std::snprintf(path, sizeof(path), "images/union/u_f%d.png", flag);
    if (platform::Sprite* sprite = platform::Sprite::create(path)) {
        sprite->setScale(kFlagScale);
        holder->addChild(sprite);
    }
}

// The selected tab is disabled, larger and 3 units lower (-29 against -26). Both tabs must be set
// on each switch, since nothing here resets the other one.
void setTab(platform::Node* node, bool selected) {
    auto* tab = dynamic_cast<platform::ControlButton*>(node);
    if (!tab) return;
    tab->setEnabled(!selected);
    tab->setPreferredSize(selected ? platform::Size(160, 43) : platform::Size(140, 33));
    tab->setPositionY(selected ? -29 : -26);
}

QVVoUnion* ownUnion() { return QVUnionModel::shared()->getMyUnion(); }
// 0 stands for both no union and a union whose flag is 0; callers test for a value above 0.
int ownFlag() { return ownUnion() ? ownUnion()->flag : 0; }

// A template because the world and union tables are different types. Touches are switched off
// along with the drawing, and fillTable switches both back on.
template <class Table>
void hideTable(Table* table) {
    if (!table) return;
    table->setVisible(false);
    table->setTableViewTouchEnabled(false);
}

} // namespace

// --- the rows ------------------------------------------------------------------------------

const char* const QVChatItem::kMemberNames[] = {
    "lblName",    "imgUnion",      "lblUnionName", "lblContent",   "lblTime", "nodeUnionFlag", "itemBack", "nodeUnion",
    "nodeBottom", "nodeJionUnion", "btnJionUnion", "lblJionUnion", "imgJoinUnion", "imgBg1", "imgBg2"};
const int QVChatItem::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

// Order matters: the names are bound to their slots and the touch layer is made before the layout
// is read. initUIReadOver uses touchLayer_ without a null test, so the layer has to exist by then.
bool QVChatItem::init() {
    if (!QVTableViewItem::init()) return false;
    // Adding a name to kMemberNames may require a larger slots_: there are 15 names for 16 slots
    // now, and the loops below index slots_ by name.
    static_assert(sizeof(kMemberNames) / sizeof(kMemberNames[0]) <= sizeof(slots_) / sizeof(slots_[0]),
                  "room for every member");
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], &slots_[i]);
    touchLayer_ = platform::LayerColor::create(platform::Color4B(0, 0, 0, 0), 0, 0);
    addChild(touchLayer_, -1);
    readKVTIFile(kLayoutFile);
    // A member the layout did not fill is reported by name, but init still returns true, so later
    // code has to cope with a null slot.
    for (int i = 0; i < kMemberCount; ++i) {
        if (!slots_[i]) {
            platform::log("QVChatItem: %s: no member %s", kLayoutFile, kMemberNames[i]);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
    return true;
}

// Returns null both for a name that is not in the list and for a listed member whose slot is still
// empty.
platform::Node* QVChatItem::getMember(const std::string& name) const {
    for (int i = 0; i < kMemberCount; ++i) {
        if (name == kMemberNames[i]) return slots_[i];
    }
    return nullptr;
}

void QVChatItem::initUIReadOver() {
    // The layout's own sizes and positions are recorded once only. layOut changes the same nodes
    // later, so a second reading would take a grown row as the baseline and the growth would add
    // up.
    if (remembered_) return;
    platform::Node* root = getLayoutRoot();
    auto* content = dynamic_cast<platform::Label*>(getMember("lblContent"));
    if (content) {
        // The text wraps at the label's own width, inside words too, as tall as it needs.
        content->setDimensions(content->getContentSize().width, 0);
        content->setLineBreakWithoutSpace(true);
    }
    setText(getMember("lblJionUnion"), game("union_join"));
    outline(getMember("lblJionUnion"));
    if (root) {
        rootSize_ = root->getContentSize();
        rootPosition_ = root->getPosition();
        touchLayer_->setAnchorPoint(root->getAnchorPoint());
        touchLayer_->setContentSize(rootSize_);
    }
    // Taken after the wrapping is set, because setDimensions can change the label's height; layOut
    // compares later texts with this value.
    contentHeight_ = heightOf(content);
    contentY_ = content ? content->getPositionY() : 0;
    bottomY_ = getMember("nodeBottom") ? getMember("nodeBottom")->getPositionY() : 0;
    reported_ = rootSize_;
    remembered_ = true;
}

void QVChatItem::onEnter() {
    QVTableViewItem::onEnter();
    addTouchEventListener(getMember("btnJionUnion"), -1);
    addTouchEventListener(touchLayer_, -1);
}

// Null when the row has no value object or when its data is not a chat message; onUpdate then
// leaves the row as it was.
QVVoChatMessage* QVChatItem::message() const {
    return vo_ ? dynamic_cast<QVVoChatMessage*>(vo_->data) : nullptr;
}

bool QVChatItem::isShowImg() const {
    QVVoChatMessage* m = message();
    return m && m->userId != QVLoginUser::shared()->getUserId();
}

void QVChatItem::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    // A row only tells whether another player wrote it; the model keeps the choice.
    isShowImg();
    sendClick(0);
}

// Fills the row from its message and ends with layOut. The union line and the join node must be
// shown or hidden before that call, because layOut reads their visibility to work out the height.
void QVChatItem::onUpdate() {
    QVVoChatMessage* m = message();
    if (!m) return;
    // The backgrounds alternate by row index: row 0 shows imgBg2, row 1 imgBg1.
    const bool odd = rowIndex_ % 2 == 1;
    show(getMember("imgBg1"), odd);
    show(getMember("imgBg2"), !odd);
    setText(getMember("lblName"), m->label);
    show(getMember("imgUnion"), false);
    setText(getMember("lblTime"), QVCommUtil::getTimeAgo(m->time));
    setText(getMember("lblContent"), m->content);
    if (m->f == 0) {
        show(getMember("nodeUnion"), false);
    } else {
        showFlag(getMember("nodeUnionFlag"), m->f);
        show(getMember("nodeUnion"), true);
    }
    setText(getMember("lblUnionName"), m->unionName);
    // The join button needs both an invitation id other than -1 and a union name that is not
    // empty.
    show(getMember("nodeJionUnion"), m->getInviteUnionID() != -1 && !m->getInviteUnionName().empty());
    if (platform::Node* join = getMember("imgJoinUnion")) {
        // Set on every update, in both directions, because a row object can show another player's
        // message after one of the player's own.
        QVTextureController::shared()->setSpriteGrey(join, m->userId == QVLoginUser::shared()->getUserId());
    }
    layOut(m);
}

// Computes how much the row grows or shrinks against the layout and moves its parts to match.
// Example: without the union line and with a name label 20 high, s is -20 and the text moves up
// 20. If the text is 60 high against 30 in the layout, g = -20 + 60 - 30 = 10: the bottom part
// goes down 10, the root moves up 10 and the row becomes 10 taller.
void QVChatItem::layOut(QVVoChatMessage* m) {
    platform::Node* content = getMember("lblContent");
    platform::Node* unionLine = getMember("nodeUnion");
    int s = unionLine && unionLine->isVisible() ? 0 : static_cast<int>(-heightOf(getMember("lblUnionName")));
    if (content) content->setPositionY(contentY_ - static_cast<float>(s));
    platform::Node* join = getMember("nodeJionUnion");
    // The button goes directly below the text, or below the layout's text height when the message
    // is empty. Its height is added to s only after the text has been placed, so it makes the row
    // taller without moving the text.
    if (join && join->isVisible()) {
        platform::Node* button = getMember("btnJionUnion");
        const float above = m->content.empty() ? contentHeight_ : heightOf(content);
        if (button) button->setPositionY((content ? content->getPositionY() : 0) - above);
        s = static_cast<int>(static_cast<float>(s) + heightOf(button));
    }
    const int g = static_cast<int>(static_cast<float>(s) + heightOf(content) - contentHeight_);
    const float grow = static_cast<float>(g);
    if (platform::Node* bottom = getMember("nodeBottom")) bottom->setPositionY(bottomY_ - grow);
    const platform::Size size(rootSize_.width, rootSize_.height + grow);
    if (platform::Node* root = getLayoutRoot()) {
        // Computed from the remembered position, not the current one, so repeated updates of the
        // same row do not drift.
        root->setPosition(rootPosition_.x, rootPosition_.y + grow);
        root->setContentSize(size);
    }
    reported_ = size;
    reportSize(rowIndex_, size);
    // The touch layer follows the row's size, so that the added lines of a long message react to
    // taps too.
    touchLayer_->setContentSize(size);
    const platform::Size back(rootSize_.width, rootSize_.height + grow - kBackgroundMargin);
    // Both backgrounds are resized, including the hidden one, as either may be shown on the next
    // update.
    for (const char* name : {"imgBg1", "imgBg2"}) {
        if (auto* sprite = dynamic_cast<platform::Scale9Sprite*>(getMember(name))) sprite->setPreferredSize(back);
    }
}

QVChatWorldItem* QVChatWorldItem::create() { return platform::createAutoreleased<QVChatWorldItem>(); }

// A measuring row is not part of a table, so it reaches the table through the live panel.
// fillTable must therefore store the table pointer before it measures; otherwise the heights would
// be dropped here.
void QVChatWorldItem::reportSize(int row, const platform::Size& size) {
    QVChatDlg* chat = live();
    if (chat && chat->getWorldTable()) chat->getWorldTable()->setCellSize(row, size.width, size.height);
}

QVChatUnionItem* QVChatUnionItem::create() { return platform::createAutoreleased<QVChatUnionItem>(); }

void QVChatUnionItem::reportSize(int row, const platform::Size& size) {
    QVChatDlg* chat = live();
    if (chat && chat->getUnionTable()) chat->getUnionTable()->setCellSize(row, size.width, size.height);
}

// --- the panel ------------------------------------------------------------------------------

const char* const QVChatDlg::kMemberNames[] = {
    "background",    "nodeTab",         "btnChat",    "btnSend",        "btnUnion",     "btnChannelWorld",
    "btnChannelUnion", "nodeUnionBack", "nodeWorldBack", "nodeUnionDefault", "nodeInput", "rectInput",
    "nodeUnionFlag", "lblUnionName",    "lblUnionDefault", "lblTitle",    "sprTitleBg",   "sprEdge",
    "nodeTable",     "nodeBtn",         "nodeEdge"};
const int QVChatDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVChatDlg* QVChatDlg::shared() {
    return QVDialogSingleton<QVChatDlg>::sharedOwned([] { return new QVChatDlg(); });
}

// The statics outlive the panel. If isSchedulerRunning stayed true, setChatScheduler(true) on the
// next panel would do nothing and its poll would never start.
void QVChatDlg::purge() {
    currentChannel = QV_CHAT_CHANNEL_UNION;
    isSchedulerRunning = false;
    QVDialogSingleton<QVChatDlg>::purge();
}

QVChatDlg::QVChatDlg() {
    declareMembers(kMemberNames, kMemberCount);
}

// Each of these pointers holds one reference, taken by assignRetained, by new, or by the retain in
// fillTable.
QVChatDlg::~QVChatDlg() {
    platform::releaseAndNull(editBox_);
    platform::releaseAndNull(worldTable_);
    platform::releaseAndNull(unionTable_);
    platform::releaseAndNull(worldModel_);
    platform::releaseAndNull(unionModel_);
    platform::releaseAndNull(worldMeasure_);
    platform::releaseAndNull(unionMeasure_);
}

bool QVChatDlg::init() {
    if (!QVUIDialog::init()) return false;
    setDialogName("QVChatDlg");
    return true;
}

bool QVChatDlg::onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) {
    return QVUIDialog::onAssignLayoutMember(target, name, node);
}

platform::Node* QVChatDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVChatDlg", kLayoutFile);
    return root;
}

// Fits the layout, of height h, to a window of height H. With H 960 and h 852 the root stands at y
// 108 and the background is 960 + 585 - 852 = 693 high.
void QVChatDlg::initDialog() {
    if (!root_) return;
    const platform::Size& win = platform::Director::shared().getWinSize();
    const float H = win.height;
    const float h = root_->getContentSize().height;
    root_->setPosition(0, H - h);
    if (auto* background = dynamic_cast<platform::Scale9Sprite*>(member("background"))) {
        background->setPreferredSize(platform::Size(kPanelWidth, H + 585 - h));
    }
    // Adding the root's offset H - h gives H / 2 + 60, so for a direct child of the root the
    // buttons stay 60 above the middle of the window at any height.
    if (platform::Node* buttons = member("nodeBtn")) buttons->setPositionY(h - H / 2 + 60);
    if (platform::Node* edge = member("nodeEdge")) {
        // Old pieces are removed first, so running this again does not stack a second border. With
        // H 960 and h 852, 686 / 122 rounds up to 6 images, placed 121 apart from y 579 down to
        // -26.
        edge->removeAllChildren();
        const int count = static_cast<int>(std::ceil((H + 578 - h) / 122));
        for (int i = 0; i < count; ++i) {
            platform::Sprite* image = platform::Sprite::create(kEdgeImage);
            if (!image) break;
            image->setAnchorPoint(platform::Vec2(0, 1));
            image->setPosition(310.1f, 579.0f - 121.0f * static_cast<float>(i));
            edge->addChild(image);
        }
    }
}

void QVChatDlg::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    for (const char* name : {"btnChannelWorld", "btnChannelUnion"}) {
        if (auto* tab = dynamic_cast<platform::ControlButton*>(member(name))) {
            // The std::string on one side makes this a comparison of text, not of pointers.
            QVUIFacade::setButtonTitle(tab, game(name == std::string("btnChannelWorld") ? "chat_world" : "chat_union"),
                                       1.0f, 1.0f, false);
        }
    }
    setText(member("lblTitle"), game("chat_world"));
    outline(member("lblTitle"));
}

void QVChatDlg::onEnter() {
    QVUIDialog::onEnter();
    // The same panel object is opened again and again, so the flag left by the last slideOut has
    // to be cleared or the panel could not slide out any more.
    closing_ = false;
    for (const char* name : {"btnChat", "btnChannelWorld", "btnChannelUnion", "btnSend", "btnUnion"}) {
        addTouchEventListener(member(name), -1);
    }
    for (const char* name : {"btnChannelWorld", "btnChannelUnion"}) {
        if (platform::Node* tab = member(name)) tab->setUserData(-1);
    }
    // Made on the first opening only; later openings reuse the box.
    if (!editBox_) {
        platform::assignRetained(editBox_, QVEditBox::create());
        editBox_->arrangeToNode(member("rectInput"), 0, 68, 0, 0);
        if (editBox_->editField) {
            editBox_->editField->setFontName("Arial-BoldMT");
            editBox_->editField->setFontSize(22);
        }
    }
    // A show type of 1 opens the world channel and any other positive value the union channel.
    // Otherwise a player whose union has a flag starts in the union channel, and everyone else in
    // the world channel.
    const int shown = QVChatUI::shared()->getshowType();
    if (shown > 0) {
        currentChannel = shown == 1 ? QV_CHAT_CHANNEL_WORLD : QV_CHAT_CHANNEL_UNION;
    } else {
        currentChannel = ownFlag() > 0 ? QV_CHAT_CHANNEL_UNION : QV_CHAT_CHANNEL_WORLD;
    }
    changeTab();
}

// Stops both timers through their own methods, so that their flags are cleared as well and the
// next onEnter can start the poll again.
void QVChatDlg::onExit() {
    hideFloatBox();
    setChatScheduler(false);
    stopSendWatch();
    QVUIDialog::onExit();
}

// Reads currentChannel, so callers set it first. changeContent runs last and has the final say on
// whether nodeInput is visible.
void QVChatDlg::changeTab() {
    platform::Node* input = member("nodeInput");
    const bool world = currentChannel == QV_CHAT_CHANNEL_WORLD;
    setTab(member("btnChannelWorld"), world);
    setTab(member("btnChannelUnion"), !world);
    if (world) {
        show(input, true);
        show(editBox_, true);
    } else {
        platform::Node* back = member("nodeUnionBack");
        // Lifts the input row above the union background, which would otherwise be able to cover
        // it.
        if (input && back) input->setLocalZOrder(back->getLocalZOrder() + 1);
        if (ownFlag() > 0) {
            showFlag(member("nodeUnionFlag"), ownFlag());
        } else {
            show(input, false);
            show(editBox_, false);
        }
        setText(member("lblUnionName"), ownUnion() ? ownUnion()->name : "");
        outline(member("lblUnionName"));
    }
    changeContent();
}

void QVChatDlg::loadOrShow(bool tableExists) {
    if (tableExists && QVChatUI::shared()->getchatNum() <= 0) {
        showTable();
    } else {
        QVChatModel::shared()->load(true, currentChannel, this, &QVChatDlg::onLoad);
    }
    // Needed on both paths: cached messages must be kept up to date as well. Calling it while the
    // poll runs has no effect.
    setChatScheduler(true);
}

void QVChatDlg::changeContent() {
    // Everything that belongs to one channel is hidden first, so each branch below only has to
    // show its own part.
    show(member("nodeWorldBack"), false);
    show(member("nodeUnionBack"), false);
    show(member("nodeUnionDefault"), false);
    hideFloatBox();
    if (currentChannel == QV_CHAT_CHANNEL_WORLD) {
        hideTable(unionTable_);
        show(member("nodeWorldBack"), true);
        show(member("nodeInput"), true);
        loadOrShow(worldTable_ != nullptr);
        return;
    }
    hideTable(worldTable_);
    // Without a union there is nothing to load: the notice replaces the table and the input row,
    // and the poll stops.
    if (QVUnionModel::shared()->getUnionId() == 0) {
        show(member("nodeInput"), false);
        show(member("nodeUnionDefault"), true);
        hideTable(unionTable_);
        setText(member("lblUnionDefault"), game("chatui_notice"));
        setChatScheduler(false);
        return;
    }
    // The union line (the player's flag and union name) stands on the union background.
    show(member("nodeUnionBack"), true);
    show(member("nodeInput"), true);
    loadOrShow(unionTable_ != nullptr);
}

// Builds or refreshes one channel's table in two passes. The parameters are references to the
// panel's fields, so what is created here is kept for the next call. The messages come from
// currentChannel, so the table, model and measuring row passed in must belong to that channel.
template <class Item>
void QVChatDlg::fillTable(QVTableTemplate<Item>*& table, QVChatUIModel*& model, QVChatItem*& measure) {
    const std::vector<QVVoChatMessage*> messages = QVChatModel::shared()->getList(currentChannel);
    if (!model) model = new QVChatUIModel();
    model->initDataList(messages);
    const platform::Size& win = platform::Director::shared().getWinSize();
    const float H = win.height;
    const float h = root_ ? root_->getContentSize().height : H;
    if (table) {
        table->setNumberOfCellsInTableView(static_cast<unsigned>(model->getCount()));
    } else {
        platform::assignRetained(table, QVTableTemplate<Item>::create());
        // With H 960 and h 852 the view is 960 + 520 - 852 = 628 high and stands at y -108, which
        // cancels the root's upward shift. The cell height of 80 holds only until a row reports
        // its own.
        const int height = static_cast<int>(H + 520 - h);
        table->setDirection(1);
        table->setViewSize(static_cast<int>(kPanelWidth), height);
        table->setDefaultCellSize(static_cast<int>(kPanelWidth), 80);
        table->setTableViewModel(model);
        table->setNumberOfCellsInTableView(static_cast<unsigned>(model->getCount()));
        table->setUpTable(1);
        table->setPosition(0, h - H);
        if (platform::Node* holder = member("nodeTable")) holder->addChild(table);
    }
    table->reloadData();
    // Every row measures its message once and tells the table its height.
    if (!measure) {
        // create() returns an autoreleased row, and this one has no parent to hold it, so it needs
        // its own retain to survive until the next rebuild.
        measure = Item::create();
        measure->retain();
    }
    measure->setTableViewModel(model);
    for (int row = 0; row < model->getCount(); ++row) measure->drawCell(row);
    // The first reload ran before the new heights were known; this one places the rows with them.
    // The scroll offset below has to come after it, since the content height depends on them.
    table->reloadData();
    // The newest message is the first row: the list shows its top.
    if (QVTableViewControl* view = table->getTableViewControl()) {
        view->setContentOffset(platform::Vec2(0, view->minContainerOffset().y));
    }
    table->setVisible(true);
    table->setTableViewTouchEnabled(true);
}

void QVChatDlg::showTable() {
    if (currentChannel == QV_CHAT_CHANNEL_WORLD) {
        fillTable(worldTable_, worldModel_, worldMeasure_);
    } else {
        fillTable(unionTable_, unionModel_, unionMeasure_);
    }
    QVChatUI::shared()->setChatInfo("", 0);
}

QVChatItem* QVChatDlg::rowAt(QV_CHAT_CHANNEL channel, int row) const {
    QVTableViewControl* table = channel == QV_CHAT_CHANNEL_WORLD
                                    ? (worldTable_ ? worldTable_->getTableViewControl() : nullptr)
                                    : (unionTable_ ? unionTable_->getTableViewControl() : nullptr);
    return table ? dynamic_cast<QVChatItem*>(table->cellAtIndex(row)) : nullptr;
}

// The flag makes repeated calls harmless: a second start does not schedule the handler twice, and
// a stop without a running poll does nothing.
void QVChatDlg::setChatScheduler(bool running) {
    if (running && !isSchedulerRunning) {
        schedule(&QVChatDlg::autoUpdateHandler, kPollSeconds);
        isSchedulerRunning = true;
    } else if (!running && isSchedulerRunning) {
        unschedule(&QVChatDlg::autoUpdateHandler);
        isSchedulerRunning = false;
    }
}

void QVChatDlg::autoUpdateHandler(float) {
    QVChatModel::shared()->load(false, currentChannel, this, &QVChatDlg::onLoad);
}

// Until a world table exists, any answer with both properties redraws the shown channel, even one
// with an empty list, so a first opening gets its table. After that an answer must bring at least
// one message for the channel on show; a union answer that arrives after a switch to the world
// channel is not drawn.
void QVChatDlg::onLoad(QVData* answer) {
    if (!answer || !answer->hasProperty("list") || !answer->hasProperty("nChannel")) return;
    QVData* list = answer->getItem("list");
    const int count = list && list->isArray() ? list->count() : 0;
    if (!worldTable_ || (count >= 1 && answer->getInteger("nChannel") == currentChannel)) showTable();
}

// The answer itself is not read; the list is redrawn from the model. The panel may have been
// closed in the meantime, so the poll restarts only while it is running.
void QVChatDlg::onSend(QVData*) {
    stopSendWatch();
    showTable();
    if (isRunning()) setChatScheduler(true);
}

void QVChatDlg::sendWatchHandler(float) {
    // The answer of the last send never came back: the poll goes on without it.
    stopSendWatch();
    if (isRunning()) setChatScheduler(true);
}

void QVChatDlg::stopSendWatch() {
    if (!sendWatch_) return;
    unschedule(&QVChatDlg::sendWatchHandler);
    sendWatch_ = false;
}

void QVChatDlg::send() {
    hideFloatBox();
    platform::EditBox* field = editBox_ ? editBox_->editField : nullptr;
    if (!field) return;
    const std::string text = QVCommUtil::replaceEdit(field->getText());
    if (text.empty()) return;
    // An earlier send still waits for its answer: the text stays for another tap and
    // the poll goes on.
    if (QVChatModel::shared()->isSendInFlight()) {
        QVUIFacade::shared()->addScrollTip(game("chat_loading").c_str(), kTipStyle);
        return;
    }
    // The poll is stopped and the watch started before the request goes out, so that an answer
    // delivered within the send call would still find the watch, cancel it and resume the poll.
    setChatScheduler(false);
    stopSendWatch();
    schedule(&QVChatDlg::sendWatchHandler, kSendWatchSeconds, 0, 0);
    sendWatch_ = true;
    QVChatModel::shared()->send(text, currentChannel, this, &QVChatDlg::onSend);
    field->setText("");
}

void QVChatDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == member("btnChat")) {
        slideOut();
    } else if (node == member("btnSend")) {
        send();
    } else if (node == member("btnChannelWorld")) {
        currentChannel = QV_CHAT_CHANNEL_WORLD;
        changeTab();
    } else if (node == member("btnChannelUnion")) {
        currentChannel = QV_CHAT_CHANNEL_UNION;
        changeTab();
    }
}

bool QVChatDlg::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    if (!isVisible() || !touch) return false;
    // The base class gets the touch first, so the panel's own buttons win. A touch on the edit box
    // is declined so that the box can take it. Others are claimed, and one outside 0 to 320 in the
    // panel's own coordinates, such as x 400, also slides the panel out.
    if (QVUIElement::onTouchBegan(touch, event)) return true;
    if (editBox_ && QVTouchEventUtils::hitTest(editBox_, touch)) return false;
    const platform::Vec2 local = convertToNodeSpace(touch->getLocation());
    if (local.x < 0 || local.x > kPanelWidth) slideOut();
    return true;
}

void QVChatDlg::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    // A side panel: no tap box closes every dialog here.
    QVUIElement::onTouchEnded(touch, event);
}

void QVChatDlg::slideOut() {
    // A second tap during the 0.1 s slide would otherwise queue another move and close the dialog
    // twice.
    if (closing_) return;
    closing_ = true;
    hideFloatBox();
    QVChatUI::shared()->setUIVisible(true);
    // The dialog closes only after the move has ended, at x -336, which is 16 beyond the panel's
    // width of 320.
    runAction(platform::Sequence::create({platform::MoveTo::create(kSlideSeconds, platform::Vec2(kClosedX, 0)),
                                          platform::CallFunc::create([this] { closeDialog(); })}));
}

// Repeats what slideOut does at its start, so the HUD also returns when the panel is closed some
// other way.
void QVChatDlg::onCloseDialog() { QVChatUI::shared()->setUIVisible(true); }

// Opens the shared floating box beside the given point with the sender's details. The union id and
// name are added for the world channel only.
void QVChatDlg::showFloatBox(QV_CHAT_CHANNEL channel, QVVoChatMessage* message, const platform::Vec2& point) {
    if (!message) return;
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("title", message->label);
    record->set("base_id", message->baseId);
    if (channel == QV_CHAT_CHANNEL_WORLD) {
        record->set("union_id", message->unionId);
        record->set("union_name", message->unionName);
    }
    record->set("user_id", message->userId);
    QVFloatingBox* box = QVFloatingBox::shared();
    box->show(0);
    box->init(record, true);
    box->setPosition(point.x + 250, point.y + 25);
    box->setVisible(true);
    // Gives up the reference that came with new; the record must not be used here after this.
    record->release();
}

void QVChatDlg::hideFloatBox() { QVFloatingBox::shared()->hide(); }

} // namespace Quarvel
