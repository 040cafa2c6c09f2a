/*
 * Compares a hero's star grade with the next one and starts the upgrade. showDialog stores the
 * hero's id before opening, and onDialogEnter runs fill, which looks the hero up, counts the
 * copies and writes the labels. The submit button relies on the two counts fill left behind:
 * enough copies send the request, too few open the hero selection in redeem mode. The answer
 * returns through callback, which redraws the dialog after a refusal.
 */
#include "View/UI/v2/dlg/hero/QVHeroEvolveDlg.h"

#include <cmath>

#include "Engine/UI/RTSUIFactory.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVLanguage.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/hero/QVHeroViews.h"
#include "View/UI/v2/dlg/hero/QVSelectHeroDlg.h"

namespace Quarvel {

namespace {
QVHeroEvolveDlg* live() { return QVDialogSingleton<QVHeroEvolveDlg>::current(); }
constexpr int kTipStyle = 1003;
constexpr float kStarScale = 0.7f;

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

// A null node or one that is not a label is skipped, so a name missing from the layout costs its
// text and nothing more.
void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

// Lays COUNT stars of the row side by side and centres the row in its parent.
void layRow(platform::Node* row, const std::vector<platform::Sprite*>& stars, int count, float width) {
    if (!row) return;
    // The stars are retained by the dialog, so emptying the row does not destroy them and the same
    // sprites can be laid again.
    row->removeAllChildren();
    for (int i = 0; i < count && i < static_cast<int>(stars.size()); ++i) {
        stars[i]->setPosition(i * width, 0);
        row->addChild(stars[i]);
    }
    // In a parent 300 wide, three stars 40 apart start at (300 - 120) / 2 = 90. A row without a
    // parent counts as having width 0.
    const float parentWidth = row->getParent() ? row->getParent()->getContentSize().width : 0;
    row->setPositionX((parentWidth - width * count) / 2);
}
} // namespace

const char* const QVHeroEvolveDlg::kMemberNames[] = {
    "imgBack",       "imgNeedBack",   "btnReturn",   "btnClose",       "lblName",          "lblLv",
    "imgInfo",       "nodeImg",       "nodeStar",    "btnSubmit",      "lblBtnTitle",      "lblNeedTitle",
    "nodeNeedImg",   "lblNeedCount",  "lblJob",      "lblLevel",       "lblSkillLevel",    "lblPreLevel",
    "lblAfterLevel", "lblPreSkillLevel", "lblAfterSkillLevel", "nodeLeftStar", "nodeRightStar"};
// Taken from the array itself, so it stays right when a name is added.
const int QVHeroEvolveDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVHeroEvolveDlg* QVHeroEvolveDlg::shared() { return QVDialogSingleton<QVHeroEvolveDlg>::shared(); }

void QVHeroEvolveDlg::purge() { QVDialogSingleton<QVHeroEvolveDlg>::purge(); }

QVHeroEvolveDlg* QVHeroEvolveDlg::create() { return QVDialogSingleton<QVHeroEvolveDlg>::made(new QVHeroEvolveDlg()); }

QVHeroEvolveDlg::QVHeroEvolveDlg() {
    declareMembers(kMemberNames, kMemberCount);
    for (int i = 0; i < QVHeroViews::kMaxStars; ++i) {
        // Both sides show stars at the same time and a sprite can have one parent, so each row
        // needs a set of its own.
        for (auto* row : {&leftStars_, &rightStars_}) {
            platform::Sprite* star = QVHeroViews::makeStar();
            star->setScale(kStarScale);
            // The vectors hold plain pointers; this reference keeps a star alive while it is in no
            // row, and the destructor gives it back.
            star->retain();
            row->push_back(star);
        }
    }
}

QVHeroEvolveDlg::~QVHeroEvolveDlg() {
    for (platform::Sprite* star : leftStars_) star->release();
    for (platform::Sprite* star : rightStars_) star->release();
    platform::releaseAndNull(contentNode_);
}

void QVHeroEvolveDlg::initDialogSetting() {
    setFrameStyle(FRAME_PLAIN);
    setFrameFlags(0);
    setSize(960, 640);
    setTitle(" ");
}

platform::Node* QVHeroEvolveDlg::createDialogContentElements() {
    platform::Node* content = platform::Node::create();
    platform::assignRetained(contentNode_, content);
    platform::Node* layout = read(kLayoutFile, content, this, 0, 0, false);
    // If the layout cannot be read, the empty holder is still returned, with its size left as it
    // was.
    if (layout) content->setContentSize(layout->getContentSize());
    logMissingMembers("QVHeroEvolveDlg", kLayoutFile);
    return content;
}

void QVHeroEvolveDlg::initEvents() {
    addTouchEventListener(member("btnReturn"), -1);
    addTouchEventListener(btnClose_, -1);
    addTouchEventListener(member("btnSubmit"), -1);
}

// The dialog keeps an id instead of a pointer, so each use asks the manager again. Id 0 stands for
// no hero.
RTSHero* QVHeroEvolveDlg::getHero() const { return heroId_ ? RTSUnitManager::shared()->getHero(heroId_) : nullptr; }

void QVHeroEvolveDlg::showDialog(RTSHero* hero) {
    // Must come before openDialog, since fill finds the hero through this id when the dialog is
    // entered.
    heroId_ = static_cast<unsigned>(QVHeroViews::unitIdOf(hero));
    openDialog();
}

void QVHeroEvolveDlg::onDialogEnter() { fill(); }

// Once the id is cleared, getHero gives null, and both fill and the submit button return early.
void QVHeroEvolveDlg::onDialogExit() { heroId_ = 0; }

void QVHeroEvolveDlg::fill() {
    RTSHero* hero = getHero();
    if (!hero) return;
    if (platform::Node* info = member("imgInfo")) info->setVisible(false);
    setText(member("lblNeedTitle"), game("lbl_evolve"));
    // The hero's star count is also the number of copies needed, so a 3-star hero needs 3. Both
    // counts stay in fields because the submit button compares them later without counting again.
    needed_ = QVHeroViews::starsOf(hero);
    owned_ = static_cast<int>(QVHeroModel::shared()->getUpgradeStarHero(hero).size());
    const bool enough = owned_ >= needed_;
    setText(member("lblBtnTitle"), game(enough ? "btn_evolve" : "btn_redeem"));
    if (platform::Node* count = member("lblNeedCount")) {
        count->setColor(enough ? platform::Color3B(0, 255, 0) : platform::Color3B(255, 0, 0));
    }
    setText(member("lblNeedCount"), std::to_string(owned_) + "/" + std::to_string(needed_));
    setText(member("lblJob"), game("lbl_star"));
    setText(member("lblLevel"), game("lbl_level_limit"));
    setText(member("lblSkillLevel"), game("lbl_skill_level"));
    const int unitType = QVHeroViews::unitTypeOf(hero);
    if (platform::Node* need = member("nodeNeedImg")) {
        // fill runs again after a refused request, so the earlier portrait is removed first.
        need->removeAllChildren();
        QVUIFacade::setUnitPortrait(need, unitType, 120, false, 0, 0);
    }
    const platform::Color3B colour = QVHeroModel::colorOf(QVHeroViews::qualityOf(hero));
    if (platform::Node* name = member("lblName")) name->setColor(colour);
    if (platform::Node* level = member("lblLv")) level->setColor(colour);

    // Caps what is drawn at the number of star sprites made; needed_ itself keeps the full count.
    const int s = std::min(needed_, QVHeroViews::kMaxStars);
    // Rounded down to a whole step between stars, so 40.6 becomes 40; with no stars made the step
    // is 0.
    const float width = std::floor(leftStars_.empty() ? 0 : leftStars_[0]->getContentSize().width);
    // For a hero with 3 stars, next is 4: the level caps read 30 and 40, and the skill levels 3
    // and 4. From 5 stars on, next stays at kMaxStars.
    const int next = s <= 4 ? s + 1 : QVHeroViews::kMaxStars;
    layRow(member("nodeLeftStar"), leftStars_, s, width);
    layRow(member("nodeRightStar"), rightStars_, next, width);
    setText(member("lblPreLevel"), std::to_string(s * 10));
    setText(member("lblAfterLevel"), std::to_string(next * 10));
    setText(member("lblPreSkillLevel"), std::to_string(s));
    setText(member("lblAfterSkillLevel"), std::to_string(next));

    setText(member("lblName"), QVHeroViews::nameOf(hero));
    if (platform::Node* image = member("nodeImg")) {
        // Each entry shows this hero's icon alone; the layout's own picture stays.
        image->removeChildByTag(kIconTag);
        if (platform::Sprite* icon = RTSUIFactory::shared()->getLargeUnitIcon(unitType, false)) {
            image->addChild(icon, 0, kIconTag);
        }
        if (platform::Node* frame = image->getChildByTag(1)) {
            const platform::Size size = frame->getContentSize();
            // Width and height are scaled separately to fill 230 by 300, so a picture of 460 by
            // 400 gets 0.5 and 0.75. The size test above prevents a division by zero.
            if (size.width > 0 && size.height > 0) frame->setScale(230 / size.width, 300 / size.height);
        }
    }
    QVHeroViews::drawStars(member("nodeStar"), stars_, s);
    setText(member("lblLv"), "Lv" + std::to_string(QVHeroViews::levelOf(hero)));
}

void QVHeroEvolveDlg::onElementClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    // Return closes this dialog alone, while the close button closes all open dialogs.
    if (node == member("btnReturn")) {
        closeDialog();
    } else if (node == btnClose_) {
        QVUIFacade::shared()->closeAllDialogs();
    } else if (node == member("btnSubmit")) {
        RTSHero* hero = getHero();
        if (!hero) return;
        // Uses the counts from the last fill, so the branch taken matches the label shown on the
        // button.
        if (owned_ < needed_) {
            QVSelectHeroDlg::shared()->showDialog(hero, QVSelectHeroDlg::MODE_REDEEM);
            return;
        }
        // The lambda captures no pointer to the dialog and asks live() when the answer arrives; if
        // there is no current dialog by then, the answer is dropped.
        QVHeroModel::shared()->req_upgradeStar(hero, this, [](QV_HERO_REP result, QVData* answer) {
            if (live()) live()->callback(result, answer);
        });
    }
}

void QVHeroEvolveDlg::callback(QV_HERO_REP result, QVData*) {
    // A success closes every dialog (the model does). A refusal brought the copies back.
    if (result == QV_HERO_REP_SUCCESS) return;
    QVUIFacade::shared()->addScrollTip(game("request_failed").c_str(), kTipStyle);
    // The copies must be counted again after a refusal. A dialog with no parent is not on screen,
    // and its next opening fills it anyway.
    if (getParent()) fill();
}

} // namespace Quarvel
