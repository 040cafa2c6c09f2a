/*
 * Shows the union battle and starts scouting or attacking one of its islands. A server reply is
 * unpacked by resolveCopyData into the dialog's fields, then updateInfo and updateIsland paint
 * them, while tick runs the countdown down between replies. A tap on an island hands its record to
 * the small box, which shows the scout and attack buttons and reads the dialog's countdown back
 * before it passes the target to QVAttack. Dialog and box are both reached through
 * QVDialogSingleton, and each retains the reply data it still needs after the callback returns.
 */
#include "View/UI/v2/dlg/union/QVUnionBattleDlg.h"

#include <cmath>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Foundation/QVTextureController.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/Touch.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/v2/QVAbstractButton.h"
#include "View/UI/v2/QVUIv2Factory.h"

namespace Quarvel {

namespace {
// The reply handlers find the dialog through this and test it for null, instead of using a
// captured pointer, so a reply that arrives after the dialog is gone is dropped.
QVUnionBattleDlg* live() { return QVDialogSingleton<QVUnionBattleDlg>::current(); }
constexpr int kTipStyle = 1003;
// Tags of the two labels inside an island sprite. The sprites carry tags too, counted from 1 by
// position under nodeIsland, so the two sets must not be confused.
constexpr int kLevelTag = 1;
constexpr int kStatusTag = 3;
const platform::Color4B kOutline(0, 0, 0, 255);
const platform::Color3B kFighting(255, 51, 0);
const platform::Color3B kTaken(102, 255, 0);
const platform::Vec2 kIslandAnchor(0.36f, 0);

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

void tip(const std::string& text) { QVUIFacade::shared()->addScrollTip(text.c_str(), kTipStyle); }

// A null node or one that is not a label is passed over silently, so a layout without some member
// loses only that text.
void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

void showNode(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// A member that may come as a number or as a text.
std::string textOf(QVData* record, const char* name) {
    QVData* item = record ? record->getItem(name) : nullptr;
    // A missing field gives an empty label rather than "0".
    if (!item) return "";
    if (item->getType() == QVData::DATA_TYPE_STRING) return item->getString();
    return std::to_string(item->getInteger());
}

// As used here, 0 is an island not yet open, 1 one that can be attacked and 2 one that is
// finished. A null record counts as 0.
int statusOf(QVData* island) { return island ? island->getInteger("s") : 0; }
bool heldByMember(QVData* island) { return island && island->getInteger("wu") != 0; }
} // namespace

// --- the island box -------------------------------------------------------------------------

QVUnionBattleBox* QVUnionBattleBox::shared() { return QVDialogSingleton<QVUnionBattleBox>::shared(); }

void QVUnionBattleBox::purge() { QVDialogSingleton<QVUnionBattleBox>::purge(); }

QVUnionBattleBox* QVUnionBattleBox::create() { return QVDialogSingleton<QVUnionBattleBox>::made(new QVUnionBattleBox()); }

QVUnionBattleBox::~QVUnionBattleBox() { platform::releaseAndNull(island_); }

bool QVUnionBattleBox::init() {
    if (!QVUIElement::init()) return false;
    setElementTouchPriority(-601);
    setElementTouchBlock(true);
    arrow_ = QVTextureController::shared()->createSprite("kvtResources/ui_new/kvtpng_ui_user_arrows.png");
    // The empty sprite stands in when the picture cannot be made, so the calls below need no null
    // check.
    if (!arrow_) arrow_ = platform::Sprite::create();
    arrow_->setAnchorPoint(platform::Vec2(1, 1));
    arrow_->setPosition(0, 0);
    // A half turn together with a horizontal mirror amounts to a vertical flip: the arrow is
    // upside down but keeps its left and right.
    arrow_->setRotation(-180);
    arrow_->setScaleX(-1);
    addChild(arrow_);
    background_ = QVUIv2Factory::shared()->getScale9Sprite("kvtResources/ui_new/kvtpng_ui_user_bg.png",
                                                           platform::Rect(0, 0, 196, 155));
    if (background_) {
        background_->setAnchorPoint(platform::Vec2(0.5f, 1));
        // The negative scale turns the panel over about its top edge, so instead of hanging down
        // from y 14 it rises to y 134, behind the buttons placed at 50 and 100.
        background_->setScaleY(-1);
        background_->setPosition(0, 14);
        background_->setContentSize(platform::Size(150, 120));
        addChild(background_);
    }
    scout_ = QVUIv2Factory::shared()->createBuleButton(game("btn_detect"), platform::Size(125, 65));
    attack_ = QVUIv2Factory::shared()->createBuleButton(game("btn_attack"), platform::Size(125, 65));
    if (scout_) {
        scout_->setPosition(0, 100);
        addChild(scout_);
    }
    if (attack_) {
        attack_->setPosition(0, 50);
        addChild(attack_);
    }
    setVisible(false);
    return true;
}

void QVUnionBattleBox::onEnter() {
    QVUIElement::onEnter();
    addTouchEventListener(scout_, -1);
    addTouchEventListener(attack_, -1);
}

// Picks the island for the next show(). The record is retained because the dialog may replace its
// island array with a newer reply while the box still points into the old one. A null island
// leaves the previous one in place.
void QVUnionBattleBox::init(QVData* island) {
    if (!island) return;
    platform::assignRetained(island_, island);
}

// Needs init(record) first, since the attack button depends on the stored island's status;
// scouting is offered whatever the status. The box joins the tooltip layer only when it has no
// parent, so repeated calls do not add it twice. The argument is unused.
void QVUnionBattleBox::show(int) {
    if (!getParent()) {
        if (platform::Node* layer = QVUILayers::shared()->tooltipLayer()) layer->addChild(this);
    }
    showNode(attack_, statusOf(island_) == 1);
    showNode(scout_, true);
    setVisible(true);
}

void QVUnionBattleBox::hide() { setVisible(false); }

// Touches on the buttons or on the bare panel are taken; one outside closes the box and is
// reported as not taken.
bool QVUnionBattleBox::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    if (!isVisible() || !touch) return false;
    if (doCCTouchBegan(touch, event)) return true;
    if (background_ && background_->getParent()) {
        // Converting to the panel's own space undoes its flip, so a plain test against 0..150 by
        // 0..120 works in spite of the negative scale.
        const platform::Vec2 local = background_->convertToNodeSpace(touch->getLocation());
        const platform::Size& size = background_->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return true;
    }
    hide();
    return false;
}

void QVUnionBattleBox::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node || !isVisible()) return;
    // attack() runs code outside this class, and hide() still has to work on this object
    // afterwards, so the box holds a reference to itself until both are done.
    retain();
    if (node == scout_) {
        attack(true);
        hide();
    } else if (node == attack_ && attack_->isVisible()) {
        attack(false);
        hide();
    }
    release();
}

