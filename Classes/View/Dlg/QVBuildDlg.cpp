/*
 * Runs a panel that slides in from the bottom, with three group tabs and a single table of cards.
 * The chosen list kind and group are kept in the dialog. initDialog lays out the panel, counts the
 * badges and settles the group, then calls switchTab, which reskins the tabs and lets showTable
 * put the matching model under the table. Closing goes through closeWithSlide, which holds
 * closing_ until the slide has ended.
 */
#include "View/Dlg/QVBuildDlg.h"

#include <cstdlib>

#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVTableViewControl.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVBuildTableModel.h"
#include "View/Dlg/QVStoreTableModel.h"

namespace Quarvel {

namespace {

QVBuildDlg* instance = nullptr;

constexpr float kPanelHeight = 288;
constexpr float kTableY = 70;
constexpr float kTableHeight = 470;
constexpr float kSlide = 0.1f;
constexpr int kPromptBlock = 10000;
constexpr int kPromptCard = 10001;
const char* const kTabOn = "kvtResources/ui_new/kvtpng_ui_shop_tab.png";
const char* const kTabOff = "kvtResources/ui_new/kvtpng_ui_shop_tabgrey.png";

// The tab buttons on screen against their groups: first group 3, then 1, then 2.
const int kTabGroups[3] = {3, 1, 2};
// Indexed by tab position, not by group: the first entry belongs to group 3.
const float kBadgeOffsets[3] = {60, 52, 65};

// Turns a group into its tab position: 3 gives 0, 1 gives 1 and 2 gives 2. An unknown group also
// gives 0, so callers that must tell it from group 3 check the range first.
int slotOf(int group) {
    for (int i = 0; i < 3; ++i) {
        if (kTabGroups[i] == group) return i;
    }
    return 0;
}

} // namespace

const char* const QVBuildDlg::kMemberNames[] = {
    "m_btnTab1",     "m_btnTab2",     "m_btnTab3",     "sprBgL",        "sprBgR",        "BgBorderR",
    "nodeContainer", "LblTab1",       "LblTab2",       "LblTab3",       "nodeBuildTab1", "nodeBuildTab2",
    "nodeBuildTab3", "sprBuildTab1",  "sprBuildTab2",  "sprBuildTab3",
};
const int QVBuildDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVBuildDlg* QVBuildDlg::shared() {
    if (!instance) {
        // The pointer is set before init() runs, so a call to shared() from within init() would
        // get this same object.
        instance = new QVBuildDlg();
        instance->init();
    }
    return instance;
}

void QVBuildDlg::purge() {
    if (!instance) return;
    // Taking the dialog off its parent drops the parent's reference; the one held here goes next.
    // A later shared() builds a new dialog.
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVBuildDlg::QVBuildDlg() {
    declareMembers(kMemberNames, kMemberCount);
}

QVBuildDlg::~QVBuildDlg() {
    platform::releaseAndNull(table_);
    // The build model is a plain owned object and is deleted, while the store model is reference
    // counted and released. shownModel_ merely points at one of them and is not freed.
    delete buildModel_;
    platform::releaseAndNull(storeModel_);
}

platform::Node* QVBuildDlg::tabOf(int group) const {
    return memberNamed("m_btnTab" + std::to_string(slotOf(group) + 1));
}

platform::Node* QVBuildDlg::createDialog() {
    platform::Node* root = read(kLayout, this, this, 0, 0, false);
    QVLanguage* language = QVLanguage::shared();
    for (int i = 0; i < 3; ++i) {
        auto* tab = dynamic_cast<platform::ControlButton*>(memberNamed("m_btnTab" + std::to_string(i + 1)));
        // The text key follows the group, not the button number, so m_btnTab1 takes
        // ui_buildings_popup_3.
        const std::string key = "ui_buildings_popup_" + std::to_string(kTabGroups[i]);
        if (tab) QVUIFacade::setButtonTitle(tab, language->get(key, nullptr, "game"), 0.9f, 0.75f, false);
    }
    return root;
}

void QVBuildDlg::openDialog(int listKind, int group) {
    // Both values are stored before opening because initDialog works from them. A group other than
    // 0 bypasses its automatic choice.
    listKind_ = listKind;
    group_ = group;
    openDialog(true);
}

void QVBuildDlg::openDialog(bool withOverlay) {
    // While the flag is set, closeWithSlide returns at once, so an opening has to clear it.
    closing_ = false;
    QVUIDialog::openDialog(withOverlay);
}

void QVBuildDlg::initDialog() {
    if (!root_) return;
    const float width = platform::Director::shared().getWinSize().width;
    // 1. The panel over the window's width, at the bottom.
    root_->setContentSize(platform::Size(width, kPanelHeight));
    root_->setPosition(0, 0);
    platform::Node* border = memberNamed("BgBorderR");
    const float borderWidth = border ? border->getContentSize().width : 0;
    // Each background covers half of the width between the borders, cut to a whole number, plus 6.
    // A width of 1001 with borders of 20 gives 480.5, then 480, then 486.
    const float half = static_cast<float>(static_cast<int>((width - 2 * borderWidth) * 0.5f)) + 6;
    for (const char* name : {"sprBgL", "sprBgR"}) {
        if (auto* background = dynamic_cast<platform::Scale9Sprite*>(memberNamed(name))) {
            background->setPreferredSize(platform::Size(half, kPanelHeight));
        }
    }
    if (platform::Node* right = memberNamed("sprBgR")) right->setPositionX(width - borderWidth + 4);
    if (border) border->setPositionX(width);
    platform::Node* tab1 = tabOf(1);
    platform::Node* tab3 = tabOf(3);
    platform::Node* tab2 = tabOf(2);
    const float tab3Width = tab3 ? tab3->getContentSize().width : 0;
    // Group 1 sits in the middle, with group 3 to its left and group 2 to its right. With a width
    // of 1000 and a tab 3 that is 200 wide, they stand at 500, 298 and 702.
    if (tab1) tab1->setPositionX(width / 2);
    if (tab3) tab3->setPositionX(width / 2 - tab3Width - 2);
    if (tab2) tab2->setPositionX(width / 2 + tab3Width + 2);
    for (int i = 0; i < 3; ++i) {
        platform::Node* tab = memberNamed("m_btnTab" + std::to_string(i + 1));
        platform::Node* badge = memberNamed("nodeBuildTab" + std::to_string(i + 1));
        // Measured from the tab's left edge, taking its x as the middle, so the tabs must be
        // placed first. A first tab 200 wide at 298 puts its badge at 298 - 100 + 60 = 258.
        if (tab && badge) badge->setPositionX(tab->getPositionX() - tab->getContentSize().width / 2 + kBadgeOffsets[i]);
    }

    // 2. The badges: how many more buildings of each group may be built now.
    QVConfigs* configs = QVConfigs::shared();
    // Indexed by group number, so entry 0 stays unused.
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const int group = kTabGroups[i];
        counts[group] = configs->getCanBuildingCount(group);
        platform::Node* badge = memberNamed("nodeBuildTab" + std::to_string(i + 1));
        if (badge) badge->setVisible(counts[group] > 0);
        if (auto* label = dynamic_cast<platform::Label*>(memberNamed("LblTab" + std::to_string(i + 1)))) {
            if (counts[group] > 0) label->setString(std::to_string(counts[group]));
        }
    }

    // 3. The first opening picks a group with something to build.
    if (group_ == 0) {
        group_ = 3;
        // Groups are tried in tab order. Counts of 0, 2 and 5 for groups 3, 1 and 2 choose group
        // 1; if nothing can be built, group 3 stays.
        if (counts[3] < 1) {
            if (counts[1] > 0) {
                group_ = 1;
            } else if (counts[2] > 0) {
                group_ = 2;
            }
        }
    }
    switchTab();
}

void QVBuildDlg::switchTab() {
    // Zero means not chosen yet. The list kind needs a value here because showTable picks a model
    // for just the two named kinds.
    if (group_ == 0) group_ = 3;
    if (listKind_ == 0) listKind_ = LIST_BUILDINGS;
    for (int group = 1; group <= 3; ++group) {
        auto* tab = dynamic_cast<platform::ControlButton*>(tabOf(group));
        if (!tab) continue;
        platform::Scale9Sprite* background =
            QVTextureController::shared()->createScale9Sprite(group == group_ ? kTabOn : kTabOff, platform::Rect());
        if (background) tab->setBackgroundSpriteForState(background, platform::ControlButton::NORMAL);
    }
    showTable();
    checkPromptUI();
}

void QVBuildDlg::showTable() {
    if (listKind_ == LIST_STORE) {
        if (!storeModel_) platform::assignRetained(storeModel_, QVStoreTableModel::create());
        // Each model is made on first use and kept, but refilled on every showing so that it
        // matches the current group.
        storeModel_->initGroupInfo(group_);
        shownModel_ = storeModel_;
    } else if (listKind_ == LIST_BUILDINGS) {
        if (!buildModel_) buildModel_ = new QVBuildTableModel();
        buildModel_->initGroupInfo(group_);
        shownModel_ = buildModel_;
    }
    const int count = shownModel_ ? shownModel_->getCount() : 0;
    // The table is set up once; afterwards its model is swapped. The new model and row count must
    // both be in place before reloadData, or the table would reload against the previous list.
    if (table_) {
        table_->setTableViewModel(shownModel_);
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(count));
        table_->reloadData();
        return;
    }
    const int width = static_cast<int>(platform::Director::shared().getWinSize().width);
    platform::assignRetained(table_, QVTableTemplate<QVBuildDlgCell>::create());
    table_->setPosition(0, kTableY);
    table_->setTableViewModel(shownModel_);
    table_->setViewSize(width, static_cast<int>(kTableHeight));
    table_->setDefaultCellSize(225, 270);
    table_->setDirection(0);
    table_->setNumberOfCellsInTableView(static_cast<unsigned>(count));
    if (QVTableViewControl* view = table_->setUpTable(1)) {
        view->setVerticalFillOrder(platform::TableView::VerticalFillOrder::BOTTOM_UP);
        view->reloadData();
    }
    // The table is a child of the dialog, not of nodeContainer, which is why the slides in and out
    // move the two separately.
    addChild(table_, 1);
}

