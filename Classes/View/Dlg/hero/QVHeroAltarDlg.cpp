/*
 * Runs the hero altar: a draw page with free and paid draws, and a list page with a card for each
 * listed hero. A draw goes out through QVHeroModel, its answer reaches getHeroCallback, and for a
 * free or single draw an animation follows whose end opens the result popup. On the list page the
 * dialog holds row-to-hero and row-to-state maps, and the cards ask it for their row while
 * drawing, so initUnitList has to run before showTable. While the tutorial prompt for drawing is
 * active, touches are limited to the steps that lead to the free draw.
 */
#include "View/Dlg/hero/QVHeroAltarDlg.h"

#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIFactory.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreloadedData.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionMotion.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVRechargeDlg.h"
#include "View/Dlg/hero/QVHeroDrawDlg.h"
#include "View/Dlg/hero/QVHeroGetDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"
#include "View/Dlg/hero/QVHeroViews.h"

namespace Quarvel {

namespace {
// Callbacks that run later, from a server answer or the end of an animation, reach the dialog
// through this and not through a captured pointer, because it may have been purged meanwhile. Null
// means there is nobody left to tell, and the callback does nothing.
QVHeroAltarDlg* live() { return QVDialogSingleton<QVHeroAltarDlg>::current(); }
constexpr int kTipStyle = 1003;
// The row state of a hero for whom isAssigned is true. Other rows hold 0, which getTypeByIndex
// also returns for an unknown row.
constexpr int kAssigned = 3;
const platform::Color4B kOutline(0, 0, 0, 255);
const platform::Color3B kAssignedColour(102, 255, 255);

using QVHeroViews::enable;
using QVHeroViews::game;
using QVHeroViews::setText;
using QVHeroViews::show;
using QVHeroViews::title;

void unavailable() {
    QVUIFacade::shared()->addScrollTip(QVLanguage::shared()->get("connection_unavailable", nullptr, "messages").c_str(),
                             kTipStyle);
}

// Seconds on the server's clock, so that they can be compared with the offer's "et" and stored in
// its "bt".
int serverNow() { return QVCommUtil::secondNow() + QVGameWorld::shared()->getServerTimeOffset(); }
} // namespace

// --- the card ------------------------------------------------------------------------------

const char* const QVHeroAltarCell::kMemberNames[] = {"nodeImg",  "imgInfo",   "lblLv",     "lblState",
                                                     "lblName",  "nodeStar",  "imgQuatity", "sprBgBottom"};
const int QVHeroAltarCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVHeroAltarCell* QVHeroAltarCell::create() { return platform::createAutoreleased<QVHeroAltarCell>(); }

QVHeroAltarCell::QVHeroAltarCell() : members_(kMemberNames, kMemberCount) {
    // The slots are registered by name here, ahead of init, because reading the layout needs them
    // in place to bind its nodes.
    for (int i = 0; i < members_.count(); ++i) addMemberVariable(members_.name(i), members_.slot(i));
}

bool QVHeroAltarCell::init() {
    if (!QVTableViewCell::init()) return false;
    readKVTIFile(kLayoutFile);
    members_.check("QVHeroAltarCell", kLayoutFile);
    return true;
}

platform::Node* QVHeroAltarCell::getMember(const std::string& name) const { return members_.get(name); }

// The card keeps an id and looks the hero up on each call, so it holds no pointer that could
// outlive the hero. Id 0 means that no row has been drawn yet.
RTSHero* QVHeroAltarCell::getHero() const { return heroId_ ? RTSUnitManager::shared()->getHero(heroId_) : nullptr; }

void QVHeroAltarCell::onEnter() {
    QVTableViewCell::onEnter();
    platform::Node* info = getMember("imgInfo");
    // The listener sits on the parent of imgInfo, which is why onTouchClick compares the touched
    // node with that parent and not with imgInfo itself.
    if (info && info->getParent()) addTouchEventListener(info->getParent(), -1);
}

// The same cell can be drawn again after a reload, perhaps for another hero, so whatever an
// earlier row may have left has to be replaced or reset here.
void QVHeroAltarCell::drawCell(int row) {
    QVHeroAltarDlg* dialog = QVHeroAltarDlg::shared();
    RTSHero* hero = dialog->getDataByIndex(row);
    if (!hero) return;
    heroId_ = static_cast<unsigned>(QVHeroViews::unitIdOf(hero));
    state_ = dialog->getTypeByIndex(row);
    setText(getMember("lblName"), QVHeroViews::nameOf(hero));
    if (platform::Node* image = getMember("nodeImg")) {
        // Without this, each redraw would stack another icon on top of the previous one.
        image->removeAllChildren();
        if (platform::Sprite* icon = RTSUIFactory::shared()->getMediumUnitIcon(QVHeroViews::unitTypeOf(hero), false)) {
            icon->setAnchorPoint(platform::Vec2(0, 0));
            image->addChild(icon);
        }
    }
    const platform::Color3B colour = QVHeroModel::colorOf(QVHeroViews::qualityOf(hero));
    if (platform::Node* frame = getMember("imgQuatity")) frame->setColor(colour);
    if (platform::Node* level = getMember("lblLv")) level->setColor(colour);
    platform::Node* stars = getMember("nodeStar");
    // Stars are drawn for kind 0 only. Both branches set the visibility, since the cell may have
    // shown a hero of another kind before.
    if (QVHeroViews::kindOf(hero) != 0) {
        show(stars, false);
    } else {
        show(stars, true);
        QVHeroViews::drawStars(stars, stars_, QVHeroViews::starsOf(hero));
    }
    setText(getMember("lblLv"), "Lv" + std::to_string(QVHeroViews::levelOf(hero)));
    platform::Node* state = getMember("lblState");
    // Cleared first, so that a cell which showed an assigned hero does not keep that text when it
    // is redrawn for a row of state 0.
    setText(state, "");
    if (state_ == kAssigned) {
        setText(state, game("the_configured"));
        if (state) state->setColor(kAssignedColour);
    }
}

void QVHeroAltarCell::onTouchClick(platform::Node* node, platform::Touch*) {
    // During the tutorial prompt a card must not open the info dialog, which would lead the player
    // away from the draw.
    if (QVHeroAltarDlg::shared()->isNeedPromptGetHerosInListTable()) return;
    platform::Node* info = getMember("imgInfo");
    RTSHero* hero = getHero();
    if (!hero || !info || node != info->getParent()) return;
    QVHeroInfoDlg::shared()->setHero(hero);
    QVHeroInfoDlg::shared()->openDialog();
}

// --- the dialog ------------------------------------------------------------------------------

const char* const QVHeroAltarDlg::kMemberNames[] = {
    "lblTitle",  "btnClose",  "btnReturn", "nodeGet",       "nodeTable", "lblDesFree",        "lblDesOne",
    "lblDesTen", "lblFree",   "lblFreeTip", "lblOne",       "lblTen",    "btnFree",           "btnOne",
    "btnTen",    "lblDesFreeTip", "btnTab1", "btnTab2",     "node_fly_draw_one", "node_fly_draw_free",
    "imgFlyDrawOne", "imgFlyDrawFree"};
const int QVHeroAltarDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVHeroAltarDlg* QVHeroAltarDlg::shared() { return QVDialogSingleton<QVHeroAltarDlg>::shared(); }

void QVHeroAltarDlg::purge() { QVDialogSingleton<QVHeroAltarDlg>::purge(); }

QVHeroAltarDlg* QVHeroAltarDlg::create() { return QVDialogSingleton<QVHeroAltarDlg>::made(new QVHeroAltarDlg()); }

QVHeroAltarDlg::QVHeroAltarDlg() : QVHeroWindow("QVHeroAltarDlg", kLayoutFile, kMemberNames, kMemberCount) {
    dialogType_ = 5;
    page_ = HEROALTARDLG::DRAW;
}

// Gives up the reference that showTable took with assignRetained; it is null if the list page was
// never opened.
QVHeroAltarDlg::~QVHeroAltarDlg() { platform::releaseAndNull(table_); }

void QVHeroAltarDlg::initUIReadOver() {
    setText(member("lblTitle"), QVLanguage::shared()->get("building44_name", nullptr, "buildings"));
    setText(member("lblDesFree"), game("hero_free_tip"));
    setText(member("lblDesOne"), game("hero_one_tip"));
    setText(member("lblDesTen"), game("hero_ten_tip"));
    title(member("btnTab1"), "hero_lottery");
    title(member("btnTab2"), "hero_list");
    title(member("btnFree"), "hero_fee");
    title(member("btnTen"), "hero_ten");
    // The disabled tab is the one whose page is showing; changeUI keeps to the same rule.
    enable(member("btnTab1"), false);
    enable(member("btnTab2"), true);
    setText(member("lblFree"), game("hero_next"));
    for (platform::Node* fly : {member("node_fly_draw_one"), member("node_fly_draw_free")}) show(fly, false);
    // The resting places are noted before any flight moves these nodes. delayShowHeroCallBack puts
    // them back there; otherwise the next flight would start where the last one ended.
    if (platform::Node* one = member("node_fly_draw_one")) restOne_ = one->getPosition();
    if (platform::Node* free = member("node_fly_draw_free")) restFree_ = free->getPosition();
}

void QVHeroAltarDlg::onEnter() {
    QVUIDialog::onEnter();
    setUpCornerButtons();
    if (auto* heading = dynamic_cast<platform::Label*>(member("lblTitle"))) heading->enableOutline(kOutline, 2);
    for (const char* name : {"btnFree", "btnOne", "btnTen", "btnTab1", "btnTab2"}) {
        addTouchEventListener(member(name), -1);
    }
    setText(member("lblOne"), std::to_string(kOnePrice));
    setText(member("lblTen"), std::to_string(kTenPrice));
    changeCdView();
    // Every opening starts on the draw page.
    page_ = HEROALTARDLG::LIST;
    // changeUI returns at once when the page does not change, and a new dialog already has page_
    // at DRAW. Starting from LIST forces the visibility of the nodes and the state of the tabs to
    // be set.
    changeUI(HEROALTARDLG::DRAW);
    QVStorage::shared()->setValue("heroInfoSource", "jitan");
    if (needPromptGetHeros()) {
        RTSUIPrompt::shared()->show(page_ == HEROALTARDLG::DRAW ? member("btnFree") : member("btnTab1"));
    }
}

// Works out the seconds until the next free draw. With "et" 1000, "bt" 900 and a server time of
// 940, the countdown is 60. An "et" of 0 is replaced by a time 86400 seconds, one day, after
// getTimeByArea. Without an offer the countdown stays as it was.
void QVHeroAltarDlg::changeCdView() {
    QVData* offer = QVPreloadedData::shared()->getHeroLottery(HERO::HERO_LOTTERY_FREE);
    if (!offer) return;
    int end = offer->getInteger("et");
    if (end == 0) end = QVCommUtil::getTimeByArea() + 86400;
    countdown_ = end - serverNow();
    // A "bt" of 0 overrides whatever "et" gave, so this test has to come after the subtraction;
    // the free button then shows at once.
    if (offer->getInteger("bt") == 0) countdown_ = 0;
    showCountdown();
}

void QVHeroAltarDlg::showCountdown() {
    const bool waiting = countdown_ > 0;
    show(member("lblFreeTip"), waiting);
    show(member("lblFree"), waiting);
    show(member("btnFree"), !waiting);
    if (waiting) setText(member("lblFreeTip"), QVCommUtil::getClockTimeString(countdown_, 3, true));
}

// Takes one off per call and ignores the elapsed time, so the clock is right only if this is
// called once a second. Going from 1 to 0 swaps the clock for the free button. A negative
// countdown, from an end already past, needs no work because changeCdView has shown the button.
void QVHeroAltarDlg::tick(float) {
    if (countdown_ < 0) return;
    if (countdown_ > 0) --countdown_;
    showCountdown();
}

void QVHeroAltarDlg::changeUI(HEROALTARDLG::Page page) {
    if (page == page_) return;
    page_ = page;
    const bool list = page == HEROALTARDLG::LIST;
    show(member("nodeGet"), !list);
    show(table_, list);
    enable(member("btnTab1"), list);
    enable(member("btnTab2"), !list);
    // The rows are rebuilt on each switch to the list, so a hero gained since the last visit
    // appears. The order matters: showTable takes its cell count from rows_.
    if (list) {
        initUnitList();
        showTable();
    }
}

void QVHeroAltarDlg::initUnitList() {
    rows_.clear();
    states_.clear();
    int row = 0;
    for (RTSHero* hero : QVHeroModel::shared()->getCanSettingHeros()) {
        // Heroes of kind 2 are left out without using up a row number, so rows stay contiguous
        // from 0. If ids 11, 12 and 13 come in and 12 is of kind 2, row 0 holds 11, row 1 holds 13
        // and the table gets two cells.
        if (QVHeroViews::kindOf(hero) == 2) continue;
        rows_[row] = static_cast<unsigned>(QVHeroViews::unitIdOf(hero));
        states_[row] = QVHeroViews::isAssigned(hero) ? kAssigned : 0;
        ++row;
    }
}

void QVHeroAltarDlg::showTable() {
    // The table is built on first use and then kept; later calls only update the count and reload.
    // The count is set before setUpTable and reloadData, which lay out the cells from it.
    if (!table_) {
        platform::assignRetained(table_, QVTableTemplate<QVHeroAltarCell>::create());
        table_->setViewSize(780, 420);
        table_->setDefaultCellSize(160, 185);
        table_->setDirection(0);
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(rows_.size()));
        table_->setUpTable(2);
        if (platform::Node* holder = member("nodeTable")) holder->addChild(table_);
    } else {
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(rows_.size()));
        table_->reloadData();
    }
    if (needPromptGetHeros()) table_->setTableViewTouchEnabled(false);
}