// Refuses when the dialog's countdown is at or below the limit. That countdown is 0 until a reply
// reports a running battle. The island record is handed on as the target, and the flag tells
// scouting (true) from a real attack.
void QVUnionBattleBox::attack(bool scout) {
    if (!island_) return;
    const int countdown = QVUnionBattleDlg::shared()->getCountdown();
    if (countdown <= QVUnionBattleDlg::kLastAttackSeconds) {
        tip("time is error");
        return;
    }
    QVUnionModel::shared()->setLastUnionBattleTime(countdown);
    // Home again from the island, the HUD opens the union battle once more.
    QVUIManager::shared()->setIsUnion(true);
    // The release gives up the reference that came with new, so from then on the target lives by
    // what QVAttack holds. It must be set before attackViewBase starts.
    auto* target = new QVBaseObject(island_);
    QVAttack::shared()->setTarget(target);
    target->release();
    QVAttack::shared()->attackViewBase(scout);
}

// --- the dialog -------------------------------------------------------------------------------

const char* const QVUnionBattleDlg::kMemberNames[] = {
    "lblTitle",   "btnReturn",  "btnClose",   "imgInfo",    "lblAwardTip1", "lblAwardTip2", "lblRes0",
    "lblRes1",    "lblRes2",    "lblRes3",    "lblResAdd0", "lblResAdd1",   "lblResAdd2",   "lblResAdd3",
    "nodeRes0",   "nodeRes1",   "nodeRes2",   "nodeRes3",   "nodePercent",  "lblPercent1",  "lblPercent2",
    "lblLevel",   "nodeTick",   "lblTick",    "lblTip",     "btnStart",     "nodeAttack",   "lblCountTip",
    "lblCount",   "lblAttackTip", "nodeIsland"};
