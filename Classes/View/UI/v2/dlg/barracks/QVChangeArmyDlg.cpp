/*
 * Shows one barracks with its arm, unit count, hero and refill cost, and turns taps into a refill,
 * a change of arm or hero, or a move to a neighbouring barracks. A single shared dialog serves the
 * barracks in turn, so setBarracks has to come before an opening. The layout's nodes are bound by
 * name in onAssignLayoutMember and looked up through getMember afterwards. initUIReadOver resets
 * the view, fills it in and leaves missingCount_ and refillCost_ behind, from which checkResources
 * and creatUnits later carry out the refill. queueUnits does the queueing unit by unit and reports
 * what was queued, while tick keeps the construction notice current.
 */
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIFactory.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVResourceValidation.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Model/QVHeroModel.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVUnitInfoDlg.h"
#include "View/UI/QVResourceBar.h"
#include "View/UI/v2/dlg/barracks/QVBarracksDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroSelectDlg.h"

namespace Quarvel {

namespace {

// Holds one reference of its own, taken in shared and given back in purge.
QVChangeArmyDlg* instance = nullptr;

constexpr int kBarracksType = 56;
constexpr int kTipStyle = 1003;
// Targets of the trigger prompt, compared with promptTarget. While either is current, closing,
// returning, switching barracks and the unit information are held back; the arm prompt also blocks
// the hero choice, and the hero prompt blocks the arm and refill taps.
constexpr int kPromptArmChoice = 90001;
constexpr int kPromptHeroSlot = 100002;
// Caps the index into stars_, whatever star level a hero's model reports.
constexpr int kMostStars = 5;
constexpr float kStarStep = 25;
constexpr uint32_t kEmptyHeroColour = 0x3D98DD;
const char* const kLayout = "kvti/huanbing.kvti";
const char* const kArmKeyName = "army_in_barrack";

const platform::Color3B kBlack(0, 0, 0);
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kOrange(255, 153, 0);
const platform::Color3B kAddColour(102, 255, 255);

// NODE accepts whatever node is bound; LABEL and BUTTON demand that class, because later code
// casts those members before using them.
enum class Kind { LABEL, BUTTON, NODE };
struct Member {
    const char* name;
    Kind kind;
};
// The layout's members and the kind each must have.
const Member kMembers[] = {
    {"lblArmLv", Kind::LABEL},         {"nodeIcon", Kind::NODE},          {"nodeImg", Kind::NODE},
    {"btnAddHero", Kind::BUTTON},      {"lblTishi", Kind::LABEL},         {"nodeSupplement", Kind::NODE},
    {"lblAddCount", Kind::LABEL},      {"btnAdd", Kind::BUTTON},          {"lblTitle", Kind::LABEL},
    {"btnClose", Kind::BUTTON},        {"btnReturn", Kind::BUTTON},       {"lblHeroAdd", Kind::LABEL},
    {"lblAdd", Kind::LABEL},           {"nodeTishi", Kind::NODE},         {"nodeHeroName", Kind::NODE},
    {"lblActTile", Kind::LABEL},       {"lblHeroTishi", Kind::LABEL},     {"lblMetal", Kind::LABEL},
    {"lblOil", Kind::LABEL},           {"lblTime", Kind::LABEL},          {"nodeStar", Kind::NODE},
    {"lblLv", Kind::LABEL},            {"lblName", Kind::LABEL},          {"imgInfo", Kind::NODE},
    {"nodeTime", Kind::NODE},          {"nodeArm", Kind::NODE},           {"nodeArmCount", Kind::NODE},
    {"armInfo", Kind::NODE},           {"lblchangeArm", Kind::LABEL},     {"imgTxtChangeArmBg", Kind::NODE},
    {"nodeBtnOk", Kind::NODE},         {"armCountbar", Kind::NODE},       {"lblarmcount", Kind::LABEL},
    {"btnChangeBarrackL", Kind::BUTTON}, {"btnChangeBarrackR", Kind::BUTTON}, {"imgQuatity", Kind::NODE},
    {"lblChoseTip", Kind::LABEL},      {"nodeRes4", Kind::NODE},          {"lblUranium", Kind::LABEL},
    {"nodeBgBlueAdd", Kind::NODE},     {"nodeBgPurpleAdd", Kind::NODE},   {"lblTipState", Kind::LABEL},
};

std::string text(const char* key) {
    return QVLanguage::shared()->get(key, nullptr, "game");
}

// A null node fails for all three kinds, since dynamic_cast of null gives null.
bool ofKind(platform::Node* node, Kind kind) {
    switch (kind) {
    case Kind::LABEL:
        return dynamic_cast<platform::Label*>(node) != nullptr;
    case Kind::BUTTON:
        return dynamic_cast<platform::ControlButton*>(node) != nullptr;
    case Kind::NODE:
        return node != nullptr;
    }
    return false;
}

// Does nothing for a member that was not bound, so callers can pass getMember's result directly.
void setColour(platform::Node* node, const platform::Color3B& colour) {
    if (node) node->setColor(colour);
}

} // namespace

// create hands back an autoreleased dialog, so the extra retain is what keeps it alive between
// openings. If create fails, null is returned and the next call tries again.
QVChangeArmyDlg* QVChangeArmyDlg::shared() {
    if (!instance) {
        instance = create();
        if (instance) instance->retain();
    }
    return instance;
}

// Takes the dialog out of its parent before dropping the shared reference, since the parent holds
// one too. The next call of shared builds a fresh dialog.
void QVChangeArmyDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVChangeArmyDlg* QVChangeArmyDlg::create() {
    auto* dialog = new QVChangeArmyDlg();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// Gives back the references this class took itself: the refill cost, the army bar, the star
// sprites and one for each bound member. A slot emptied by a node of the wrong kind holds null and
// is skipped.
QVChangeArmyDlg::~QVChangeArmyDlg() {
    platform::releaseAndNull(refillCost_);
    platform::releaseAndNull(armyBar_);
    for (platform::Sprite*& star : stars_) platform::releaseAndNull(star);
    for (auto& entry : members_) {
        if (entry.second) entry.second->release();
    }
}

// User 7 and barracks 31 give "army_in_barrack_7_31". Two ints of at most 11 characters each bring
// the key to 39, well within the buffer.
std::string QVChangeArmyDlg::armKey(int userId, int barracksId) {
    char key[64];
    std::snprintf(key, sizeof key, "%s_%d_%d", kArmKeyName, userId, barracksId);
    return key;
}

// Units that fit: the population at the barracks' level divided by the room one unit takes,
// rounded down. A population of 40 and a storage of 3 give 13. A missing barracks, arm or barracks
// item gives 0.
int QVChangeArmyDlg::getCapacity(const QVBarracksFactory* barracks, const QVItem* arm) {
    if (!barracks || !arm) return 0;
    if (arm->storage < 1) {
        // A unit that takes no room would fill the barracks without end.
        platform::log("QVChangeArmyDlg: unit %d has storage %d, no capacity", arm->id, arm->storage);
        return 0;
    }
    const QVItem* item = barracks->getItem();
    // The population values are indexed from 0 while levels count from 1, so a level 1 barracks
    // reads entry 0.
    const int population = item ? item->get("population", static_cast<int>(barracks->getLevel()) - 1) : 0;
    return std::max(0, population / arm->storage);
}

// Records the arm in memory and, under the user's own key, in storage. A null arm sets the entry
// in memory to 0, which getUnitDic reads as no arm, but leaves the stored value as it was.
void QVChangeArmyDlg::updateUnitDic(int barracksId, QVItem* arm) {
    unitDic_[barracksId] = arm ? arm->id : 0;
    if (!arm) return;
    QVStorage::shared()->setValue(armKey(QVGameWorld::shared()->getUserId(), barracksId), std::to_string(arm->id));
}

// Reads the entry in memory, not the storage. The index operator adds an entry for a barracks not
// yet known, which is why this method cannot be const.
QVItem* QVChangeArmyDlg::getUnitDic(int barracksId) {
    const int id = unitDic_[barracksId];
    return id != 0 ? QVConfigs::shared()->getItem(id) : nullptr;
}

// Keeps the entity id instead of the pointer, so a barracks removed while the dialog is open
// cannot leave a dangling one. Id 0 means none.
void QVChangeArmyDlg::setBarracks(QVBarracksFactory* barracks) {
    barracksId_ = barracks ? barracks->getId() : 0;
}

// Looks the building up at each call. The cast also gives null when the id belongs to a building
// that is not a barracks, so callers have to check the result.
QVBarracksFactory* QVChangeArmyDlg::getBarracks() const {
    if (barracksId_ == 0) return nullptr;
    return dynamic_cast<QVBarracksFactory*>(QVEntityManager::shared()->getBuilding(barracksId_));
}

// True when nothing is being produced, built or upgraded: all three times must have run down to 0
// or less. Without a barracks it is false.
bool QVChangeArmyDlg::canChangeArmy() const {
    QVBarracksFactory* barracks = getBarracks();
    if (!barracks) return false;
    return barracks->getRemainingQueueTime() <= 0 && barracks->getCountdownBuild() <= 0 &&
           barracks->getCountdownUpgrade() <= 0;
}

int QVChangeArmyDlg::promptTarget() const {
    return RTSTriggerActionPromptUI::shared()->getCurrentTarget();
}

// Built on the first call from kMembers and kept for the life of the program, so the returned
// reference stays valid.
const std::vector<const char*>& QVChangeArmyDlg::memberNames() {
    static const std::vector<const char*> names = [] {
        std::vector<const char*> out;
        for (const Member& member : kMembers) out.push_back(member.name);
        return out;
    }();
    return names;
}

// Follows the order of kMembers and leaves out names whose slot is missing or null, so comparing
// it with memberNames shows what the layout failed to supply.
std::vector<std::string> QVChangeArmyDlg::boundMemberNames() const {
    std::vector<std::string> names;
    for (const Member& member : kMembers) {
        if (getMember(member.name)) names.push_back(member.name);
    }
    return names;
}

// Null stands both for a name that was not bound and for a node refused for its kind. find is used
// so that a lookup adds no empty entry.
platform::Node* QVChangeArmyDlg::getMember(const std::string& name) const {
    auto found = members_.find(name);
    return found != members_.end() ? found->second : nullptr;
}

// Claims the names in kMembers by returning true and leaves others to the caller with false.
// members_ owns one reference per bound node; binding a name again releases the earlier node
// first.
bool QVChangeArmyDlg::onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) {
    // The base class gets the close button as well. Its result is ignored, because the loop below
    // binds the same name here.
    if (name == "btnClose") QVUIDialog::onAssignLayoutMember(target, name, node);
    for (const Member& member : kMembers) {
        if (name != member.name) continue;
        platform::Node*& slot = members_[name];
        if (slot) slot->release();
        slot = nullptr;
        // A node of the wrong kind is reported and its slot stays null, yet the name still counts
        // as handled. Code that uses the member then finds null and skips it.
        if (!ofKind(node, member.kind)) {
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
            return true;
        }
        slot = node;
        slot->retain();
        return true;
    }
    return false;
}

void QVChangeArmyDlg::initDialogSetting() {
    setFrameStyle(FRAME_PLAIN);
    setSize(960, 640);
    setTitle(text("btn_change_arms"));
}

// If the layout yields no root, the content is still returned, empty and without the layout's
// size.
platform::Node* QVChangeArmyDlg::createDialogContentElements() {
    platform::Node* content = platform::Node::create();
    // The content takes the layout's size, so that the frame centres what it shows.
    if (platform::Node* root = read(kLayout, content, this, 0, 0, false)) content->setContentSize(root->getContentSize());
    return content;
}

// Registers the nodes whose taps arrive in onElementClick. Some listeners sit on the parent of a
// named member, so onElementClick has to compare with that same parent.
void QVChangeArmyDlg::initEvents() {
    // These two controls stop handling touches themselves; their taps are taken by the listeners
    // on btnAddHero's parent and on btnAdd.
    for (const char* name : {"btnAddHero", "btnAdd"}) {
        if (auto* button = dynamic_cast<platform::ControlButton*>(getMember(name))) button->setTouchEnabled(false);
    }
    auto parentOf = [this](const char* name) {
        platform::Node* node = getMember(name);
        return node ? node->getParent() : nullptr;
    };
    addTouchEventListener(parentOf("imgInfo"));
    addTouchEventListener(getMember("armInfo"));
    addTouchEventListener(getMember("btnChangeBarrackL"));
    addTouchEventListener(getMember("btnChangeBarrackR"));
    addTouchEventListener(getMember("nodeArm"));
    addTouchEventListener(parentOf("btnAddHero"));
    addTouchEventListener(getMember("btnAdd"));
    addTouchEventListener(getMember("nodeBtnOk"));
}

// Fills the dialog for the barracks set last. As the dialog and its nodes are reused, it first
// returns everything to the state without an arm and then shows what this barracks has, so nothing
// of the one before remains.
void QVChangeArmyDlg::initUIReadOver() {
    auto label = [this](const char* name) { return dynamic_cast<platform::Label*>(getMember(name)); };
    auto show = [this](const char* name, bool visible) {
        if (platform::Node* node = getMember(name)) node->setVisible(visible);
    };
    auto say = [&label](const char* name, const std::string& value) {
        if (platform::Label* l = label(name)) l->setString(value);
    };

    // 1. The close and return buttons.
    for (const char* name : {"btnClose", "btnReturn"}) {
        auto* button = dynamic_cast<platform::ControlButton*>(getMember(name));
        if (!button) continue;
        fitCornerButton(button);
        addTouchEventListener(button);
    }
    // Returning makes sense only when the dialog manager still holds another dialog to go back to.
    show("btnReturn", !QVDialogManager::shared()->dialogEmpty());

    // 2. Outlines and the title.
    for (const char* name : {"lblTitle", "lblHeroAdd", "lblAdd", "lblActTile"}) {
        if (platform::Label* l = label(name)) QVUIFacade::createStroke(l, 2, kBlack);
    }
    say("lblTitle", text("btn_change_arms"));

    // 3. The reset state.
    if (platform::Node* icon = getMember("nodeIcon")) icon->removeAllChildren();
    for (const char* name : {"lblArmLv", "lblTishi", "lblHeroTishi", "lblActTile"}) say(name, "");
    for (const char* name : {"nodeSupplement", "nodeHeroName", "armInfo", "nodeArmCount", "nodeBtnOk", "lblAdd", "btnAdd",
                             "btnChangeBarrackL", "btnChangeBarrackR"}) {
        show(name, false);
    }
    say("lblchangeArm", text("arm_chose_tip"));
    say("lblChoseTip", text("heror_choose_tip"));
    show("lblChoseTip", false);
    // Cleared here so that without a barracks or an arm creatUnits finds no units to refill from
    // an earlier opening.
    missingCount_ = 0;

    QVBarracksFactory* barracks = getBarracks();
    QVItem* arm = nullptr;
    if (barracks) {
        // 4. The barracks' arm, the empty-arm picture and the hero.
        arm = getUnitDic(static_cast<int>(barracks->getId()));
        // Id 0 records that this barracks has no arm yet.
        currentArmId_ = arm ? arm->id : 0;
        if (platform::Node* icon = getMember("nodeIcon")) {
            QVUIFacade::loadImage(icon, "images/hero/arm_nil.png", true);
            // With the anchor at the lower left and ignored for positioning, the placeholder
            // picture starts at the origin of nodeIcon.
            for (platform::Node* child : icon->getChildren()) {
                child->setAnchorPoint(platform::Vec2(0, 0));
                child->setIgnoreAnchorPointForPosition(true);
            }
            icon->setVisible(true);
        }
        // Created once and reused for later barracks; creating it at each opening would stack bars
        // and backgrounds on the same nodes. The retain matches the release in the destructor.
        if (!armyBar_) {
            armyBar_ = createResourceBar(getMember("armCountbar"), "images/icon/ui_bg_armgreen.png");
            if (armyBar_) armyBar_->retain();
        }
        updateHeroUI();

        // 5. The neighbouring barracks by entity id.
        previousId_ = INT_MIN;
        // The two extremes mean no neighbour on that side. Otherwise the search keeps the greatest
        // smaller id and the smallest greater one, in whatever order the entities come: for own id
        // 30 among 12, 18, 30, 41 and 55 it ends at 18 and 41.
        nextId_ = INT_MAX;
        const int own = static_cast<int>(barracks->getId());
        for (const auto& entry : QVEntityManager::shared()->getEntities()) {
            if (!entry.second || entry.second->getType() != kBarracksType) continue;
            const int id = static_cast<int>(entry.first);
            if (id < own) previousId_ = std::max(previousId_, id);
            if (id > own) nextId_ = std::min(nextId_, id);
        }
        show("btnChangeBarrackL", previousId_ != INT_MIN);
        show("btnChangeBarrackR", nextId_ != INT_MAX);
        say("lblAdd", text("btn_add_arms"));
        // Position used when there is nothing to refill; step 7 moves the node to 18 when units
        // are missing.
        if (platform::Node* tip = getMember("nodeTishi")) tip->setPosition(0, 150);
    } else {
        currentArmId_ = 0;
        previousId_ = INT_MIN;
        nextId_ = INT_MAX;
    }

    if (barracks && arm) {
        // 6. The arm with its level, portrait and count.
        for (const char* name : {"armInfo", "lblchangeArm", "imgTxtChangeArmBg", "lblArmLv", "nodeIcon", "nodeArmCount"}) {
            show(name, true);
        }
        say("lblchangeArm", text("arm_change_tip"));
        say("lblArmLv", "Lv." + std::to_string(QVAcademy::shared()->getLevel(arm->id, false)));
        if (platform::Node* icon = getMember("nodeIcon")) {
            // The placeholder picture loaded in step 4 has to go before the arm's portrait takes
            // its place.
            icon->removeAllChildren();
            QVUIFacade::setUnitPortrait(icon, arm->id, 143, false, 0, 0);
        }
        const int capacity = getCapacity(barracks, arm);
        const int housed = barracks->getCurrUnitCount();
        say("lblarmcount", std::to_string(housed) + "/" + std::to_string(capacity));
        if (armyBar_) {
            armyBar_->setMaxValue(static_cast<float>(capacity));
            armyBar_->setCurrentValue(static_cast<float>(housed));
        }
        show("nodeSupplement", false);
        say("lblTishi", text("lbl_tishi"));
        // Zero for a full barracks and below zero when it houses more than its capacity; in both
        // cases step 7 is skipped and the add button stays hidden.
        missingCount_ = capacity - housed;

        // 7. The refill of the missing units.
        if (missingCount_ > 0) {
            if (platform::Node* tip = getMember("nodeTishi")) tip->setPosition(0, 18);
            show("btnAdd", true);
            show("lblAdd", true);
            say("lblAdd", text("btn_add_arms"));
            setColour(getMember("lblAdd"), kAddColour);
            if (auto* add = dynamic_cast<platform::ControlButton*>(getMember("btnAdd"))) add->setEnabled(true);
            // Costs of a single unit: entries 0 to 2 are the resources and entry 5 the time. Each
            // is multiplied by the missing count, so 4 missing units at 50 of the first resource
            // show 200.
            int cost[6] = {0, 0, 0, 0, 0, 0};
            arm->getUnitProduceCost(cost, 0);
            const int amounts[3] = {missingCount_ * cost[0], missingCount_ * cost[1], missingCount_ * cost[2]};
            say("lblTime", QVCommUtil::getClockTimeString(missingCount_ * cost[5], 3, true));
            const char* labels[3] = {"lblMetal", "lblOil", "lblUranium"};
            QVGameWorld* world = QVGameWorld::shared();
            for (int i = 0; i < 3; ++i) {
                say(labels[i], QVGlobals::formatNumber(amounts[i], false));
                // Orange marks an amount above what the base holds; an amount exactly equal to the
                // stock stays white.
                setColour(getMember(labels[i]), amounts[i] > world->getResource(i) ? kOrange : kWhite);
            }
            // The third resource's row appears only for arms that cost some of it.
            show("nodeRes4", amounts[2] > 0);
            // One object is reused and its values overwritten at each refill shown. checkResources
            // later hands it to the resource offer, so it has to match the amounts on screen.
            if (!refillCost_) refillCost_ = new QVData(QVData::DATA_TYPE_OBJECT);
            refillCost_->set("r1", amounts[0]);
            refillCost_->set("r2", amounts[1]);
            refillCost_->set("r3", amounts[2]);
            refillCost_->set("time", missingCount_ * cost[5]);
        }
    }

    // 8. The state line.
    if (platform::Label* state = label("lblTipState")) {
        QVUIFacade::createStroke(state, 2, kBlack);
        state->setVisible(false);
        if (barracks && !canChangeArmy()) {
            state->setString(text("under_construction"));
            state->setVisible(true);
        }
    }
}

// Builds the bar inside the given node and its background in the node's parent. Without a node it
// returns null, and initUIReadOver tries again at the next opening. A caller that keeps the bar
// has to retain it, as initUIReadOver does.
QVResourceBar* QVChangeArmyDlg::createResourceBar(platform::Node* node, const std::string& image) {
    if (!node) return nullptr;
    if (platform::Node* parent = node->getParent()) {
        if (platform::Sprite* back = platform::Sprite::create("images/icon/ui_bg_armcount.png")) {
            back->setAnchorPoint(platform::Vec2(0, 0.5f));
            // The z-order of -1 puts the background behind the node that carries the fill.
            back->setPosition(44, 56);
            parent->addChild(back, -1);
        }
    }
    platform::Scale9Sprite* fill = platform::Scale9Sprite::create(image, platform::Rect(0, 0, 140, 17));
    // If the image cannot be loaded, an empty sprite takes its place, so the calls below and the
    // bar still have a fill to work on.
    if (!fill) fill = platform::Scale9Sprite::create();
    fill->setPreferredSize(platform::Size(140, 17));
    fill->setAnchorPoint(platform::Vec2(0, 0.5f));
    fill->setPosition(7, 6);
    node->addChild(fill);
    QVResourceBar* bar = QVResourceBar::create();
    bar->setMaxSize(140, 17);
    bar->setFullSize(platform::Size(140, 17));
    bar->setFill(fill);
    node->addChild(bar);
    return bar;
}

// Shows either the hero stationed in the barracks or the empty slot. A hero missing one of its two
// models is treated as an empty slot, since the picture and level come from one and the skill and
// stars from the other.
void QVChangeArmyDlg::updateHeroUI() {
    QVBarracksFactory* barracks = getBarracks();
    RTSHero* hero = barracks ? RTSUnitManager::shared()->getHeroByContainer(barracks->getId()) : nullptr;
    auto show = [this](const char* name, bool visible) {
        if (platform::Node* node = getMember(name)) node->setVisible(visible);
    };
    auto say = [this](const char* name, const std::string& value) {
        if (auto* l = dynamic_cast<platform::Label*>(getMember(name))) l->setString(value);
    };
    platform::Node* image = getMember("nodeImg");
    platform::Node* heroButtonParent = getMember("btnAddHero") ? getMember("btnAddHero")->getParent() : nullptr;
    RTSHeroModel* model = hero ? hero->getHeroModel() : nullptr;
    if (hero && model && hero->getModel()) {
        const int type = std::atoi(hero->getModel()->getType().c_str());
        QVItem* item = QVConfigs::shared()->getItem(type);
        // An item that is not found counts as quality 0, which shows neither the blue nor the
        // purple background.
        const int quality = item ? item->quality : 0;
        show("nodeHeroName", true);
        if (image) {
            image->removeAllChildren();
            if (platform::Sprite* icon = RTSUIFactory::shared()->getLargeUnitIcon(type, false)) image->addChild(icon);
        }
        show("nodeBgBlueAdd", quality == 2);
        show("nodeBgPurpleAdd", quality == 3);
        // The quality is clamped to 0 to 3 before it indexes the colour table, so a value outside
        // that range takes the nearest end.
        setColour(getMember("imgQuatity"), QVHeroModel::COLORS_BG[std::max(0, std::min(3, quality))]);
        if (auto* add = dynamic_cast<platform::ControlButton*>(getMember("btnAdd"))) add->setEnabled(true);
        say("lblHeroTishi", model->getSkillDescription());
        say("lblActTile", text("act_hero"));
        // The star sprites are reused from hero to hero. Hiding them all first keeps a two-star
        // hero from showing the leftover stars of a five-star one.
        for (platform::Sprite* star : stars_) {
            if (star) star->setVisible(false);
        }
        const int starCount = std::min(kMostStars, static_cast<int>(model->getStarLv()));
        platform::Node* row = getMember("nodeStar");
        for (int i = 0; i < starCount && row; ++i) {
            // A star is created when first needed and retained, so its pointer stays valid. If the
            // sprite cannot be created, that place stays empty and is tried again at the next
            // update.
            if (!stars_[i]) {
                stars_[i] = platform::Sprite::create("kvtResources/ui_new/kvtpng_ui_hero_star.png");
                if (!stars_[i]) continue;
                stars_[i]->retain();
                row->addChild(stars_[i]);
            }
            stars_[i]->setPosition(i * kStarStep, 0);
            stars_[i]->setVisible(true);
        }
        // Moves the row left by half its span to centre it. Three stars stand at 0, 25 and 50, so
        // the row goes to -25 and the middle star lands on 0.
        if (row) row->setPositionX((starCount - 1) * -12.5f);
        say("lblLv", "Lv" + std::to_string(static_cast<int>(hero->getModel()->getLevel())));
        say("lblName", item ? item->displayName : std::string());
        if (heroButtonParent) heroButtonParent->setVisible(true);
        show("lblChoseTip", false);
        // With a hero present, the change goes through the parent of btnAddHero, so the picture
        // itself stops taking taps. The empty slot does the reverse: the button is hidden and the
        // picture listens.
        removeTouchEventListener(image);
    } else {
        show("nodeHeroName", false);
        QVUIFacade::setColor(getMember("imgQuatity"), kEmptyHeroColour);
        show("nodeBgBlueAdd", false);
        show("nodeBgPurpleAdd", false);
        if (image) QVUIFacade::loadImage(image, "images/hero/hero_nil_bg.png", true);
        if (heroButtonParent) heroButtonParent->setVisible(false);
        show("lblChoseTip", true);
        addTouchEventListener(image);
    }
    say("lblHeroAdd", text("hero_change_label"));
}

// When the trigger prompt aims at the arm or hero slot, it is attached to the matching node, after
// the content has been centred.
void QVChangeArmyDlg::onDialogEnter() {
    arrangeContentToCenter();
    const int prompt = promptTarget();
    if (prompt == kPromptArmChoice && getMember("nodeArm")) RTSUIPrompt::shared()->show(getMember("nodeArm"));
    if (prompt == kPromptHeroSlot && getMember("nodeImg")) RTSUIPrompt::shared()->show(getMember("nodeImg"));
    QVStorage::shared()->setValue("heroInfoSource", "bingying");
}

// Production, building and upgrading can end or begin while the dialog is open, so the notice is
// brought up to date here and not just at opening.
void QVChangeArmyDlg::tick(float) {
    auto* state = dynamic_cast<platform::Label*>(getMember("lblTipState"));
    if (!state) return;
    if (canChangeArmy()) {
        state->setVisible(false);
    } else {
        state->setString(text("under_construction"));
        state->setVisible(true);
    }
}

// Switches between the refill face, with its costs and confirm button, and the arm face. The two
// lists must stay complementary, or parts of both faces would show together.
void QVChangeArmyDlg::showRefillPanel(bool refill) {
    for (const char* name : {"nodeSupplement", "nodeBtnOk"}) {
        if (platform::Node* node = getMember(name)) node->setVisible(refill);
    }
    for (const char* name : {"lblchangeArm", "imgTxtChangeArmBg", "lblAdd", "btnAdd", "armInfo", "lblArmLv", "nodeIcon"}) {
        if (platform::Node* node = getMember(name)) node->setVisible(!refill);
    }
}

void QVChangeArmyDlg::refuseChange() {
    QVUIManager::shared()->showTip(text("barrack_under_construction"), kTipStyle);
}

// Routes a tap by comparing the node with the bound members. The prompt is read once at the start,
// so the whole tap is judged against the same target.
void QVChangeArmyDlg::onElementClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    const int prompt = promptTarget();
    const bool noPrompt = prompt != kPromptArmChoice && prompt != kPromptHeroSlot;
    if (node == getMember("btnClose")) {
        if (noPrompt) onBtnClose(node, 0);
    } else if (node == getMember("btnReturn")) {
        if (noPrompt) onBtnReturn(node, 0);
    } else if (node == getMember("btnChangeBarrackL") || node == getMember("btnChangeBarrackR")) {
        const int id = node == getMember("btnChangeBarrackL") ? previousId_ : nextId_;
        // The ids date from the last initUIReadOver; an extreme value means there is no barracks
        // on that side.
        if (!noPrompt || id == INT_MIN || id == INT_MAX) return;
        // The neighbour is looked up before this dialog closes, and closing comes before opening
        // because the same shared dialog may serve the neighbour. If the building is gone by now,
        // the dialog just closes.
        QVBuilding* other = QVEntityManager::shared()->getBuilding(static_cast<unsigned>(id));
        closeDialog();
        if (other) other->open();
    } else if (node == getMember("nodeArm")) {
        if (prompt == kPromptHeroSlot) return;
        // The arm area has two uses: on the refill face a tap goes back to the arm face, otherwise
        // it opens the arm selection if the barracks is idle.
        platform::Node* supplement = getMember("nodeSupplement");
        if (supplement && supplement->isVisible()) {
            showRefillPanel(false);
        } else if (!canChangeArmy()) {
            refuseChange();
        } else {
            openArmSelection();
        }
    } else if (node == getMember("btnAdd")) {
        if (prompt == kPromptHeroSlot) return;
        if (!canChangeArmy()) {
            refuseChange();
        } else {
            showRefillPanel(true);
        }
    } else if (node == getMember("nodeBtnOk")) {
        creatUnits();
    } else if (node == getMember("armInfo")) {
        if (!noPrompt) return;
        QVUnitInfoDlg* info = QVUnitInfoDlg::shared();
        info->setItem(getUnitDic(static_cast<int>(barracksId_)));
        info->setFactory(getBarracks());
        info->openDialog();
    } else if (node == getMember("nodeImg") || (getMember("btnAddHero") && node == getMember("btnAddHero")->getParent())) {
        if (prompt == kPromptArmChoice) return;
        // The prompt has led the player to the hero slot, so it is taken down before the selection
        // opens.
        if (prompt == kPromptHeroSlot) RTSUIPrompt::shared()->hide();
        RTSHero* hero = heroOfBarracks();
        QVHeroSelectDlg* choice = QVHeroSelectDlg::shared();
        // An id of 0 tells the selection that no hero is stationed here.
        choice->setup(hero && hero->getModel() ? static_cast<int>(hero->getModel()->getId()) : 0);
        choice->setBarracks(getBarracks());
        choice->openDialog();
    } else if (getMember("imgInfo") && node == getMember("imgInfo")->getParent()) {
        if (RTSHero* hero = heroOfBarracks()) {
            QVHeroInfoDlg::shared()->setHero(hero);
            QVHeroInfoDlg::shared()->openDialog();
        }
    }
}

