/*
 * Sells credit packs from a panel that slides in over the bottom of the screen. Each time the
 * dialog enters, it fills a table of cells and starts the slide; each cell draws its pack from
 * QVRechargeProc and sends a click back to the shared dialog with its row. Rows count from 0 while
 * packs count from 1, so lookups add one. The dialog leaves in two ways: a tap outside or on the
 * close button slides it down first, while choosing a pack closes it at once.
 */
#include "View/Dlg/QVRechargeDlg.h"

#include <cstdio>

#include "Engine/RTSAudio.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVABTest.h"
#include "Foundation/QVTextureController.h"
#include "Game/QVRechargeProc.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {

constexpr float kSlideSeconds = 0.1f;
// The panel and the table move separately, so each has its own lowered y. Raised, the panel rests
// at 0 and the table at kPacksUp.
constexpr float kPanelDown = -370;
constexpr float kPacksDown = -300;
constexpr float kPacksUp = 70;
constexpr float kPanelHeight = 288;
// Rows start at 0, so with six packs this is the last one.
constexpr int kHotRow = 5;
constexpr int kTipStyle = 1003;

void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

// --- a pack ----------------------------------------------------------------------------

const char* const QVRechargeCell::kMemberNames[] = {
    "NodeMoney", "m_lblMoney", "NodeNumber", "NodeLight", "SprHot",   "light1",   "light2",   "Money1",
    "Money2",    "Money3",     "Money4",     "Money5",    "Money6",   "Coin1",    "Coin2",    "Coin3",
    "Coin4",     "CoinAdd1",   "CoinAdd2",   "CoinAdd3",  "CoinAdd4", "CoinAdd5"};
const int QVRechargeCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVRechargeCell* QVRechargeCell::create() { return platform::createAutoreleased<QVRechargeCell>(); }

// Looks up a value for 0 to 5; an index outside that range gives 0 instead of reading past the
// table.
int QVRechargeCell::getDistence(int i) {
    static const int distances[6] = {0, 18, 16, 15, 12, 12};
    return i >= 0 && i < 6 ? distances[i] : 0;
}

int QVRechargeCell::getHight(int i) {
    static const int heights[6] = {0, 15, 15, 15, 15, 15};
    return i >= 0 && i < 6 ? heights[i] : 0;
}

bool QVRechargeCell::init() {
    if (!QVTableViewCell::init()) return false;
    static_assert(sizeof(kMemberNames) / sizeof(kMemberNames[0]) <= sizeof(slots_) / sizeof(slots_[0]),
                  "room for every member");
    // The slots are registered by name before the layout is read, so that reading can fill them. A
    // name still without a node afterwards is reported, and the drawing code copes with the null.
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], &slots_[i]);
    readKVTIFile(kLayoutFile);
    for (int i = 0; i < kMemberCount; ++i) {
        if (!slots_[i]) platform::logAssert(kMemberNames[i], __FUNCTION__, __LINE__);
    }
    return true;
}

void QVRechargeCell::onEnter() {
    QVTableViewCell::onEnter();
    addTouchEventListener(getLayoutRoot(), -1);
    if (auto* price = dynamic_cast<platform::Label*>(member("m_lblMoney"))) {
        price->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
    }
}

void QVRechargeCell::setNumberImage(platform::Sprite* sprite, char character, bool coloured) {
    if (!sprite) return;
    // Colour depends on the row, so index_ must be set before this runs, as drawCell does first. A
    // coloured '7' is "red/7.png" on row 5 and "green/7.png" on the others; uncoloured it is
    // "coins/7.png".
    const char* pattern = !coloured ? "coins/%c.png" : index_ == kHotRow ? "red/%c.png" : "green/%c.png";
    char name[32];
    std::snprintf(name, sizeof name, pattern, character);
    QVTextureController::shared()->setTexture(sprite, name);
}