// Null before the list page was first opened, and also when the row has no cell at the moment.
QVHeroAltarCell* QVHeroAltarDlg::cellAt(int row) const {
    QVTableViewControl* table = table_ ? table_->getTableViewControl() : nullptr;
    return table ? dynamic_cast<QVHeroAltarCell*>(table->cellAtIndex(row)) : nullptr;
}

// Null for a row outside the list. The map holds ids, so the hero is looked up afresh and callers
// must be ready for null.
RTSHero* QVHeroAltarDlg::getDataByIndex(int row) const {
    auto found = rows_.find(row);
    return found == rows_.end() ? nullptr : RTSUnitManager::shared()->getHero(found->second);
}

int QVHeroAltarDlg::getTypeByIndex(int row) const {
    auto found = states_.find(row);
    return found == states_.end() ? 0 : found->second;
}

bool QVHeroAltarDlg::needPromptGetHeros() {
    return RTSTriggerActionPromptUI::shared()->getCurrentTarget() == kPromptDraw;
}

bool QVHeroAltarDlg::isNeedPromptGetHerosInListTable() const {
    return needPromptGetHeros() && page_ == HEROALTARDLG::LIST;
}

// Rebuilds the list only if it was asked for and the table exists, then calls the given handler at
// once; target is not kept. The list is up to date by the time the handler runs.
void QVHeroAltarDlg::comeBack(bool refresh, platform::Ref* target, platform::ControlButton::Handler selector) {
    if (refresh && table_) {
        initUnitList();
        showTable();
    }
    if (target && selector) (target->*selector)(nullptr, 256);
}

