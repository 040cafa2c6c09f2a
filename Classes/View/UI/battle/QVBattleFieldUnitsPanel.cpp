/*
 * Runs the strip of unit groups in a battle, together with the auto and all-in toggles. The panel
 * makes a scroll view, whose content makes the slots from the containers in RTSAttack; on each
 * tick in attack mode the panel reads the counts again and hands them to setSlot, which updates
 * pictures, status and energy bar. Taps on slots go to the view and taps on toggles to the panel,
 * and both change the selection in RTSUnitManager as well as in the slots. The chosen group is
 * kept in the panel's dropContainer_, from which newly built content selects its slot again.
 */
#include "View/UI/battle/QVBattleFieldUnitsPanel.h"

#include <algorithm>

#include "Engine/Army/RTSAttack.h"
#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/RTSAudio.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSUIFactory.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVABTest.h"
#include "Game/QVAttackMode.h"
#include "Game/QVInputManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVHeroModel.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionRepeat.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/OrbitCamera.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVGenerateTip.h"

namespace Quarvel {

namespace {


// Each name stands at the index of its node in members_, the array passed along with this list. A
// name added here needs kMemberCount raised as well, which the static_assert in init checks.
const char* const kSlotMembers[] = {
    "nodeClick", "imgSlotBg", "imgSlotSelected", "nodeImg", "nodeImgSkill", "imgSlotBottom",
    "nodeUnitImg", "nodeUnitCount", "lblUnitCount", "nodeTishi", "lblTishi", "imgLeft",
    "imgRight", "nodeSkillClick", "imgEnergyBack", "imgEnergy", "imgSkillOk",
};
const char* const kPanelMembers[] = {
    "layoutScrollView", "rectBackground", "img_auto", "img_allin", "img_auto_o", "img_nauto",
    "img_autofont", "img_nautofont", "img_isAllin", "img_nAllin",
};
constexpr float kSlotWidth = 120;
constexpr float kStripHeight = 110;
constexpr float kStripLeft = 20;
constexpr int kMaxDeployedContainers = 5;
constexpr int kLastUnitType = 5999;
constexpr float kFlipSeconds = 0.16f;
// A tip is removed by the number it was added under: selectSkill adds the target tip and
// cancelSelectSkill removes it, while a click in the scroll view removes the select tip that
// changeToSkill adds.
constexpr int kTipSkillTarget = 1;
constexpr int kTipSelectSkill = 2;
constexpr int kPromptBlock = 30000;
constexpr int kPromptGroup = 30001;
constexpr int kPromptSkill = 30002;
const platform::Color3B kWhite(255, 255, 255);

void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void greyWithChildren(platform::Node* node, bool grey) {
    if (!node) return;
    node->setGrey(grey);
    for (platform::Node* child : node->getChildren())
        if (dynamic_cast<platform::Sprite*>(child)) child->setGrey(grey);
}

bool inTutorial() {
    return QVLoginUser::shared()->isInTutorial();
}

// The hero's skill weapon: the first of its list, else its one weapon.
IRTSWeapon* skillWeapon(IRTSUnit* hero) {
    if (!hero) return nullptr;
    return hero->getWeapons().empty() ? hero->getWeapon() : hero->getWeapons().front();
}

// The hero skill's fire cost; 0 without one.
int fireCost(RTSHero* hero) {
    IRTSWeapon* weapon = skillWeapon(hero);
    IRTSWeaponModel* model = weapon ? weapon->getModel() : nullptr;
    const RTSConfig::RTSCfgWeapon* config = model ? model->getConfig() : nullptr;
    // A missing step in the chain gives 0, at which updateEnergyProgress leaves the bar's height
    // and the faces alone.
    return config && config->has_firecost() ? static_cast<int>(config->firecost().amount()) : 0;
}

} // namespace

// --- slot ---------------------------------------------------------------------------

QVBattleFieldUnitsPanelSlot* QVBattleFieldUnitsPanelSlot::create() {
    return platform::createAutoreleased<QVBattleFieldUnitsPanelSlot>();
}

bool QVBattleFieldUnitsPanelSlot::init() {
    if (!QVUIElement::init()) return false;
    static_assert(sizeof(kSlotMembers) / sizeof(kSlotMembers[0]) == kMemberCount, "one slot per member");
    readWithMembers(kLayout, kSlotMembers, members_, kMemberCount, __FUNCTION__, __LINE__);
    return true;
}

platform::Node* QVBattleFieldUnitsPanelSlot::member(const std::string& name) const {
    return memberIn(kSlotMembers, members_, kMemberCount, name);
}

void QVBattleFieldUnitsPanelSlot::onEnter() {
    QVUIElement::onEnter();
    changeToUnit();
    if (platform::Node* energy = member("imgEnergy")) energy->setScaleY(0);
    show(member("imgSkillOk"), false);
    show(member("nodeTishi"), false);
    show(member("nodeSkillClick"), false);
    if (auto* tip = dynamic_cast<platform::Label*>(member("lblTishi")))
        tip->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
    // The slot was filled before it entered: its status shows again over the reset look.
    const int status = status_;
    // Gets past the early return in changeStatus, which would otherwise find the same value and
    // draw nothing.
    status_ = -1;
    changeStatus(status);
}

void QVBattleFieldUnitsPanelSlot::greyLook(bool grey) {
    QVTextureController* textures = QVTextureController::shared();
    auto* bg = dynamic_cast<platform::Sprite*>(member("imgSlotBg"));
    auto* bottom = dynamic_cast<platform::Sprite*>(member("imgSlotBottom"));
    if (bg) bg->setGrey(grey);
    if (bottom) bottom->setGrey(grey);
    for (const char* name : {"imgEnergyBack", "imgEnergy"}) {
        if (platform::Node* node = member(name)) textures->setSpriteGrey(node, grey);
    }
}

// The statuses touch different parts and so lie over each other: DEPLOYED and WAITING change the
// frame and the count's colour, SELECTED and UNSELECTED the markers and the height of nodeClick. A
// slot set to SELECTED and then to DEPLOYED keeps its markers although status_ no longer says so;
// selected_ still does.
void QVBattleFieldUnitsPanelSlot::changeStatus(int status) {
    if (status == status_) return;
    status_ = status;
    show(member("nodeTishi"), false);
    platform::Node* left = member("imgLeft");
    // Remembered so that the end of the method can tell a marker that has just appeared from one
    // that was already there, and report the selection once.
    const bool leftBefore = left && left->isVisible();
    auto* bg = dynamic_cast<platform::Sprite*>(member("imgSlotBg"));
    auto* bottom = dynamic_cast<platform::Sprite*>(member("imgSlotBottom"));
    auto* count = dynamic_cast<platform::Label*>(member("lblUnitCount"));
    const float bgHeight = bg ? bg->getContentSize().height : 0;
    switch (status) {
    case STATUS_DEPLOYED:
    case STATUS_WAITING:
        QVReadKVTI::replaceSpriteImage(bg, status == STATUS_DEPLOYED ? "images/icon/slot_liang.png"
                                                                      : "images/icon/slot_an.png");
        QVReadKVTI::replaceSpriteImage(bottom, status == STATUS_DEPLOYED ? "images/icon/slot_liang_b.png"
                                                                          : "images/icon/slot_an_b.png");
        greyLook(false);
        if (count) count->setColor(status == STATUS_DEPLOYED ? platform::Color3B(70, 180, 255)
                                                              : platform::Color3B(30, 120, 255));
        break;
    case STATUS_SELECTED:
        show(member("imgSlotSelected"), true);
        show(left, true);
        show(member("imgRight"), false);
        if (platform::Node* click = member("nodeClick"))
            click->setPositionY(bgHeight * 45 / 124 + 18);
        break;
    case STATUS_UNSELECTED:
        for (const char* name : {"imgSlotSelected", "imgLeft", "imgRight"}) {
            if (platform::Node* node = member(name)) {
                node->setVisible(false);
                node->stopAllActions();
            }
        }
        if (platform::Node* click = member("nodeClick")) click->setPositionY(bgHeight * 45 / 124);
        break;
    case STATUS_LIMIT:
    case STATUS_EMPTY:
        QVReadKVTI::replaceSpriteImage(bg, "images/icon/slot_an.png");
        QVReadKVTI::replaceSpriteImage(bottom, "images/icon/slot_an_b.png");
        greyLook(true);
        if (count) count->setColor(platform::Color3B(150, 150, 150));
        if (status == STATUS_LIMIT) {
            show(member("nodeTishi"), true);
            setLabelText(member("lblTishi"), QVLanguage::shared()->getGame("maxed_out_title"));
        } else {
            if (platform::Node* image = member("nodeImg"))
                for (platform::Node* child : image->getChildren()) child->setGrey(true);
            changeToUnit();
            for (const char* name : {"imgSlotSelected", "imgLeft", "imgRight", "imgSkillOk"}) show(member(name), false);
        }
        break;
    default: break;
    }
    if (!leftBefore && left && left->isVisible()) {
        // The group is stored before the trigger is raised, so it is in place when the trigger is
        // handled.
        RTSTriggersBiz::shared()->setSelectedGroup(container_);
        RTSTriggers::notify("onGroupSelected");
    }
}

// Brings the slot up to date with the army's figures. The panel's tick calls it over and over, so
// it has to bear repetition. EMPTY is final: a slot that has run out ignores later calls, and it
// takes a new slot from createContent to show the group again.
void QVBattleFieldUnitsPanelSlot::setSlot(int container, int count, int deployCount, int index) {
    if (status_ == STATUS_EMPTY) return;
    RTSAttack* army = RTSAttack::shared();
    RTSUnitManager* units = RTSUnitManager::shared();
    container_ = container;
    promptId_ = std::to_string(container);
    const int type = army->getSpawnUnitType(container, true);
    heroic_ = RTSUnitAttributesUtil::isHeroic(std::to_string(type));
    // The hero is left out of the number: 13 units with a hero show as 12, and a hero alone makes
    // 0, which empties the slot.
    count_ = count - (heroic_ ? 1 : 0);
    // Follows selections made elsewhere through the unit manager. While all units are selected,
    // the status choice further down sets the marker instead.
    if (!units->isAllUnitSelected()) {
        const bool any = units->hasUnitSelected(static_cast<unsigned>(container));
        if (any && status_ != STATUS_SELECTED) setSelected(true, false);
        if (!any && status_ != STATUS_UNSELECTED) setSelected(false, false);
    }
    deployCount_ = deployCount;
    if (index >= 0) index_ = index;
    const bool toDeploy = deployCount_ > 0;
    // The limit matters only to a group with units still to deploy: at a count of five such a
    // group becomes LIMIT, while one with none left to deploy stays normal.
    const bool limit = army->getSpawnContainerCount() == kMaxDeployedContainers;
    const bool grey = count_ == 0 || (toDeploy && limit);

    if (platform::Node* image = member("nodeImg")) {
        // The picture is made anew on each call, so nothing may hold on to it; unitIcon_ below is
        // created once and then just gets a new image.
        image->removeAllChildren();
        if (auto* bg = member("imgSlotBg")) bg->setColor(QVHeroModel::colorOf(army->getSpawnHeroQuality(container)));
        platform::Sprite* picture = platform::Sprite::create();
        if (type <= kLastUnitType) {
            RTSUIFactory::shared()->setMediumUnitIcon(picture, type, grey);
        } else {
            RTSUIFactory::shared()->setSmallUnitIcon(picture, type, grey);
        }
        const platform::Size size = picture->getContentSize();
        // Each axis is scaled by itself to fill 80 by 80: a 160 by 100 picture gets 0.5 and 0.8.
        // The tests keep a picture of size zero from causing a division by zero.
        if (size.width > 0) picture->setScaleX(80 / size.width);
        if (size.height > 0) picture->setScaleY(80 / size.height);
        picture->setPosition(image->getContentSize().width / 2, image->getContentSize().height / 2);
        image->addChild(picture);
    }
    if (platform::Node* holder = member("nodeUnitImg")) {
        if (!unitIcon_) {
            unitIcon_ = platform::Sprite::create();
            holder->addChild(unitIcon_);
        }
        RTSUIFactory::shared()->setSmallUnitIcon(unitIcon_, army->getSpawnUnitType(container, false), grey);
        unitIcon_->setGrey(grey);
    }
    if (grey) show(member("nodeSkillClick"), false);

    auto* countLabel = dynamic_cast<platform::Label*>(member("lblUnitCount"));
    if (count_ > 0) {
        if (countLabel) countLabel->setString(std::to_string(count_));
        if (toDeploy) {
            changeStatus(limit ? STATUS_LIMIT : STATUS_WAITING);
        } else if (units->isAllUnitSelected() && status_ != STATUS_SELECTED) {
            changeStatus(STATUS_SELECTED);
        } else {
            changeStatus(STATUS_DEPLOYED);
        }
        platform::Node* energyGroup = member("imgEnergyBack") ? member("imgEnergyBack")->getParent() : nullptr;
        if (heroic_) {
            show(energyGroup, true);
            if (!heroLooked_) {
                hero_ = units->getHeroByContainer(static_cast<unsigned>(container));
                // The lookup is repeated until the hero exists and then stops for the life of the
                // slot.
                heroLooked_ = hero_ != nullptr;
            }
            if (hero_ && hero_->getModel() && hero_->getWeaponCount() > 0 && !skillIcon_) {
                std::string image = "images/skill/" + hero_->getModel()->getType() + ".png";
                // With neither picture available an empty sprite is used, so skillIcon_ gets set
                // in any case and the files are not tried again on the next call.
                if (!platform::FileUtils::shared().isFileExist(image)) image = "images/skill/6009.png";
                skillIcon_ = QVTextureController::shared()->createSprite(image);
                if (!skillIcon_) skillIcon_ = platform::Sprite::create();
                skillIcon_->setScale(0.65f);
                // 200 is the resting opacity; selectSkill raises it to 255 and cancelSelectSkill
                // brings it back.
                skillIcon_->setOpacity(200);
                if (platform::Node* face = member("nodeImgSkill")) face->addChild(skillIcon_);
            }
            updateEnergyProgress();
        } else {
            show(energyGroup, false);
        }
    } else {
        // EMPTY hides the markers but neither stops their actions nor lowers nodeClick, so
        // UNSELECTED goes first.
        changeStatus(STATUS_UNSELECTED);
        changeStatus(STATUS_EMPTY);
        if (countLabel) countLabel->setString("0");
    }
    // The skill may have been cleared from another place; this brings the slot's icon and pulse
    // back to rest.
    if (army->getSelectSkillID() == 0) cancelSelectSkill();
}

bool QVBattleFieldUnitsPanelSlot::skillOkShown() const {
    const platform::Node* ok = member("imgSkillOk");
    return ok && ok->isVisible();
}

void QVBattleFieldUnitsPanelSlot::updateEnergyProgress() {
    platform::Node* energy = member("imgEnergy");
    platform::Node* back = member("imgEnergyBack");
    if (!hero_ || !hero_->getModel() || hero_->getWeaponCount() == 0) {
        show(energy, false);
        show(back, false);
        return;
    }
    show(energy, true);
    show(back, true);
    const int cost = fireCost(hero_);
    if (cost <= 0) return;
    const int e = static_cast<int>(hero_->getModel()->getEnergy());
    // Energy 30 at a cost of 120 gives 0.25; with 150 the min holds the bar at 1.
    if (energy) energy->setScaleY(static_cast<float>(std::min(e, cost)) / static_cast<float>(cost));
    const bool ready = e >= cost;
    show(member("imgSkillOk"), ready);
    if (ready) {
        // changeToSkill works only on a selected slot, so the tutorial selects it here; silent
        // leaves the drop container alone.
        if (inTutorial() && status_ != STATUS_SELECTED) setSelected(true, true);
        changeToSkill();
    } else {
        changeToUnit();
    }
}

// silent leaves out the call to chooseDropContainer and nothing else. Selecting a slot that is
// already selected passes its container on again but skips the rest, so it does not cancel an
// armed skill. Deselecting has no such guard: changeToUnit returns by itself when the unit face is
// already up.
void QVBattleFieldUnitsPanelSlot::setSelected(bool selected, bool silent) {
    if (selected) {
        if (!silent && status_ != STATUS_EMPTY) QVBattleFieldUnitsPanel::chooseDropContainer(container_);
        if (!selected_ && status_ != STATUS_EMPTY) {
            selected_ = true;
            changeStatus(STATUS_SELECTED);
            // The selected skill is shared by all slots, so this also drops one armed on another
            // slot. selected_ is set before, because changeToSkill returns while it is false.
            cancelSelectSkill();
            if (skillOkShown()) changeToSkill();
        }
        return;
    }
    selected_ = false;
    if (status_ != STATUS_EMPTY) changeStatus(STATUS_UNSELECTED);
    changeToUnit();
}

// Turns the slot over in two halves of 0.16 seconds: the unit face turns from 0 to 90 degrees,
// edge on, and hides; the skill face waits that long, appears at 270 and turns on to 360.
// skillFaceShown_ keeps the repeated calls from updateEnergyProgress from starting the flip again.
void QVBattleFieldUnitsPanelSlot::changeToSkill() {
    if (!selected_ || skillFaceShown_ || !RTSTriggersBiz::shared()->getUIComponentVisibled("btnSkillSelector")) return;
    skillFaceShown_ = true;
    if (platform::Node* unit = member("nodeImg")) {
        unit->runAction(platform::Sequence::create(
            {platform::OrbitCamera::create(kFlipSeconds, 1, 0, 0, 90, 0, 0), platform::Hide::create()}));
    }
    if (platform::Node* skill = member("nodeImgSkill")) {
        skill->setVisible(false);
        skill->runAction(platform::Sequence::create({platform::DelayTime::create(kFlipSeconds), platform::Show::create(),
                                                     platform::OrbitCamera::create(kFlipSeconds, 1, 0, 270, 90, 0, 0)}));
    }
    show(member("nodeSkillClick"), true);
    if (!inTutorial()) {
        QVGenerateTip::shared()->addGenerateTip(QVLanguage::shared()->getGame("to_select_skill"), kTipSelectSkill,
                                                kWhite, 28, 150);
    }
}

// Runs the same flip the other way round. It also ends the pulse that selectSkill starts on
// nodeClick, which would otherwise go on repeating.
void QVBattleFieldUnitsPanelSlot::changeToUnit() {
    if (!skillFaceShown_) return;
    skillFaceShown_ = false;
    if (platform::Node* skill = member("nodeImgSkill")) {
        skill->runAction(platform::Sequence::create(
            {platform::OrbitCamera::create(kFlipSeconds, 1, 0, 0, 90, 0, 0), platform::Hide::create()}));
    }
    if (platform::Node* unit = member("nodeImg")) {
        unit->setVisible(false);
        unit->runAction(platform::Sequence::create({platform::DelayTime::create(kFlipSeconds), platform::Show::create(),
                                                    platform::OrbitCamera::create(kFlipSeconds, 1, 0, 270, 90, 0, 0)}));
    }
    show(member("nodeSkillClick"), false);
    if (platform::Node* click = member("nodeClick")) {
        click->stopAllActions();
        click->runAction(platform::ScaleTo::create(0.5f, 1));
    }
}

// Works as a switch: with a skill selected it cancels and reports -1, with none it arms this
// hero's. onTouchClick calls setSelected first, which clears a skill armed on another slot when
// this one is newly selected; a tap there therefore arms the new skill straight away, while a
// second tap on the same slot finds the id still set and cancels.
void QVBattleFieldUnitsPanelSlot::selectSkill() {
    if (!heroic_ || count_ <= 0 || !hero_) return;
    RTSAttack* army = RTSAttack::shared();
    RTSTriggersBiz* biz = RTSTriggersBiz::shared();
    if (army->getSelectSkillID() != 0) {
        cancelSelectSkill();
        biz->setSelectedSkill(-1);
        RTSTriggers::notify("onSkillSelected");
        return;
    }
    const std::string type = hero_->getModel() ? hero_->getModel()->getType() : std::string();
    // The current player's hero of this type supplies the weapon data if there is one; otherwise
    // hero_ does.
    RTSHero* own = RTSUnitManager::shared()->getHeroByPlayer(type, RTSGame::shared()->getCurrentPlayer());
    if (!own) own = hero_;
    IRTSWeapon* weapon = skillWeapon(own);
    const RTSConfig::RTSCfgWeapon* config = weapon && weapon->getModel() ? weapon->getModel()->getConfig() : nullptr;
    // An unset disableai counts as true here, so a weapon with a config goes without the tip only
    // on an explicit false or a range of 1 or less.
    if (config && (!config->has_disableai() || config->disableai()) && config->maxrange() > 1) {
        QVGenerateTip::shared()->addGenerateTip(QVLanguage::shared()->getGame("battle_target"), kTipSkillTarget, kWhite,
                                                28, 150);
    }
    // The type is a number in text form. atoi gives 0 for text without a leading number, and 0 is
    // the id that stands for no skill.
    const int id = std::atoi(type.c_str());
    army->setSelectSkillID(id);
    RTSHerosUtility::shared()->fireSkill(type);
    if (skillIcon_) skillIcon_->setOpacity(255);
    if (platform::Node* click = member("nodeClick")) {
        // Repeats until cancelSelectSkill or changeToUnit stops the actions of nodeClick.
        click->runAction(platform::RepeatForever::create(platform::Sequence::create(
            {platform::ScaleTo::create(0.1f, 1.03f), platform::ScaleTo::create(0.5f, 0.95f)})));
    }
    skillArmed_ = true;
    biz->setSelectedSkill(id);
    RTSTriggers::notify("onSkillSelected");
}

// The tip and the selected id are shared by all slots and are cleared for any caller; the rest
// undoes this slot's own look and needs nodeSkillClick to be showing. setSlot calls this on each
// update while no skill is selected, so it has to bear repetition too.
void QVBattleFieldUnitsPanelSlot::cancelSelectSkill() {
    QVGenerateTip::shared()->removeGenerateTip(kTipSkillTarget);
    RTSAttack::shared()->setSelectSkillID(0);
    platform::Node* skillClick = member("nodeSkillClick");
    if (heroic_ && skillClick && skillClick->isVisible()) {
        if (skillIcon_) skillIcon_->setOpacity(200);
        if (platform::Node* click = member("nodeClick")) {
            click->stopAllActions();
            click->runAction(platform::ScaleTo::create(0.5f, 1));
        }
        skillArmed_ = false;
    }
}

void QVBattleFieldUnitsPanelSlot::tick(float) {
    RTSTriggerActionPromptUI* prompt = RTSTriggerActionPromptUI::shared();
    // promptId_ is the container number as text, so a slot takes the pointer only when the prompt
    // names its group: container 3 answers to "3".
    if (!prompt->isPrompt(kPromptBlock) || prompt->getCurrentTargetData() != promptId_) return;
    // The tutorial's pointer goes onto the group's face or onto the skill's.
    const int target = prompt->getCurrentTarget();
    if (target == kPromptGroup || target == kPromptSkill) {
        RTSUIPrompt::shared()->show(member(target == kPromptGroup ? "nodeClick" : "nodeSkillClick"));
    }
}

// --- content and view ----------------------------------------------------------------

QVBattleFieldUnitsPanelContent* QVBattleFieldUnitsPanelContent::create() {
    return platform::createAutoreleased<QVBattleFieldUnitsPanelContent>();
}

// Makes the slots in rising order of container number and returns the size the strip needs.
// Container 0 gets none, nor does a hero whose group has nobody else in it. The slots are owned as
// children; slots_ just lists them.
platform::Size QVBattleFieldUnitsPanelContent::createContent() {
    RTSAttack* army = RTSAttack::shared();
    std::vector<int> containers;
    army->getContainers(containers);
    std::stable_sort(containers.begin(), containers.end());
    slots_.clear();
    const int chosen = QVBattleFieldUnitsPanel::getDropContainer();
    if (chosen == -1) QVGenerateTip::shared()->removeGenerateTip(0);
    for (int c : containers) {
        if (c == 0) continue;
        const int type = army->getSpawnUnitType(c, true);
        if (RTSUnitAttributesUtil::isHeroic(std::to_string(type)) && army->getTotalCount(c) <= 1) continue;
        QVBattleFieldUnitsPanelSlot* slot = QVBattleFieldUnitsPanelSlot::create();
        if (!slot) continue;
        // The number of slots made so far gives the place, so a skipped container leaves no gap:
        // the third slot sits at 20 + 120 x 2 = 260.
        slot->setPosition(kStripLeft + kSlotWidth * static_cast<float>(slots_.size()), -kStripHeight);
        slot->setContentSize(platform::Size(kSlotWidth, kStripHeight));
        slot->setSlot(c, army->getCount(c), army->getDeployCount(c), static_cast<int>(slots_.size()));
        // Restores the choice after the strip is rebuilt. It follows setSlot because setSelected
        // passes on the container stored there.
        if (chosen == c) slot->setSelected(true, false);
        addChild(slot);
        slots_.push_back(slot);
    }
    return platform::Size(kStripLeft + kSlotWidth * static_cast<float>(slots_.size()), kStripHeight);
}

QVBattleFieldUnitsPanelView* QVBattleFieldUnitsPanelView::create() {
    return platform::createAutoreleased<QVBattleFieldUnitsPanelView>();
}

bool QVBattleFieldUnitsPanelView::init() {
    if (!QVScrollView::init()) return false;
    setElementTouchPriority(-402);
    setElementTouchBlock(true);
    return true;
}

QVBattleFieldUnitsPanelContent* QVBattleFieldUnitsPanelView::getSlotContent() const {
    return dynamic_cast<QVBattleFieldUnitsPanelContent*>(getContent());
}

void QVBattleFieldUnitsPanelView::onContentCreated() {
    QVBattleFieldUnitsPanelContent* content = getSlotContent();
    if (!content) return;
    // The skill face lies over the unit face and shows only while the skill is ready:
    // listed first, it takes the taps while it shows.
    for (QVBattleFieldUnitsPanelSlot* slot : content->getSlots()) {
        addTouchEventListener(slot->member("nodeSkillClick"));
        addTouchEventListener(slot->member("nodeClick"));
    }
}

void QVBattleFieldUnitsPanelView::onTouchClick(platform::Node* node, platform::Touch*) {
    QVGenerateTip::shared()->removeGenerateTip(kTipSelectSkill);
    RTSAudio::shared()->play("snd_click");
    QVBattleFieldUnitsPanelContent* content = getSlotContent();
    if (!content || !node) return;
    const std::vector<QVBattleFieldUnitsPanelSlot*> slots = content->getSlots();
    // Makes the slots a choice of one: the tapped slot is selected and the others are deselected.
    // The unit manager's selection is dropped first so that the old group does not stay selected
    // beside the new one, which setSelected then passes on through chooseDropContainer.
    for (QVBattleFieldUnitsPanelSlot* slot : slots) {
        if (node == slot->member("nodeSkillClick")) {
            RTSUnitManager::shared()->setSelect(false, 0);
            slot->setSelected(true, false);
            slot->selectSkill();
        } else if (node == slot->member("nodeClick")) {
            RTSUnitManager::shared()->setSelect(false, 0);
            slot->setSelected(true, false);
        } else {
            slot->setSelected(false, false);
        }
    }
}

// --- panel ---------------------------------------------------------------------------

QVBattleFieldUnitsPanel* QVBattleFieldUnitsPanel::shared() { return QVDialogSingleton<QVBattleFieldUnitsPanel>::sharedNode(); }

void QVBattleFieldUnitsPanel::purge() { QVDialogSingleton<QVBattleFieldUnitsPanel>::purge(); }

bool QVBattleFieldUnitsPanel::init() {
    if (!QVUIElement::init()) return false;
    static_assert(sizeof(kPanelMembers) / sizeof(kPanelMembers[0]) == kMemberCount, "one slot per member");
    setElementTouchPriority(-401);
    setElementTouchBlock(true);
    readWithMembers(kLayout, kPanelMembers, members_, kMemberCount, __FUNCTION__, __LINE__);
    return true;
}

platform::Node* QVBattleFieldUnitsPanel::member(const std::string& name) const {
    return memberIn(kPanelMembers, members_, kMemberCount, name);
}

void QVBattleFieldUnitsPanel::chooseDropContainer(int container) {
    shared()->dropContainer_ = container;
    // The battle's touch mode keeps the group too: a tap during the retreat refuses by it.
    if (auto* attack = dynamic_cast<QVAttackMode*>(QVInputManager::shared()->getMode(INPUT_MODE_ATTACK))) {
        attack->setDropUnitContainer(container);
    } else if (container > 0) {
        // Without an attack mode the units are selected directly. The test above keeps a negative
        // container, such as the -1 for no choice, from turning into a huge unsigned number.
        RTSUnitManager::shared()->setSelect(true, static_cast<unsigned>(container));
    }
}

int QVBattleFieldUnitsPanel::getDropContainer() {
    // A missing panel counts as no choice, so callers get -1 and need no test of their own.
    const QVBattleFieldUnitsPanel* held = QVDialogSingleton<QVBattleFieldUnitsPanel>::current();
    return held ? held->dropContainer_ : -1;
}

std::vector<QVBattleFieldUnitsPanelSlot*> QVBattleFieldUnitsPanel::getSlots() const {
    QVBattleFieldUnitsPanelContent* content = view_ ? view_->getSlotContent() : nullptr;
    return content ? content->getSlots() : std::vector<QVBattleFieldUnitsPanelSlot*>();
}

// Builds the strip afresh each time the panel enters. The toggles stay hidden until
// updataButtonStatus shows them, which tick calls only in attack mode.
void QVBattleFieldUnitsPanel::onEnter() {
    QVUIElement::onEnter();
    initScrollView();
    show(member("img_auto"), false);
    show(member("img_allin"), false);
}

void QVBattleFieldUnitsPanel::initScrollView() {
    const float w = platform::Director::shared().getWinSize().width;
    platform::Node* holder = member("layoutScrollView");
    // The parent owns the old view, so view_ is cleared as soon as the view is taken off: the
    // object may be gone by then.
    if (view_) {
        view_->removeFromParent();
        view_ = nullptr;
    }
    view_ = QVBattleFieldUnitsPanelView::create();
    if (holder && view_) {
        holder->addChild(view_);
        view_->bindScrollViewAndContent(QVBattleFieldUnitsPanelContent::create(), w - 110, kStripHeight, 0);
        if (view_->getScrollView()) view_->getScrollView()->setTouchEnabled(false);
    }
    // The setting is kept in QVABTest, where onTouchClick writes it, so a new panel starts with
    // the last choice.
    auto_ = QVABTest::shared()->autoBattle;
    platform::Node* autoBtn = member("img_auto");
    if (autoBtn && autoBtn->getParent()) autoBtn->getParent()->setPositionX(w - 45);
    if (holder) holder->setPositionX(80);
    // Registered before the background, which spans the whole width, so that the toggles get their
    // taps first.
    for (const char* name : {"img_auto", "img_allin"}) addTouchEventListener(member(name));
    // The background takes the touches that miss the toggles, so they never reach the
    // battlefield below, and does not shrink when pressed.
    if (platform::Node* background = member("rectBackground")) {
        background->setUserData(-1);
        addTouchEventListener(background);
    }
    if (platform::Node* background = member("rectBackground")) background->setContentSize(platform::Size(w, kStripHeight));
    show(holder, true);
}

// Ignores its argument and draws the toggles from allIn_ and auto_. Each toggle has one picture
// for on and one for off, of which one shows at a time.
void QVBattleFieldUnitsPanel::updataButtonStatus(bool) {
    if (inTutorial()) {
        show(member("img_auto"), false);
        show(member("img_allin"), false);
        return;
    }
    show(member("img_auto"), true);
    show(member("img_allin"), true);
    show(member("img_isAllin"), allIn_);
    show(member("img_nAllin"), !allIn_);
    show(member("img_auto_o"), auto_);
    show(member("img_nauto"), !auto_);
    if (platform::Node* font = member("img_autofont")) {
        font->setScale(auto_ ? 1.0f : 0.8f);
        font->setGrey(!auto_);
    }
    if (platform::Node* font = member("img_nautofont")) {
        font->setScale(auto_ ? 0.8f : 1.0f);
        font->setGrey(auto_);
    }
    GreyTwoButton();
}

// Changes the look and nothing else; taking the toggles out of touch handling is the part of
// isRemoveBtnOuto.
void QVBattleFieldUnitsPanel::GreyTwoButton() {
    const bool retreating = RTSAttack::shared()->isRetreating();
    greyWithChildren(member("img_auto"), retreating);
    greyWithChildren(member("img_allin"), retreating);
}

// true takes the toggles out of touch handling and hides the strip, and false puts both back.
void QVBattleFieldUnitsPanel::isRemoveBtnOuto(bool removed) {
    for (const char* name : {"img_auto", "img_allin"}) {
        if (removed) {
            removeTouchEventListener(member(name));
        } else {
            addTouchEventListener(member(name));
        }
    }
    show(member("layoutScrollView"), !removed);
    GreyTwoButton();
}

void QVBattleFieldUnitsPanel::updateSlots() {
    RTSAttack* army = RTSAttack::shared();
    for (QVBattleFieldUnitsPanelSlot* slot : getSlots()) {
        slot->setSlot(slot->getContainer(), army->getCount(slot->getContainer()),
                      army->getDeployCount(slot->getContainer()), -1);
    }
}

void QVBattleFieldUnitsPanel::tick(float) {
    if (!QVModeManager::shared()->isAttack()) return;
    // Read back on each tick, so the all-in toggle follows selections made elsewhere, such as a
    // tap on a single slot.
    allIn_ = RTSUnitManager::shared()->isAllUnitSelected();
    updataButtonStatus(true);
    updateSlots();
}

void QVBattleFieldUnitsPanel::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    RTSUnitManager* units = RTSUnitManager::shared();
    if (node == member("img_auto")) {
        auto_ = !auto_;
        // Stored before recordSetAI, which takes no argument and so is not told the new value
        // here.
        QVABTest::shared()->autoBattle = auto_;
        updataButtonStatus(true);
        QVReplayManager::shared()->recordSetAI();
        units->changeStance(auto_ ? kStanceAggressive : kStanceDefend, true);
        RTSAudio::shared()->play("snd_click");
    } else if (node == member("img_allin")) {
        allIn_ = !allIn_;
        updataButtonStatus(true);
        units->setSelect(allIn_, 0);
        RTSAudio::shared()->play("snd_click");
        // silent is true because each slot would otherwise name itself the drop container in turn,
        // leaving the last one chosen.
        for (QVBattleFieldUnitsPanelSlot* slot : getSlots()) slot->setSelected(allIn_, true);
    }
}

} // namespace Quarvel