// Computed from the array, so a new name needs no second edit. A name has to be listed above to be
// declared in the constructor; updateInfo builds some of them, such as "lblRes0", from an index.
const int QVUnionBattleDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVUnionBattleDlg* QVUnionBattleDlg::shared() { return QVDialogSingleton<QVUnionBattleDlg>::shared(); }

void QVUnionBattleDlg::purge() { QVDialogSingleton<QVUnionBattleDlg>::purge(); }

QVUnionBattleDlg* QVUnionBattleDlg::create() { return QVDialogSingleton<QVUnionBattleDlg>::made(new QVUnionBattleDlg()); }

QVUnionBattleDlg::QVUnionBattleDlg() {
    declareMembers(kMemberNames, kMemberCount);
    addCornerSelectors<QVUnionBattleDlg>();
}

QVUnionBattleDlg::~QVUnionBattleDlg() { platform::releaseAndNull(islands_); }

// Members the layout lacks are only logged, and the dialog still opens; showNode and setText
// accept the null that results.
platform::Node* QVUnionBattleDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVUnionBattleDlg", kLayoutFile);
    return root;
}

// The position counts from 1, like the sprite tags. Gives null when the holder is missing or the
// child is not a sprite.
platform::Sprite* QVUnionBattleDlg::getIsland(int position) const {
    platform::Node* holder = member("nodeIsland");
    return holder ? dynamic_cast<platform::Sprite*>(holder->getChildByTag(position)) : nullptr;
}

void QVUnionBattleDlg::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    setText(member("lblTitle"), game("union_battle"));
    setText(member("lblAwardTip1"), game("union_today_reward"));
    setText(member("lblAwardTip2"), game("union_reward_rate"));
    setText(member("lblCountTip"), game("union_battle_number"));
    setText(member("lblAttackTip"), game("union_battle_starting"));
    if (auto* start = dynamic_cast<platform::ControlButton*>(member("btnStart"))) {
        QVUIFacade::setButtonTitle(start, game("smash_eggs_t9"), 0.9f, 0.75f, false);
    }
    // These depend on the server's answer, so they stay hidden until updateInfo or tick shows
    // them.
    for (const char* name : {"nodeTick", "nodeRes0", "nodeRes1", "nodeRes2", "nodeRes3", "nodePercent", "nodeAttack",
                             "lblTip", "btnStart"}) {
        showNode(member(name), false);
    }
    if (platform::Node* holder = member("nodeIsland")) {
        for (platform::Node* child : holder->getChildren()) {
            auto* island = dynamic_cast<platform::Sprite*>(child);
            if (!island) continue;
            QVTextureController::shared()->setTexture(island, kHead);
            // Until the reply comes, islands are grey with "?" as their level; updateIsland then
            // overwrites both or hides the sprite.
            QVTextureController::shared()->setSpriteGrey(island, true);
            island->setAnchorPoint(kIslandAnchor);
            addTouchEventListener(island, -1);
            if (auto* level = dynamic_cast<platform::Label*>(island->getChildByTag(kLevelTag))) {
                level->enableOutline(kOutline, 2);
                level->setString("?");
            }
            if (auto* status = dynamic_cast<platform::Label*>(island->getChildByTag(kStatusTag))) {
                status->enableOutline(kOutline, 2);
                status->setString("");
            }
        }
    }
    // Requested last, so that the placeholders above cannot overwrite what a reply has painted.
    getUnionCopyInfo();
}

