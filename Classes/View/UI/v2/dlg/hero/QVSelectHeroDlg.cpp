/*
 * Offers the heroes that can be consumed for one target hero and sends the chosen ones off as a
 * feed or as an exchange request. The dialog holds the selection by unit id; a card only mirrors
 * it, reading its hero by row and reporting a tap through toggleSelected. Opening or refreshing
 * sets target and mode, after which initUnitList drops the old selection and rebuilds the rows.
 * Selection changes from the cards and buttons end in changeBottomView, whose sum submit relies
 * on. The list is built again once a request is under way and once more when its answer arrives.
 */
#include "View/UI/v2/dlg/hero/QVSelectHeroDlg.h"

#include <algorithm>
#include <cstdio>

#include "Engine/UI/RTSUIFactory.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Model/QVTalkingDataModel.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Foundation/QVTextureController.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"
#include "View/Dlg/hero/QVHeroViews.h"
#include "View/UI/QVBarUI.h"
#include "View/UI/v2/dlg/hero/QVHeroEvolveDlg.h"

namespace Quarvel {

namespace {
// The dialog as it is at the moment of the call; submit's answer handler tests it for null, so an
// answer that finds no dialog is dropped.
QVSelectHeroDlg* live() { return QVDialogSingleton<QVSelectHeroDlg>::current(); }
constexpr int kTipStyle = 1003;
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kAssignedGrey(150, 150, 150);

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

// A missing member or one that is not a label is passed over, so callers hand in layout members
// without testing them.
void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Two ints take at most 11 characters each, so with the slash and the terminator 24 of the 32
// bytes are enough.
std::string pair(int a, int b) {
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", a, b);
    return text;
}

// The format must hold exactly one int conversion: "LV.%d" with 12 gives "LV.12". Text beyond 31
// characters would be cut.
std::string levelText(const char* format, int level) {
    char text[32];
    std::snprintf(text, sizeof(text), format, level);
    return text;
}

// Id 0 stands for no hero. Card and dialog go through this lookup at each use instead of holding a
// pointer across a request that consumes heroes.
RTSHero* heroOf(unsigned id) { return id ? RTSUnitManager::shared()->getHero(id) : nullptr; }

// A missing hero or model counts as no experience. The value is a float; callers cut it to an int
// before adding or showing it.
float experienceOf(const RTSHero* hero) {
    const RTSHeroModel* model = hero ? hero->getHeroModel() : nullptr;
    return model ? model->getExp() : 0;
}

void grey(platform::Node* node, bool greyed) {
    if (node) QVTextureController::shared()->setSpriteGrey(node, greyed);
}
} // namespace

// --- the card ------------------------------------------------------------------------------

const char* const QVSelectHeroCell::kMemberNames[] = {"imgQuatity", "nodeImg",    "imgInfo",    "lblLevel", "imgSelect",
                                                      "imgSelectBk", "nodeBottom", "imgBottom", "lblTips"};
const int QVSelectHeroCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVSelectHeroCell* QVSelectHeroCell::create() { return platform::createAutoreleased<QVSelectHeroCell>(); }

// The slots are registered under their names here because init() reads the layout afterwards, and
// the reading fills them.
QVSelectHeroCell::QVSelectHeroCell() : members_(kMemberNames, kMemberCount) {
    for (int i = 0; i < members_.count(); ++i) addMemberVariable(members_.name(i), members_.slot(i));
}

bool QVSelectHeroCell::init() {
    if (!QVTableViewItem::init()) return false;
    readKVTIFile(kLayoutFile);
    // The check has to follow the reading, as the slots are still empty before it.
    members_.check("QVSelectHeroCell", kLayoutFile);
    return true;
}

platform::Node* QVSelectHeroCell::getMember(const std::string& name) const { return members_.get(name); }

RTSHero* QVSelectHeroCell::getHero() const { return heroOf(heroId_); }

void QVSelectHeroCell::onEnter() {
    QVTableViewItem::onEnter();
    // The card was drawn before the table put it on the stage: the banner keeps telling
    // whether the hero serves in an army.
    show(getMember("nodeBottom"), QVHeroViews::isAssigned(getHero()));
    show(getMember("imgSelect"), selected_);
    // The touch target is the parent of the info icon, not the icon itself; onTouchClick compares
    // with the same node, so the two must change together.
    if (platform::Node* info = getMember("imgInfo")) {
        if (info->getParent()) addTouchEventListener(info->getParent(), -1);
    }
    addTouchEventListener(getMember("imgQuatity"), -1);
}

void QVSelectHeroCell::onExit() {
    QVTableViewItem::onExit();
    // Only the card's own copy is dropped. The dialog keeps the selection, and the next onUpdate
    // reads it again.
    selected_ = false;
}

void QVSelectHeroCell::drawCell(int row) {
    // The row is stored first because onUpdate takes it from the field.
    rowIndex_ = row;
    onUpdate();
}

void QVSelectHeroCell::onUpdate() {
    QVSelectHeroDlg* dialog = QVSelectHeroDlg::shared();
    // The row is resolved through the dialog at each redraw, so the card follows a rebuilt list. A
    // row without a hero ends the redraw before anything is drawn.
    RTSHero* hero = dialog->getDataByIndex(rowIndex_);
    heroId_ = static_cast<unsigned>(QVHeroViews::unitIdOf(hero));
    if (!hero) return;
    auto* level = dynamic_cast<platform::Label*>(getMember("lblLevel"));
    if (level) level->setString(levelText("LV.%d", QVHeroViews::levelOf(hero)));
    // The argument is a unit id, not a row, in spite of the method's name.
    selected_ = dialog->getStatusByIndex(QVHeroViews::unitIdOf(hero));
    show(getMember("imgSelect"), selected_);

    // The quality colour tints the frame and the banner; the level label gets its final colour
    // further down, grey or white by whether the hero is assigned.
    const platform::Color3B colour = QVHeroModel::colorOf(QVHeroViews::qualityOf(hero));
    if (platform::Node* frame = getMember("imgQuatity")) frame->setColor(colour);
    if (level) level->setColor(colour);
    if (platform::Node* bottom = getMember("imgBottom")) bottom->setColor(colour);
    if (platform::Node* image = getMember("nodeImg")) {
        // The same card can be redrawn, so the previous icon goes first; otherwise the icons would
        // pile up.
        image->removeAllChildren();
        if (platform::Sprite* icon = RTSUIFactory::shared()->getMediumUnitIcon(QVHeroViews::unitTypeOf(hero), false)) {
            icon->setAnchorPoint(platform::Vec2(0, 0));
            image->addChild(icon);
        }
    }
    // A hero serving in an army stays in the list, but greyed, with the banner in place of the
    // tick's background; onTouchClick ignores taps on it.
    const bool assigned = QVHeroViews::isAssigned(hero);
    grey(getMember("imgQuatity"), assigned);
    grey(getMember("imgBottom"), assigned);
    if (level && assigned) level->setColor(kAssignedGrey);
    if (level && !assigned) level->setColor(kWhite);
    show(getMember("nodeBottom"), assigned);
    if (assigned) setText(getMember("lblTips"), game("the_configured"));
    show(getMember("imgSelectBk"), !assigned);
}

// Handles two targets: the info area opens the hero's details, the frame flips the tick. The hero
// is looked up anew, so a tap on a card whose hero is gone does nothing.
void QVSelectHeroCell::onTouchClick(platform::Node* node, platform::Touch*) {
    RTSHero* hero = getHero();
    if (!node || !hero || QVHeroViews::isAssigned(hero)) return;
    platform::Node* info = getMember("imgInfo");
    if (info && node == info->getParent()) {
        QVHeroInfoDlg* dialog = QVHeroInfoDlg::shared();
        // The details dialog is shared and may still be on the stage with another hero, so it is
        // closed before it gets this one and opens again.
        if (dialog->getParent()) dialog->closeDialog();
        dialog->setHero(hero);
        dialog->openDialog();
        return;
    }
    if (node == getMember("imgQuatity")) {
        // The card flips its own tick at once, then passes the new state on. That is why
        // toggleSelected can do without redrawing the table.
        selected_ = !selected_;
        show(getMember("imgSelect"), selected_);
        QVSelectHeroDlg::shared()->toggleSelected(hero, selected_);
    }
}

// --- the dialog ------------------------------------------------------------------------------

const char* const QVSelectHeroDlg::kMemberNames[] = {
    "lblTitle",     "btnClose",     "btnReturn",    "btnSubmit", "btnSelectAll", "btnCancelAll", "nodeBar",
    "lblCurrLevel", "lblNextLevel", "lblSelectAll", "lblCancelAll", "lblSubmit", "lblValue",     "lblBottom"};
const int QVSelectHeroDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVSelectHeroDlg* QVSelectHeroDlg::shared() { return QVDialogSingleton<QVSelectHeroDlg>::shared(); }

void QVSelectHeroDlg::purge() { QVDialogSingleton<QVSelectHeroDlg>::purge(); }

QVSelectHeroDlg* QVSelectHeroDlg::create() { return QVDialogSingleton<QVSelectHeroDlg>::made(new QVSelectHeroDlg()); }

QVSelectHeroDlg::QVSelectHeroDlg() {
    declareMembers(kMemberNames, kMemberCount);
}

// These three are retained by the dialog in addition to the references their parents hold, so they
// are given back here.
QVSelectHeroDlg::~QVSelectHeroDlg() {
    platform::releaseAndNull(bar_);
    platform::releaseAndNull(table_);
    platform::releaseAndNull(contentNode_);
}

void QVSelectHeroDlg::initDialogSetting() {
    setFrameStyle(FRAME_PLAIN);
    setFrameFlags(0);
    setSize(960, 640);
    setTitle(game("select_hero"));
}

platform::Node* QVSelectHeroDlg::createDialogContentElements() {
    platform::Node* content = platform::Node::create();
    // showTable adds the card table to this node later, long after this method has returned, hence
    // the reference.
    platform::assignRetained(contentNode_, content);
    platform::Node* layout = read(kLayoutFile, content, this, 0, 0, false);
    // A new node has no size of its own; it takes the one of the layout it carries.
    if (layout) content->setContentSize(layout->getContentSize());
    logMissingMembers("QVSelectHeroDlg", kLayoutFile);
    return content;
}

void QVSelectHeroDlg::initEvents() {
    // onElementClick tells these same five apart; a new button needs an entry in both places.
    const char* const buttons[] = {"btnClose", "btnReturn", "btnSubmit", "btnSelectAll", "btnCancelAll"};
    for (const char* name : buttons) addTouchEventListener(member(name), -1);
}

RTSHero* QVSelectHeroDlg::getTarget() const { return heroOf(targetId_); }

// Target and mode are set before opening because onDialogEnter builds the list from them.
void QVSelectHeroDlg::showDialog(RTSHero* hero, int mode) {
    targetId_ = static_cast<unsigned>(QVHeroViews::unitIdOf(hero));
    mode_ = mode;
    openDialog();
}

// Off the stage this opens the dialog. On the stage a hero replaces target and mode, while null
// keeps both and merely lists again; either way the selection is lost.
void QVSelectHeroDlg::refreshDialog(RTSHero* hero, int mode) {
    if (!getParent()) {
        showDialog(hero, mode);
        return;
    }
    if (hero) {
        targetId_ = static_cast<unsigned>(QVHeroViews::unitIdOf(hero));
        mode_ = mode;
    }
    initUnitList();
}

void QVSelectHeroDlg::onDialogEnter() {
    // Without a target nothing is set up: neither texts nor list.
    if (!getTarget()) return;
    setText(member("lblTitle"), game("hero_honor3"));
    setText(member("lblSelectAll"), game("btn_selectall"));
    setText(member("lblSubmit"), game("btn_ok"));
    setText(member("lblCancelAll"), game("lbl_cancelall"));
    setText(member("lblCurrLevel"), "");
    setText(member("lblNextLevel"), "");
    // The bar is made at the first entry with a target and hung into "nodeBar" once; later entries
    // find it there and must not add it again.
    if (!bar_) {
        platform::assignRetained(bar_, QVBarUI::create());
        bar_->setEnable(true);
        if (platform::Label* title = bar_->getLblTitle()) title->setString(game("lbl_exp"));
        bar_->setBarScale(0.9f, 0.95f);
        bar_->setPosition(-130, -12);
        if (platform::Node* holder = member("nodeBar")) holder->addChild(bar_);
    }
    // Hidden until initUnitList has looked at the mode, which shows it for a feed only.
    show(member("nodeBar"), false);
    initUnitList();
}

// Null for a row outside the list, and also for a listed row whose hero can no longer be found.
RTSHero* QVSelectHeroDlg::getDataByIndex(int row) const {
    auto found = rows_.find(row);
    return found == rows_.end() ? nullptr : heroOf(found->second);
}

// The [] access inserts a false entry for an id not met before, so the method cannot be const and
// a drawn card makes its hero known to setSelected. selectedIds skips such entries.
bool QVSelectHeroDlg::getStatusByIndex(int unitId) { return selection_[unitId]; }

// Higher kinds come first, and within one kind the smaller quantity: kind 1 precedes kind 0, and
// quantity 2 precedes 5. Both heroes must exist and have a model. Equal pairs compare false both
// ways, as the sort demands.
bool QVSelectHeroDlg::sortCmp(RTSHero* a, RTSHero* b) {
    const int kindA = QVHeroViews::kindOf(a);
    const int kindB = QVHeroViews::kindOf(b);
    if (kindA != kindB) return kindA > kindB;
    return a->getModel()->getQuantity() < b->getModel()->getQuantity();
}

void QVSelectHeroDlg::initUnitList() {
    RTSHero* target = getTarget();
    // Rows, selection and sum are reset together, before the target is tested, so that a vanished
    // target leaves an empty table and no stale choice.
    rows_.clear();
    selection_.clear();
    sum_ = 0;
    if (!target) {
        showTable();
        return;
    }
    const QVItem* item = QVHeroViews::itemOf(target);
    const int quality = QVHeroViews::qualityOf(target);
    const int level = QVHeroViews::levelOf(target);
    if (mode_ == MODE_FEED) {
        setText(member("lblBottom"), game("lbl_exp"));
        const int experience = static_cast<int>(experienceOf(target));
        const int need = QVHeroModel::getHeroExp(quality, level);
        setText(member("lblValue"), pair(experience, need));
        // Nothing is chosen yet, so the bar's start and its preview are both the present
        // experience.
        if (bar_) bar_->setUpProgressBar(static_cast<float>(experience), static_cast<float>(experience),
                                         static_cast<float>(need), "");
        setText(member("lblCurrLevel"), levelText("Lv.%d", level));
        // The next level equals the current one until a choice is made; changeBottomView then
        // writes the preview.
        setText(member("lblNextLevel"), levelText("Lv.%d", level));
        show(member("nodeBar"), true);
        // The top level is tested before the star limit because a hero with five stars meets both
        // at 50, and here the button has to go.
        if (level == kTopLevel) {
            show(member("btnSubmit"), false);
            setText(member("lblSubmit"), game("btn_max_level"));
        } else {
            show(member("btnSubmit"), true);
            // Each star allows ten levels: with three stars, level 30 offers the evolution while
            // 29 still offers the feed. submit makes the same test.
            setText(member("lblSubmit"), game(level == QVHeroViews::starsOf(target) * 10 ? "btn_evolve" : "btn_ok"));
        }
    } else {
        setText(member("lblBottom"), game("lbl_selected"));
        // The count starts at none of the needed copies, such as "0/3"; a target without an item
        // needs 0.
        setText(member("lblValue"), pair(0, item ? item->redeemNum : 0));
        show(member("nodeBar"), false);
        // A feed of a hero at the top level hid the button: the exchange always offers it.
        show(member("btnSubmit"), true);
        setText(member("lblSubmit"), game("btn_ok"));
    }
    std::vector<RTSHero*> candidates = mode_ == MODE_FEED ? QVHeroModel::shared()->getCanEatHeros(target)
                                                          : QVHeroModel::shared()->getRedeemHeros(target);
    // A stable sort keeps the model's order among heroes that sortCmp holds equal.
    std::stable_sort(candidates.begin(), candidates.end(), &QVSelectHeroDlg::sortCmp);
    int row = 0;
    for (RTSHero* hero : candidates) {
        // Kind 2 is left out, and the row number advances only for a hero that is kept. Of three
        // candidates with the second skipped, the others get rows 0 and 1, so the table's count
        // matches the keys without gaps.
        if (QVHeroViews::kindOf(hero) == 2) continue;
        rows_[row++] = static_cast<unsigned>(QVHeroViews::unitIdOf(hero));
    }
    showTable();
}

// The first call makes and configures the table, later ones only give it the new count and reload.
// The count goes first in both cases, since the cards are drawn for that many rows.
void QVSelectHeroDlg::showTable() {
    if (!table_) {
        platform::assignRetained(table_, QVTableTemplate<QVSelectHeroCell>::create());
        table_->setPosition(75, 170);
        table_->setViewSize(800, 210);
        table_->setDefaultCellSize(160, 200);
        table_->setDirection(0);
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(rows_.size()));
        table_->setUpTable(1);
        if (contentNode_) contentNode_->addChild(table_, 1);
        return;
    }
    table_->setNumberOfCellsInTableView(static_cast<unsigned>(rows_.size()));
    table_->reloadData();
}

