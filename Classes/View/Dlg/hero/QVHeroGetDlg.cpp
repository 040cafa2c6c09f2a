/*
 * Stages the results of a draw in a window and lists the drawn heroes as cards that turn over.
 * Entering the window starts a sequence on the flying card: it lands, the window shakes under a
 * first light, then the table, a second light and the button appear. The table's cells ask the
 * dialog for their heroes by row, so rows_ has to be filled before the table loads. The variant
 * set through setUI() picks both the card picture and the grid.
 */
#include "View/Dlg/hero/QVHeroGetDlg.h"

#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Model/QVHeroModel.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionMotion.h"
#include "Platform/Scene/OrbitCamera.h"
#include "Foundation/QVTextureController.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/hero/QVHeroViews.h"
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"

namespace Quarvel {

namespace {
// The sequence callbacks look the dialog up here when they fire and do nothing if it is gone.
QVHeroGetDlg* live() { return QVDialogSingleton<QVHeroGetDlg>::current(); }
const platform::Color4B kOutline(0, 0, 0, 255);
constexpr float kPortraitWidth = 105;

// The table's view size, its number of columns and its position inside nodeList.
struct Grid {
    int width;
    int height;
    unsigned columns;
    float x;
    float y;
};

// The sizes have to hold cells of 157 by 151. Five columns take 785 of the 800 width, and ten
// cards make two rows, 302 of the 350 height. A single card fits in 160 by 160.
Grid gridOf(HEROGETDLG::Variant variant) {
    switch (variant) {
    case HEROGETDLG::ONE:
    case HEROGETDLG::TWO:
        return {160, 160, 1, 400, 180};
    case HEROGETDLG::TEN:
        return {800, 350, 5, 85, 50};
    default:
        return {800, 350, 1, 0, 0};
    }
}

// A null result tells initUIReadOver() to keep the picture that the layout gave the card.
const char* cardPicture(HEROGETDLG::Variant variant) {
    switch (variant) {
    case HEROGETDLG::ONE:
        return "kvtResources/ui_new/kvtpng_ui_jitan_card1.png";
    case HEROGETDLG::TWO:
        return "kvtResources/kvtpng_ui_jitan_card2.png";
    case HEROGETDLG::TEN:
        return "kvtResources/kvtpng_ui_jitan_card3.png";
    default:
        return nullptr;
    }
}

// Turns BACK away and FRONT in over half a second, as a card turned over.
void flip(platform::Node* back, platform::Node* front, float radius) {
    if (!back || !front) return;
    back->setVisible(true);
    front->setVisible(false);
    back->runAction(platform::Sequence::create(
        {platform::OrbitCamera::create(0.25f, radius, 0, 0, 90, 0, 0), platform::Hide::create()}));
    front->runAction(platform::Sequence::create({platform::DelayTime::create(0.25f), platform::Show::create(),
                                                 platform::OrbitCamera::create(0.25f, radius, 0, 270, 90, 0, 0)}));
}
} // namespace

// --- the card ------------------------------------------------------------------------------

const char* const QVHeroGetCell::kMemberNames[] = {"nodeImg",          "imgInfo",   "imgBg",     "node_hero",
                                                   "node_effect_cell", "imgBackBg", "nodeBackBg"};
const int QVHeroGetCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVHeroGetCell* QVHeroGetCell::create() { return platform::createAutoreleased<QVHeroGetCell>(); }

// Each slot is registered under its layout name before init() reads the layout, so that the read
// can fill it.
QVHeroGetCell::QVHeroGetCell() : members_(kMemberNames, kMemberCount) {
    for (int i = 0; i < members_.count(); ++i) addMemberVariable(members_.name(i), members_.slot(i));
}

bool QVHeroGetCell::init() {
    if (!QVTableViewCell::init()) return false;
    readKVTIFile(kLayoutFile);
    members_.check("QVHeroGetCell", kLayoutFile);
    return true;
}

platform::Node* QVHeroGetCell::getMember(const std::string& name) const { return members_.get(name); }

// Null until drawCell() has stored an id, and also when the unit manager finds no such hero.
RTSHero* QVHeroGetCell::getHero() const { return heroId_ ? RTSUnitManager::shared()->getHero(heroId_) : nullptr; }

void QVHeroGetCell::onEnter() {
    QVTableViewCell::onEnter();
    platform::Node* info = getMember("imgInfo");
    // Listens on the parent of imgInfo rather than on the mark itself; onTouchClick() compares
    // against the same parent, so the two must change together.
    if (info && info->getParent()) addTouchEventListener(info->getParent(), -1);
    initImgBg();
}

// Runs on each entry of the cell, so a card that enters the scene again turns over again.
void QVHeroGetCell::initImgBg() { flip(getMember("nodeBackBg"), getMember("node_hero"), 0.5f); }

// Pulls its data from the dialog by row. A row without a hero returns early and leaves the cell's
// previous content and id as they are.
void QVHeroGetCell::drawCell(int row) {
    RTSHero* hero = QVHeroGetDlg::shared()->getDataByIndex(row);
    if (!hero) return;
    heroId_ = static_cast<unsigned>(QVHeroViews::unitIdOf(hero));
    QVUIFacade::setUnitPortrait(getMember("nodeImg"), QVHeroViews::unitTypeOf(hero), kPortraitWidth, false, 0, 0);
    if (platform::Node* background = getMember("imgBg")) {
        background->setColor(QVHeroModel::colorOf(QVHeroViews::qualityOf(hero)));
    }
    // Kind 2 is the one the single-draw popup shows as resources, so the card carries no
    // information mark.
    QVHeroViews::show(getMember("imgInfo"), QVHeroViews::kindOf(hero) != 2);
}

void QVHeroGetCell::onTouchClick(platform::Node* node, platform::Touch*) {
    platform::Node* info = getMember("imgInfo");
    RTSHero* hero = getHero();
    if (!hero || !info || node != info->getParent()) return;
    QVHeroInfoDlg::shared()->setHero(hero);
    QVHeroInfoDlg::shared()->openDialog();
}

// --- the light -----------------------------------------------------------------------------

QVEffectHeroGet* QVEffectHeroGet::create() { return platform::createAutoreleased<QVEffectHeroGet>(); }

bool QVEffectHeroGet::init() {
    if (!QVUIElement::init()) return false;
    read(kLayoutFile, this, this, 0, 0, false);
    return true;
}

// --- the results ---------------------------------------------------------------------------

const char* const QVHeroGetDlg::kMemberNames[] = {"lblTitle", "btnClose", "btnReturn",   "btnDrawAgain", "sprCard",
                                                  "nodeList", "imgFlyIn", "node_fly_in", "node_effect"};
const int QVHeroGetDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVHeroGetDlg* QVHeroGetDlg::shared() { return QVDialogSingleton<QVHeroGetDlg>::shared(); }

void QVHeroGetDlg::purge() { QVDialogSingleton<QVHeroGetDlg>::purge(); }

QVHeroGetDlg* QVHeroGetDlg::create() { return QVDialogSingleton<QVHeroGetDlg>::made(new QVHeroGetDlg()); }

QVHeroGetDlg::QVHeroGetDlg() : QVHeroWindow("QVHeroGetDlg", kLayoutFile, kMemberNames, kMemberCount) {}

// Gives back the reference that showTable() took; the one held by nodeList is separate.
QVHeroGetDlg::~QVHeroGetDlg() { platform::releaseAndNull(table_); }

// Reads variant_ once to choose the picture, so setUI() has to be called before the layout is
// read.
void QVHeroGetDlg::initUIReadOver() {
    QVHeroViews::title(member("btnDrawAgain"), "btn_draw_again");
    const char* picture = cardPicture(variant_);
    auto* card = dynamic_cast<platform::Sprite*>(member("sprCard"));
    if (picture && card) QVTextureController::shared()->setTexture(card, picture);
}

void QVHeroGetDlg::onEnter() {
    QVUIDialog::onEnter();
    setUpCornerButtons();
    if (auto* heading = dynamic_cast<platform::Label*>(member("lblTitle"))) {
        heading->enableOutline(kOutline, 2);
        heading->setString("");
    }
    addTouchEventListener(member("btnDrawAgain"), -1);
    // Comes last because the sequence hides nodes and starts from the layout's positions; each
    // entry plays it anew.
    initImgFlyAnimation();
}

void QVHeroGetDlg::initImgFlyAnimation() {
    // On the first entry table_ is still null, as the table is made only when the sequence reaches
    // showTable(). On later entries this hides the old results during the flight.
    QVHeroViews::show(table_, false);
    QVHeroViews::show(member("btnDrawAgain"), false);
    platform::Node* fly = member("node_fly_in");
    platform::Node* light = member("node_effect");
    if (!fly || !light) return;
    fly->setPosition(480, 680);
    fly->setVisible(true);
    fly->setScale(1.3f);
    const platform::Vec2 place = light->getPosition();
    // The card flies for 0.5 seconds to a spot 5 short of its place on both axes, swells for 0.5
    // and settles in 0.1. The shake and first light thus start at 1.1 seconds, and the table,
    // second light and button come 1.5 later, at 2.6.
    fly->runAction(platform::Sequence::create(
        {platform::Spawn::create({platform::MoveTo::create(0.5f, platform::Vec2(place.x - 5, place.y - 5)),
                                  platform::ScaleTo::create(0.5f, 1)}),
         platform::ScaleTo::create(0.5f, 1.2f),
         platform::Spawn::create({platform::MoveTo::create(0.1f, place), platform::ScaleTo::create(0.1f, 1)}),
         platform::CallFunc::create([] {
             if (!live()) return;
             live()->dialogMove();
             live()->addEffect1();
         }),
         platform::DelayTime::create(1.5f), platform::CallFunc::create([] {
             if (!live()) return;
             live()->showTable();
             live()->addEffect2();
             live()->showBtn();
         })}));
}

// Shakes the content one unit to each side. From x = 480 it goes to 479 and 481 five times, then
// returns to 480, in 11 moves of 0.1 seconds. These 1.1 seconds fit into the 1.5 second wait
// before the table appears. The resting place is read at the start, so a second shake begun midway
// would settle off centre.
void QVHeroGetDlg::dialogMove() {
    platform::Node* content = getContentRoot();
    if (!content) return;
    const platform::Vec2 place = content->getPosition();
    std::vector<platform::ActionInterval*> steps;
    for (int i = 0; i < 5; ++i) {
        steps.push_back(platform::MoveTo::create(0.1f, platform::Vec2(place.x - 1, place.y)));
        steps.push_back(platform::MoveTo::create(0.1f, platform::Vec2(place.x + 1, place.y)));
    }
    steps.push_back(platform::MoveTo::create(0.1f, place));
    content->runAction(platform::Sequence::create(steps));
}

void QVHeroGetDlg::addEffect(float fade) {
    platform::Node* light = member("node_effect");
    if (!light) return;
    QVEffectHeroGet* effect = QVEffectHeroGet::create();
    effect->setScale(2);
    light->addChild(effect);
    ++effects_;
    // The action belongs to the effect itself, so the captured pointer is valid whenever the
    // callback runs. The callback then removes the effect and lowers the count raised above.
    effect->runAction(platform::Sequence::create(
        {platform::FadeOut::create(fade), platform::CallFunc::create([effect] {
             if (live()) live()->effectOver(effect);
         })}));
}

// Fades within one second, so it is over before the second light starts 1.5 seconds after it.
void QVHeroGetDlg::addEffect1() { addEffect(1); }

void QVHeroGetDlg::addEffect2() { addEffect(3); }

void QVHeroGetDlg::effectOver(platform::Node* node) {
    // An effect without a parent has already been taken out; returning here keeps the count from
    // dropping twice.
    if (!node || !node->getParent()) return;
    // The node's own action is still stepping: it leaves with the frame's release pool.
    node->retain();
    // Balances the retain, but only when the pool drains. Both must come before the removal, which
    // gives up the parent's reference.
    node->autorelease();
    node->removeFromParent();
    --effects_;
}

// Rebuilds the rows from the latest draw, numbered from 0, so ten heroes fill rows 0 to 9. The ids
// are stored before the table is set up or reloaded, because the cells look them up through
// getDataByIndex() while drawing.
void QVHeroGetDlg::showTable() {
    QVHeroViews::show(member("node_fly_in"), false);
    rows_.clear();
    const std::vector<RTSHero*> drawn = QVHeroModel::shared()->getLotteryHeros();
    for (size_t i = 0; i < drawn.size(); ++i) rows_[static_cast<int>(i)] = QVHeroViews::unitIdOf(drawn[i]);
    const Grid grid = gridOf(variant_);
    if (!table_) {
        // The dialog keeps its own reference beside the one of nodeList, so later draws can reuse
        // the table through the other branch.
        platform::assignRetained(table_, QVTableTemplate<QVHeroGetCell>::create());
        table_->setViewSize(grid.width, grid.height);
        table_->setDefaultCellSize(kCellWidth, kCellHeight);
        table_->setDirection(1);
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(rows_.size()));
        table_->setUpTable(grid.columns);
        table_->setTableViewBounceable(false);
        if (platform::Node* holder = member("nodeList")) holder->addChild(table_);
    } else {
        table_->setViewSize(grid.width, grid.height);
        table_->setNumberOfCellsInTableView(static_cast<unsigned>(rows_.size()));
        if (QVTableViewControl* control = table_->getTableViewControl()) {
            // The existing control needs its new size and column count before reloadData(), since
            // the variant may have changed since the table was made.
            control->setViewSize(platform::Size(static_cast<float>(grid.width), static_cast<float>(grid.height)));
            control->setColCount(grid.columns);
        }
        table_->reloadData();
    }
    table_->setPosition(grid.x, grid.y);
    table_->setVisible(true);
}

void QVHeroGetDlg::showBtn() { QVHeroViews::show(member("btnDrawAgain"), true); }

// Null before the first showTable(), and for a row that has no cell at the moment.
QVHeroGetCell* QVHeroGetDlg::cellAt(int row) const {
    QVTableViewControl* table = table_ ? table_->getTableViewControl() : nullptr;
    return table ? dynamic_cast<QVHeroGetCell*>(table->cellAtIndex(row)) : nullptr;
}

// An unknown row gives null instead of adding an entry, which rows_[row] would do. A known row can
// still give null if the unit manager lacks the hero.
RTSHero* QVHeroGetDlg::getDataByIndex(int row) const {
    auto found = rows_.find(row);
    return found == rows_.end() ? nullptr : RTSUnitManager::shared()->getHero(found->second);
}

// The corner button closes through onBtnClose(), while btnReturn and btnDrawAgain share
// closeDialog().
void QVHeroGetDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == btnClose_) {
        onBtnClose(nullptr, 0);
    } else if (node == member("btnReturn") || node == member("btnDrawAgain")) {
        closeDialog();
    }
}

} // namespace Quarvel