void QVUnionBattleDlg::onEnter() {
    QVUIDialog::onEnter();
    setUpCornerButtons(member("btnReturn"));
    addTouchEventListener(member("btnStart"), -1);
    // The icon's parent is the touch target, which gives a larger area; onTouchClick compares
    // against the same parent.
    if (platform::Node* info = member("imgInfo")) addTouchEventListener(info->getParent(), -1);
}

void QVUnionBattleDlg::getUnionCopyInfo() {
    QVUnionModel::shared()->getUnionCopyInfo(this, [](void* reply) {
        if (live()) live()->onGetUnionInfoCallBack(static_cast<QVData*>(reply));
    });
}

void QVUnionBattleDlg::openUnionCopy() {
    QVUnionModel::shared()->openUnionCopy(this, [](void* reply) {
        if (live()) live()->onOpenUnionCopyCallBack(static_cast<QVData*>(reply));
    });
}

void QVUnionBattleDlg::onGetUnionInfoCallBack(QVData* reply) { onReply(reply); }

// Opening the battle answers with the same fields as asking for its state, so both replies share
// one path and the opener's screen refreshes without a second request.
void QVUnionBattleDlg::onOpenUnionCopyCallBack(QVData* reply) { onReply(reply); }

// A null reply is ignored silently and a non-zero code shows a tip; in both cases the dialog keeps
// its last state.
void QVUnionBattleDlg::onReply(QVData* reply) {
    if (!reply) return;
    if (QVUnionModel::getCode(reply) != 0) {
        tip(game("request_failed"));
        return;
    }
    resolveCopyData(reply);
}

void QVUnionBattleDlg::resolveCopyData(QVData* reply) {
    QVData* rewards = reply ? reply->getItem("re") : nullptr;
    // Checked before anything is stored, so a reply without rewards leaves the fields unchanged as
    // a whole.
    if (!rewards) return;
    level_ = reply->getInteger("cl");
    count_ = reply->getInteger("cn");
    countAllowed_ = reply->getInteger("cna");
    replyTime_ = reply->getInteger("currenttime");
    // The status is kept on the union model rather than in the dialog; updateInfo reads it back
    // from there, so this must come before the call to updateInfo.
    QVUnionModel::shared()->getMyUnion()->setCopyStatus(reply->getInteger("cs"));
    openTime_ = reply->getInteger("co");
    duration_ = reply->getInteger("ctt");
    // The order matches the labels lblRes0 to lblRes3 and lblResAdd0 to lblResAdd3, which are
    // filled by the same index.
    const char* const amounts[] = {"r", "r1", "r2", "r3"};
    QVData* bonus = rewards->getItem("add");
    QVData* base = rewards->getItem("base");
    for (int i = 0; i < 4; ++i) {
        addRewards_[i] = bonus ? bonus->getInteger(amounts[i]) : 0;
        baseRewards_[i] = base ? base->getInteger(amounts[i]) : 0;
    }
    QVData* odds = rewards->getItem("odds");
    odds_ = odds ? odds->getDouble() : 0;
    QVData* islands = reply->getItem("copy");
    // Retained because the islands are read again at each tap, long after the reply. Anything but
    // an array clears them, and updateIsland then hides the sprites.
    platform::assignRetained(islands_, islands && islands->isArray() ? islands : nullptr);
    updateInfo();
}

