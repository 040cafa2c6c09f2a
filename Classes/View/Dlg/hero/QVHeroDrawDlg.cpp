/*
 * Plays the reveal of one drawn card as a chain of timed actions and turns taps into the next
 * step. The resource texts are set first, then show() fills the card from the model's lottery list
 * and starts the flight. The flight's callbacks start the flip and bring in the buttons, and the
 * flip ends with the effects and the flashing frame. A tap closes the popup, opens the hero
 * information or requests another draw, whose answer comes back through show(). Closing only hides
 * the node, so the card's pose has to be put back by hand.
 */
#include "View/Dlg/hero/QVHeroDrawDlg.h"

#include "Engine/Effect/RTSEffects.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIFactory.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreloadedData.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionMotion.h"
#include "Platform/Scene/ActionRepeat.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/OrbitCamera.h"
#include "View/Core/QVTouchBlocker.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVRechargeDlg.h"
#include "View/Dlg/hero/QVHeroAltarDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"
#include "View/Dlg/hero/QVHeroViews.h"

namespace Quarvel {

namespace {
// Timed callbacks and the answer to a draw find the popup through this and test it for null
// instead of capturing this, so a late callback has no stale pointer to follow.
QVHeroDrawDlg* live() { return QVDialogSingleton<QVHeroDrawDlg>::current(); }
constexpr int kFlashTarget = 200;
constexpr int kFlashStep = 10;

using QVHeroViews::setText;
} // namespace

// member() finds nodes by these names, so they must match both the layout and the strings used
// below. showTeXiao() builds teXiao1 to teXiao4 from a number, so a search for the full names
// finds no use.
const char* const QVHeroDrawDlg::kMemberNames[] = {
    "btnAgain", "btnOk",   "node_draw_hero_bg", "nodeImgShowDraw", "imgInfo",     "nodeStar",   "nodeTeXiao",
    "teXiao1",  "teXiao2", "teXiao3",           "teXiao4",         "nodeHero",    "lblName",    "lblCount",
    "imgKuang", "imgFlyIn", "nodeBtn",          "nodeBlueYezi",    "nodeZiYing",  "nodeContent", "imgHeroBg",
    "lblOne"};
const int QVHeroDrawDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVHeroDrawDlg* QVHeroDrawDlg::shared() { return QVDialogSingleton<QVHeroDrawDlg>::shared(); }

void QVHeroDrawDlg::purge() { QVDialogSingleton<QVHeroDrawDlg>::purge(); }

QVHeroDrawDlg* QVHeroDrawDlg::create() { return QVDialogSingleton<QVHeroDrawDlg>::made(new QVHeroDrawDlg()); }

QVHeroDrawDlg::QVHeroDrawDlg() { declareMembers(kMemberNames, kMemberCount); }

QVHeroDrawDlg::~QVHeroDrawDlg() = default;

bool QVHeroDrawDlg::init() {
    if (!QVUIElement::init()) return false;
    setElementTouchPriority(-700);
    setElementTouchBlock(true);
    blocker_ = QVTouchBlocker::create();
    addChild(blocker_, -1);
    // The names must be declared before this read, which the constructor does, and the check for
    // missing ones makes sense only after it.
    read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVHeroDrawDlg", kLayoutFile);
    return true;
}

// The hero is kept as a unit id and looked up on each call, so no pointer is held between taps.
// The result is null before the first reveal, when the id is 0, and callers have to test it.
RTSHero* QVHeroDrawDlg::getHero() const { return heroId_ ? RTSUnitManager::shared()->getHero(heroId_) : nullptr; }

void QVHeroDrawDlg::onEnter() {
    QVUIElement::onEnter();
    if (blocker_) blocker_->setUserData(-1);
    for (const char* name : {"btnAgain", "btnOk", "imgInfo"}) addTouchEventListener(member(name), -1);
    addTouchEventListener(blocker_, -1);
    // The face of the card stays out of sight until showHeroAnimation() turns it over.
    QVHeroViews::show(member("nodeHero"), false);
    QVHeroViews::title(member("btnAgain"), "btn_draw_again");
    QVHeroViews::title(member("btnOk"), "btn_ok");
    const platform::Size& win = platform::Director::shared().getWinSize();
    if (platform::Node* content = member("nodeContent")) {
        // Centres the content 30 above the middle: a 960 by 640 window gives (480, 350).
        content->setPosition(win.width / 2, win.height / 2 + 30);
        content->setVisible(true);
    }
    setText(member("lblOne"), std::to_string(QVHeroAltarDlg::kOnePrice));
}

// Has to run before show(), because initUnitList() reads the flag for a card of kind 2. Both texts
// are needed: a label with an empty amount counts as no resources.
void QVHeroDrawDlg::setStrInfo(const std::string& label, const std::string& amount) {
    label_ = label;
    amount_ = amount;
    hasResources_ = !label.empty() && !amount.empty();
}

// Joins the tooltip layer only when it has no parent, so repeated calls reuse the same node. It
// turns visible before the card is filled because initUnitList() may decide to hide it again.
void QVHeroDrawDlg::show() {
    if (!getParent()) QVUILayers::shared()->tooltipLayer()->addChild(this);
    setVisible(true);
    initUnitList();
}

// Leaves the popup in its layer and stops no actions; callers that end a reveal also call
// resetHeroAnimation().
void QVHeroDrawDlg::hide() {
    setVisible(false);
    QVHeroViews::show(member("nodeHero"), false);
    QVHeroViews::show(member("nodeBtn"), false);
    QVHeroViews::show(member("node_draw_hero_bg"), false);
}

void QVHeroDrawDlg::initUnitList() {
    for (const char* name : {"nodeBlueYezi", "nodeZiYing", "nodeStar", "imgInfo"}) QVHeroViews::show(member(name), false);
    // The resting place must be read before showAnimation() moves the card to its starting point,
    // since the flight ends here.
    if (platform::Node* fly = member("imgFlyIn")) flyRest_ = fly->getPosition();
    const std::vector<RTSHero*> drawn = QVHeroModel::shared()->getLotteryHeros();
    // Only a single card can be revealed here. With an empty list or several heroes no animation
    // starts, and the id and quality of the previous card stay.
    if (drawn.size() != 1) return;
    RTSHero* hero = drawn[0];
    heroId_ = static_cast<unsigned>(QVHeroViews::unitIdOf(hero));
    quality_ = 0;
    effects_ = 0;
    if (platform::Node* image = member("nodeImgShowDraw")) {
        image->removeAllChildren();
        if (platform::Sprite* icon = RTSUIFactory::shared()->getLargeUnitIcon(QVHeroViews::unitTypeOf(hero), false)) {
            image->addChild(icon);
        }
    }
    // Kind 2 shows the resource texts, kind 1 an experience card with its level, and other kinds a
    // hero. Only the hero branch sets quality_, so the first two keep 0 and get no quality
    // effects.
    const int kind = QVHeroViews::kindOf(hero);
    if (kind == 2) {
        if (!hasResources_) {
            hide();
            return;
        }
        setText(member("lblName"), label_);
        setText(member("lblCount"), amount_);
    } else if (kind == 1) {
        setText(member("lblName"), QVLanguage::shared()->get("exp_card", nullptr, "game"));
        setText(member("lblCount"), "Lv" + std::to_string(QVHeroViews::levelOf(hero)));
    } else {
        quality_ = QVHeroViews::qualityOf(hero);
        QVHeroViews::show(member("nodeStar"), true);
        QVHeroViews::show(member("imgInfo"), true);
        setText(member("lblName"), QVHeroViews::nameOf(hero));
        setText(member("lblCount"), "X1");
        QVHeroViews::show(member("nodeBlueYezi"), quality_ == 2);
        QVHeroViews::show(member("nodeZiYing"), quality_ == 3);
    }
    // Qualities above 3 fall back to 0 for the background colour and for showTeXiao(). A hero of
    // quality 4 therefore gets colour 0 and no spawned effects.
    if (quality_ > 3) quality_ = 0;
    if (platform::Node* background = member("imgHeroBg")) background->setColor(QVHeroModel::colorOfBackground(quality_));
    showAnimation();
}

void QVHeroDrawDlg::showAnimation() {
    QVHeroViews::show(member("node_draw_hero_bg"), true);
    platform::Node* fly = member("imgFlyIn");
    if (!fly) return;
    fly->setVisible(true);
    fly->setRotation(0);
    fly->setScale(0.4f);
    fly->setPosition(400, 500);
    // The turn, flight and pause take 0.1 + 0.5 + 1 = 1.6 seconds before the flip starts. The
    // buttons follow 0.3 seconds later, at 1.9, while the flip still runs until 2.1.
    fly->runAction(platform::Sequence::create(
        {platform::RotateTo::create(0.1f, 360),
         platform::Spawn::create({platform::MoveTo::create(0.5f, flyRest_), platform::RotateTo::create(0.5f, 1800),
                                  platform::ScaleTo::create(0.5f, 1)}),
         platform::DelayTime::create(1), platform::CallFunc::create([] {
             if (live()) live()->showHeroAnimation();
         }),
         platform::DelayTime::create(0.3f), platform::CallFunc::create([] {
             if (live()) live()->showBtn();
         })}));
}

// The back turns from 0 to 90 degrees in a quarter second, is edge-on and hides. The front waits
// just as long, then appears edge-on at 270 and turns 90 more to 360, facing the player. Unequal
// times would leave a gap or show both sides at once.
void QVHeroDrawDlg::showHeroAnimation() {
    platform::Node* back = member("node_draw_hero_bg");
    platform::Node* front = member("nodeHero");
    if (!back || !front) return;
    back->setVisible(true);
    front->setVisible(false);
    back->runAction(platform::Sequence::create(
        {platform::OrbitCamera::create(0.25f, 1, 0, 0, 90, 0, 0), platform::Hide::create()}));
    front->runAction(platform::Sequence::create(
        {platform::DelayTime::create(0.25f), platform::Show::create(),
         platform::OrbitCamera::create(0.25f, 1, 0, 270, 90, 0, 0), platform::CallFunc::create([] {
             if (!live()) return;
             live()->showTeXiao();
             live()->showKuang();
         })}));
}

void QVHeroDrawDlg::showTeXiao() {
    if (quality_ != 2 && quality_ != 3) return;
    platform::Node* front = member("nodeHero");
    if (!front) return;
    // The four anchors are placed around a point 300 left of the card's front. With nodeHero at
    // (480, 320) that point is (180, 320), and the first effect lands at (80, 370).
    const float x0 = front->getPositionX() - 300;
    const float y0 = front->getPositionY();
    const platform::Vec2 places[] = {{x0 - 100, y0 + 50}, {x0 + 120, y0 + 30}, {x0 - 50, y0 - 100}, {x0 + 80, y0 - 80}};
    for (int i = 0; i < 4; ++i) {
        platform::Node* anchor = member(("teXiao" + std::to_string(i + 1)).c_str());
        if (!anchor) continue;
        anchor->setPosition(places[i]);
        RTSEffects::shared()->spawn(anchor, kEffect);
        ++effects_;
    }
}

// Repeats a flash step every 0.3 seconds without end; onTouchClick() is what stops it.
void QVHeroDrawDlg::showKuang() {
    platform::Node* frame = member("imgKuang");
    if (!frame) return;
    frame->runAction(platform::RepeatForever::create(platform::Sequence::create(
        {platform::CallFunc::create([] {
             if (live()) live()->showKuangFlashing();
         }),
         platform::DelayTime::create(0.3f)})));
}

// Moves the opacity one step towards the target, using the value read once, so a call makes at
// most one change. Starting at 255 it falls to 205, then alternates between 195 and 205, which is
// the visible flashing. At exactly 200 neither test holds and it stays still.
void QVHeroDrawDlg::showKuangFlashing() {
    platform::Node* frame = member("imgKuang");
    if (!frame) return;
    const int opacity = frame->getOpacity();
    if (opacity > kFlashTarget) frame->setOpacity(static_cast<uint8_t>(opacity - kFlashStep));
    if (opacity < kFlashTarget) frame->setOpacity(static_cast<uint8_t>(opacity + kFlashStep));
}

void QVHeroDrawDlg::showBtn() {
    QVHeroViews::show(member("nodeBtn"), true);
    // While the guide is active it points at btnOk, the one button that onTouchClick() then
    // accepts.
    if (QVHeroAltarDlg::needPromptGetHeros()) RTSUIPrompt::shared()->show(member("btnOk"));
}

// Puts both sides back to the start of a reveal. The actions are stopped first, or a flip still
// under way would go on turning them; the orbits of zero duration then set the angles at once.
void QVHeroDrawDlg::resetHeroAnimation() {
    if (platform::Node* front = member("nodeHero")) {
        front->stopAllActions();
        front->runAction(platform::OrbitCamera::create(0, 1, 0, 0, -90, 0, 0));
        front->setVisible(false);
    }
    if (platform::Node* back = member("node_draw_hero_bg")) {
        back->stopAllActions();
        back->runAction(platform::OrbitCamera::create(0, 1, 0, 0, 0, 0, 0));
        back->setVisible(true);
    }
}

void QVHeroDrawDlg::tick(float) {
    // The button follows the preloaded lottery entry on each tick, and onTouchClick() checks the
    // enabled state again before drawing.
    if (auto* again = dynamic_cast<platform::ControlButton*>(member("btnAgain"))) {
        again->setEnabled(QVPreloadedData::shared()->getHeroLottery(HERO::HERO_LOTTERY_ONE) != nullptr);
    }
}

void QVHeroDrawDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node || node == blocker_) return;
    // Reached for taps on anything but the blocker, so touching the backdrop leaves the frame
    // flashing.
    if (platform::Node* frame = member("imgKuang")) frame->stopAllActions();
    if (QVHeroAltarDlg::needPromptGetHeros()) {
        if (node != member("btnOk")) return;
        RTSUIPrompt::shared()->hide();
        RTSTriggerActionPromptUI::shared()->setCurrentTarget(0, "");
        hide();
        resetHeroAnimation();
        return;
    }
    if (node == member("btnOk")) {
        hide();
        resetHeroAnimation();
    } else if (node == member("imgInfo")) {
        if (RTSHero* hero = getHero()) {
            QVHeroInfoDlg::shared()->setHero(hero);
            // The popup is hidden before the information dialog opens, so it doesn't stay over it
            // in the tooltip layer.
            hide();
            QVHeroInfoDlg::shared()->openDialog();
        }
        resetHeroAnimation();
    } else if (node == member("btnAgain")) {
        auto* again = dynamic_cast<platform::ControlButton*>(node);
        if (again && again->isEnabled()) drawAgain();
    }
}

void QVHeroDrawDlg::drawAgain() {
    for (const char* name : {"node_draw_hero_bg", "nodeBtn", "nodeHero"}) QVHeroViews::show(member(name), false);
    resetHeroAnimation();
    // The same as at least the price: 250 credits request a draw, 249 open the recharge dialog.
    if (QVLoginUser::shared()->getCredits() > QVHeroAltarDlg::kOnePrice - 1) {
        QVHeroModel::shared()->req_lottery(HERO::HERO_LOTTERY_ONE, this, [](QV_HERO_REP result, QVData* answer) {
            if (live()) live()->drawAgainCallBack(result, answer);
        });
    } else {
        hide();
        QVRechargeDlg::shared()->openDialog();
    }
}

void QVHeroDrawDlg::drawAgainCallBack(QV_HERO_REP result, QVData* answer) {
    if (result != QV_HERO_REP_SUCCESS) return;
    std::string label;
    std::string amount;
    QVHeroViews::resourceTexts(answer, label, amount);
    // The type and texts of the new draw replace the old ones before show() reads them; empty
    // texts clear the resource flag left by an earlier duplicate.
    setDrawType(DRAW_ONE);
    setStrInfo(label, amount);
    show();
}

} // namespace Quarvel