QVBuildDlgCell* QVBuildDlg::cellAt(int row) const {
    QVTableViewControl* view = table_ ? table_->getTableViewControl() : nullptr;
    return view ? dynamic_cast<QVBuildDlgCell*>(view->cellAtIndex(row)) : nullptr;
}

void QVBuildDlg::onEnter() {
    QVUIDialog::onEnter();
    for (int i = 1; i <= 3; ++i) addTouchEventListener(memberNamed("m_btnTab" + std::to_string(i)), -1);
    addTouchEventListener(btnClose_, -1);
    if (platform::Node* container = memberNamed("nodeContainer")) {
        // Panel and table start 370 below their resting places, the table going from -300 to 70,
        // and take the same time, so they rise as one.
        container->setPosition(0, -370);
        container->runAction(platform::MoveTo::create(kSlide, platform::Vec2(0, 0)));
    }
    if (table_) {
        table_->setPosition(0, -300);
        table_->runAction(platform::MoveTo::create(kSlide, platform::Vec2(0, kTableY)));
    }
    checkPromptUI();
}

void QVBuildDlg::checkPromptUI() {
    RTSTriggerActionPromptUI* prompt = RTSTriggerActionPromptUI::shared();
    if (!prompt->isPrompt(kPromptBlock) || prompt->getCurrentTarget() != kPromptCard) return;
    // The target data is read as a unit id, and its group decides which tab to point at. The range
    // check matters because tabOf would answer an unknown group with group 3's tab. Nothing is
    // shown once the wanted group is open.
    const int group = QVConfigs::shared()->getGroupIdByUnitId(std::atoi(prompt->getCurrentTargetData().c_str()));
    if (group >= 1 && group <= 3 && group != group_) RTSUIPrompt::shared()->show(tabOf(group));
}