RTSHero* QVChangeArmyDlg::heroOfBarracks() const {
    QVBarracksFactory* barracks = getBarracks();
    return barracks ? RTSUnitManager::shared()->getHeroByContainer(barracks->getId()) : nullptr;
}

// The selection dialog is shared by all barracks, so it is given this one before each opening.
void QVChangeArmyDlg::openArmSelection() {
    QVBarracksDlg* selection = QVBarracksDlg::shared();
    selection->setBarracks(getBarracks());
    selection->openDialog();
}

// True means the refill may go on. When the offer to get the missing resources was made, it
// returns false and the caller stops; creatUnits then runs again as the offer's callback.
bool QVChangeArmyDlg::checkResources() {
    if (!refillCost_) return true;
    // Short of resources: the offer to buy them, which goes on with the units once paid.
    QVData* context = new QVData(QVData::DATA_TYPE_OBJECT);
    const bool offered = QVUIFacade::shared()->showGetResources(refillCost_, context, this,
                                                      static_cast<QVUIFacade::ResourceHandler>(&QVChangeArmyDlg::creatUnits));
    // Gives up the reference that came with new; the context is not used here afterwards.
    context->release();
    return !offered;
}

// Confirms the refill. It runs from the tap and again as the callback of the resource offer, so it
// looks up barracks and arm anew and repeats the resource check each time.
void QVChangeArmyDlg::creatUnits() {
    QVBarracksFactory* barracks = getBarracks();
    QVItem* arm = barracks ? getUnitDic(static_cast<int>(barracks->getId())) : nullptr;
    if (!barracks || !arm) return;
    if (!checkResources()) return;
    // Units queued by an earlier, partly paid refill count against the room: a second tap
    // must not fill the barracks beyond its capacity.
    const int room = getCapacity(barracks, arm) - barracks->getCurrUnitCount() - barracks->getQueuedUnitCount();
    // With a capacity of 20, 12 housed and 8 missing, 5 units already queued leave room for 3, so
    // 3 are queued. With no room left the count is 0 or less and queueUnits adds nothing.
    queueUnits(barracks, arm, std::min(missingCount_, room), "QVChangeArmyDlg");
}