int QVUnionBattleDlg::ratePercent(double odds) {
    // Odds such as 0.29 come as 28.999999...; six decimals are all the server means.
    const long long micro = std::llround(odds * 100.0 * 1000000.0);
    // Whole percents are rounded down: 0.295 becomes 29500000 and then 29. Integer division cuts
    // toward zero, so a negative remainder needs one more step down: -0.005 becomes -500000,
    // divides to 0 and ends as -1.
    long long whole = micro / 1000000;
    if (micro < 0 && micro % 1000000 != 0) --whole;
    return static_cast<int>(whole);
}

void QVUnionBattleDlg::updateInfo() {
    // Cleared first, so a status other than 1 leaves no clock running from an earlier reply.
    countdown_ = 0;
    setText(member("lblCount"), std::to_string(count_) + "/" + std::to_string(countAllowed_));
    setText(member("lblLevel"), "Lv." + std::to_string(level_));
    const int status = QVUnionModel::shared()->getMyUnion()->getCopyStatus();
    const int rank = QVUnionModel::shared()->getPosition();
    bool start = false, attack = false, tipShown = false;
    const char* tipKey = nullptr;
    if (status == 0) {
        // Only positions 1 and 2 get the start button; other members see the tip instead.
        start = rank == 1 || rank == 2;
        tipShown = !start;
        tipKey = "union_battle_start";
    } else if (status == 1) {
        // The three values come from the same reply, so the device clock plays no part. Opened at
        // 1000 for 3600 and answered at 1600, it leaves 3000. A result below 1 simply keeps the
        // clock hidden.
        countdown_ = openTime_ + duration_ - replyTime_;
        // A count of -1 marks a member who is done while the battle still runs: the attack part
        // gives way to the completed tip.
        attack = count_ != -1;
        tipShown = !attack;
        tipKey = "union_battle_completed";
    } else if (status == 2) {
        tipShown = true;
        tipKey = "union_battle_completed";
    }
    showNode(member("btnStart"), start);
    showNode(member("nodeAttack"), attack);
    showNode(member("lblTip"), tipShown);
    if (tipShown && tipKey) setText(member("lblTip"), game(tipKey));
    updateIsland();
    for (const char* name : {"nodeRes0", "nodeRes1", "nodeRes2", "nodeRes3", "nodePercent"}) showNode(member(name), true);
    for (int i = 0; i < 4; ++i) {
        const std::string index = std::to_string(i);
        setText(member(("lblRes" + index).c_str()), std::to_string(baseRewards_[i]));
        setText(member(("lblResAdd" + index).c_str()), "+" + std::to_string(addRewards_[i]));
    }
    setText(member("lblPercent1"), std::to_string(ratePercent(odds_)) + "%");
}

// Takes one second off per call and ignores the elapsed time it is given, so it has to be called
// once a second. From 1 it shows zero, and the call after that hides the clock.
void QVUnionBattleDlg::tick(float) {
    if (countdown_ < 1) {
        showNode(member("nodeTick"), false);
        return;
    }
    --countdown_;
    showNode(member("nodeTick"), true);
    setText(member("lblTick"), QVCommUtil::getClockTimeString(countdown_, 3, true));
}

