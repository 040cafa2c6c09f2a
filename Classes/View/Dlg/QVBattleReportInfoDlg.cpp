/*
 * Shows the detailed battle reports in three layers: the dialog's table, a cell for each report,
 * and inside that cell a strip of unit cells. The dialog keeps no list of its own but borrows the
 * side panel's model, and the panel calls refresh when its rows change. A report cell wraps its
 * row's record in a QVBaseObject and retains both for later taps, while its strip runs on a unit
 * model that the cell owns. A tap can start a replay; share and revenge only show a tip.
 */
#include "View/Dlg/QVBattleReportInfoDlg.h"

#include <cstdio>
#include <cstdlib>

#include "Engine/UI/RTSUIFactory.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVHeroModel.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVFloatingBox.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVVoObject.h"
#include "View/Dlg/QVBattleReportDlg.h"
#include "View/Dlg/QVBattlefieldModel.h"

namespace Quarvel {

namespace {

// Holds one reference, taken in shared(). Both purge() and the destructor clear it, so it does not
// point to a dead dialog.
QVBattleReportInfoDlg* instance = nullptr;

constexpr int kTipStyle = 1003;

std::string gameText(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// The pattern must take exactly one int. The longest result used here, "Lv." with a full negative
// int, has 14 characters, and snprintf would cut anything beyond 31.
std::string format(const char* pattern, int value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Scales the node so that its picture is WIDTH x HEIGHT.
void fit(platform::Node* node, float width, float height) {
    // Each axis is scaled by itself, so proportions may change: 160 x 100 fitted to 80 x 70 gives
    // 0.5 and 0.7. A side of zero keeps its scale, which avoids a division by zero.
    const platform::Size& size = node->getContentSize();
    if (size.width > 0) node->setScaleX(width / size.width);
    if (size.height > 0) node->setScaleY(height / size.height);
}

} // namespace

// --- a unit of the strip -----------------------------------------------------------------

const char* const QVBattleReportUnitCell::kMemberNames[] = {"nodeImg", "nodeUnitImg", "lblUnitCount", "nodeImgBg"};
// The slots are used by position (0 hero picture, 1 unit picture, 2 count, 3 background), so the
// names must keep this order.
const int QVBattleReportUnitCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVBattleReportUnitCell* QVBattleReportUnitCell::create() {
    return platform::createAutoreleased<QVBattleReportUnitCell>();
}

bool QVBattleReportUnitCell::init() {
    if (!QVTableViewItem::init()) return false;
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], &slots_[i]);
    readKVTIFile(kLayoutFile);
    return true;
}

// Cells are reused, so the hero picture and its background are removed and built again, while the
// unit icon is kept and only changed.
void QVBattleReportUnitCell::onUpdate() {
    setScale(0.8f);
    auto* unit = dynamic_cast<QVVoBattleUnit*>(vo_);
    if (!unit) return;
    platform::Node* image = slots_[0];
    if (image) image->removeAllChildren();
    if (platform::Node* holder = slots_[3]) {
        holder->removeAllChildren();
        QVItem* item = QVConfigs::shared()->getItem(unit->heroType);
        if (platform::Sprite* slot = QVTextureController::shared()->createSprite(kSlotImage)) {
            // The slot's tint shows the hero's quality; a type without a configured item is
            // coloured as quality 0.
            slot->setColor(QVHeroModel::colorOf(item ? item->quality : 0));
            slot->setScale(0.8f);
            holder->addChild(slot);
        }
    }
    RTSUIFactory* factory = RTSUIFactory::shared();
    const int hero = unit->heroType;
    // Types 300 to 400, both ends included, use the medium icon: 400 still does, 401 takes the
    // small one.
    platform::Sprite* icon = hero >= 300 && hero <= 400 ? factory->getMediumUnitIcon(hero, false)
                                                        : factory->getSmallUnitIcon(hero, false);
    if (icon && image) {
        // Anchored at its lower-left corner, so the scaled icon spreads up and right from the
        // holder's origin.
        icon->setAnchorPoint(platform::Vec2(0, 0));
        // Types from 6000 up get a square of 80, the others 80 x 70.
        fit(icon, 80, hero > 5999 ? 80 : 70);
        image->addChild(icon);
    }
    if (platform::Node* holder = slots_[1]) {
        // If no icon could be made, the pointer stays null and the next update tries again.
        if (!unitIcon_) {
            unitIcon_ = factory->getSmallUnitIcon(unit->unitType, false);
            if (unitIcon_) holder->addChild(unitIcon_);
        } else {
            factory->setSmallUnitIcon(unitIcon_, unit->unitType, false);
        }
    }
    // The number under the unit is how many were lost, not how many took part.
    setText(slots_[2], std::to_string(unit->deadCount));
}

// --- a report ----------------------------------------------------------------------------

const char* const QVBattleReportInfoCell::kMemberNames[] = {
    "nodeContainer", "lblUserName",  "lblUserLevel",  "lblHonor",       "nodeUnit",         "lblUnitTips",
    "lblres1",       "lblres2",      "lblres5",       "lblTime",        "imgSuccess",       "imgFailed",
    "lblResultPercent", "nodeStar",  "grpStar1",      "grpStar2",       "grpStar3",         "lblChangeHonor",
    "lblVideoTips",  "imgVideo",     "imgShare",      "btnRevenge",     "lblDefenseResult"};
const int QVBattleReportInfoCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVBattleReportInfoCell* QVBattleReportInfoCell::create() {
    return platform::createAutoreleased<QVBattleReportInfoCell>();
}

// The strip is detached and released before unitModel_ is deleted, because the table was given
// that model as a plain pointer.
QVBattleReportInfoCell::~QVBattleReportInfoCell() {
    if (row_) row_->release();
    if (report_) report_->release();
    if (unitTable_) unitTable_->removeFromParent();
    platform::releaseAndNull(unitTable_);
    delete unitModel_;
}

bool QVBattleReportInfoCell::init() {
    if (!QVTableViewItem::init()) return false;
    // Stops the build when the name list outgrows slots_, since the loop below would otherwise
    // register addresses past its end.
    static_assert(sizeof(kMemberNames) / sizeof(kMemberNames[0]) <= sizeof(slots_) / sizeof(slots_[0]),
                  "room for every member");
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], &slots_[i]);
    readKVTIFile(kLayoutFile);
    for (int i = 0; i < kMemberCount; ++i) {
        if (!slots_[i]) platform::logAssert(kMemberNames[i], __FUNCTION__, __LINE__);
    }
    if (auto* button = dynamic_cast<platform::ControlButton*>(member("btnRevenge"))) {
        // Its parent takes the taps.
        button->setTouchEnabled(false);
        button->setSwallowsTouches(false);
    }
    return true;
}