// Fills the cell for one row. A cell may be drawn again for another row, so each picture is both
// shown and hidden explicitly rather than relying on what the last drawing left.
void QVRechargeCell::drawCell(int row) {
    index_ = row;
    QVRechargeProc* packs = QVRechargeProc::shared();
    const int credits = packs->getCredits(row + 1);
    const float price = packs->getMoney(row + 1);
    const int bonus = packs->getCreditsAdd(row + 1);

    const QVGlobals* globals = QVGlobals::shared();
    // The price's own currency wins; the general one stands in when it is empty.
    const std::string& currency = globals->priceCurrency.empty() ? globals->currency : globals->priceCurrency;
    char money[64];
    std::snprintf(money, sizeof money, "%s %.02f", currency.c_str(), price);
    if (auto* label = dynamic_cast<platform::Label*>(member("m_lblMoney"))) label->setString(money);

    show(member("NodeLight"), false);
    show(member("SprHot"), row == kHotRow);
    show(member("light2"), row == kHotRow);
    // Rows 2 to 4 get light1, the hot row gets light2, and rows 0 and 1 get neither.
    show(member("light1"), row >= 2 && row <= 4);
    for (int i = 0; i < 6; ++i) show(member("Money" + std::to_string(i + 1)), i == row);

    // The credits: the sprites from the one of the number's highest digit on, thousands
    // to units.
    const int divisors[4] = {1000, 100, 10, 1};
    // A digit's sprite shows once the number reaches its divisor. 500 hides Coin1 and puts 5, 0, 0
    // in Coin2 to Coin4; 1200 fills all four, and 0 shows none. Four sprites have room for numbers
    // up to 9999.
    for (int i = 0; i < 4; ++i) {
        platform::Node* node = member("Coin" + std::to_string(i + 1));
        const bool shown = credits > divisors[i] - 1;
        show(node, shown);
        if (shown) setNumberImage(dynamic_cast<platform::Sprite*>(node), static_cast<char>('0' + credits / divisors[i] % 10), false);
    }
    // The bonus: the plus sign in the first shown sprite, then the digits from the highest.
    const int length = bonus > 999 ? 4 : bonus > 99 ? 3 : bonus > 9 ? 2 : bonus > 0 ? 1 : 0;
    // A bonus of 250 has length 3, so the plus goes in CoinAdd2 and 2, 5, 0 follow in CoinAdd3 to
    // CoinAdd5. The number stays right-aligned at the last sprite.
    const int first = 5 - length;   // the plus sign's sprite, 1 to 4 (5: nothing shown)
    for (int i = 1; i <= 5; ++i) {
        platform::Node* node = member("CoinAdd" + std::to_string(i));
        // The length test matters for a bonus of 0: first is then 5, and without the test a lone
        // plus sign would show.
        const bool shown = length > 0 && i >= first;
        show(node, shown);
        if (!shown) continue;
        auto* sprite = dynamic_cast<platform::Sprite*>(node);
        if (i == first) {
            setNumberImage(sprite, '+', true);
            continue;
        }
        // Sprite 5 holds the units, and each step to the left is worth ten times more: sprite 3
        // gets divisor 100, so 250 gives the digit 2.
        int divisor = 1;
        for (int k = i; k < 5; ++k) divisor *= 10;
        setNumberImage(sprite, static_cast<char>('0' + bonus / divisor % 10), true);
    }
}

// The row passed on is the one last drawn in this cell.
void QVRechargeCell::onTouchClick(platform::Node* node, platform::Touch*) {
    if (node && node == getLayoutRoot()) QVRechargeDlg::shared()->onItemClick(index_);
}

// --- the shop --------------------------------------------------------------------------

QVRechargeDlg* QVRechargeDlg::shared() { return QVDialogSingleton<QVRechargeDlg>::shared(); }

QVRechargeDlg* QVRechargeDlg::create() { return QVDialogSingleton<QVRechargeDlg>::made(new QVRechargeDlg()); }

void QVRechargeDlg::purge() { QVDialogSingleton<QVRechargeDlg>::purgeDetached(); }

// Registered here, before createDialog reads the layout with this dialog as the target, so the
// nodes can be matched to these members by name.
QVRechargeDlg::QVRechargeDlg() {
    addMemberVariable("sprBgL", &sprBgL_);
    addMemberVariable("sprBgR", &sprBgR_);
    addMemberVariable("BgBorderR", &BgBorderR_);
    addMemberVariable("nodeContainer", &nodeContainer_);
}

// The table is held by its parent and by the reference kept here, so it is detached and then
// released. The singleton holder is told last, so that it doesn't keep a pointer to a dead dialog.
QVRechargeDlg::~QVRechargeDlg() {
    if (table_) table_->removeFromParent();
    platform::releaseAndNull(table_);
    QVDialogSingleton<QVRechargeDlg>::forget(this);
}

void QVRechargeDlg::openDialog() {
    ++openCount_;
    QVUIDialog::openDialog();
}

platform::Node* QVRechargeDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    const char* const names[] = {"sprBgL", "sprBgR", "BgBorderR", "nodeContainer", "btnClose"};
    for (const char* name : names) {
        if (!memberNamed(name)) platform::logAssert(name, __FUNCTION__, __LINE__);
    }
    return root;
}

void QVRechargeDlg::initDialog() {
    if (!root_) return;
    const platform::Size& win = platform::Director::shared().getWinSize();
    const platform::Size border = BgBorderR_ ? BgBorderR_->getContentSize() : platform::Size::ZERO;
    // The close button is stretched to the window's full width and to its height less the
    // border's, which makes a large area a way out.
    if (btnClose_) btnClose_->setContentSize(platform::Size(win.width, win.height - border.height));
    // Each background takes half the width between the borders plus a little extra. With a window
    // 1024 wide and a border 24 wide, half is 488, each background is 494 wide, and they are
    // placed at x 20 and x 1004.
    const int half = static_cast<int>((win.width - 2 * border.width) * 0.5f);
    if (BgBorderR_) BgBorderR_->setPositionX(win.width);
    if (sprBgL_) {
        sprBgL_->setContentSize(platform::Size(half + 6.0f, kPanelHeight));
        sprBgL_->setPositionX(border.width - 4);
    }
    if (sprBgR_) {
        sprBgR_->setContentSize(platform::Size(half + 6.0f, kPanelHeight));
        sprBgR_->setPositionX(win.width - border.width + 4);
    }
    root_->setContentSize(platform::Size(win.width, kPanelHeight));
    root_->setPosition(0, 0);
}

