/*
 * Runs the battle report side panel: its rows, its fit to the window's height and its slide off
 * the screen. Entering makes the model once and has it load its list; showTableview then builds
 * the table on its first call and reloads it on later ones, and each row draws from the record
 * behind its vo_. A tap on a row goes back to the model, while the info button opens the detailed
 * list, which shares that model. A touch beside the panel or a tap on "btnTest" ends in slideOut,
 * which closes the dialog after a short move.
 */
#include "View/Dlg/QVBattleReportDlg.h"

#include <cmath>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVBaseObject.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVVoObject.h"
#include "View/Dlg/QVBattleReportInfoDlg.h"
#include "View/Dlg/QVBattlefieldModel.h"
#include "View/UI/QVChatUI.h"
#include "View/UI/QVMapFloatingBox.h"

namespace Quarvel {

namespace {

// The negative of kRowWidth: a row that starts at x 0 and is 336 wide ends exactly at the screen's
// left edge after the move.
constexpr float kPanelHidden = -336;
constexpr float kSlideSeconds = 0.1f;
constexpr int kRowWidth = 336;
constexpr int kRowHeight = 83;

const char kIconPlayer[] = "images/worldmap/head_my.png";
const char kIconVillage[] = "images/worldmap/head_pve_attack.png";

std::string gameText(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

} // namespace

// --- a row -----------------------------------------------------------------------------

const char* const QVBattleReportCell::kMemberNames[] = {"m_lblTitle", "m_lblTime", "m_sprIcon", "nodeContainer"};
// The row's code reaches its slots by position (0 title, 1 time, 2 icon, 3 container), so the
// order of the names matters as much as their spelling.
const int QVBattleReportCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVBattleReportCell* QVBattleReportCell::create() { return platform::createAutoreleased<QVBattleReportCell>(); }

// The slots must be registered before the layout is read, or nothing would be bound. A missing one
// is asserted, but init still returns true.
bool QVBattleReportCell::init() {
    if (!QVTableViewItem::init()) return false;
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], &slots_[i]);
    readKVTIFile(kLayoutFile);
    for (int i = 0; i < kMemberCount; ++i) {
        if (!slots_[i]) platform::logAssert(kMemberNames[i], __FUNCTION__, __LINE__);
    }
    return true;
}

void QVBattleReportCell::onEnter() {
    QVTableViewItem::onEnter();
    addTouchEventListener(slots_[3], -1);
}

// A row whose vo_ carries no QVData is left as it was drawn before.
void QVBattleReportCell::onUpdate() {
    QVData* record = vo_ ? dynamic_cast<QVData*>(vo_->data) : nullptr;
    if (!record) return;
    // A wrapper for this call alone: it gives typed access to the raw record and is gone when the
    // update ends.
    QVBaseObject report(record);
    auto* icon = dynamic_cast<platform::Sprite*>(slots_[2]);
    QVTextureController* textures = QVTextureController::shared();
    if (report.getBattleType() == QVBaseObject::BATTLE_TYPE_PLAYER) {
        if (report.getLd() == 0) {
            setText(slots_[0], gameText(report.getR() ? "report_subtitle2" : "report_subtitle1"));
            textures->setTexture(icon, kIconPlayer);
        }
    } else if (report.getBattleType() == QVBaseObject::BATTLE_TYPE_PVE) {
        setText(slots_[0], gameText("village_lost"));
        textures->setTexture(icon, kIconVillage);
    }
    if (icon) icon->setScale(0.8f);
    setText(slots_[1], QVCommUtil::getTimeAgo(report.getLt()));
}

void QVBattleReportCell::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node || node != slots_[3] || !model_) return;
    // The row is looked up again: an answer may have emptied the list since it was drawn.
    QVVoObject* row = model_->getVoByIndex(rowIndex_);
    if (!row || !row->data) return;
    model_->onTableViewItemClick(row, 0);
}

// --- the panel -------------------------------------------------------------------------

const char* const QVBattleReportDlg::kMemberNames[] = {"background", "btnTest",   "lblTitle", "sprTitleBg",
                                                      "sprEdge",    "nodeTable", "nodeBtn",  "nodeEdge",
                                                      "btnBattleInfo"};
const int QVBattleReportDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVBattleReportDlg* QVBattleReportDlg::shared() { return QVDialogSingleton<QVBattleReportDlg>::shared(); }

QVBattleReportDlg* QVBattleReportDlg::create() { return QVDialogSingleton<QVBattleReportDlg>::made(new QVBattleReportDlg()); }

void QVBattleReportDlg::purge() { QVDialogSingleton<QVBattleReportDlg>::purgeDetached(); }

QVBattleReportDlg::QVBattleReportDlg() {
    declareMembers(kMemberNames, kMemberCount);
}

// The table goes before the model it was given, so it never has to work with a model that is
// already gone.
QVBattleReportDlg::~QVBattleReportDlg() {
    if (table_) table_->removeFromParent();
    platform::releaseAndNull(table_);
    platform::releaseAndNull(model_);
    QVDialogSingleton<QVBattleReportDlg>::forget(this);
}

platform::Node* QVBattleReportDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVBattleReportDlg", kLayoutFile);
    if (auto* title = dynamic_cast<platform::Label*>(member("lblTitle"))) {
        title->setString(gameText("attack_log_title"));
        title->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
    }
    return root;
}

