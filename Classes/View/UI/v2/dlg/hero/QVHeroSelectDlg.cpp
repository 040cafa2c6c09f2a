/*
 * Lets the player choose which hero is assigned to a barracks. On entry the dialog builds a list
 * of hero ids with a state per row, finds the row a running prompt points at, and then fills the
 * table, whose cards fetch their hero and state by row from the shared dialog. A tap on a card
 * goes back to toggleSelected, which moves the barracks id from the old hero to the new one and
 * closes the dialog. Heroes and barracks are kept as ids and looked up at each use, so a lookup
 * may find nothing.
 */
#include "View/UI/v2/dlg/hero/QVHeroSelectDlg.h"

#include <algorithm>
#include <cstdlib>

#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIFactory.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVBarracksFactory.h"
#include "Model/QVHeroModel.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/QVCoverFlow.h"
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddInfoDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"

namespace Quarvel {

namespace {

QVHeroSelectDlg* instance = nullptr;

constexpr RTS_DIALOG_TYPE kDialogType = 4;
// The dialog counts as prompted while the trigger prompt's current target equals this number.
constexpr int kPromptHeroSlot = 100002;
// The star level is cut to this before it indexes stars_, so that array needs at least as many
// places.
constexpr int kMostStars = 5;
constexpr float kStarStep = 25;
const char* const kLayout = "kvti/bingzhong.kvti";
const char* const kCellLayout = "kvti/jiangjun/hero_change_cell.kvti";
const char* const kStarImage = "kvtResources/ui_new/kvtpng_ui_hero_star.png";

const platform::Color3B kBlack(0, 0, 0);
const platform::Color3B kGreen(0, 255, 0);
const platform::Color3B kConfigured(102, 255, 255);

std::string text(const char* key) {
    return QVLanguage::shared()->get(key, nullptr, "game");
}

// The cast gives null for a missing node as well as for one that is no label, and both are
// skipped.
void say(platform::Node* node, const std::string& value) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(value);
}

std::string typeOf(const RTSHero* hero) {
    return hero && hero->getModel() ? hero->getModel()->getType() : std::string();
}

// 0 means no hero throughout: lookups are skipped for it and rowOf answers -1.
unsigned idOf(const RTSHero* hero) {
    return hero && hero->getModel() ? hero->getModel()->getId() : 0;
}

} // namespace

// --- the card ------------------------------------------------------------------------------

const char* const QVHeroSelectCell::kMemberNames[] = {"nodeImg",  "imgInfo",    "lblLv",       "lblState",     "lblName",
                                                      "nodeStar", "imgQuatity", "sprBgBottom", "imgSelectedBg"};
// This count also drives the loops over slots[] in init and nodes[] in getMember. All three lists
// must keep the same length and order, or a name would be bound to another node.
const int QVHeroSelectCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVHeroSelectCell* QVHeroSelectCell::create() {
    return platform::createAutoreleased<QVHeroSelectCell>();
}