QVSelectHeroCell* QVSelectHeroDlg::cellAt(int row) const {
    QVTableViewControl* table = table_ ? table_->getTableViewControl() : nullptr;
    return table ? dynamic_cast<QVSelectHeroCell*>(table->cellAtIndex(row)) : nullptr;
}

void QVSelectHeroDlg::setSelected(RTSHero* hero, bool selected) {
    const int id = QVHeroViews::unitIdOf(hero);
    const bool expCard = QVHeroViews::kindOf(hero) == 1;
    // Has to be read before the assignment below, which creates the entry. It decides whether the
    // choice is recorded as a change or as a first state.
    const bool known = selection_.count(id) != 0;
    selection_[id] = selected;
    if (known) {
        QVTalkingDataModel::shared()->recordEarCardChangeState(id, expCard, selected);
    } else {
        QVTalkingDataModel::shared()->recordEarCardState(id, expCard, selected);
    }
}

// For one tapped card: the sum must follow the new selection, but no other card changes, so the
// table is not reloaded.
void QVSelectHeroDlg::toggleSelected(RTSHero* hero, bool selected) {
    setSelected(hero, selected);
    changeBottomView();
}

void QVSelectHeroDlg::toggleSelectedAll() {
    for (const auto& row : rows_) {
        RTSHero* hero = heroOf(row.second);
        if (!hero) continue;
        const int quality = QVHeroViews::qualityOf(hero);
        const int type = QVHeroViews::unitTypeOf(hero);
        // Picks only quality 0 or 1, the unit types 6000 to 6008 with both ends, and kind 1. A
        // hero of quality 4 is taken with type 6008 but, being of kind 0, not with 6009. Those
        // passed over keep the state they had.
        if (quality == 0 || quality == 1 || (type >= 6000 && type <= 6008) || QVHeroViews::kindOf(hero) == 1) {
            setSelected(hero, true);
        }
    }
    // The total is worked out once after the loop, and the reload makes the cards show their new
    // ticks.
    changeBottomView();
    showTable();
}