void QVBattleReportInfoCell::onEnter() {
    QVTableViewItem::onEnter();
    // The buttons come first: a tap on one is not the row's.
    for (const char* button : {"imgVideo", "imgShare", "btnRevenge"}) {
        platform::Node* node = member(button);
        // Only buttons visible at this moment are registered, and through their parents, which is
        // what onTouchClick compares with. Revenge can become visible later and is registered in
        // onUpdate.
        if (node && node->getParent() && node->isVisible()) addTouchEventListener(node->getParent(), 0);
    }
    addTouchEventListener(member("nodeContainer"), -1);
}

// Fills the cell from its row. As the cell is reused, each optional part is set both ways, shown
// or hidden, so nothing of the previous report remains.
void QVBattleReportInfoCell::onUpdate() {
    if (platform::Node* container = member("nodeContainer")) container->setScale(1);
    QVData* record = vo_ ? dynamic_cast<QVData*>(vo_->data) : nullptr;
    if (!vo_ || !record) return;
    // Retained before the old row is released: both may be the same object, and releasing first
    // could destroy it.
    vo_->retain();
    if (row_) row_->release();
    row_ = vo_;
    if (report_) report_->release();
    // The cell owns the reference that comes with new; it is released at the next update or in the
    // destructor.
    report_ = new QVBaseObject(record);

    platform::Node* name = member("lblUserName");
    setText(name, report_->getName());
    setText(member("lblUserLevel"), format("Lv.%d", report_->getLevel()));
    if (platform::Node* level = member("lblUserLevel")) {
        // Measured after the name is set, since its width depends on the text: a name at x 100
        // that is 80 wide puts the level at 190.
        if (name) level->setPositionX(name->getPositionX() + name->getContentSize().width + 10);
    }
    setText(member("lblHonor"), std::to_string(report_->getAhn()));
    // The text is filled in, but the label stays hidden for every report.
    show(member("lblHonor"), false);
    // The sign is dropped, so -1500 reads X1500. The labels count from one and the resources from
    // zero, hence index 4 for "lblres5".
    setText(member("lblres1"), format("X%d", std::abs(report_->getResource(0))));
    setText(member("lblres2"), format("X%d", std::abs(report_->getResource(1))));
    setText(member("lblres5"), format("X%d", std::abs(report_->getResource(4))));
    setText(member("lblTime"), QVCommUtil::getTimeDate(report_->getLt()));
    setText(member("lblResultPercent"), format("%d%%", report_->getD()));

    show(member("imgFailed"), false);
    show(member("imgSuccess"), false);
    const int stars = report_->getSt();
    // No stars means that the defence held; any other value counts as a failed one.
    if (stars == 0) {
        show(member("nodeStar"), false);
        show(member("imgSuccess"), true);
        setText(member("lblDefenseResult"), gameText("battle_defend_success"));
    } else {
        show(member("nodeStar"), true);
        show(member("imgFailed"), true);
        setText(member("lblDefenseResult"), gameText("battle_defend_failed"));
    }
    if (platform::Node* result = member("lblDefenseResult")) {
        // The result text borrows the colour of "lblChangeHonor", so a change of that label's
        // colour in the layout reaches it too.
        if (platform::Node* honour = member("lblChangeHonor")) result->setColor(honour->getColor());
    }
    // The groups add up: two stars show the first and second. A value above 3 shows none of them,
    // though the report still counts as failed.
    show(member("grpStar1"), stars >= 1 && stars <= 3);
    show(member("grpStar2"), stars >= 2 && stars <= 3);
    show(member("grpStar3"), stars == 3);
    QVTextureController::shared()->setSpriteGrey(member("imgShare"), false);

    // Without a replay both buttons are hidden and a text takes their place. onTouchClick tests
    // their visibility, so their old listeners then have no effect.
    if (report_->getHr()) {
        show(member("lblVideoTips"), false);
        show(member("imgVideo"), true);
        show(member("imgShare"), true);
    } else {
        setText(member("lblVideoTips"), gameText("battle_not_replay"));
        show(member("lblVideoTips"), true);
        show(member("imgVideo"), false);
        show(member("imgShare"), false);
    }

    platform::Node* revenge = member("btnRevenge");
    show(revenge, true);
    if (auto* button = dynamic_cast<platform::ControlButton*>(revenge)) {
        QVUIFacade::setButtonTitle(button, gameText("btn_revenge"), 0.9f, 0.75f, false);
    }
    if (!report_->isRNotOne()) {
        show(revenge, false);
    } else {
        // Registered here as well, because onEnter skips the button if it was hidden at that time.
        if (revenge && revenge->getParent()) addTouchEventListener(revenge->getParent(), 0);
        if (auto* button = dynamic_cast<platform::ControlButton*>(revenge)) {
            // The button stays in view but is disabled when attacking that player is not permitted
            // at the moment.
            button->setEnabled(QVAttack::checkAttackPermit(report_->getA()).allowed);
        }
    }

    // A reference into report_, so it is good only until the next update replaces that object.
    const std::map<int, QVData*>& units = report_->getHeroesAndUnits();
    if (!units.empty()) {
        show(member("lblUnitTips"), false);
        if (!unitModel_) unitModel_ = new QVBattlefieldUnitModel();
        // The same model object is refilled for each report, which is why the table needs to be
        // given it only once.
        unitModel_->initDataList(units, std::map<int, QVData*>());
        if (!unitTable_) {
            platform::assignRetained(unitTable_, QVTableTemplate<QVBattleReportUnitCell>::create());
            unitTable_->setTableViewModel(unitModel_);
            if (platform::Node* holder = member("nodeUnit")) holder->addChild(unitTable_);
        }
        unitTable_->setVisible(true);
        unitTable_->setDirection(0);
        unitTable_->setViewSize(400, 80);
        unitTable_->setDefaultCellSize(80, 80);
        // The cell count is the size of the map, so the model has to offer one row for each of its
        // entries.
        unitTable_->setNumberOfCellsInTableView(static_cast<unsigned>(units.size()));
        // The table's control appears with the first set-up; from then on a reload is enough to
        // show the new units.
        if (!unitTable_->getTableViewControl()) {
            unitTable_->setUpTable();
        } else {
            unitTable_->reloadData();
        }
    } else {
        // The strip is hidden rather than destroyed, ready for the next report that has units.
        if (unitTable_) unitTable_->setVisible(false);
        setText(member("lblUnitTips"), gameText("battle_unit_logTips"));
        show(member("lblUnitTips"), true);
    }
}

