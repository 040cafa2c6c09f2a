/*
 * Offers the actions a viewer may take on one union member and carries them out. init(record)
 * keeps the member's record and lays out the buttons for the viewer's rank against the member's,
 * then show makes the box visible. A click on kick, transfer or rank opens a confirmation and
 * hides the box; confirming runs a handler that sends the request through the union model, and the
 * reply comes back to a matching callback. The handlers and callbacks read the member from
 * record_, so it must stay held after the box is hidden. Successful kicks and rank changes refresh
 * the information dialog's member list.
 */
#include "View/UI/v2/dlg/union/QVUnionFloatingBox.h"

#include <algorithm>

#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVVoUnion.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/Touch.h"
#include "View/Core/QVFloatingBox.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/v2/QVAbstractButton.h"
#include "View/UI/v2/QVLabelElement.h"
#include "View/UI/v2/QVUIv2Factory.h"
#include "View/UI/v2/dlg/union/QVUnionInfoDlg.h"

namespace Quarvel {

namespace {

QVUnionFloatingBox* instance = nullptr;
constexpr int kTouchPriority = -601;
constexpr int kTipStyle = 1003;
constexpr float kButtonX = 80;
const platform::Color3B kTitleColour(102, 255, 255);
// These values do not follow seniority: member is 0, leader 1 and officer 2. Compare ranks through
// rankOrder, not by the raw numbers.
constexpr int kLeader = 1;
constexpr int kOfficer = 2;
constexpr int kMember = 0;

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

void tip(const std::string& text) { QVUIFacade::shared()->addScrollTip(text.c_str(), kTipStyle); }

// Leader first, then officers, then members; each by level, highest first.
int rankOrder(int rank) { return rank == kLeader ? 0 : (rank == kOfficer ? 1 : 2); }
// Rank decides before level, so an officer of level 10 comes before a member of level 30. Equal
// players compare false both ways, as the sort requires.
bool byRankThenLevel(const QVVoPlayer* a, const QVVoPlayer* b) {
    if (rankOrder(a->position) != rankOrder(b->position)) return rankOrder(a->position) < rankOrder(b->position);
    return a->level > b->level;
}

} // namespace

QVUnionFloatingBox* QVUnionFloatingBox::shared() {
    if (!instance) {
        instance = new QVUnionFloatingBox();
        // A failed init drops the object and leaves instance null, so the caller gets null and the
        // next call tries again.
        if (!instance->init()) platform::releaseAndNull(instance);
    }
    return instance;
}

void QVUnionFloatingBox::purge() {
    if (!instance) return;
    // The layer holds its own reference to the box once it was shown, so it is detached before the
    // reference kept here is released.
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVUnionFloatingBox::~QVUnionFloatingBox() { platform::releaseAndNull(record_); }

bool QVUnionFloatingBox::init() {
    if (!QVUIElement::init()) return false;
    setElementTouchPriority(kTouchPriority);
    setElementTouchBlock(true);
    return true;
}

void QVUnionFloatingBox::build() {
    // background_ doubles as the mark that the children exist. init(record) calls this each time,
    // and only the first call creates anything.
    if (background_) return;
    arrow_ = platform::Sprite::create(kArrowImage);
    // An empty sprite stands in when the image cannot be loaded, so the calls below have an object
    // to work on.
    if (!arrow_) arrow_ = platform::Sprite::create();
    arrow_->setAnchorPoint(platform::Vec2(0, 0));
    arrow_->setPosition(0, 0);
    arrow_->setScaleX(-1);
    arrow_->setRotation(-90);
    addChild(arrow_);
    background_ = QVUIv2Factory::shared()->getScale9Sprite(kBackgroundImage, platform::Rect(0, 0, 196, 155));
    // Same fallback as for the arrow; init(record) later resizes this object without testing it.
    if (!background_) background_ = platform::Scale9Sprite::create();
    background_->setAnchorPoint(platform::Vec2(0, 0.5f));
    background_->setPosition(0, 0);
    addChild(background_);
    const platform::Size size(125, 65);
    impeach_ = QVUIv2Factory::shared()->createBuleButton(game("union_impeach"), size);
    kick_ = QVUIv2Factory::shared()->createBuleButton(game("union_remove"), size);
    transfer_ = QVUIv2Factory::shared()->createBuleButton(game("union_transfer"), size);
    rank_ = QVUIv2Factory::shared()->createBuleButton(game("union_promotion"), size);
    for (QVAbstractButton* button : {impeach_, kick_, transfer_, rank_}) addChild(button);
}

// Without a record the target counts as a plain member with base id 0 and an empty name.
int QVUnionFloatingBox::targetRank() const { return record_ ? record_->getInteger("permission") : kMember; }
int QVUnionFloatingBox::targetBaseId() const { return record_ ? record_->getInteger("baseid") : 0; }
std::string QVUnionFloatingBox::targetName() const {
    const char* name = record_ ? record_->getString("name") : nullptr;
    return name ? name : "";
}

void QVUnionFloatingBox::init(QVData* record) {
    if (record) platform::assignRetained(record_, record);
    build();
    // The box is reused for different members, so every button is hidden first and the cases below
    // show only those that apply.
    for (QVAbstractButton* button : {impeach_, kick_, transfer_, rank_}) {
        button->setVisible(false);
        button->setPositionX(kButtonX);
        if (button->getItemElement()) QVUIv2Factory::shared()->setTextColor(button->getItemElement(), kTitleColour);
    }
    const int viewer = QVUnionModel::shared()->getPosition();
    const int target = targetRank();
    auto place = [](QVAbstractButton* button, float y) {
        button->setVisible(true);
        button->setPositionY(y);
    };
    int count = 0;
    // Pairs not listed, such as two officers or a member viewing an officer, leave count at 0 and
    // show no button.
    if ((viewer == kOfficer || viewer == kMember) && target == kLeader) {
        place(impeach_, 0);
        count = 1;
    } else if (viewer == kOfficer && target == kMember) {
        place(kick_, 0);
        count = 1;
    } else if (viewer == kLeader && target == kOfficer) {
        place(transfer_, -25);
        // One button serves both promotion and demotion, so its text is set in each case and not
        // left from the previous member.
        rank_->setTextContent(game("union_demotion"));
        place(rank_, 25);
        count = 2;
    } else if (viewer == kLeader && target == kMember) {
        place(transfer_, 50);
        rank_->setTextContent(game("union_promotion"));
        place(rank_, 0);
        place(kick_, -50);
        count = 3;
    }
    // Each button takes 50 of height plus 30 of margin: one gives 80, two give 130, three give
    // 180. The background is anchored at its vertical middle, which is why the button positions
    // are spread evenly around 0.
    background_->setContentSize(platform::Size(160, static_cast<float>(50 * count + 30)));
    registerButtons();
}

void QVUnionFloatingBox::registerButtons() {
    for (QVAbstractButton* button : {impeach_, kick_, transfer_, rank_}) {
        // onEnter can run before init(record) has built the buttons, hence the null test.
        if (button) addTouchEventListener(button);
    }
}

void QVUnionFloatingBox::onEnter() {
    QVUIElement::onEnter();
    registerButtons();
}

void QVUnionFloatingBox::show(int) {
    // hide only clears visibility and leaves the box in the layer, so it is added just when it has
    // no parent.
    if (!getParent()) QVUILayers::shared()->tooltipLayer()->addChild(this);
    setVisible(true);
}

void QVUnionFloatingBox::hide() { setVisible(false); }

platform::Node* QVUnionFloatingBox::memberNamed(const std::string& name) const {
    if (name == "btnImpeach") return impeach_;
    if (name == "btnKick") return kick_;
    if (name == "btnTransfer") return transfer_;
    if (name == "btnRank") return rank_;
    return QVUIElement::memberNamed(name);
}

std::vector<std::string> QVUnionFloatingBox::boundMemberNames() const {
    std::vector<std::string> names;
    for (const char* name : {"btnImpeach", "btnKick", "btnTransfer", "btnRank"}) {
        // Buttons not built yet are null and left out of the list.
        if (memberNamed(name)) names.push_back(name);
    }
    for (const std::string& name : QVUIElement::boundMemberNames()) {
        // A name the base class also reports is kept once, at its place among the buttons.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

bool QVUnionFloatingBox::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    return QVFloatingBox::claimOrHideOutside(this, background_, touch, event);
}

void QVUnionFloatingBox::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node || !node->isVisible()) return;
    const std::string name = targetName();
    QVLanguage* texts = QVLanguage::shared();
    typedef QVUIFacade::OpaqueHandler H;
    if (node == impeach_) {
        // Impeachment goes straight to the information dialog; no confirmation is opened here.
        QVUnionInfoDlg::shared()->doImpeach();
    } else if (node == kick_) {
        // The handler is stored as a member pointer of the base handler type and called on the
        // target passed with it, so it must be a member of this class taking a void pointer.
        QVUIFacade::shared()->showConfirm(game("union_kick_player").c_str(), texts->getText("union_kick_confirm", "%s", name.c_str()),
                                this, game("btn_ok").c_str(), static_cast<H>(&QVUnionFloatingBox::kickPlayer),
                                game("btn_cancel").c_str(), nullptr, true, true);
    } else if (node == transfer_) {
        QVUIFacade::shared()->showConfirm(game("union_transfer").c_str(),
                                texts->getText("union_transfer_confirm", "%s", name.c_str()), this,
                                game("btn_ok").c_str(), static_cast<H>(&QVUnionFloatingBox::transferLeader),
                                game("btn_cancel").c_str(), nullptr, true, false);
    } else if (node == rank_) {
        // adjustLevel makes the same test on the record, so the question asked matches the request
        // sent.
        const bool demote = targetRank() == kOfficer;
        QVUIFacade::shared()->showConfirm(game(demote ? "union_demotion" : "union_promotion").c_str(),
                                texts->getText(demote ? "union_demotion_confirm" : "union_promotion_confirm", "%s",
                                               name.c_str()),
                                this, game("btn_ok").c_str(), static_cast<H>(&QVUnionFloatingBox::adjustLevel),
                                game("btn_cancel").c_str(), nullptr, true, true);
    } else {
        // Clicks on other nodes leave the box open.
        return;
    }
    hide();
}

void QVUnionFloatingBox::kickPlayer(void*) {
    if (!record_) return;
    QVUnionModel::shared()->kickPlayer(record_->getInteger("uid"), targetBaseId(), this,
                                       [this](QV_UNION_ERROR result) { onKickPlayerCallBack(result); });
}

void QVUnionFloatingBox::transferLeader(void*) {
    QVUnionModel::shared()->transferPermission(1, targetBaseId(), kLeader, this,
                                               [this](QV_UNION_ERROR result) { onTransferCallBack(result); });
}

void QVUnionFloatingBox::adjustLevel(void*) {
    QVVoUnion* own = QVUnionModel::shared()->getMyUnion();
    // Demotion is handled first because the officer limit below applies only to promotions.
    if (targetRank() == kOfficer) {
        // Set before the request goes out, since onAdjustCallBack reads it to tell which change
        // succeeded.
        demoting_ = true;
        QVUnionModel::shared()->transferPermission(2, targetBaseId(), kMember, this,
                                                   [this](QV_UNION_ERROR result) { onAdjustCallBack(result); });
        return;
    }
    // With a limit of 3, a union with two officers may promote one more, while one with three gets
    // the tip and no request is sent.
    if (own && own->officerCount > kMaxOfficers - 1) {
        tip(game("union_officer_limit"));
        return;
    }
    demoting_ = false;
    QVUnionModel::shared()->transferPermission(2, targetBaseId(), kOfficer, this,
                                               [this](QV_UNION_ERROR result) { onAdjustCallBack(result); });
}

void QVUnionFloatingBox::onKickPlayerCallBack(QV_UNION_ERROR result) {
    if (result != QVUnionModel::SUCCESS) {
        tip(game("request_failed"));
        return;
    }
    tip(targetName() + game("union_kickout"));
    QVUnionInfoDlg::shared()->updateMemberList();
}

void QVUnionFloatingBox::onTransferCallBack(QV_UNION_ERROR result) {
    if (result != QVUnionModel::SUCCESS) {
        tip(game("request_failed"));
        return;
    }
    tip(targetName() + game("union_become_leader"));
    // Unlike the other two replies, this one closes all dialogs and does not refresh the member
    // list.
    QVUIFacade::shared()->closeAllDialogs();
}

void QVUnionFloatingBox::onAdjustCallBack(QV_UNION_ERROR result) {
    if (result != QVUnionModel::SUCCESS) {
        tip(game("request_failed"));
        return;
    }
    // The local union data is adjusted here to match the accepted request. If there is none, the
    // tip and the record are still updated.
    QVVoUnion* own = QVUnionModel::shared()->getMyUnion();
    int rank = kOfficer;
    if (demoting_) {
        tip(targetName() + game("union_been_demotion"));
        rank = kMember;
        // The count must follow each change, because adjustLevel checks it before the next
        // promotion: going from 3 to 2 makes room for another officer.
        if (own) --own->officerCount;
    } else {
        tip(targetName() + game("union_been_promotion"));
        if (own) ++own->officerCount;
    }
    if (own) {
        for (QVVoPlayer* player : own->members) {
            if (player->baseId == targetBaseId()) player->position = rank;
        }
        // The changed rank moves the player within the list: a promoted player of level 20 now
        // precedes a member of level 30. The stable sort keeps players of equal rank and level in
        // their previous order.
        std::stable_sort(own->members.begin(), own->members.end(), byRankThenLevel);
    }
    // The box shows the member's new rank when it opens on the row again.
    if (record_) record_->set("permission", rank);
    QVUnionInfoDlg::shared()->updateMemberList();
}

} // namespace Quarvel