// Queues the units one at a time and stops at the first refusal; those queued before it stay
// queued. The caller's name serves the log alone. A count of 0 or less counts as success and still
// closes the dialogs.
bool QVChangeArmyDlg::queueUnits(QVBarracksFactory* barracks, QVItem* arm, int count, const char* caller) {
    int queued = 0;
    bool allQueued = true;
    for (int i = 0; i < count; ++i) {
        if (!barracks->addQueue(arm)) {
            allQueued = false;
            platform::log("%s: the base could not pay unit %d of %d; %d queued", caller, i + 1, count, queued);
            break;
        }
        ++queued;
    }
    // The request covers the units actually queued, even after a refusal: 3 of 5 units at 100 each
    // are reported as 300, not 500.
    if (queued > 0) {
        int cost[6] = {0, 0, 0, 0, 0, 0};
        arm->getUnitProduceCost(cost, 0);
        QVResourceValidation::shared()->addUnitsProduceRequest(arm->id, 0, queued, queued * cost[0], queued * cost[1],
                                                              queued * cost[2]);
    }
    // After a refusal the dialogs stay open, so the player still sees the barracks and can try
    // again.
    if (allQueued) {
        QVUIManager::shared()->update();
        QVUIFacade::shared()->closeAllDialogs(false);
    }
    return allQueued;
}

// Closing leaves the whole stack of dialogs, whereas onBtnReturn closes this one alone and goes
// back to the dialog beneath.
void QVChangeArmyDlg::onBtnClose(platform::Ref*, int) {
    QVUIFacade::shared()->closeAllDialogs(false);
}

void QVChangeArmyDlg::onBtnReturn(platform::Ref*, int) {
    closeDialog();
}

} // namespace Quarvel