// The node tapped is a button's parent, and the button itself must be visible: a reused cell may
// still have a listener for one that is now hidden.
void QVBattleReportInfoCell::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node || !row_ || !report_) return;
    platform::Node* video = member("imgVideo");
    platform::Node* share = member("imgShare");
    platform::Node* revenge = member("btnRevenge");
    if (video && node == video->getParent() && video->isVisible()) {
        QVReplayManager* replays = QVReplayManager::shared();
        replays->setReplayId(report_->getLid());
        // The listed battles are the player's own defences, so the defender is the logged-in user.
        replays->setDefenderUserId(QVLoginUser::shared()->getUserId());
        // An empty target replaces whatever the last attack left. The two releases give up this
        // method's references, so the target lives on only through the one that setTarget keeps.
        auto* empty = new QVData(QVData::DATA_TYPE_OBJECT);
        auto* target = new QVBaseObject(empty);
        QVAttack::shared()->setTarget(target);
        target->release();
        empty->release();
        // Comes after the replay id, defender and target are set, so that the replay mode finds
        // them when it starts.
        QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
        QVFloatingBox::shared()->hide();
    } else if ((share && node == share->getParent() && share->isVisible()) ||
               (revenge && node == revenge->getParent() && revenge->isVisible())) {
        QVUIFacade::shared()->addScrollTip(gameText("function_not_open").c_str(), kTipStyle);
    }
}

