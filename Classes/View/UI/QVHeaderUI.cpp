/*
 * Fills and drives the game's top display: the player's box, resource stocks, credits, power icons
 * and the loot still to be had from a target. The layout's nodes land in one array in table order,
 * and the other methods reach them by name, so a node the layout lacks comes back as null. A
 * one-time pass places and builds the widgets; entering the stage then registers the touch areas
 * and refreshes everything for the current mode. Later refreshes read the game world again, while
 * ticks only recolour the power icons. Delayed work looks the panel up afresh, because it may have
 * been purged meanwhile.
 */
#include "View/UI/QVHeaderUI.h"

#include <cstdio>

#include "Engine/Effect/QVEffects.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "Game/QVBuilding.h"
#include "Model/QVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "Game/QVWorker.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "View/Core/QVActionNumberEffect.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/IQVSceneDialogs.h"
#include "View/UI/QVResourceBar.h"
#include "View/UI/QVResourceUI.h"
#include "View/UI/QVUserInfoUI.h"
#include "View/UI/v2/QVLevelProgress.h"
#include "View/UI/v2/QVUIv2Factory.h"

namespace Quarvel {

namespace {


// Each member with the type it must have: n node, l label, s sprite.
struct Member {
    // The node's name in the layout, and the key by which member() finds it.
    const char* name;
    char kind;
};
// The position in this table is the slot in members_, since init passes the names in this order.
// Code looks nodes up by name, so entries may be reordered, but adding or removing one means
// changing kMemberCount too.
const Member kMembers[] = {
    {"pNodeModeBuild", 'n'}, {"pNodeModeView", 'n'}, {"pNodeResources", 'n'},
    {"pLblRes1", 'l'}, {"pLblRes2", 'l'}, {"pLblRes3", 'l'},
    {"pLblMaxRes1", 'l'}, {"pLblMaxRes2", 'l'}, {"pLblMaxRes3", 'l'},
    {"pImgRes1", 's'}, {"pImgRes2", 's'}, {"pImgRes3", 's'},
    {"pProgressBar1", 'n'}, {"pProgressBar2", 'n'}, {"pProgressBar3", 'n'},
    {"pImgMoneyAdd", 's'}, {"pImgMypower", 's'}, {"pImgEnpower", 's'}, {"pNodeEle", 'n'},
    {"pNodeUser", 'n'}, {"pNodeUnionFlag", 'n'}, {"pLblUnionName", 'l'}, {"pLblUserName", 'l'},
    {"pLblLevel", 'l'}, {"pNodeCircleProgress", 'n'}, {"pNodeMoney", 'n'}, {"pLblMoney", 'l'},
    {"pImgMoney", 's'}, {"pUserBoxHit", 'n'}, {"pNodeVipIconRect", 'n'}, {"pNodeVipIcon", 'n'},
    {"pNodeViewUser", 'n'}, {"pLblViewUser", 'l'}, {"grpResources", 'n'},
    {"pImgViewCoin", 's'}, {"pLblViewCoin", 'l'}, {"pImgViewOil", 's'}, {"pLblViewOil", 'l'},
    {"pImgViewUranium", 's'}, {"pLblViewUranium", 'l'},
    {"pImgViewHonor", 's'}, {"pLblViewWinHonor", 'l'}, {"pLblViewLoseHonor", 'l'},
    {"pLblViewTitle", 'l'}, {"pLblViewUnion", 'l'}, {"pViewUserBar", 'n'}, {"pLblViewLevel", 'l'},
    {"pNodeRes1", 'n'}, {"pNodeRes2", 'n'}, {"pNodeRes3", 'n'},
};
constexpr int kListed = sizeof(kMembers) / sizeof(kMembers[0]);

const char* kBarImage = "images/icon/v2_jindutiao.png";
const char* kBarBackground = "images/icon/v2_jindutiao_bg.png";
const char* kExpImage = "kvtResources/ui_new/kvtpng_ui_jingyantiao.png";
constexpr float kMoneyLift = 13;
constexpr float kTipsDelay = 0.6f;
constexpr float kExpDelay = 0.8f;
constexpr int kBuildTipStyle = 1000;
constexpr int kXpEffectResource = 8;
constexpr float kLootLineStep = 40;

int currentMode() {
    return QVModeManager::shared()->getCurrentModeName();
}

std::string number(int value) {
    return QVGlobals::formatNumber(value, false);
}

// Takes half the content size in the node's own space and converts that to world space, so the
// node's anchor point does not shift the result.
platform::Vec2 centreOnScreen(platform::Node* node) {
    const platform::Size& size = node->getContentSize();
    return node->convertToWorldSpace(platform::Vec2(size.width / 2, size.height / 2));
}

// Empty without a union, which blanks the label it is written to.
std::string ownUnionName() {
    QVVoUnion* own = QVUnionModel::shared()->getMyUnion();
    return own ? own->name : std::string();
}

// A stored setting keyed by the player's id.
std::string userKey(const char* format) {
    // Room enough for the prefixes in use: "tipscontent_" takes 12 characters and an int at most
    // 11. Player 42 gives "tipscontent_42".
    char key[64];
    std::snprintf(key, sizeof key, format, QVLoginUser::shared()->getUserId());
    return key;
}

// Text that is empty or not a number gives 0, so callers can treat 0 as "nothing stored".
int storedNumber(const char* key) {
    return std::atoi(QVStorage::shared()->getValue(key).c_str());
}

} // namespace

// init walks both arrays with kMemberCount, so a shorter table would be read past its end and a
// longer one would leave names unbound.
static_assert(kListed == QVHeaderUI::kMemberCount, "one slot per member");

QVHeaderUI* QVHeaderUI::shared() { return QVDialogSingleton<QVHeaderUI>::sharedNode(); }

// The delayed calls are registered under the panel's pointer, so they are stopped while that
// pointer is still valid, before the singleton lets go of it.
void QVHeaderUI::purge() {
    if (QVHeaderUI* held = QVDialogSingleton<QVHeaderUI>::current()) QVDelayCall::shared()->stop(held);
    QVDialogSingleton<QVHeaderUI>::purge();
}

// Gives back the references taken in this class: the bars and the experience bar from
// initUIReadOver, and the node from setNodeRes3.
QVHeaderUI::~QVHeaderUI() {
    for (QVResourceBar*& bar : bars_) platform::releaseAndNull(bar);
    platform::releaseAndNull(expProgress_);
    platform::releaseAndNull(nodeRes3_);
    // The bound members are released by the layout binding.
}

bool QVHeaderUI::init() {
    if (!QVUIElement::init()) return false;
    setElementTouchPriority(-1);
    // The array is local, but its entries point at string literals from the table, which live as
    // long as the program.
    const char* names[kMemberCount];
    for (int i = 0; i < kMemberCount; ++i) names[i] = kMembers[i].name;
    readWithMembers(kLayout, names, members_, kMemberCount, __FUNCTION__, __LINE__);
    return true;
}

// Must run before the members are used. Only labels and sprites are tested; kind 'n' accepts every
// node.
void QVHeaderUI::checkMemberTypes() {
    // The binding checks each member's type; a wrong one is dropped and logged.
    for (int i = 0; i < kMemberCount; ++i) {
        platform::Node* node = members_[i];
        if (!node) continue;
        bool typed = true;
        if (kMembers[i].kind == 'l') typed = dynamic_cast<platform::Label*>(node) != nullptr;
        if (kMembers[i].kind == 's') typed = dynamic_cast<platform::Sprite*>(node) != nullptr;
        if (typed) continue;
        platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        // The slot holds a reference, so it is released before the slot is cleared. From then on
        // member() answers null for this name, as if the layout had no such node.
        node->release();
        members_[i] = nullptr;
    }
}

// Null means either an unknown name or a slot with no node, so the result needs a check before
// use. A misspelt name therefore fails silently.
platform::Node* QVHeaderUI::member(const std::string& name) const {
    for (int i = 0; i < kMemberCount; ++i) {
        if (name == kMembers[i].name) return members_[i];
    }
    return nullptr;
}

// A node handed in through setNodeRes3 takes precedence over the one from the layout.
platform::Node* QVHeaderUI::getNodeRes3() const {
    return nodeRes3_ ? nodeRes3_ : member("pNodeRes3");
}

// Null brings the layout's own node back into use. onEnter registers whichever node is current at
// that moment for touches, so a replacement should be set before then.
void QVHeaderUI::setNodeRes3(platform::Node* node) {
    platform::assignRetained(nodeRes3_, node);
}

void QVHeaderUI::setLabel(const char* name, const std::string& text) {
    setLabelText(member(name), text);
}

void QVHeaderUI::show(const char* name, bool visible) {
    if (platform::Node* node = member(name)) node->setVisible(visible);
}

// Runs its body once. The shifts are added to the current positions, so a second pass would move
// the nodes twice.
void QVHeaderUI::initUIReadOver() {
    if (laidOut_) return;
    laidOut_ = true;
    checkMemberTypes();
    const float dx = windowExtraWidth();
    const float dy = windowExtraHeight();
    // The player's box stays at the left edge, the resources follow the right edge.
    if (platform::Node* user = member("pNodeUser")) user->setPosition(0, user->getPositionY() + dy);
    shiftNode(member("pNodeResources"), dx, dy);
    if (platform::Node* money = member("pNodeMoney")) {
        // Remembers the resting place with the window shift included, then puts the node
        // kMoneyLift above it. With a layout y of 600 and dy of 40, the home is 640 and the node
        // stands at 653.
        moneyHome_ = money->getPosition() + platform::Vec2(dx, dy);
        money->setPosition(moneyHome_.x, moneyHome_.y + kMoneyLift);
    }
    // Moves up with the window's top but not sideways, so it keeps its distance from the left
    // edge.
    shiftNode(member("pNodeModeView"), 0, dy);

    const char* containers[] = {"pProgressBar1", "pProgressBar2", "pProgressBar3"};
    for (int row = 0; row < 3; ++row) {
        if (bars_[row]) continue;
        bars_[row] = createResourceBar(member(containers[row]), kBarImage);
        // Null when the layout has no container for this row; later code checks for that. The
        // extra reference keeps the bar alive independently of its container.
        if (bars_[row]) bars_[row]->retain();
    }
    for (platform::Node* node : members_) {
        // The cast gives null for empty slots as well as for nodes that are not labels, so both
        // are passed over.
        if (auto* label = dynamic_cast<platform::Label*>(node)) label->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
    }
    // Both mode blocks start hidden; update() shows the one that fits the mode.
    show("pNodeModeBuild", false);
    show("pNodeModeView", false);
    if (auto* viewUser = dynamic_cast<platform::Label*>(member("pLblViewUser"))) {
        viewUser->setSystemFontName("Helvetica-Bold");
    }
    setLabel("pLblViewUnion", "");

    if (!expProgress_) {
        expProgress_ = QVLevelProgress::create();
        // Retained here because the holder node may be missing, and then nothing else would own
        // the bar.
        expProgress_->retain();
        expProgress_->initProgress(kExpImage, platform::Rect(0, 0, 60, 11));
        // Placeholder range until updateExpProgress sets the bounds of the player's level.
        expProgress_->setMaximum(100);
        expProgress_->setValue(0);
        expProgress_->setFullSize(platform::Size(60, 11));
        expProgress_->setAnchorPoint(platform::Vec2(0, 0.5f));
        expProgress_->setPosition(-28, -27);
        if (platform::Node* holder = member("pNodeCircleProgress")) holder->addChild(expProgress_);
    }
}

// Builds one row in three parts: a background in the container's parent, a stretched fill inside
// the container, and the bar object that is given the fill to drive. Returns null without a
// container.
QVResourceBar* QVHeaderUI::createResourceBar(platform::Node* container, const std::string& image) {
    if (!container) return nullptr;
    if (platform::Node* parent = container->getParent()) {
        if (platform::Sprite* back = QVUIv2Factory::shared()->getSprite(kBarBackground)) {
            back->setAnchorPoint(platform::Vec2(0, 0.5f));
            back->setPosition(18, 22);
            // One z step below the container, so that the background is drawn behind the fill.
            parent->addChild(back, container->getLocalZOrder() - 1);
        }
    }
    const platform::Size full(131, 17);
    platform::Scale9Sprite* fill = QVUIv2Factory::shared()->getScale9Sprite(image, platform::Rect(0, 0, 131, 17));
    if (fill) {
        fill->setPreferredSize(full);
        fill->setAnchorPoint(platform::Vec2(0, 0.5f));
        fill->setPosition(0, 0);
        container->addChild(fill);
    }
    QVResourceBar* bar = QVResourceBar::create();
    bar->setMaxSize(full.width, full.height);
    bar->setFullSize(full);
    bar->setFill(fill);
    container->addChild(bar);
    return bar;
}

// The base class goes first because update() returns at once while the node is not running.
void QVHeaderUI::onEnter() {
    QVUIElement::onEnter();
    // -1 marks an amount not known yet; addLeftResEffect then starts from the value it is given.
    for (float& value : remaining_) value = -1;
    // Decided by the mode at the moment of entering; a later change of mode does not register the
    // money node.
    if (currentMode() == GAME_MODE_BUILD) addTouchEventListener(member("pNodeMoney"));
    addTouchEventListener(member("pUserBoxHit"));
    addTouchEventListener(member("pNodeRes1"));
    addTouchEventListener(member("pNodeRes2"));
    addTouchEventListener(getNodeRes3());
    addTouchEventListener(member("pNodeEle"));
    show("pLblMaxRes1", false);
    show("pLblMaxRes2", false);
    show("pLblMaxRes3", false);
    update();
    tick(0);
    showUpEffect();
}

// Green from 1 up, amber from 0.5 up to 1, red below. A ratio of 0.75 gives amber.
platform::Color3B QVHeaderUI::powerColor(double ratio) {
    if (ratio >= 1) return platform::Color3B(0, 192, 62);
    if (ratio >= 0.5) return platform::Color3B(255, 183, 45);
    return platform::Color3B(179, 2, 0);
}

void QVHeaderUI::eleIconColor(platform::Node* sprite) {
    if (!sprite) return;
    sprite->setColor(powerColor(QVGameWorld::shared()->getPowerRatio()));
}

// Skips hidden icons. They get a fresh colour from update() or refreshLoot() instead.
void QVHeaderUI::tick(float) {
    platform::Node* enemy = member("pImgEnpower");
    if (enemy && enemy->isVisible()) eleIconColor(enemy);
    platform::Node* own = member("pImgMypower");
    if (own && own->isVisible()) eleIconColor(own);
}

// Refreshes the whole display for the current mode. Does nothing before the layout is bound or
// while the panel is off stage. The mode branches set only the nodes they name, so the others keep
// their visibility from the mode before.
void QVHeaderUI::update() {
    if (!member("pNodeUser") || !isRunning()) return;
    const int mode = currentMode();
    // Hidden first for all modes; of the branches below only build mode shows it again.
    show("pNodeMoney", false);
    if (mode == GAME_MODE_BUILD) {
        for (const char* name : {"pNodeModeBuild", "pNodeUser", "pNodeResources", "pNodeMoney", "pImgMypower", "pNodeEle"}) {
            show(name, true);
        }
        show("pNodeModeView", false);
    } else if (mode == GAME_MODE_VIEW) {
        for (const char* name : {"pNodeModeView", "grpResources", "pNodeResources"}) show(name, true);
        for (const char* name : {"pNodeMoney", "pImgMypower", "pNodeEle"}) show(name, false);
    } else if (mode == GAME_MODE_ATTACK || mode == GAME_MODE_REPLAY) {
        // Battles and replays share the view block but start without the loot group.
        show("pNodeModeBuild", false);
        show("grpResources", false);
        show("pNodeModeView", true);
    }

    QVGameWorld* world = QVGameWorld::shared();
    // This method owns the record and releases it on its last line, so a return added in between
    // would leak it.
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    world->update(record);
    setLabel("pLblUserName", world->getPlayerName());
    if (expProgress_) {
        // The callback asks for the current panel rather than using a captured pointer, so it does
        // nothing if the panel is gone after the delay.
        QVDelayCall::shared()->delayCall(
            this,
            [](uint32_t, void*) {
                if (QVHeaderUI* held = QVDialogSingleton<QVHeaderUI>::current()) held->updateExpProgress();
            },
            kExpDelay, 1);
    }
    show("pNodeVipIconRect", false);
    if (platform::Node* flag = member("pNodeUnionFlag")) flag->removeAllChildren();
    setLabel("pLblUnionName", ownUnionName());

    int stock[3];
    int capacity[3];
    for (int type = 0; type < 3; ++type) {
        // Type 0 reads "r1" for the stock and "r1max" for the capacity.
        const std::string key = "r" + std::to_string(type + 1);
        // View mode shows the amounts the world reports for display, not those in the record.
        if (mode == GAME_MODE_VIEW) {
            RESOURCE_DATA_2 shown = world->getShownResources();
            stock[type] = *shown.stock(type);
            capacity[type] = *shown.capacity(type);
        } else {
            stock[type] = record->getInteger(key.c_str());
            capacity[type] = record->getInteger((key + "max").c_str());
        }
    }

    eleIconColor(member("pImgMypower"));
    const char* stockLabels[] = {"pLblRes1", "pLblRes2", "pLblRes3"};
    const char* maxLabels[] = {"pLblMaxRes1", "pLblMaxRes2", "pLblMaxRes3"};
    for (int row = 0; row < 3; ++row) {
        // Without the third resource its row is left untouched here, and its node is hidden below.
        if (row == 2 && !thirdResource_) break;
        if (bars_[row]) {
            bars_[row]->setMaxValue(static_cast<float>(capacity[row]));
            bars_[row]->setCurrentValue(static_cast<float>(stock[row]));
        }
        setLabel(stockLabels[row], number(stock[row]));
        setLabel(maxLabels[row], "Max " + number(capacity[row]));
    }
    if (platform::Node* third = getNodeRes3()) third->setVisible(thirdResource_);

    // A y of 0 counts as not recorded yet; the node's present position is then taken as its home.
    if (moneyHome_.y == 0) {
        if (platform::Node* money = member("pNodeMoney")) moneyHome_ = money->getPosition();
    }
    // Without the third row the others move right to close the gap: the power node goes from 290
    // to 465, the first row from 350 to 515, the second from 515 to 680.
    const float rowX[3] = {thirdResource_ ? 290.0f : 465.0f, thirdResource_ ? 350.0f : 515.0f,
                           thirdResource_ ? 515.0f : 680.0f};
    const char* rows[] = {"pNodeEle", "pNodeRes1", "pNodeRes2"};
    for (int i = 0; i < 3; ++i) {
        if (platform::Node* node = member(rows[i])) node->setPositionX(rowX[i]);
    }

    // What the player can spend: free and bought credits, in every mode.
    show("pImgMoneyAdd", mode != GAME_MODE_VIEW);
    setLabel("pLblMoney", number(QVLoginUser::shared()->getCredits()));

    QVBaseObject* target = QVAttack::shared()->getTarget();
    // For battle types 2 and 3 the name comes from the language table by base id, so base 7 reads
    // "name_7", and the target's bar replaces the player's box.
    if (target && (target->getBattleType() == 2 || target->getBattleType() == 3)) {
        setLabel("pLblViewUser", QVLanguage::shared()->getWmbasesinfo("name_" + std::to_string(target->getBaseId())));
        setLabel("pLblViewLevel", std::to_string(target->getLevel()));
        show("pLblViewLevel", true);
        setLabel("pLblViewUnion", "");
        show("pNodeUser", false);
        show("pViewUserBar", true);
        show("pLblViewUser", true);
    } else {
        setLabel("pLblViewUnion", ownUnionName());
        show("pNodeUser", true);
        show("pViewUserBar", false);
        show("pLblViewLevel", false);
        show("pLblViewUser", false);
    }
    // Build mode keeps the player's box even if a target of those types is still set from before.
    if (mode == GAME_MODE_BUILD) show("pNodeUser", true);

    if (mode == GAME_MODE_VIEW) refreshLoot();
    record->release();
}

// Reads the target's stocks afresh, so it also overwrites whatever addLeftResEffect has counted
// down. Without a target all amounts are 0 and all three lines are hidden.
void QVHeaderUI::refreshLoot() {
    setLabel("pLblViewTitle", QVLanguage::shared()->getGame("can_loot_resources"));
    QVBaseObject* target = QVAttack::shared()->getTarget();
    for (int type = 0; type < 3; ++type) {
        remaining_[type] = target ? static_cast<float>(target->getResource(type)) : 0;
    }
    const char* icons[] = {"pImgViewCoin", "pImgViewOil", "pImgViewUranium"};
    const char* labels[] = {"pLblViewCoin", "pLblViewOil", "pLblViewUranium"};
    // The lines stack down from the coin line's place in the layout.
    platform::Node* firstIcon = member(icons[0]);
    platform::Node* firstLabel = member(labels[0]);
    // These hold the place of the next free line. The coin line itself is never moved, so repeated
    // calls start from the same height.
    float iconY = firstIcon ? firstIcon->getPositionY() : 0;
    float labelY = firstLabel ? firstLabel->getPositionY() : 0;
    for (int type = 0; type < 3; ++type) {
        const bool shown = remaining_[type] > 0;
        show(icons[type], shown);
        show(labels[type], shown);
        // The line shows half of the target's stock, rounded down, while remaining_ keeps the full
        // amount: 1001 is shown as 500.
        setLabel(labels[type], number(static_cast<int>(remaining_[type] / 2)));
        if (type > 0) {
            if (platform::Node* icon = member(icons[type])) icon->setPositionY(iconY);
            if (platform::Node* label = member(labels[type])) label->setPositionY(labelY);
        }
        // Only a visible line uses up a step. With no coins and a start at 200, oil stands at 200
        // and uranium at 160.
        if (shown) {
            iconY -= kLootLineStep;
            labelY -= kLootLineStep;
        }
    }
    eleIconColor(member("pImgEnpower"));
    show("pImgViewHonor", false);
    show("pLblViewWinHonor", false);
    show("pLblViewLoseHonor", false);
    // The honour nodes are hidden but still placed under the last visible line, so they fit if
    // something shows them later.
    if (platform::Node* win = member("pLblViewWinHonor")) win->setPositionY(labelY + 10);
    if (platform::Node* lose = member("pLblViewLoseHonor")) lose->setPositionY(labelY - 25);
    if (platform::Node* honor = member("pImgViewHonor")) honor->setPositionY(iconY);
    show("pNodeModeView", true);
    show("grpResources", true);
}

// The bar covers only the current level. With bounds 100 and 300 and 150 points, the maximum is
// 200 and the value 50.
void QVHeaderUI::updateExpProgress() {
    if (!expProgress_) return;
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    QVGameWorld::shared()->update(record);
    const int lower = record->getInteger("lower");
    expProgress_->setMaximum(static_cast<float>(record->getInteger("upper") - lower));
    expProgress_->setValue(static_cast<float>(record->getInteger("points") - lower));
    setLabel("pLblLevel", std::to_string(record->getInteger("level")));
    record->release();
}

// Here value is the stock after the change and delta the change itself: 500 and 20 make the label
// count from 480 to 500. The bar jumps to the new value at once.
void QVHeaderUI::addResEffect(float value, int delta, int type) {
    if (currentMode() != GAME_MODE_BUILD || type < 0 || type > 2) return;
    const char* labels[] = {"pLblRes1", "pLblRes2", "pLblRes3"};
    const char* icons[] = {"pImgRes1", "pImgRes2", "pImgRes3"};
    if (platform::Node* label = member(labels[type])) {
        // Ends a count still in progress, so that two of them do not write to the same label.
        label->stopAllActions();
        label->runAction(QVActionNumberEffect::create(2.0f, static_cast<int>(value) - delta, static_cast<int>(value)));
    }
    if (platform::Node* icon = member(icons[type])) {
        icon->stopAllActions();
        // Ends at scale 1.0, which also restores an icon whose earlier pulse was cut off while
        // enlarged.
        icon->runAction(platform::Sequence::create({platform::ScaleTo::create(0.2f, 1.2f), platform::ScaleTo::create(0.2f, 1.0f)}));
    }
    if (bars_[type]) bars_[type]->setCurrentValue(value);
}

// Counts the loot down during a battle. The value matters only while the amount is unknown (-1);
// after that just delta is subtracted. From 300, a delta of 40 leaves 260 and the label runs from
// 300 to 260.
void QVHeaderUI::addLeftResEffect(float value, int delta, int type) {
    if (!isRunning() || type < 0 || type > 2) return;
    if (remaining_[type] == -1) remaining_[type] = value;
    remaining_[type] -= static_cast<float>(delta);
    const char* labels[] = {"pLblViewCoin", "pLblViewOil", "pLblViewUranium"};
    const char* icons[] = {"pImgViewCoin", "pImgViewOil", "pImgViewUranium"};
    if (platform::Node* label = member(labels[type])) {
        label->stopAllActions();
        label->runAction(QVActionNumberEffect::create(2.0f, static_cast<int>(remaining_[type]) + delta,
                                                      static_cast<int>(remaining_[type])));
    }
    if (platform::Node* icon = member(icons[type])) {
        icon->stopAllActions();
        icon->runAction(platform::Sequence::create({platform::ScaleTo::create(0.2f, 1.2f), platform::ScaleTo::create(0.2f, 1.0f)}));
    }
}

// Screen position of an icon: types 0 to 2 are the resources, 6 the money, and every other type
// falls back to the player's box. A missing node gives the origin.
platform::Vec2 QVHeaderUI::GetResIconPosition(int type) {
    const char* name = type == 0 ? "pImgRes1" : type == 1 ? "pImgRes2" : type == 2 ? "pImgRes3" : type == 6 ? "pImgMoney" : "pUserBoxHit";
    platform::Node* node = member(name);
    return node ? centreOnScreen(node) : platform::Vec2();
}

// In the coordinates of the box's parent, unlike GetResIconPosition, which answers in screen
// space.
platform::Rect QVHeaderUI::getHeadBackRect() const {
    platform::Node* box = member("pUserBoxHit");
    return box ? box->getBoundingBox() : platform::Rect();
}

// Without entities there is nothing to announce, so no call is scheduled.
void QVHeaderUI::showUpEffect() {
    if (QVEntityManager::shared()->getEntities().empty()) return;
    QVDelayCall::shared()->delayCall(
        this,
        [](uint32_t, void*) {
            if (QVHeaderUI* held = QVDialogSingleton<QVHeaderUI>::current()) held->showBuildTips();
        },
        kTipsDelay, 1);
}

// Announces a finished building and finished research from texts kept in storage. The mode is
// checked here and not when scheduling, since it can change during the delay.
void QVHeaderUI::showBuildTips() {
    if (currentMode() != GAME_MODE_BUILD) return;
    QVStorage* storage = QVStorage::shared();
    QVEntityManager* entities = QVEntityManager::shared();
    const std::string buildKey = userKey("tipscontent_%d");
    QVWorker* worker = entities->getWorker();
    const std::string buildTip = storage->getValue(buildKey);
    // A missing worker counts as idle. While the worker is busy the text stays stored for a later
    // visit.
    if (!(worker && worker->isBusy()) && !buildTip.empty()) {
        QVUIManager::shared()->showTip(buildTip, kBuildTipStyle);
        // Emptying the text makes the tip appear once; the stored id and experience are read only
        // together with it.
        storage->setValue(buildKey, "");
        const int id = storedNumber("buildID");
        // An id of 0 means none was stored. If no building is found the tip has still been shown,
        // only the effect is left out.
        if (QVBuilding* building = id > 0 ? entities->getBuilding(static_cast<unsigned>(id)) : nullptr) {
            QVEffects::shared()->spawnResourcesEffect(kXpEffectResource, building, storedNumber("buildxp"));
        }
    }
    const std::string techKey = userKey("techcontent_%d");
    const std::string techTip = storage->getValue(techKey);
    // The same scheme for research: the text waits until no unit is being upgraded.
    if (!QVAcademy::shared()->getUpgradingUnit() && !techTip.empty()) {
        QVUIManager::shared()->showTip(techTip, kBuildTipStyle);
        storage->setValue(techKey, "");
        if (QVBuilding* centre = entities->getTechnologyCenter()) {
            QVEffects::shared()->spawnResourcesEffect(kXpEffectResource, centre, storedNumber("techexp"));
        }
    }
}

void QVHeaderUI::openResourcePanel(int index, float screenX) {
    QVResourceUI* panel = QVResourceUI::shared();
    panel->setIdx(index);
    // Must come before openDialog, or it would close the panel just opened.
    QVUIFacade::shared()->closeAllDialogs();
    panel->openDialog(false);
    platform::Node* parent = panel->getParent();
    // Worked out after opening, when the parent is asked for. Only x is converted; the panel keeps
    // its own y.
    const float x = parent ? parent->convertToNodeSpace(platform::Vec2(screenX, 0)).x : screenX;
    panel->setPositionX(x);
}

// Matches by pointer. The null check comes first because member() also answers null for missing
// nodes, and a null touch would then match one of them.
void QVHeaderUI::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == member("pNodeMoney")) {
        if (node->isVisible()) IQVSceneDialogs::shared()->showRecharge();
        return;
    }
    const char* rows[] = {"pNodeRes1", "pNodeRes2", "pNodeRes3"};
    for (int index = 0; index < 3; ++index) {
        // The third row goes through getNodeRes3, the same node that onEnter registered, so a
        // replacement is recognised as well.
        if (node == (index == 2 ? getNodeRes3() : member(rows[index]))) {
            openResourcePanel(index, node->convertToWorldSpace(platform::Vec2()).x);
            return;
        }
    }
    if (node == member("pNodeEle")) {
        platform::Node* icon = member("pImgMypower");
        const float x = icon ? icon->convertToWorldSpace(platform::Vec2()).x : 0;
        // The power row opens the panel with index 6, placed 5 to the left of the icon's own
        // origin.
        openResourcePanel(6, x - 5);
        return;
    }
    if (node == member("pUserBoxHit")) onUserBoxClick();
}

// Outside build mode a touch on the box is ignored. Open dialogs are closed first so that the user
// panel is not closed along with them.
void QVHeaderUI::onUserBoxClick() {
    if (QVModeManager::shared()->getCurrentModeName() != GAME_MODE_BUILD) return;
    QVUIFacade::shared()->closeAllDialogs();
    QVUserInfoUI::share()->openDialog(false);
}

} // namespace Quarvel