void QVBattleReportDlg::initDialog() {
    if (!root_) return;
    const platform::Size& win = platform::Director::shared().getWinSize();
    const float h0 = root_->getContentSize().height;
    // The layout is h0 high and its origin moves up by the difference: with a window of 768 and an
    // h0 of 640, y is 128.
    root_->setPosition(0, win.height - h0);
    if (platform::Node* background = member("background")) {
        background->setContentSize(platform::Size(320, win.height + 585 - h0));
    }
    // Given in the root's coordinates. Adding the root's own win.height - h0 leaves win.height / 2
    // + 60, so the buttons keep 60 above the window's middle at any height.
    if (platform::Node* buttons = member("nodeBtn")) buttons->setPositionY(h0 - win.height / 2 + 60);
    if (platform::Node* edge = member("nodeEdge")) {
        // Each opening lays the edge out afresh rather than piling copies on the last ones.
        edge->removeAllChildren();
        // With a window of 768 and an h0 of 640 this is 706 / 122, about 5.8, rounded up to 6
        // pieces. Their tops then run 579, 458, 337 and so on down to -26.
        const int n = static_cast<int>(std::ceil((win.height + 578 - h0) / 122));
        for (int i = 0; i < n; ++i) {
            platform::Sprite* picture = QVTextureController::shared()->createSprite(kEdgeImage);
            // An empty sprite stands in when the picture cannot be made, so the lines below have a
            // node to place.
            if (!picture) picture = platform::Sprite::create();
            // Anchored by its top-left corner, so the y given next is the piece's upper edge.
            picture->setAnchorPoint(platform::Vec2(0, 1));
            picture->setPosition(310.1f, 579.0f - 121.0f * i);
            edge->addChild(picture);
        }
    }
}

// The model is made on the first entry and kept, but its list is loaded again on each one.
void QVBattleReportDlg::onEnter() {
    QVUIDialog::onEnter();
    addTouchEventListener(member("btnTest"), -1);
    addTouchEventListener(member("btnBattleInfo"), -1);
    if (!model_) platform::assignRetained(model_, QVBattlefieldModel::create());
    model_->initDataList();
    // Stays hidden until showTableview finds at least one report.
    if (platform::Node* info = member("btnBattleInfo")) info->setVisible(false);
}

// slideOut has already done this by the time it closes; here it covers closings that do not slide.
void QVBattleReportDlg::onCloseDialog() {
    QVChatUI::shared()->setUIVisible(true);
}

// Does nothing before the first entry, when there is no model. The rows change only once
// showTableview runs.
void QVBattleReportDlg::refreshView() {
    if (model_) model_->initDataList();
}

void QVBattleReportDlg::showTableview() {
    const int count = model_ ? model_->getCount() : 0;
    if (platform::Node* info = member("btnBattleInfo")) info->setVisible(count > 0);
    if (table_) {
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(count));
        table_->reloadData();
        // The detailed list draws from this same model, so it has to follow when the rows change.
        QVBattleReportInfoDlg::shared()->refresh();
        return;
    }
    const platform::Size& win = platform::Director::shared().getWinSize();
    const float h0 = root_ ? root_->getContentSize().height : win.height;
    // With a window of 768 and an h0 of 640 the view is 703 high. Without a root, h0 equals the
    // window's height and this comes to 575.
    const int h = static_cast<int>(win.height + 575 - h0);
    platform::assignRetained(table_, QVTableTemplate<QVBattleReportCell>::create());
    // Cancels the root's upward shift of win.height - h0: -128 against 128 in the same example.
    table_->setPosition(0, h0 - win.height);
    table_->setTableViewModel(model_);
    table_->setViewSize(kRowWidth, h);
    table_->setDefaultCellSize(kRowWidth, kRowHeight);
    table_->setDirection(1);
    table_->setNumberOfCellsInTableView(static_cast<unsigned>(count));
    if (platform::Node* holder = member("nodeTable")) holder->addChild(table_);
    // Comes after the model, sizes, direction and count, which the table needs to build its first
    // rows.
    table_->setUpTable();
}

void QVBattleReportDlg::hideFloatBox() { QVMapFloatingBox::shared()->hide(); }

// Safe to call again during the slide: the running sequence is stopped and a new one starts from
// where the panel is, so closeDialog runs once.
void QVBattleReportDlg::slideOut() {
    hideFloatBox();
    QVChatUI::shared()->setUIVisible(true);
    // The moves run on the panel itself, so the close runs only while the panel lives.
    platform::Node::stopAllActions();
    runAction(platform::Sequence::create({platform::MoveTo::create(kSlideSeconds, platform::Vec2(kPanelHidden, 0)),
                                          platform::CallFunc::create([this] { closeDialog(); })}));
}

bool QVBattleReportDlg::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    // A hidden panel must not react, or any touch on the screen would count as one beside it.
    if (!isVisible()) return false;
    // Registered nodes are asked first, since a button may lie outside the background's rectangle
    // and would otherwise close the panel as an outside touch.
    if (QVUIElement::onTouchBegan(touch, event)) return true;
    platform::Node* panel = member("background");
    // Falls back to the whole layout when there is no background; with neither, any touch that no
    // registered node takes slides the panel out.
    if (!panel) panel = root_;
    if (panel && QVTouchEventUtils::hitTest(panel, touch)) return true;
    // A touch beside the panel closes it and goes on to what lies below.
    slideOut();
    return false;
}

void QVBattleReportDlg::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    // Only the registered nodes: touches beside the panel were handled when they began.
    QVUIElement::onTouchEnded(touch, event);
}

void QVBattleReportDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    // Despite its name, this button closes the panel.
    if (node == member("btnTest")) {
        slideOut();
    } else if (node == member("btnBattleInfo")) {
        hideFloatBox();
        QVBattleReportInfoDlg::shared()->openDialog();
    }
}

} // namespace Quarvel
