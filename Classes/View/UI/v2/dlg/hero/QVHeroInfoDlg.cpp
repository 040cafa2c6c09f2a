/*
 * Fills and runs the window of one hero. initUIReadOver draws the portrait, name, grade and
 * talent, then has initSkillDes cache the skill texts by slot; chooseTab copies one cached slot
 * into the labels. tick keeps the level line, the button text and the talent's numbers in step
 * with the hero. The hero is remembered by unit id, and the fill, tick and touch paths fetch hero_
 * from it anew, so a pointer left from an earlier call must not be relied on. A tap on the upgrade
 * button leads to feeding or evolution.
 */
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"

#include <cmath>
#include <cstdlib>

#include "Engine/Config/RTSCfgPropertyUtil.h"
#include "Foundation/RTSConfiguration.h"
#include "Engine/UI/RTSUIFactory.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Upgrade/RTSUpgradeSystem.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/hero/QVHeroViews.h"
#include "View/UI/v2/dlg/hero/QVHeroEvolveDlg.h"
#include "View/UI/v2/dlg/hero/QVSelectHeroDlg.h"
#include "Model/QVHeroModel.h"

namespace Quarvel {

namespace {
const platform::Color4B kOutline(0, 0, 0, 255);
constexpr const char* kTabChosen = "kvtResources/ui_new/kvtpng_ui_hero_skill_tab1.png";
constexpr const char* kTabOther = "kvtResources/ui_new/kvtpng_ui_hero_skill_tab2.png";
// Weapon speeds are kept in frames; the texts speak of seconds.
constexpr float kFramesPerSecond = 40;

using QVHeroViews::game;
using QVHeroViews::setText;
using QVHeroViews::show;

// A description key "target:type": the record the amount belongs to and the property.
bool splitKey(const std::string& key, std::string& target, int& type) {
    // The last colon counts, so a target may hold colons itself: "a:b:12" gives target "a:b" and
    // type 12. A key without a colon, or with nothing before it, is refused. Text that is no
    // number reads as 0 and is then judged by the validity check. The outputs may already be
    // written when the answer is false, so callers must test it.
    const size_t colon = key.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    target = key.substr(0, colon);
    type = std::atoi(key.c_str() + colon + 1);
    return RTSConfig::RTS_PROPERTY_TYPE_IsValid(type);
}

// The level marks of a skill: level "1" to "3" shows that many, stacked from y -18 up.
void drawLevelMarks(platform::Node* levels, const std::string& level) {
    if (!levels) return;
    // -1 stands for a text other than "0" to "3", the empty one included: the marks then stay as
    // they are, whereas "0" hides them.
    int count = -1;
    if (level == "0") count = 0;
    if (level == "1") count = 1;
    if (level == "2") count = 2;
    if (level == "3") count = 3;
    if (count < 0) return;
    for (int tag = 1; tag <= 3; ++tag) {
        platform::Node* mark = levels->getChildByTag(tag);
        if (!mark) continue;
        // For level "2", mark 2 goes to -18, mark 1 to -18 + 6 * (2 - 1) = -12, and mark 3 is
        // hidden without being moved.
        mark->setVisible(tag <= count);
        // The highest mark sits lowest: y -18, then -12 and -6 above it.
        if (tag <= count) mark->setPositionY(-18.0f + 6.0f * (count - tag));
    }
}
} // namespace

// The code asks for these nodes by the same strings, and the numbered ones are put together at run
// time ("sprTab" + "1"), so a renamed entry is not caught by the compiler.
const char* const QVHeroInfoDlg::kMemberNames[] = {
    "lblTitle",   "btnClose",   "btnReturn",  "nodeImg",     "lblName",      "nodeStar",     "btnUpgrade",
    "lblLvTip",   "lblLv",      "lblGiftTip", "lblGift",     "lblUpgrade",   "nodeSkill",    "sprTab1",
    "sprTab2",    "sprTab3",    "sprTab4",    "imgSkill1",   "imgSkill2",    "imgSkill3",    "imgSkill4",
    "nodeLevel1", "nodeLevel2", "nodeLevel3", "nodeLevel4",  "lblSkillTip",  "lblSkillKind", "lblSkillDes",
    "imgQuatity", "nodeBgBlueAdd", "nodeBgPurpleAdd"};
// The header declares the array without a size, so the count has to be worked out here, below the
// full list.
const int QVHeroInfoDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVHeroInfoDlg* QVHeroInfoDlg::shared() { return QVDialogSingleton<QVHeroInfoDlg>::shared(); }

void QVHeroInfoDlg::purge() { QVDialogSingleton<QVHeroInfoDlg>::purge(); }

QVHeroInfoDlg* QVHeroInfoDlg::create() { return QVDialogSingleton<QVHeroInfoDlg>::made(new QVHeroInfoDlg()); }

QVHeroInfoDlg::QVHeroInfoDlg() : QVHeroWindow("QVHeroInfoDlg", kLayoutFile, kMemberNames, kMemberCount) {
    dialogType_ = 0;
}

QVHeroInfoDlg::~QVHeroInfoDlg() = default;

// The id is what lasts; hero_ set here is replaced by a lookup at the next fill, tick or entry.
void QVHeroInfoDlg::setHero(RTSHero* hero) {
    heroId_ = static_cast<unsigned>(QVHeroViews::unitIdOf(hero));
    hero_ = hero;
}

// Id 0 means no hero was set. The result can be null, and callers stop or skip their work then.
RTSHero* QVHeroInfoDlg::getHero() const { return heroId_ ? RTSUnitManager::shared()->getHero(heroId_) : nullptr; }

// Reads hero_ as it stands, so hero_ has to be fetched first. Entry 0 is the talent and the rest
// are skills; a unit without a configuration record gives an empty list.
std::vector<std::string> QVHeroInfoDlg::displaySkills() const {
    std::vector<std::string> entries;
    const RTSConfig::RTSCfgUnit* unit =
        RTSConfiguration::shared()->getUnit(std::to_string(QVHeroViews::unitTypeOf(hero_)));
    if (unit) entries.assign(unit->displayskills().begin(), unit->displayskills().end());
    return entries;
}

std::string QVHeroInfoDlg::upgradeText(int level, int stars) {
    // The top level is tested first because a five star hero at level 50 also meets the next test
    // (5 * 10). Level 20 with two stars gives the evolve text, level 19 the upgrade text.
    if (level == kTopLevel) return game("btn_max_level");
    if (level == stars * 10) return game("btn_evolve");
    return game("btn_upgrade");
}

void QVHeroInfoDlg::initUIReadOver() {
    setUpCornerButtons();
    // Without a hero the window keeps whatever it showed before, apart from the corner buttons set
    // up above.
    hero_ = getHero();
    if (!hero_) return;

    if (auto* title = dynamic_cast<platform::Label*>(member("lblTitle"))) {
        title->enableOutline(kOutline, 2);
        title->setString(QVLanguage::shared()->get("building43_name", nullptr, "buildings"));
    }
    setText(member("lblName"), QVHeroViews::nameOf(hero_));
    const int unitType = QVHeroViews::unitTypeOf(hero_);
    if (platform::Node* image = member("nodeImg")) {
        // The window is filled again for other heroes, so the previous portrait has to go before a
        // new one is added.
        image->removeAllChildren();
        if (platform::Sprite* icon = RTSUIFactory::shared()->getLargeUnitIcon(unitType, false)) image->addChild(icon);
    }

    const int quality = QVHeroViews::qualityOf(hero_);
    // Both backgrounds are set on each fill, so one shown for an earlier hero disappears. Unit
    // types above 6499 get neither, whatever their quality.
    const bool decorated = unitType <= 6499;
    show(member("nodeBgBlueAdd"), decorated && quality == 2);
    show(member("nodeBgPurpleAdd"), decorated && quality == 3);
    if (platform::Node* frame = member("imgQuatity")) frame->setColor(QVHeroModel::colorOfBackground(quality));

    const int level = QVHeroViews::levelOf(hero_);
    const int stars = QVHeroViews::starsOf(hero_);
    // Heroes of another kind have no stars, level line or upgrade button here. Hiding lblLv also
    // stops tick from rewriting the level, since tick checks that label's visibility.
    const bool ordinary = QVHeroViews::kindOf(hero_) == 0;
    const char* const gradeMembers[] = {"nodeStar", "lblLvTip", "lblLv", "btnUpgrade", "lblUpgrade"};
    for (const char* name : gradeMembers) show(member(name), ordinary);
    if (ordinary) {
        setText(member("lblLvTip"), game("base_level") + ":");
        QVHeroViews::drawStars(member("nodeStar"), stars_, stars);
        setText(member("lblLv"), std::to_string(level) + "/" + std::to_string(stars * 10));
        // At the top level the button goes but its label stays, reading the maximum level text.
        show(member("btnUpgrade"), level != kTopLevel);
        setText(member("lblUpgrade"), upgradeText(level, stars));
    }

    const std::vector<std::string> entries = displaySkills();
    if (!entries.empty()) {
        // The first four characters of an entry are its text number: an entry starting with "1001"
        // takes its name from "1001_name".
        setText(member("lblGiftTip"), QVLanguage::shared()->getSkill(entries[0].substr(0, 4) + "_name"));
    }
    // The talent's description is written by tick, so this call fills it at once instead of
    // leaving the old text until the next tick.
    tick(1);
    if (entries.size() > 1) {
        show(member("nodeSkill"), true);
        // All slots are hidden first, because initSkillDes shows just those that have an entry.
        // With three entries, slots 1 and 2 appear while 3 and 4 stay hidden.
        for (int n = 1; n <= kSkillSlots; ++n) {
            const std::string number = std::to_string(n);
            show(member(("sprTab" + number).c_str()), false);
            show(member(("imgSkill" + number).c_str()), false);
            show(member(("nodeLevel" + number).c_str()), false);
        }
        initSkillDes();
    } else {
        show(member("nodeSkill"), false);
    }
}

void QVHeroInfoDlg::initSkillDes() {
    // Slots without a skill must end up empty, or their tabs would still give the texts of the
    // hero shown before.
    for (int slot = 0; slot < kSkillSlots; ++slot) {
        skillNames_[slot].clear();
        skillDescriptions_[slot].clear();
        skillKinds_[slot].clear();
    }
    const std::vector<std::string> entries = displaySkills();
    const int stars = QVHeroViews::starsOf(hero_);
    RTSConfiguration* configuration = RTSConfiguration::shared();
    // Entry 0 is the talent; the window has room for four skills after it.
    for (size_t i = 1; i < entries.size() && i <= static_cast<size_t>(kSkillSlots); ++i) {
        const std::string& entry = entries[i];
        const std::string number = entry.substr(0, 4);
        // An active skill has "skill" from the sixth character on, as in "1001_skill"; the others
        // are passive. The size test comes first because substr throws when its start lies beyond
        // the end of a short entry.
        const bool active = entry.size() > 5 && entry.substr(5) == "skill";
        std::string icon;
        if (active) {
            if (const RTSConfig::RTSCfgWeapon* weapon = configuration->getWeapon(entry)) icon = weapon->icon();
        } else if (const RTSConfig::RTSCfgPassiveAbility* ability = configuration->getPassiveAbility(entry)) {
            icon = ability->icon();
        }
        // One vector serves all skills in turn, so it is emptied for each. Amounts are added in
        // key order, and a refused key adds nothing, which moves later amounts one place forward.
        skillAmounts_.clear();
        const std::vector<std::string> keys = RTSUpgradeSystem::shared()->getDicKeys(active ? 1 : 0, entry);
        for (const std::string& key : keys) {
            std::string target;
            int type = 0;
            if (!splitKey(key, target, type)) continue;
            // Skills are computed from the star grade, while the talent in tick follows the hero's
            // level.
            float amount = RTSUpgradeSystem::shared()->getAmount(static_cast<RTSConfig::RTS_PROPERTY_TYPE>(type),
                                                                  target, stars, 0, nullptr);
            // A speed of 60 frames becomes 60 / 40 = 1.5 seconds in the text.
            if (type == RTSConfig::RTS_PROPERTY_TYPE_WEAPON_SPEED) amount /= kFramesPerSecond;
            skillAmounts_.push_back(amount);
        }
        const size_t slot = i - 1;
        skillNames_[slot] = QVLanguage::shared()->getSkill(number + "_name");
        skillDescriptions_[slot] = QVLanguage::shared()->getSkill(number + "_description", skillAmounts_);
        skillKinds_[slot] = game(active ? "skill_a" : "skill_p");

        // The icon is an image name and the number of level marks, joined by "_".
        std::string image;
        std::string level;
        // The split is at the last underscore, so "ice_wall_2" gives image "ice_wall" and level
        // "2".
        const size_t underscore = icon.rfind('_');
        if (underscore != std::string::npos) {
            image = icon.substr(0, underscore);
            level = icon.substr(underscore + 1);
        }
        const std::string n = std::to_string(i);
        if (platform::Node* picture = member(("imgSkill" + n).c_str())) {
            QVUIFacade::loadImage(picture, "images/skill/" + image + ".png", true);
            picture->setVisible(true);
        }
        platform::Node* levels = member(("nodeLevel" + n).c_str());
        show(levels, true);
        drawLevelMarks(levels, level);
        show(member(("sprTab" + n).c_str()), true);
    }
}

// Works from the cached texts alone, so initSkillDes has to run before it for a new hero. A slot
// outside 0 to 3 changes nothing.
void QVHeroInfoDlg::chooseTab(int slot) {
    if (slot < 0 || slot >= kSkillSlots) return;
    chosenTab_ = slot;
    for (int i = 0; i < kSkillSlots; ++i) {
        auto* tab = dynamic_cast<platform::Sprite*>(member(("sprTab" + std::to_string(i + 1)).c_str()));
        if (tab) replaceSpriteImage(tab, i == slot ? kTabChosen : kTabOther);
    }
    setText(member("lblSkillTip"), skillNames_[slot]);
    setText(member("lblSkillKind"), skillDescriptions_[slot]);
    setText(member("lblSkillDes"), skillKinds_[slot]);
}

void QVHeroInfoDlg::tick(float) {
    // Fetched on each tick because the hero may have gone since the last one; the labels then keep
    // their last texts.
    hero_ = getHero();
    if (!hero_) return;
    const int level = QVHeroViews::levelOf(hero_);
    const int stars = QVHeroViews::starsOf(hero_);
    platform::Node* levelLine = member("lblLv");
    if (levelLine && levelLine->isVisible()) {
        setText(levelLine, std::to_string(level) + "/" + std::to_string(stars * 10));
        setText(member("lblUpgrade"), upgradeText(level, stars));
    }
    platform::Node* gift = member("lblGift");
    const std::vector<std::string> entries = displaySkills();
    if (!gift || !gift->isVisible() || entries.empty()) return;
    talentAmounts_.clear();
    for (const std::string& key : RTSUpgradeSystem::shared()->getDicKeys(0, entries[0])) {
        std::string target;
        int type = 0;
        if (!splitKey(key, target, type)) continue;
        const auto property = static_cast<RTSConfig::RTS_PROPERTY_TYPE>(type);
        float amount = 0;
        // Below level 2 the talent shows its configured base value without its sign; from level 2
        // on the upgrade system works out the amount for that level.
        if (level < 2) {
            amount = std::fabs(RTSCfgPropertyUtil::shared()->getPropertyValue(property, target));
        } else {
            amount = RTSUpgradeSystem::shared()->getAmount(property, target, level, 0, nullptr);
        }
        talentAmounts_.push_back(amount);
    }
    setText(gift, QVLanguage::shared()->getSkill(entries[0].substr(0, 4) + "_description", talentAmounts_));
}

void QVHeroInfoDlg::onEnter() {
    QVUIDialog::onEnter();
    hero_ = getHero();
    addTouchEventListener(member("btnUpgrade"), -1);
    for (int n = 1; n <= kSkillSlots; ++n) {
        platform::Node* tab = member(("sprTab" + std::to_string(n)).c_str());
        // The listener sits on the tab's parent, not on the tab sprite, and onTouchClick compares
        // with the parent for the same reason.
        if (tab && tab->getParent()) addTouchEventListener(tab->getParent(), -1);
    }
    chooseTab(0);
    // When the stored source is "bingying" the hero can be looked at but not upgraded. This runs
    // after the fill and overrides the visibility set there.
    const bool fromBarracks = QVStorage::shared()->getValue("heroInfoSource") == "bingying";
    const bool upgradable = !fromBarracks && QVHeroViews::kindOf(hero_) == 0;
    show(member("btnUpgrade"), upgradable && QVHeroViews::levelOf(hero_) != kTopLevel);
    show(member("lblUpgrade"), upgradable);
}


void QVHeroInfoDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == btnClose_) {
        onBtnClose(nullptr, 0);
        return;
    }
    if (node == member("btnReturn")) {
        onBtnReturn(nullptr, 0);
        return;
    }
    for (int n = 1; n <= kSkillSlots; ++n) {
        platform::Node* tab = member(("sprTab" + std::to_string(n)).c_str());
        if (tab && node == tab->getParent()) {
            chooseTab(n - 1);
            return;
        }
    }
    // Tabs are handled above without a hero, as their texts are cached; an upgrade needs one that
    // still exists.
    hero_ = getHero();
    if (node == member("btnUpgrade") && hero_) upgradeHero();
}

void QVHeroInfoDlg::upgradeHero() {
    const int level = QVHeroViews::levelOf(hero_);
    if (level > kTopLevel - 1) return;
    RTSHero* hero = hero_;
    // At the cap, such as level 30 with three stars, the hero evolves; otherwise it is fed through
    // QVSelectHeroDlg, which is a different class from QVHeroSelectDlg.
    if (level == QVHeroViews::starsOf(hero) * 10) {
        QVHeroEvolveDlg* evolve = QVHeroEvolveDlg::shared();
        // An evolution window left open behind goes first, so it opens on this hero.
        if (evolve->getParent()) evolve->closeDialog();
        evolve->showDialog(hero);
    } else {
        QVSelectHeroDlg::shared()->refreshDialog(hero, QVSelectHeroDlg::MODE_FEED);
    }
}

} // namespace Quarvel