void QVHeroAltarDlg::draw(HERO::HERO_LOTTERY_TYPE type) {
    // The offer decides nothing here: the server grants or refuses the draw when the next
    // save carries it.
    QVHeroModel::shared()->req_lottery(type, this, [](QV_HERO_REP result, QVData* answer) {
        if (live()) live()->getHeroCallback(result, answer);
    });
}

void QVHeroAltarDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    // While the prompt is active only two touches count: the draw tab when the list is showing,
    // and the free button. The return below swallows the rest, the close and return buttons
    // included.
    if (needPromptGetHeros()) {
        if (node == member("btnTab1") && page_ == HEROALTARDLG::LIST) {
            RTSUIPrompt::shared()->hide();
            changeUI(HEROALTARDLG::DRAW);
        } else if (node == member("btnFree")) {
            RTSUIPrompt::shared()->hide();
            draw(HERO::HERO_LOTTERY_FREE);
        }
        return;
    }
    if (node == btnClose_) {
        onBtnClose(nullptr, 0);
    } else if (node == member("btnReturn")) {
        onBtnReturn(nullptr, 0);
    } else if (node == member("btnTab1")) {
        changeUI(HEROALTARDLG::DRAW);
    } else if (node == member("btnTab2")) {
        changeUI(HEROALTARDLG::LIST);
    } else if (node == member("btnFree")) {
        QVData* offer = QVPreloadedData::shared()->getHeroLottery(HERO::HERO_LOTTERY_FREE);
        if (!offer) {
            unavailable();
            return;
        }
        // The "bt" of the offer being used is saved before the request, because a successful
        // answer overwrites it with the current server time.
        QVStorage::shared()->setValue("hero_free_last_id", std::to_string(offer->getInteger("bt")));
        draw(HERO::HERO_LOTTERY_FREE);
    } else if (node == member("btnOne")) {
        auto* button = dynamic_cast<platform::ControlButton*>(node);
        // Touches arrive through the dialog's own listener, so the disabled state has to be
        // checked by hand to ignore a second tap during a draw.
        if (button && !button->isEnabled()) return;
        // A balance of exactly kOnePrice is enough. The credits are only compared here, not
        // deducted.
        if (QVLoginUser::shared()->getCredits() < kOnePrice) {
            QVRechargeDlg::shared()->openDialog();
            return;
        }
        if (!QVPreloadedData::shared()->getHeroLottery(HERO::HERO_LOTTERY_ONE)) {
            unavailable();
            return;
        }
        // Stays disabled while the request and the flight run; delayShowHeroCallBack enables it
        // again.
        enable(node, false);
        draw(HERO::HERO_LOTTERY_ONE);
    } else if (node == member("btnTen")) {
        QVUIFacade::shared()->addScrollTip(game("function_not_open").c_str(), kTipStyle);
    }
}