bool QVHeroSelectCell::init() {
    if (!QVTableViewCell::init()) return false;
    platform::Node** const slots[] = {&nodeImg,  &imgInfo,    &lblLv,       &lblState,     &lblName,
                                      &nodeStar, &imgQuatity, &sprBgBottom, &imgSelectedBg};
    // The fields are registered before the layout is read, so that reading it can fill them
    // through these addresses.
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], slots[i]);
    readKVTIFile(kCellLayout);
    for (int i = 0; i < kMemberCount; ++i) {
        // A missing member is logged and asserted but does not turn the result to false, which is
        // why drawing checks the pointers before use.
        if (!*slots[i]) {
            platform::log("QVHeroSelectCell: %s: no member %s", kCellLayout, kMemberNames[i]);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
    return true;
}

// Two areas take touches, the parent of the info image and the whole card; onTouchClick tells them
// apart by comparing the node with these same two.
void QVHeroSelectCell::onEnter() {
    QVTableViewCell::onEnter();
    if (imgInfo) addTouchEventListener(imgInfo->getParent());
    addTouchEventListener(getLayoutRoot());
}

platform::Node* QVHeroSelectCell::getMember(const std::string& name) const {
    platform::Node* const nodes[] = {nodeImg,  imgInfo,    lblLv,       lblState,     lblName,
                                     nodeStar, imgQuatity, sprBgBottom, imgSelectedBg};
    for (int i = 0; i < kMemberCount; ++i) {
        if (name == kMemberNames[i]) return nodes[i];
    }
    return nullptr;
}

RTSHero* QVHeroSelectCell::getHero() const {
    return heroId_ != 0 ? RTSUnitManager::shared()->getHero(heroId_) : nullptr;
}

// Cards are reused for other rows, so a draw has to reset what the last one left: icon, stars,
// state text and selection mark. The dialog's list must be built before this runs.
void QVHeroSelectCell::drawCell(int row) {
    row_ = row;
    QVHeroSelectDlg* dialog = QVHeroSelectDlg::shared();
    if (auto* level = dynamic_cast<platform::Label*>(lblLv)) QVUIFacade::createStroke(level, 2, kBlack);
    QVBarracksFactory* barracks = dialog->getBarracks();
    barracksId_ = barracks ? barracks->getId() : 0;
    RTSHero* hero = dialog->getDataByIndex(row);
    heroId_ = idOf(hero);
    state_ = dialog->getTypeByIndex(row);
    if (dialog->needPromptSelectHeroInCell(row) && getLayoutRoot()) RTSUIPrompt::shared()->show(getLayoutRoot());

    // Stays null when there is no hero or no image, and is checked again before the configured
    // state greys it.
    platform::Sprite* icon = nullptr;
    RTSHeroModel* model = hero ? hero->getHeroModel() : nullptr;
    if (hero && model) {
        const int type = std::atoi(model->getType().c_str());
        QVItem* item = QVConfigs::shared()->getItem(type);
        say(lblName, item ? item->displayName : std::string());
        if (nodeImg) {
            nodeImg->removeAllChildren();
            icon = RTSUIFactory::shared()->getMediumUnitIcon(type, false);
            if (icon) {
                icon->setAnchorPoint(platform::Vec2(0, 0));
                nodeImg->addChild(icon);
            }
        }
        const platform::Color3B colour = QVHeroModel::colorOf(item ? item->quality : 0);
        if (imgQuatity) imgQuatity->setColor(colour);
        if (lblLv) lblLv->setColor(colour);
        // Star sprites are made once and kept with the card. Hiding them all first lets a card
        // that showed five stars go on to show two.
        for (platform::Sprite* star : stars_) {
            if (star) star->setVisible(false);
        }
        // A star level of 7 draws five stars and a negative one draws none.
        const int count = std::max(0, std::min(kMostStars, static_cast<int>(model->getStarLv())));
        for (int i = 0; i < count && nodeStar; ++i) {
            if (!stars_[i]) {
                stars_[i] = platform::Sprite::create(kStarImage);
                if (!stars_[i]) continue;
                stars_[i]->setPosition(i * kStarStep, 0);
                nodeStar->addChild(stars_[i]);
            }
            stars_[i]->setVisible(true);
        }
        // -12.5 is half of kStarStep and must change with it. Three stars stand at 0, 25 and 50,
        // so moving the node to (3 - 1) * -12.5 = -25 centres the row on 0.
        if (nodeStar) nodeStar->setPositionX((count - 1) * -12.5f);
        say(lblLv, "Lv" + std::to_string(static_cast<int>(model->getLevel())));
        say(lblState, "");
    }
    // Runs after the hero is drawn because it has the last word on the state text and the
    // selection background.
    switch (state_) {
    case QVHeroSelectDlg::STATE_SELECTED:
        setSelect(true);
        break;
    case QVHeroSelectDlg::STATE_SAME_TYPE:
        say(lblState, "");
        // A reused card shows nothing of the hero it showed before.
        if (imgSelectedBg) imgSelectedBg->setVisible(false);
        break;
    case QVHeroSelectDlg::STATE_CONFIGURED:
        say(lblState, text("the_configured"));
        if (lblState) lblState->setColor(kConfigured);
        if (icon) QVTextureController::shared()->setSpriteGrey(icon, true);
        if (imgSelectedBg) imgSelectedBg->setVisible(false);
        break;
    default:
        say(lblState, "");
        if (imgSelectedBg) imgSelectedBg->setVisible(false);
        break;
    }
}

// Changes the looks of the card and leaves state_ alone, so toggleSelected can use it on a visible
// card without a full draw.
void QVHeroSelectCell::setSelect(bool selected) {
    if (selected) {
        say(lblState, text("current_configuration"));
        if (lblState) lblState->setColor(kGreen);
    } else {
        say(lblState, "");
    }
    if (imgSelectedBg) imgSelectedBg->setVisible(selected);
}

void QVHeroSelectCell::onTouchClick(platform::Node* node, platform::Touch*) {
    QVHeroSelectDlg* dialog = QVHeroSelectDlg::shared();
    if (!node || !dialog->getBarracks()) return;
    RTSHero* hero = getHero();
    if (!hero) return;
    const bool onInfo = imgInfo && node == imgInfo->getParent();
    // While the prompt runs, the one accepted tap is on the body of the prompted card; its info
    // area and the other cards do nothing.
    if (dialog->needPromptSelectHero()) {
        if (!dialog->needPromptSelectHeroInCell(row_) || onInfo || node != getLayoutRoot()) return;
        // toggleSelected closes the dialog, which may drop the last reference to this card while
        // its method is still running. The extra reference keeps it alive until the end.
        retain();
        dialog->toggleSelected(hero);
        RTSUIPrompt::shared()->hide();
        // Clearing the target ends the prompted state, as needPromptSelectHero then no longer
        // finds its number.
        RTSTriggerActionPromptUI::shared()->setCurrentTarget(0, "");
        release();
        return;
    }
    if (onInfo) {
        QVHeroInfoDlg::shared()->setHero(hero);
        QVHeroInfoDlg::shared()->openDialog();
    } else if (node == getLayoutRoot() && state_ != QVHeroSelectDlg::STATE_CONFIGURED) {
        // A configured hero can be viewed through the info area but not chosen. The reference is
        // held here for the same reason as above.
        retain();
        dialog->toggleSelected(hero);
        release();
    }
}

// --- the dialog ----------------------------------------------------------------------------

QVHeroSelectDlg* QVHeroSelectDlg::shared() {
    // The extra retain keeps the dialog alive between openings, since create returns an
    // autoreleased object. If creation fails, instance stays null and the next call tries again.
    if (!instance) {
        instance = create();
        if (instance) instance->retain();
    }
    return instance;
}

void QVHeroSelectDlg::purge() {
    if (!instance) return;
    // It leaves its parent first, then the reference taken in shared is given up and the pointer
    // cleared, so a later shared builds a new dialog.
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVHeroSelectDlg* QVHeroSelectDlg::create() {
    auto* dialog = new QVHeroSelectDlg();
    if (!dialog->init()) {
        // Not yet autoreleased at this point, so it is deleted directly.
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

QVHeroSelectDlg::QVHeroSelectDlg() {
    addCornerSelectors<QVHeroSelectDlg>();
    setDialogType(kDialogType);
}

QVHeroSelectDlg::~QVHeroSelectDlg() {
    // Both were stored with assignRetained, so the dialog owns a reference to each and gives it
    // back here.
    platform::releaseAndNull(coverFlow_);
    platform::releaseAndNull(table_);
}

void QVHeroSelectDlg::setBarracks(QVBarracksFactory* barracks) {
    barracksId_ = barracks ? barracks->getId() : 0;
}

QVBarracksFactory* QVHeroSelectDlg::getBarracks() const {
    if (barracksId_ == 0) return nullptr;
    // The cast also gives null when the id belongs to a building that is no barracks.
    return dynamic_cast<QVBarracksFactory*>(QVEntityManager::shared()->getBuilding(barracksId_));
}

void QVHeroSelectDlg::openDialog(bool withOverlay) {
    ++openCount_;
    QVAbstractDialog::openDialog(withOverlay);
}

// Builds heroIds_ and states_ together; the key in states_ is the index in heroIds_. With A
// selected, B of a type already taken and C free, the rows become A, C, B: row 0 is selected, row
// 2 configured, and row 1 has no entry, which reads as free.
void QVHeroSelectDlg::initUnitList() {
    heroIds_.clear();
    states_.clear();
    const std::vector<RTSHero*> candidates = QVHeroModel::shared()->getCanSettingHeros();
    RTSHero* selected = heroId_ != 0 ? RTSUnitManager::shared()->getHero(static_cast<uint32_t>(heroId_)) : nullptr;
    const std::vector<int> taken = QVHeroModel::shared()->getHasBaseHeroTypes();
    std::vector<unsigned> setAside;
    for (RTSHero* hero : candidates) {
        const std::string type = typeOf(hero);
        const QVItem* item = QVConfigs::shared()->getItem(std::atoi(type.c_str()));
        // Experience cards and the like never lead an army.
        if (item && std::atoi(item->type.c_str()) != 0) continue;
        const int row = static_cast<int>(heroIds_.size());
        // The selected hero and others of its type are tested before the taken types, so they stay
        // choosable even if that type is in the taken list.
        if (hero == selected) {
            heroIds_.push_back(idOf(hero));
            states_[row] = STATE_SELECTED;
        } else if (selected && type == typeOf(selected)) {
            heroIds_.push_back(idOf(hero));
            states_[row] = STATE_SAME_TYPE;
        } else if (std::find(taken.begin(), taken.end(), std::atoi(type.c_str())) == taken.end()) {
            heroIds_.push_back(idOf(hero));
        } else {
            setAside.push_back(idOf(hero));
        }
    }
    for (unsigned id : setAside) {
        // The size is read before the push, so it is the row this id is about to get. Setting
        // these heroes aside puts them behind all the choosable ones.
        states_[static_cast<int>(heroIds_.size())] = STATE_CONFIGURED;
        heroIds_.push_back(id);
    }
}

RTSHero* QVHeroSelectDlg::getDataByIndex(int row) const {
    if (row < 0 || row >= static_cast<int>(heroIds_.size())) return nullptr;
    return RTSUnitManager::shared()->getHero(heroIds_[static_cast<size_t>(row)]);
}

int QVHeroSelectDlg::getTypeByIndex(int row) const {
    if (row < 0 || row >= static_cast<int>(heroIds_.size())) return STATE_FREE;
    auto found = states_.find(row);
    return found != states_.end() ? found->second : STATE_FREE;
}

int QVHeroSelectDlg::rowOf(const RTSHero* hero) const {
    const unsigned id = idOf(hero);
    for (size_t row = 0; id != 0 && row < heroIds_.size(); ++row) {
        if (heroIds_[row] == id) return static_cast<int>(row);
    }
    return -1;
}

// The table is built once and later openings just reload it. The cell count is set before each
// build or reload, as the list may have changed length. The 800 by 420 view has room for five
// cells of 160 across and two of 200 down.
void QVHeroSelectDlg::showTable() {
    const unsigned count = static_cast<unsigned>(heroIds_.size());
    if (!table_) {
        platform::assignRetained(table_, QVTableTemplate<QVHeroSelectCell>::create());
        table_->setPosition(75, 110);
        table_->setTableType(0);
        table_->setViewSize(800, 420);
        table_->setDefaultCellSize(160, 200);
        table_->setDirection(0);
        table_->setNumberOfCellsInTableView(count);
        table_->setUpTable(2);
        if (platform::Node* content = getContent()) content->addChild(table_, 1);
        return;
    }
    table_->setNumberOfCellsInTableView(count);
    table_->reloadData();
}

// Callers check for null: there may be no table yet, or no card for the row.
QVHeroSelectCell* QVHeroSelectDlg::cellAt(int row) const {
    QVTableViewControl* table = table_ ? table_->getTableViewControl() : nullptr;
    return table ? dynamic_cast<QVHeroSelectCell*>(table->cellAtIndex(row)) : nullptr;
}

// Tapping the hero already chosen keeps it chosen; nothing is unset by a second tap. The container
// is the barracks id, and 0 means assigned to none.
void QVHeroSelectDlg::toggleSelected(RTSHero* hero) {
    if (!hero) return;
    QVBarracksFactory* barracks = getBarracks();
    const int container = barracks ? static_cast<int>(barracks->getId()) : 0;
    const int tappedRow = rowOf(hero);
    // Looked up from heroId_ before setup is handed the new id, because the old hero must still be
    // released further down.
    RTSHero* previous = heroId_ != 0 ? RTSUnitManager::shared()->getHero(static_cast<uint32_t>(heroId_)) : nullptr;
    const int previousRow = rowOf(previous);
    // Holds the dialog through closeDialog, which could otherwise free it before this method
    // returns.
    retain();
    // Equal rows alone prove nothing, as rowOf gives -1 both for no hero and for one missing from
    // the list; comparing the pointers settles it.
    if (tappedRow == previousRow && previous == hero) {
        setup(static_cast<int>(idOf(hero)));
        // The same container again: nothing changes and nothing is saved.
        hero->setContainer(container);
        if (QVHeroSelectCell* card = cellAt(tappedRow)) card->setSelect(true);
    } else {
        if (QVHeroSelectCell* card = cellAt(tappedRow)) card->setSelect(true);
        setup(static_cast<int>(idOf(hero)));
        hero->setContainer(container);
        if (previous) {
            previous->setContainer(0);
            if (QVHeroSelectCell* card = cellAt(previousRow)) card->setSelect(false);
        }
    }
    closeDialog();
    release();
}

bool QVHeroSelectDlg::needPromptSelectHero() const {
    return RTSTriggerActionPromptUI::shared()->getCurrentTarget() == kPromptHeroSlot;
}

bool QVHeroSelectDlg::needPromptSelectHeroInCell(int row) const {
    return row == promptRow_ && needPromptSelectHero();
}

// Looks for the first row whose hero type equals the type named by the prompt. Cards read
// promptRow_ when they draw, so this has to run before the table is filled.
void QVHeroSelectDlg::tick(float) {
    if (!needPromptSelectHero() || heroIds_.empty()) {
        promptRow_ = 0;
        return;
    }
    const std::string& wanted = RTSTriggerActionPromptUI::shared()->getCurrentTargetData();
    for (size_t row = 0; row < heroIds_.size(); ++row) {
        if (typeOf(getDataByIndex(static_cast<int>(row))) == wanted) {
            promptRow_ = static_cast<int>(row);
            return;
        }
    }
}

void QVHeroSelectDlg::showParentDlg() {
    const int type = enterType_;
    // Cleared before the parent opens, so the wish to return is used once and does not carry over
    // to a later closing.
    enterType_ = 0;
    if (type == ENTER_DLG_QUICK_ADD) QVQuickAddInfoDlg::shared()->openDialog();
}

void QVHeroSelectDlg::updateCoverFlow() {
    // Kept for the carousel's owner; the cards live in the table.
    if (!coverFlow_) return;
    coverFlow_->removeAllCard();
    coverFlow_->scrollToTargetPositon(2);
    coverFlow_->startAutoScroll();
    coverFlow_->setGrpPoint();
}

void QVHeroSelectDlg::initDialogSetting() {
    setFrameStyle(FRAME_PLAIN);
    setSize(960, 640);
    setTitle(text("select_hero"));
}

platform::Node* QVHeroSelectDlg::createDialogContentElements() {
    platform::Node* content = platform::Node::create();
    platform::Node* layout = read(kLayout, content, this, 0, 0, false);
    if (layout) content->setContentSize(layout->getContentSize());
    return content;
}

void QVHeroSelectDlg::initUIReadOver() {
    if (!lblTitle) return;
    QVUIFacade::createStroke(lblTitle, 2, kBlack);
    lblTitle->setString(text("select_hero"));
}

// After the base call the code goes on, with no return, because the close button must also reach
// the line that binds btnCloseButton.
bool QVHeroSelectDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) {
    if (target != this) return false;
    if (memberName == "btnClose") QVUIDialog::onAssignLayoutMember(target, memberName, node);
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("btnClose", btnCloseButton);
    QV_KVT_MEMBER("btnReturn", btnReturn);
    return false;
}

platform::Node* QVHeroSelectDlg::memberNamed(const std::string& name) const {
    // "btnClose" binds into both the base's close field and the typed button; the dialog
    // works with the typed one, so that one answers (null when the close is no button).
    if (name == "btnClose") return btnCloseButton;
    return QVAbstractDialog::memberNamed(name);
}

void QVHeroSelectDlg::onDialogEnter() {
    for (platform::ControlButton* button : {btnCloseButton, btnReturn}) {
        if (!button) continue;
        button->setContentSize(platform::Size(66, 66));
        if (platform::Node* background = button->getBackgroundSprite()) {
            background->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
            // 33 is half of the 66 given as the button size, which centres the background; the two
            // change together.
            background->setPosition(33, 33);
        }
        addTouchEventListener(button);
    }
    if (btnReturn) btnReturn->setVisible(true);
    arrangeContentToCenter();
    // Made on the first entry and kept, so later entries do not add a second one to the content.
    if (!coverFlow_) {
        platform::assignRetained(coverFlow_, QVCoverFlow::create(platform::Size(908, 200), 190, 0.2f));
        if (coverFlow_) {
            coverFlow_->setAnchorPoint(platform::Vec2(0, 0));
            coverFlow_->setPosition(2, 330);
            if (platform::Node* content = getContent()) content->addChild(coverFlow_);
        }
    }
    // The order matters: the list first, then the prompt row found in it, and the table last
    // because its cards read both.
    initUnitList();
    tick(0);
    showTable();
}

void QVHeroSelectDlg::onDialogExit() {
    QVChangeArmyDlg::shared()->updateHeroUI();
    showParentDlg();
}

void QVHeroSelectDlg::onElementClick(platform::Node* node, platform::Touch*) {
    // A running prompt blocks close and return so the player has to tap the card. With an empty
    // list there is no card to tap, and the buttons keep working.
    if (!node || (needPromptSelectHero() && !heroIds_.empty())) return;
    if (node == btnCloseButton) {
        onBtnClose(node, 0);
    } else if (node == btnReturn) {
        onBtnReturn(node, 0);
    }
}

void QVHeroSelectDlg::onBtnClose(platform::Ref*, int) {
    // Reset before closing, so showParentDlg finds no parent to reopen; onBtnReturn leaves it set
    // for the opposite effect.
    enterType_ = 0;
    QVUIFacade::shared()->closeAllDialogs(false);
}

void QVHeroSelectDlg::onBtnReturn(platform::Ref*, int) {
    // Leaving the screen brings back the dialog it was reached from.
    closeDialog();
}

} // namespace Quarvel