void QVRechargeDlg::onEnter() {
    QVUIDialog::onEnter();
    // The same dialog can be opened again, and a flag left from the last slide down would make
    // slideDown return at once.
    closing_ = false;
    addTouchEventListener(btnClose_, -1);
    // Must come before the slides: on the first entry this call makes the table that is moved
    // below.
    showTable();
    if (nodeContainer_) {
        // An unfinished slide from before would pull against the new one, so it is stopped and the
        // start position set afresh.
        nodeContainer_->stopAllActions();
        nodeContainer_->setPosition(0, kPanelDown);
        nodeContainer_->runAction(platform::MoveTo::create(kSlideSeconds, platform::Vec2(0, 0)));
    }
    if (table_) {
        table_->stopAllActions();
        table_->setPosition(0, kPacksDown);
        table_->runAction(platform::MoveTo::create(kSlideSeconds, platform::Vec2(0, kPacksUp)));
    }
}

// Builds the table on the first call. Later calls keep it and reload, so the cells are drawn again
// with the current prices and credits.
void QVRechargeDlg::showTable() {
    if (table_) {
        table_->setNumberOfCellsInTableView(kPackCount);
        table_->reloadData();
        return;
    }
    const platform::Size& win = platform::Director::shared().getWinSize();
    // The reference kept here lets the table outlive its removal from a parent, until the
    // destructor.
    platform::assignRetained(table_, QVTableTemplate<QVRechargeCell>::create());
    table_->setPosition(0, 50);
    table_->setTableType(0);
    table_->setViewSize(static_cast<int>(win.width), 325);
    table_->setDefaultCellSize(186, 276);
    table_->setNumberOfCellsInTableView(kPackCount);
    table_->setDirection(0);
    addChild(table_, 1);
    if (QVTableViewControl* view = table_->setUpTable()) {
        // The packs stand on the bottom edge of the view.
        view->setVerticalFillOrder(platform::TableView::VerticalFillOrder::BOTTOM_UP);
        table_->reloadData();
    }
}

void QVRechargeDlg::slideDown() {
    // A second tap during the slide would otherwise restart it and queue another close.
    if (closing_) return;
    closing_ = true;
    if (nodeContainer_) {
        nodeContainer_->stopAllActions();
        nodeContainer_->setPosition(0, 0);
        nodeContainer_->runAction(platform::MoveTo::create(kSlideSeconds, platform::Vec2(0, kPanelDown)));
    }
    if (table_) {
        table_->stopAllActions();
        table_->setPosition(0, kPacksUp);
        table_->runAction(platform::MoveTo::create(kSlideSeconds, platform::Vec2(0, kPacksDown)));
    }
    // The close waits exactly as long as the slides last; closing sooner would cut them off.
    runAction(platform::Sequence::create(
        {platform::DelayTime::create(kSlideSeconds), platform::CallFunc::create([this] { closeDialog(); })}));
}

// Lets the listeners look at the touch first, then starts closing if it hit neither a listener,
// the table nor the panel. A visible shop answers true even then, so the rest of the touch comes
// here too.
bool QVRechargeDlg::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    if (!isVisible()) return false;
    const bool claimed = QVUIElement::onTouchBegan(touch, event);
    const bool onTable = table_ && QVTouchEventUtils::hitTest(table_->getTableViewControl(), touch);
    const bool onPanel = root_ && QVTouchEventUtils::hitTest(root_, touch);
    if (!claimed && !onTable && !onPanel) slideDown();
    return true;
}

void QVRechargeDlg::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    // The shop closes by its own rules (above), not by the dialogs' outside-tap box.
    QVUIElement::onTouchEnded(touch, event);
}

void QVRechargeDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (node && node == btnClose_) slideDown();
}

// Row 5 asks for product 6. When payment is off, a tip appears instead of a purchase, and the shop
// closes in both cases.
void QVRechargeDlg::onItemClick(int index) {
    chosen_ = index;
    RTSAudio::shared()->play("snd_click");
    if (QVABTest::shared()->payEnable) {
        const std::string productId = QVRechargeProc::shared()->getProductId(index + 1);
        platform::log("product_id(%s)", productId.c_str());
        QVRechargeProc::shared()->creditsBuy(productId);
    } else {
        QVUIFacade::shared()->addScrollTip(QVLanguage::shared()->get("ispaydisable", nullptr, "game").c_str(), kTipStyle);
    }
    closeDialog();
}

} // namespace Quarvel