void QVUnionBattleDlg::updateIsland() {
    platform::Node* holder = member("nodeIsland");
    if (!holder) return;
    const int n = islands_ ? islands_->count() : 0;
    QVTextureController* textures = QVTextureController::shared();
    for (platform::Node* child : holder->getChildren()) {
        auto* island = dynamic_cast<platform::Sprite*>(child);
        if (!island) continue;
        const int tag = island->getTag();
        // Tags count from 1 and records from 0: with three records, tag 1 reads record 0, tag 3
        // reads record 2 and tag 4 is hidden.
        if (tag > n || tag < 1) {
            island->setVisible(false);
            continue;
        }
        QVData* record = islands_->getItem(tag - 1);
        setText(island->getChildByTag(kLevelTag), textOf(record, "l"));
        auto* status = dynamic_cast<platform::Label*>(island->getChildByTag(kStatusTag));
        const int s = statusOf(record);
        const bool held = heldByMember(record);
        // This local name hides the member() lookup for the rest of the loop body, so layout nodes
        // must be fetched before it.
        const std::string member = record ? record->getString("wn") : "";
        std::string said;
        if (s == 0) {
            // Status 0 changes only the colouring; the picture stays whichever was set last.
            textures->setSpriteGrey(island, true);
        } else if (s == 1) {
            textures->setTexture(island, kAttackHead);
            textures->setSpriteGrey(island, false);
            if (held) {
                said = QVLanguage::shared()->getText("in_battle", "%s", member.c_str());
                if (status) status->setColor(kFighting);
            }
        } else if (s == 2) {
            textures->setTexture(island, kHead);
            textures->setSpriteGrey(island, false);
            if (held) said = QVLanguage::shared()->getText("battle_complate", "%s", member.c_str());
            if (status) status->setColor(kTaken);
        } else {
            textures->setTexture(island, kAttackHead);
            textures->setSpriteGrey(island, false);
        }
        // Written even when empty, so that a name from an earlier reply does not remain.
        if (status) status->setString(said);
        island->setAnchorPoint(kIslandAnchor);
        island->setVisible(true);
    }
}

// Opens the box only for an island that is neither finished nor held by a member, and only while
// the player has fights left.
void QVUnionBattleDlg::showFloatBox(platform::Node* island) {
    if (!island || !islands_) return;
    const int tag = island->getTag();
    QVData* record = tag >= 1 && tag <= islands_->count() ? islands_->getItem(tag - 1) : nullptr;
    if (!record || statusOf(record) == 2 || heldByMember(record)) return;
    // A count equal to the allowance, such as 3 of 3, ends it like -1. The change is made in the
    // local record without a redraw, so the sprite looks the same, but the next tap already stops
    // at the status check above.
    if (count_ == -1 || count_ == countAllowed_) {
        // Nothing more can be fought today: the island rests until the next reply.
        record->set("s", 2);
        return;
    }
    QVUnionBattleBox* popup = QVUnionBattleBox::shared();
    popup->init(record);
    popup->show(0);
    platform::Node* parent = island->getParent();
    const platform::Vec2 above = island->getPosition() + platform::Vec2(0, 60);
    // The box hangs in the tooltip layer, not beside the island, so the point 60 above the island
    // is converted from the holder's space to world space.
    popup->setPosition(parent ? parent->convertToWorldSpace(above) : above);
}

// The close button leaves all dialogs at once, while the return button closes just this one.
void QVUnionBattleDlg::onBtnClose(platform::Ref*, int) { QVUIFacade::shared()->closeAllDialogs(); }

void QVUnionBattleDlg::onBtnReturn(platform::Ref*, int) { closeDialog(); }

void QVUnionBattleDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    platform::Node* info = member("imgInfo");
    if (node == btnClose_) {
        onBtnClose(nullptr, 0);
    } else if (node == member("btnReturn")) {
        onBtnReturn(nullptr, 0);
    } else if (info && node == info->getParent()) {
        // No handlers are passed, so the message only informs and nothing follows from its button.
        QVUIFacade::shared()->showConfirm(game("tip").c_str(), game("union_battle_tip").c_str(), this, game("btn_ok").c_str(),
                                static_cast<QVUIFacade::OpaqueHandler>(nullptr), nullptr,
                                static_cast<QVUIFacade::OpaqueHandler>(nullptr), false, true);
    } else if (node == member("btnStart")) {
        openUnionCopy();
    } else if (node->getParent() && node->getParent() == member("nodeIsland")) {
        // Reached only for a node that has a parent, so a node without one cannot match a missing
        // island holder by both being null.
        showFloatBox(node);
    }
}

} // namespace Quarvel