void QVBuildDlg::tick(float) {
    checkPromptUI();
}

void QVBuildDlg::closeWithSlide() {
    if (closing_) return;
    closing_ = true;
    if (platform::Node* container = memberNamed("nodeContainer")) {
        // An entry slide may still be running and would pull against the exit. It is stopped and
        // the panel put at its resting place before moving out.
        container->stopAllActions();
        container->setPosition(0, 0);
        container->runAction(platform::MoveTo::create(kSlide, platform::Vec2(0, -370)));
    }
    if (table_) {
        table_->stopAllActions();
        table_->setPosition(0, kTableY);
        table_->runAction(platform::MoveTo::create(kSlide, platform::Vec2(0, -300)));
    }
    retain();
    // The delay equals the slide time, so the dialog closes when the panel is out of view. The
    // flag is cleared first, and closeDialog is skipped if the dialog has meanwhile lost its
    // parent.
    runAction(platform::Sequence::create({platform::DelayTime::create(kSlide), platform::CallFunc::create([this] {
                                              closing_ = false;
                                              if (getParent()) closeDialog();
                                          })}));
    release();
}

void QVBuildDlg::onTouchClick(platform::Node* node, platform::Touch* touch) {
    if (!node) return;
    if (node == btnClose_) {
        // While the blocking prompt is up, a tap on the close button is swallowed: nothing closes,
        // and the base class does not see the tap.
        if (!RTSTriggerActionPromptUI::shared()->isPrompt(kPromptBlock)) closeWithSlide();
        return;
    }
    for (int group = 1; group <= 3; ++group) {
        if (node != tabOf(group)) continue;
        // Tapping the tab already shown returns early, which spares a reload of the table.
        if (group == group_) return;
        group_ = group;
        switchTab();
        return;
    }
    QVUIDialog::onTouchClick(node, touch);
}

bool QVBuildDlg::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    const bool claimed = QVUIDialog::onTouchBegan(touch, event);
    if (touch && isVisible()) {
        // Above the strip of cards and the panel: the panel goes.
        const float y = touch->getLocation().y;
        // The strip ends at 70 + 470 = 540, above the panel's 288, so a touch at y 600 closes and
        // one at 400 does not. The base class has handled the touch by then, and its answer is
        // returned unchanged.
        if (y > kTableY + kTableHeight && y > kPanelHeight) closeWithSlide();
    }
    return claimed;
}

void QVBuildDlg::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    // The panel has its own rule for taps outside it (onTouchBegan).
    QVUIElement::onTouchEnded(touch, event);
}

} // namespace Quarvel