// Each listed hero is set to false rather than the map being cleared, so that every change passes
// through setSelected and is recorded.
void QVSelectHeroDlg::toggleCancelAll() {
    for (const auto& row : rows_) {
        if (RTSHero* hero = heroOf(row.second)) setSelected(hero, false);
    }
    changeBottomView();
    showTable();
}

std::vector<int> QVSelectHeroDlg::selectedIds() const {
    std::vector<int> ids;
    for (const auto& entry : selection_) {
        if (entry.second) ids.push_back(entry.first);
    }
    return ids;
}

// Works out the sum from the whole selection instead of adjusting it, so repeated or reordered
// changes cannot make it drift. For a feed the sum is experience, for an exchange a number of
// heroes.
void QVSelectHeroDlg::changeBottomView() {
    RTSHero* target = getTarget();
    if (!target) return;
    const int quality = QVHeroViews::qualityOf(target);
    sum_ = 0;
    for (int id : selectedIds()) {
        RTSHero* hero = heroOf(static_cast<unsigned>(id));
        if (!hero) continue;
        if (mode_ == MODE_FEED) {
            // In the exchange a chosen hero counts only when it has the target's quality: three
            // chosen with one of another quality make 2.
            sum_ += QVHeroModel::getHeroExpByEat(QVHeroViews::qualityOf(hero), QVHeroViews::levelOf(hero));
        } else if (QVHeroViews::qualityOf(hero) == quality) {
            sum_ += 1;
        }
    }
    if (mode_ == MODE_FEED) {
        const int level = QVHeroViews::levelOf(target);
        const int experience = static_cast<int>(experienceOf(target));
        // The preview adds the gain to what the hero has: 120 and a gain of 80 against a need of
        // 500 show "200/500".
        const int total = experience + sum_;
        const int need = QVHeroModel::getHeroExp(quality, level);
        setText(member("lblValue"), pair(total, need));
        if (bar_) {
            if (platform::Label* title = bar_->getLblTitle()) title->setString(game("lbl_exp"));
            bar_->setAdd(experience, total);
            bar_->setUpProgressBar(static_cast<float>(experience), static_cast<float>(total), static_cast<float>(need),
                                   "");
        }
        const int reached = QVHeroModel::getHeroLvByExp(quality, total);
        // When the gain does not raise the level, the one after it is shown as the goal: level 12
        // reaching 12 gives "Lv.13", reaching 15 gives "Lv.15".
        setText(member("lblNextLevel"), levelText("Lv.%d", reached == level ? reached + 1 : reached));
    } else {
        const QVItem* item = QVHeroViews::itemOf(target);
        setText(member("lblValue"), pair(sum_, item ? item->redeemNum : 0));
    }
}