void QVHeroAltarDlg::fly(platform::Node* node) {
    if (!node) return;
    node->setVisible(true);
    // The move and the spin run together for half a second, 1800 degrees being five full turns.
    // The callback comes after both in the sequence, so the popup opens only when the flight has
    // ended.
    node->runAction(platform::Sequence::create(
        {platform::Spawn::create({platform::MoveTo::create(0.5f, platform::Vec2(500, 600)),
                                  platform::RotateTo::create(0.5f, 1800)}),
         platform::CallFunc::create([] {
             if (live()) live()->delayShowHeroCallBack();
         })}));
}

void QVHeroAltarDlg::getHeroCallback(QV_HERO_REP result, QVData* answer) {
    if (result != QV_HERO_REP_SUCCESS || !answer) return;
    // Kept in members because the popup that shows these texts opens only after the flight, when
    // the answer is no longer at hand.
    QVHeroViews::resourceTexts(answer, resourceLabel_, resourceAmount_);
    const int type = answer->getInteger("type");
    if (type == HERO::HERO_LOTTERY_ONE) {
        // Set before the flight starts, since delayShowHeroCallBack reads it to tell the popup
        // which draw this was.
        lastDrawType_ = HERO::HERO_LOTTERY_ONE;
        fly(member("node_fly_draw_one"));
    } else if (type == HERO::HERO_LOTTERY_TEN) {
        QVHeroGetDlg::shared()->setUI(HEROGETDLG::TEN);
        QVHeroGetDlg::shared()->openDialog();
    } else if (type == HERO::HERO_LOTTERY_FREE) {
        if (QVData* offer = QVPreloadedData::shared()->getHeroLottery(HERO::HERO_LOTTERY_FREE)) {
            // Marks the free draw as used. It must happen before changeCdView, which would take a
            // "bt" of 0 to mean that the next free draw is ready.
            offer->set("bt", serverNow());
        }
        changeCdView();
        lastDrawType_ = HERO::HERO_LOTTERY_FREE;
        fly(member("node_fly_draw_free"));
    }
}

void QVHeroAltarDlg::delayShowHeroCallBack() {
    QVHeroDrawDlg* popup = QVHeroDrawDlg::shared();
    // The cast relies on DRAW_TYPE and the lottery types using the same numbers; change them
    // together.
    popup->setDrawType(static_cast<QVHeroDrawDlg::DRAW_TYPE>(lastDrawType_));
    popup->setStrInfo(resourceLabel_, resourceAmount_);
    popup->show();
    // Done after either kind of draw, as is the reset of both flying nodes below, so it does not
    // matter which one flew.
    enable(member("btnOne"), true);
    if (platform::Node* one = member("node_fly_draw_one")) {
        one->setPosition(restOne_);
        one->setVisible(false);
    }
    if (platform::Node* free = member("node_fly_draw_free")) {
        free->setPosition(restFree_);
        free->setVisible(false);
    }
}

} // namespace Quarvel