// Stores the log in the row's own record, where it outlasts this cell's drawing. An answer with a
// code of 1 or more, or without a log, is reported as a failed request.
void QVBattleReportInfoCell::battleLogOnSuccess(QVData* answer) {
    QVData* record = row_ ? dynamic_cast<QVData*>(row_->data) : nullptr;
    if (answer && answer->getInteger("code") < 1 && answer->getItem("log")) {
        if (record) record->set("log", answer->getItem("log"));
        return;
    }
    QVErrorHandler::shared()->normalErrorCallback("request_failed");
}

// --- the list ----------------------------------------------------------------------------

QVBattleReportInfoDlg* QVBattleReportInfoDlg::shared() {
    if (!instance) {
        instance = create();
        // create() returns an autoreleased dialog, so this reference is what keeps it alive
        // between openings.
        instance->retain();
    }
    return instance;
}

QVBattleReportInfoDlg* QVBattleReportInfoDlg::create() {
    auto* dialog = new QVBattleReportInfoDlg();
    dialog->init();
    dialog->autorelease();
    return dialog;
}

void QVBattleReportInfoDlg::purge() {
    if (!instance) return;
    QVBattleReportInfoDlg* old = instance;
    // Cleared before the old dialog is taken down, so a call to shared() during that time makes a
    // new one instead of returning the dying one.
    instance = nullptr;
    old->removeFromParent();
    old->release();
}

QVBattleReportInfoDlg::QVBattleReportInfoDlg() {
    addMemberVariable("lblTitle", &lblTitle_);
    addMemberVariable("btnReturn", &btnReturn_);
    addMemberVariable("nodeZhandou", &nodeZhandou_);
}

QVBattleReportInfoDlg::~QVBattleReportInfoDlg() {
    if (table_) table_->removeFromParent();
    platform::releaseAndNull(table_);
    // The test matters for dialogs made with create(): their end must not clear the pointer to the
    // shared one.
    if (instance == this) instance = nullptr;
}

platform::Node* QVBattleReportInfoDlg::createDialog() {
    return read(kLayoutFile, this, this, 0, 0, false);
}

// The title and listener have to wait for the layout, which binds the members they use.
void QVBattleReportInfoDlg::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    setText(lblTitle_, gameText("Battle_info"));
    addTouchEventListener(btnReturn_, -1);
}

void QVBattleReportInfoDlg::onEnter() {
    QVUIDialog::onEnter();
    showTable();
}

// Builds the table at first and later brings it up to date. The panel has no model until it has
// been entered; the list is then empty.
void QVBattleReportInfoDlg::showTable() {
    QVBattlefieldModel* model = QVBattleReportDlg::shared()->getModel();
    const unsigned count = model ? static_cast<unsigned>(model->getCount()) : 0;
    if (!table_) {
        platform::assignRetained(table_, QVTableTemplate<QVBattleReportInfoCell>::create());
        table_->setTableViewModel(model);
        table_->setDirection(1);
        table_->setViewSize(700, 400);
        table_->setDefaultCellSize(700, 135);
        table_->setNumberOfCellsInTableView(count);
        table_->setPosition(120, 120);
        if (nodeZhandou_) nodeZhandou_->addChild(table_);
        table_->setUpTable();
        table_->setTableViewBounceable(false);
        return;
    }
    table_->setPosition(120, 120);
    // Given again each time, since the panel may have had no model at the first call or may have
    // been made anew since.
    table_->setTableViewModel(model);
    // The rows follow the panel's list: new reports show, a shorter list leaves no blanks.
    table_->setNumberOfCellsInTableView(count);
    if (QVTableViewControl* view = table_->getTableViewControl()) view->setViewSize(platform::Size(700, 400));
    table_->reloadData();
}

// Does nothing while the dialog is off the screen; onEnter calls showTable anyway when it opens.
void QVBattleReportInfoDlg::refresh() {
    if (table_ && isRunning()) showTable();
}

void QVBattleReportInfoDlg::onTouchClick(platform::Node* node, platform::Touch* touch) {
    if (node && node == btnReturn_) {
        closeDialog();
        return;
    }
    QVUIDialog::onTouchClick(node, touch);
}

} // namespace Quarvel