void QVSelectHeroDlg::onElementClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    // The close button leaves all dialogs, the return button below only this one.
    if (node == btnClose_) {
        QVUIFacade::shared()->closeAllDialogs();
    } else if (node == member("btnReturn")) {
        closeDialog();
    } else if (node == member("btnSelectAll")) {
        toggleSelectedAll();
    } else if (node == member("btnCancelAll")) {
        toggleCancelAll();
    } else if (node == member("btnSubmit")) {
        submit();
    }
}

void QVSelectHeroDlg::submit() {
    RTSHero* target = getTarget();
    if (!target) return;
    // The handler captures nothing and looks the dialog up when the answer comes, since it may
    // have been purged by then.
    auto answer = [](QV_HERO_REP result, QVData* data) {
        if (live()) live()->callback(result, data);
    };
    if (mode_ == MODE_FEED) {
        const int level = QVHeroViews::levelOf(target);
        // At the star limit, such as level 20 with two stars, the button stands for the evolution
        // and no feed is sent. The top level is exempt, as in initUnitList.
        if (level != kTopLevel && level == QVHeroViews::starsOf(target) * 10) {
            QVHeroEvolveDlg::shared()->showDialog(target);
            return;
        }
        const std::vector<int> ids = selectedIds();
        if (ids.empty()) {
            QVUIFacade::shared()->addScrollTip(game("no_choose").c_str(), kTipStyle);
            return;
        }
        // One request at a time: while another is pending the tap is ignored without a message.
        if (QVHeroModel::shared()->isBusy()) return;
        QVHeroModel::shared()->req_eatHeros(QVHeroViews::unitIdOf(target), ids, sum_, this, answer);
    } else {
        const QVItem* item = QVHeroViews::itemOf(target);
        // The sum comes from the last changeBottomView. With 3 needed and 2 counted, only the tip
        // appears.
        if (sum_ < (item ? item->redeemNum : 0)) {
            QVUIFacade::shared()->addScrollTip(game("lbl_redeem_no").c_str(), kTipStyle);
            return;
        }
        if (QVHeroModel::shared()->isBusy()) return;
        // The exchange names the target by its unit type, whereas the feed names it by its unit
        // id.
        QVHeroModel::shared()->req_redeemHeros(QVHeroViews::unitTypeOf(target), selectedIds(), this, answer);
    }
    // The consumed heroes left the battle with the request: the list shows what is left.
    if (QVHeroModel::shared()->isBusy()) initUnitList();
}

void QVSelectHeroDlg::callback(QV_HERO_REP result, QVData*) {
    RTSHero* target = getTarget();
    if (result == QV_HERO_REP_SUCCESS) {
        // The target may have gone while the answer was pending, so the success is recorded only
        // when it is still found.
        if (target) {
            QVTalkingDataModel::shared()->eatCardRecord(QVHeroViews::unitIdOf(target), QVHeroViews::unitTypeOf(target));
        }
    } else {
        QVUIFacade::shared()->addScrollTip(game("request_failed").c_str(), kTipStyle);
    }
    // A refused request brought the consumed heroes back: list them again.
    initUnitList();
}

} // namespace Quarvel
