/*
 * Draws one base of the world map into three nodes and handles taps on it. initData makes the
 * nodes and reads the island list entry; setData supplies the record, and update then rebuilds the
 * pictures, but only while update_ is set. Without a record a fort stays hidden unless it is the
 * player's own. The fort retains its nodes but adds them to no parent itself.
 */
#include "View/UI/QVFort.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Foundation/RTSDirector.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVLoginUser.h"
#include "Foundation/QVTextureController.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "View/UI/QVMapFloatingBox.h"
#include "View/UI/QVWorldMap.h"

namespace Quarvel {

namespace {
constexpr int kPromptAnyPvE = 20001;   // the tutorial asks for any computer base of the map
// Index of each value in an island list entry.
constexpr int kEntryId = 0;
constexpr int kEntryType = 1;
// Five values from this index on, 2 to 6, are copied into values_.
constexpr int kEntryFirstKept = 2;
constexpr int kEntryX = 7;
constexpr int kEntryY = 8;
// The fort picture stands this much below the entry's point.
constexpr float kGroundOffsetY = 80;
// The click box around the fort's point.
constexpr float kClickHalfWidth = 25;
// Half sizes: the whole box is 50 wide and 60 high.
constexpr float kClickHalfHeight = 30;

platform::Node* newNode() {
    platform::Node* node = platform::Node::create();
    // The caller owns this reference; resetNodes and the destructor release it.
    node->retain();
    return node;
}

platform::Sprite* picture(const std::string& name) {
    return QVTextureController::shared()->createSprite(name);
}

void bounce(platform::Node* node, float scale) {
    // Stopping first keeps quick clicks from overlapping, and the absolute end scale restores the
    // size even if an earlier bounce was cut short. Scale 1 goes to 1.1 and back in 0.2 seconds.
    node->stopAllActions();
    node->runAction(platform::Sequence::create(
        {platform::ScaleTo::create(0.1f, scale + 0.1f), platform::ScaleTo::create(0.1f, scale)}));
}
}

QVFort* QVFort::create() {
    return platform::createAutoreleased<QVFort>();
}

QVFort::~QVFort() {
    for (platform::Node** node : {&fortNode_, &baseNode_, &thirdNode_}) {
        // Releasing alone would leave the node on the map, held by its parent.
        if (*node) (*node)->removeFromParent();
        platform::releaseAndNull(*node);
    }
    platform::releaseAndNull(record_);
}

void QVFort::resetNodes() {
    // The new nodes are empty and have no parent, so whoever placed the old ones has to add these
    // again.
    for (platform::Node** node : {&fortNode_, &baseNode_, &thirdNode_}) {
        if (*node) (*node)->removeFromParent();
        platform::releaseAndNull(*node);
        *node = newNode();
    }
    // The level node was a child of the fort node just released, so the pointer must not be kept.
    levelNode_ = nullptr;
}

void QVFort::initData(const QVData* entry) {
    // Comes before the check so that the nodes exist even for a null entry or one that is not an
    // array.
    resetNodes();
    if (!entry || !entry->isArray()) return;
    const int n = entry->count();
    // Each value is read only if the entry is long enough; a shorter one leaves the other members
    // as they were. The position needs both coordinates, so at least 9 values. A Y of 100 is
    // stored as 180.
    if (n > kEntryId) fortId_ = entry->getInteger(kEntryId);
    if (n > kEntryType) fortType_ = entry->getInteger(kEntryType);
    for (int i = 0; i < 5; ++i)
        if (n > kEntryFirstKept + i) values_[i] = entry->getInteger(kEntryFirstKept + i);
    if (n > kEntryY) {
        groundPosition_ = platform::Vec2(static_cast<float>(entry->getInteger(kEntryX)),
                                         static_cast<float>(entry->getInteger(kEntryY)) + kGroundOffsetY);
    }
}

void QVFort::setData(QVData* record) {
    // A null record is accepted: update then hides the fort, unless it is the player's own.
    platform::assignRetained(record_, record);
    update_ = true;
    update();
}

void QVFort::update() {
    // Covers a fort that was given a record without passing through initData.
    if (!fortNode_) resetNodes();
    // Returning here leaves update_ as it is, so a pending rebuild still happens once a record
    // arrives.
    if (!record_ && fortType_ != TYPE_OWN) {
        isShow(false);
        return;
    }
    isShow(true);
    if (update_) {
        // For the own base without a record this draws nothing and the flag is cleared all the
        // same; setData sets it again.
        showFort();
        update_ = false;
    }
}

void QVFort::isShow(bool visible) {
    for (platform::Node* node : {fortNode_, baseNode_, thirdNode_})
        if (node) node->setVisible(visible);
}

void QVFort::showFort() {
    if (!record_) return;
    state_ = record_->getInteger("st");
    fortNode_->removeAllChildrenWithCleanup(true);
    baseNode_->removeAllChildrenWithCleanup(true);
    // Removing the children above took the level node with them; showLevel makes a new one.
    levelNode_ = nullptr;

    // State 1 selects the won pictures and hides the level. State -1 greys the pictures of any
    // fort but the own one.
    const bool captured = state_ == 1;
    platform::Sprite* fort = nullptr;
    platform::Sprite* head = nullptr;
    if (fortType_ == TYPE_OWN) {
        head = picture("images/worldmap/head_my.png");
        // A negative X scale mirrors the picture.
        if (head) head->setScaleX(-1);
    } else if (fortType_ == TYPE_PVE || fortType_ == TYPE_PVP) {
        const bool pve = fortType_ == TYPE_PVE;
        head = picture(captured ? (pve ? "images/head_pve.png" : "images/head_pvp.png")
                                : (pve ? "images/worldmap/head_pve_attack.png" : "images/head_pvp_attack.png"));
        fort = picture(captured ? "images/worldmap/win_fort.png" : "images/worldmap/no_win_fort.png");
    }
    const bool grey = fortType_ != TYPE_OWN && state_ == -1;
    QVTextureController* textures = QVTextureController::shared();
    if (fort) {
        fort->setPositionY(12);
        fortNode_->addChild(fort);
        textures->setSpriteGrey(fort, grey);
    }
    if (head) {
        head->setAnchorPoint(platform::Vec2(0.5f, 0));
        head->setPositionY(30);
        fortNode_->addChild(head);
        textures->setSpriteGrey(head, grey);
    }
    if (fortType_ != TYPE_OWN) {
        if (platform::Sprite* camp = picture("images/worldmap/bingying_bg.png")) {
            camp->setScale(0.3f);
            baseNode_->addChild(camp);
            textures->setSpriteGrey(camp, grey);
        }
    }
    if (fortType_ == TYPE_PVE) {
        const std::string name = QVLanguage::shared()->getWmbasesinfo("name_" + std::to_string(record_->getInteger("id")));
        // The name is written into the record itself, the same object showMapFloatBox hands to the
        // box.
        record_->set("n", name);
    }
    showLevel();

    fortNode_->setScale(baseScale_);
    // The two nodes get different view angles, which is why the camp picture has a node of its
    // own.
    RTSDirector::getInstance()->setAerialView(fortNode_, RTSDirector::NO_ANGLE);
    RTSDirector::getInstance()->setAerialView(baseNode_, 90);
}

void QVFort::showLevel() {
    char key[32];
    std::snprintf(key, sizeof key, "pvp_%d_level", record_->getInteger("id"));
    const int stored = std::atoi(QVStorage::shared()->getValue(key).c_str());
    // The higher level wins and is written back: 3 in the record and 5 in storage give 5. Stored
    // text that does not start with a number counts as 0.
    const int level = std::max(record_->getInteger("l"), stored);
    record_->set("l", level);
    shownLevel_ = 0;

    levelNode_ = platform::Node::create();
    levelNode_->setAnchorPoint(platform::Vec2(0.5f, 1));
    fortNode_->addChild(levelNode_);
    auto digit = [this](const std::string& name, float x) {
        if (platform::Sprite* sprite = picture(name)) {
            sprite->setPositionX(x);
            levelNode_->addChild(sprite);
        }
    };
    if (state_ == -1) {
        digit("images/worldmap/num_w.png", 0);
    } else if (level > 9) {
        // Level 27 puts the 7 at x 6 and the 2 at x -6, so the pair is centred on the node.
        digit("images/worldmap/num_" + std::to_string(level % 10) + ".png", 6);
        digit("images/worldmap/num_" + std::to_string(level / 10 % 10) + ".png", -6);
        shownLevel_ = level;
    } else {
        digit("images/worldmap/num_" + std::to_string(level) + ".png", 0);
        shownLevel_ = level;
    }
    if (fortType_ == TYPE_PVP) levelNode_->setPosition(platform::Vec2(3, 70));
    else if (fortType_ == TYPE_PVE) levelNode_->setPositionY(65);
    else levelNode_->setVisible(false);
    if (state_ == 1) levelNode_->setVisible(false);
    // Keeps shownLevel_ in step with the screen: it is 0 whenever the digits are hidden.
    if (!levelNode_->isVisible()) shownLevel_ = 0;
}

bool QVFort::isClick(float x, float y) const {
    if (fortType_ == TYPE_NONE || !fortNode_ || !fortNode_->isVisible()) return false;
    // For a ground point of (200, 180) the box runs from 175 to 225 and from 150 to 210, edges
    // included. The click must be in the same coordinates as groundPosition_.
    const float left = groundPosition_.x - kClickHalfWidth;
    const float bottom = groundPosition_.y - kClickHalfHeight;
    return x >= left && x <= left + 2 * kClickHalfWidth && y >= bottom && y <= bottom + 2 * kClickHalfHeight;
}

void QVFort::onClick() {
    if (fortNode_) bounce(fortNode_, baseScale_);
    // The tutorial is tested before the fort's type, so there a click goes straight to viewing the
    // base, without the floating box.
    if (QVLoginUser::shared()->isInTutorial()) {
        auto* target = new QVBaseObject(record_);
        QVAttack::shared()->setTarget(target);
        // Gives up the reference held since new; the target is not used here afterwards.
        target->release();
        QVAttack::shared()->attackViewBase(true);
        return;
    }
    if (fortType_ == TYPE_OWN) {
        QVUIManager::shared()->setWorldMapVisible(false);
        return;
    }
    showMapFloatBox();
}

void QVFort::showMapFloatBox() {
    QVMapFloatingBox* box = QVMapFloatingBox::shared();
    box->init(record_, groundPosition_);
    box->show();
    // Ends a bounce still running from an earlier click before the next one starts.
    box->stopAllActions();
    box->runAction(platform::Sequence::create({platform::ScaleTo::create(0.1f, 1.1f), platform::ScaleTo::create(0.1f, 1)}));
    // The tutorial's "attack any computer base" step goes on at the box's view button.
    if (RTSTriggerActionPromptUI::shared()->getCurrentTarget() == kPromptAnyPvE && box->getViewButton())
        RTSUIPrompt::shared()->show(box->getViewButton());
}

void QVFort::scanningAnim() {
    if (fortNode_) bounce(fortNode_, baseScale_);
    // Forces a rebuild although the record object is the same, so values changed inside it are
    // drawn.
    update_ = true;
    update();
    if (QVWorldMap* map = QVWorldMap::shared()) map->updateShow();
}

void QVFort::clear() {
    // The pictures stay until the next update, which hides the fort unless it is the own one.
    platform::releaseAndNull(record_);
    state_ = -1;
}

} // namespace Quarvel
