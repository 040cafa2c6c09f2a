/*
 * Lays cards out in a horizontal row, cardDistance_ apart, and derives each card's size, depth and
 * darkness from its distance to the middle of the view. cards_ runs from left to right and
 * offset_.x is the x planned for its first entry, so code that moves a card from one end to the
 * other has to update both. A drag shifts the scroll view's content and restyles the cards at
 * once. Lifting the finger snaps the row by animating contentLayer_, while the timed advance
 * animates the cards themselves. A flow starts disabled, so drags, taps and timed advances have no
 * effect until setEnabled(true).
 */
#include "View/UI/v2/QVCoverFlow.h"

#include <algorithm>
#include <cmath>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/ScrollView.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/Touch.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionMotion.h"
#include "Platform/Scene/ActionRepeat.h"

namespace Quarvel {

namespace {

// Cards and the cover flow sit with the list cells, without swallowing.
constexpr int kTouchPriority = -600;
constexpr float kAutoScrollSeconds = 6;
constexpr float kSnapSeconds = 0.2f;
constexpr float kAdvanceSeconds = 0.8f;
// Half of kAdvanceSeconds, so the cards change depth midway through their move and not at its
// start.
constexpr float kAdvanceZSeconds = 0.4f;
// With this few cards the side cards stay at least this large while advancing.
constexpr int kFewCards = 6;
constexpr float kFewCardsMinScale = 0.6f;
// A tap: less than this far from the press, and no longer than this.
constexpr float kTapDistance = 15;
constexpr int64_t kTapMilliseconds = 499;
constexpr int kTopZ = 1000;
constexpr float kDotStep = 16;

} // namespace

QVCoverFlow* QVCoverFlow::create(const platform::Size& viewSize, float cardDistance, float distanceScale) {
    auto* flow = new QVCoverFlow();
    if (!flow->initCoverFlow(viewSize, cardDistance, distanceScale)) {
        delete flow;
        return nullptr;
    }
    return platform::autoreleased(flow);
}

QVCoverFlow::~QVCoverFlow() {
    // addCard retained each entry, so each one is owed a release here.
    for (platform::Node* card : cards_) card->release();
    platform::releaseAndNull(listener_);
}

// A scroll view that can't be created is the one failure, and create() then deletes the flow. The
// touch layer is sized and placed before its bounding box is read into touchRect_.
bool QVCoverFlow::initCoverFlow(const platform::Size& viewSize, float cardDistance, float distanceScale) {
    viewSize_ = viewSize;
    cardDistance_ = cardDistance;
    distanceScale_ = distanceScale;
    offset_ = platform::Vec2(viewSize.width / 2, viewSize.height / 2);
    contentLayer_ = platform::Node::create();
    contentLayer_->setAnchorPoint(platform::Vec2(0, 0));
    contentLayer_->setPosition(0, 0);
    contentLayer_->setContentSize(viewSize);
    scrollView_ = platform::ScrollView::create(viewSize, contentLayer_);
    if (!scrollView_) return false;
    scrollView_->setAnchorPoint(platform::Vec2(0, 0));
    scrollView_->setContentOffset(platform::Vec2(0, 0));
    scrollView_->setDirection(platform::ScrollView::Direction::HORIZONTAL);
    addChild(scrollView_, 1);
    touchLayer_ = platform::LayerColor::create(platform::Color4B(0, 255, 0, 0), viewSize.width, viewSize.height);
    touchLayer_->setPosition(contentLayer_->getPosition());
    addChild(touchLayer_);
    touchRect_ = touchLayer_->getBoundingBox();
    return true;
}

float QVCoverFlow::scrollOffset() const {
    return scrollView_ ? scrollView_->getContentOffset().x : 0;
}

// The distance is cut to whole units, which absorbs small float errors: a card 0.4 from the middle
// still counts as centred, with scale 1. With cardDistance_ 200 and distanceScale_ 0.25, a card
// 200 away gets scale 0.75, z order 1000 - 20 = 980 and overlay opacity 62 (0.25 * 250, cut). A
// zero cardDistance_ would divide by zero, so it gives scale 1.
QVCoverFlow::Look QVCoverFlow::lookAt(float x, float shift) const {
    Look look;
    look.distance = static_cast<int>(std::fabs(viewSize_.width / 2 - (x + scrollOffset() + shift)));
    look.scale = cardDistance_ != 0 ? 1 - look.distance / cardDistance_ * distanceScale_ : 1;
    look.zOrder = kTopZ - static_cast<int>(0.1 * look.distance);
    const float dark = std::max(0.0f, std::min(1.0f, 1 - look.scale));
    look.overlay = static_cast<uint8_t>(dark * 250);
    return look;
}

void QVCoverFlow::applyLook(platform::Node* card, const Look& look) {
    if (platform::Node* parent = card->getParent()) {
        parent->reorderChild(card, look.zOrder);
    } else {
        card->setLocalZOrder(look.zOrder);
    }
    if (platform::Node* overlay = card->getChildByTag(kOverlayChildTag)) overlay->setOpacity(look.overlay);
    // With a positive distanceScale_ the scale reaches 1 only at distance 0, so just a centred
    // card shows its marker.
    if (platform::Node* marker = card->getChildByTag(kMarkerChildTag)) marker->setVisible(look.scale >= 1);
}

void QVCoverFlow::addCard(platform::Node* card, int zOrder, int tag) {
    if (!card) return;
    // The count before this card gives its slot: with offset_.x 400 and a step of 200, the third
    // card lands at 800.
    card->setPosition(cardNum_ * cardDistance_ + offset_.x, offset_.y);
    card->retain();
    cards_.push_back(card);
    contentLayer_->addChild(card, zOrder, tag);
    ++cardNum_;
}

void QVCoverFlow::addCard(platform::Node* card) {
    // Later cards start further back; the first adjustCardScale or snap replaces this order with
    // one based on distance.
    addCard(card, kTopZ - cardNum_, 0);
}

// offset_ keeps its last value, so the next card added takes the place where the row last began.
void QVCoverFlow::removeAllCard() {
    cardNum_ = 0;
    for (platform::Node* card : cards_) card->release();
    cards_.clear();
    contentLayer_->removeAllChildren();
}

void QVCoverFlow::setEnabled(bool enabled) {
    // This also ends the auto-scroll loop, which runs on this node, even when enabling.
    // startAutoScroll therefore has to come after setEnabled(true).
    stopAllActions();
    enabled_ = enabled;
}

// Cards are placed in their present row order, which wrapping may have rotated away from the order
// they were added in. The snap runs first because it may wrap cards; adjustCardScale then styles
// them at their new places.
void QVCoverFlow::setOffsetPosition(const platform::Vec2& point) {
    offset_ = point;
    cardNum_ = 0;
    for (platform::Node* card : cards_) {
        card->setPosition(cardNum_ * cardDistance_ + point.x, point.y);
        ++cardNum_;
    }
    adjusetEndScrollView();
    adjustCardScale();
}

void QVCoverFlow::scrollToTargetPositon(int index) {
    pageIndex_ = index;
    // Puts row slot index in the middle: in a view 800 wide with a step of 200, index 2 gives
    // offset 0, and slot 2 lies at 400.
    setOffsetPosition(platform::Vec2(viewSize_.width / 2 - index * cardDistance_, viewSize_.height / 2));
}

// Takes x values and not cards, so that scrollEndFunc can ask about places the cards haven't
// reached yet. Returns a position in xs, or -1 when it is empty.
int QVCoverFlow::nearestIndex(const std::vector<float>& xs, float shift) const {
    int best = -1;
    int bestDistance = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        const int d = lookAt(xs[i], shift).distance;
        if (best < 0 || d < bestDistance) {   // ties keep the earlier card
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

int QVCoverFlow::getCurCardIndex() const {
    std::vector<float> xs;
    for (platform::Node* card : cards_) xs.push_back(card->getPositionX());
    const int nearest = nearestIndex(xs, 0);
    // Row positions change as cards wrap, so the caller gets the owner's user data, which stays
    // with the card.
    return nearest < 0 ? -1 : cards_[nearest]->getUserData();
}

void QVCoverFlow::adjustCardScale() {
    std::vector<float> xs;
    for (platform::Node* card : cards_) {
        const Look look = lookAt(card->getPositionX());
        card->setScale(look.scale);
        applyLook(card, look);
        xs.push_back(card->getPositionX());
    }
    const int nearest = nearestIndex(xs, 0);
    if (nearest >= 0) {
        scaledCentreCard_ = cards_[nearest]->getUserData();
        // The user data doubles as the page number here, so the dots match only if the owner
        // numbers the cards from 0 in dot order.
        pageIndex_ = scaledCentreCard_;
    }
    updatePoint();
}

// Moves one end card to the other end and shifts offset_ by one step, so offset_.x still names the
// first slot. With cards at 0, 200 and 400, direction -1 sends the first to 600 and offset_.x goes
// from 0 to 200. A single card has no other end to go to.
void QVCoverFlow::changeCardPos(int direction) {
    if (cards_.size() < 2) return;
    if (direction < 1) {
        platform::Node* first = cards_.front();
        first->setPositionX(cards_.back()->getPositionX() + cardDistance_);
        cards_.erase(cards_.begin());
        cards_.push_back(first);
        first->setScale(distanceScale_);
        offset_.x += cardDistance_;
    } else {
        platform::Node* last = cards_.back();
        last->setPositionX(cards_.front()->getPositionX() - cardDistance_);
        cards_.pop_back();
        cards_.insert(cards_.begin(), last);
        last->setScale(distanceScale_);
        offset_.x -= cardDistance_;
    }
}

// Rotates the row until the nearest card is in the middle slot, leaving cards on both sides of it.
// With five cards and nearest 4, m is 2 - 4 = -2, so two cards go from the front to the back and
// the nearest ends up in slot 2.
void QVCoverFlow::wrapToMiddle(int nearest) {
    const int m = static_cast<int>(cardNum_ * 0.5) - nearest;
    for (int i = 0; i < std::abs(m); ++i) changeCardPos(m);
}

void QVCoverFlow::adjusetEndScrollView() {
    if (cards_.empty()) return;
    std::vector<float> xs;
    for (platform::Node* card : cards_) xs.push_back(card->getPositionX());
    const int nearest = nearestIndex(xs, 0);
    platform::Node* centre = cards_[nearest];
    currentCard_ = centre->getUserData();
    // How far the row must slide to centre the nearest card: in a view 800 wide, a card showing at
    // 460 gives -60. Wrapping moves other cards only, so c stays valid after wrapToMiddle.
    const float c = viewSize_.width / 2 - (centre->getPositionX() + scrollOffset());
    wrapToMiddle(nearest);
    for (platform::Node* card : cards_) {
        // The look is worked out for the place the card will have after the slide, as
        // contentLayer_ has not moved yet.
        const Look look = lookAt(card->getPositionX(), c);
        card->runAction(platform::ScaleTo::create(kSnapSeconds, look.scale));
        applyLook(card, look);
    }
    contentLayer_->runAction(platform::MoveBy::create(kSnapSeconds, platform::Vec2(c, 0)));
}

void QVCoverFlow::scrollEndFunc() {
    if (!enabled_ || cards_.empty()) return;
    // Planning starts by shifting all slots one step to the left. With five cards and slot 2
    // centred, slot 3 becomes nearest, so wrapToMiddle sends one card to the back and adds the
    // step to offset_ again.
    offset_.x -= cardDistance_;
    auto targets = [this] {
        std::vector<float> xs;
        for (size_t i = 0; i < cards_.size(); ++i) xs.push_back(i * cardDistance_ + offset_.x);
        return xs;
    };
    // The row wraps first, so that no card is sent the long way round to its target; a
    // wrapped card keeps the size it had and grows or shrinks from there.
    std::vector<float> scales;
    for (platform::Node* card : cards_) scales.push_back(card->getScale());
    // changeCardPos overwrites a wrapped card's scale and reorders cards_, so the saved scales are
    // matched through this copy of the old order.
    const std::vector<platform::Node*> before = cards_;
    wrapToMiddle(nearestIndex(targets(), 0));
    for (size_t i = 0; i < before.size(); ++i) before[i]->setScale(scales[i]);
    // Computed again because the wrap changed both offset_ and which card holds each slot.
    const std::vector<float> xs = targets();
    for (size_t i = 0; i < cards_.size(); ++i) {
        platform::Node* card = cards_[i];
        Look look = lookAt(xs[i]);
        if (cardNum_ <= kFewCards && look.scale < kFewCardsMinScale) look.scale = kFewCardsMinScale;
        // The overlay follows the raised scale, so a card held at 0.6 is no darker than its size
        // suggests.
        look.overlay = static_cast<uint8_t>(std::max(0.0f, std::min(1.0f, 1 - look.scale)) * 250);
        // The tag carries the new z order to the delayed callback, replacing the tag given in
        // addCard. It equals kTopZ for a card less than 10 units from the middle.
        card->setTag(look.zOrder);
        // A snap or an earlier advance may still be scaling or moving the card and would compete
        // with the new actions.
        card->stopAllActions();
        platform::Node* parent = card->getParent();
        auto applyTag = platform::CallFunc::create([card, parent] {
            if (parent) parent->reorderChild(card, card->getTag());
            if (platform::Node* marker = card->getChildByTag(kMarkerChildTag)) {
                marker->setVisible(card->getTag() == kTopZ);
            }
        });
        card->runAction(platform::Spawn::create(
            {platform::EaseSineIn::create(platform::MoveTo::create(kAdvanceSeconds, platform::Vec2(xs[i], offset_.y))),
             platform::EaseSineIn::create(platform::ScaleTo::create(kAdvanceSeconds, look.scale)),
             platform::Sequence::create({platform::DelayTime::create(kAdvanceZSeconds), applyTag})}));
        if (platform::Node* overlay = card->getChildByTag(kOverlayChildTag)) {
            overlay->stopAllActions();
            overlay->runAction(platform::EaseSineIn::create(platform::FadeTo::create(kAdvanceSeconds, look.overlay)));
        }
    }
    pageIndex_ = pageIndex_ + 1 >= cardNum_ ? 0 : pageIndex_ + 1;
    updatePoint();
}

void QVCoverFlow::startAutoScroll() {
    // Below four cards there is no automatic advance.
    if (cardNum_ < 4) return;
    stopAutoScroll();
    autoScroll_ = true;
    pageIndex_ = currentCard_ < 0 ? 0 : currentCard_;
    // The delay comes first, so the first advance happens 6 seconds after the start. The loop runs
    // on this node, out of reach of the drag code, which clears the actions of contentLayer_.
    auto* loop = platform::RepeatForever::create(platform::Sequence::create(
        {platform::DelayTime::create(kAutoScrollSeconds), platform::CallFunc::create([this] { scrollEndFunc(); })}));
    loop->setTag(kAutoScrollTag);
    runAction(loop);
}

// autoScroll_ stays set, which is how onTouchEnded knows that it has to start the loop again.
void QVCoverFlow::stopAutoScroll() {
    stopActionByTag(kAutoScrollTag);
}

// Builds one dot per card from the count at this moment, so it has to be called again after cards
// are added or removed. Five dots 10 wide span 16 * 4 + 10 = 74, and in a view 800 wide the row
// starts at 363.
void QVCoverFlow::setGrpPoint() {
    if (!pointRow_) {
        pointRow_ = platform::Node::create();
        addChild(pointRow_, kTopZ);
    }
    pointRow_->removeAllChildren();
    float rowWidth = 0;
    for (int i = 0; i < cardNum_; ++i) {
        platform::Sprite* dot = QVTextureController::shared()->createSprite("images/caisedian.png");
        if (!dot) continue;
        dot->setAnchorPoint(platform::Vec2(0, 0));
        dot->setPosition(kDotStep * i, 0);
        dot->setTag(i);
        pointRow_->addChild(dot);
        QVTextureController::shared()->setSpriteGrey(dot, i != pageIndex_);
        rowWidth = kDotStep * i + dot->getContentSize().width;
    }
    pointRow_->setPosition((viewSize_.width - rowWidth) / 2, -10);
}

void QVCoverFlow::updatePoint() {
    if (!pointRow_) return;
    for (platform::Node* dot : pointRow_->getChildren()) {
        QVTextureController::shared()->setSpriteGrey(dot, dot->getTag() != pageIndex_);
    }
}

float QVCoverFlow::distance(float x1, float y1, float x2, float y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

bool QVCoverFlow::inside(platform::Touch* touch) const {
    // touchRect_ is in this node's coordinates, while the touch reports a world location.
    return touchRect_.containsPoint(convertToNodeSpace(touch->getLocation()));
}

void QVCoverFlow::onEnter() {
    platform::Node::onEnter();
    if (!listener_) {
        listener_ = platform::EventListenerTouchOneByOne::create();
        listener_->retain();
        listener_->setSwallowTouches(false);
        listener_->onTouchBegan = [this](platform::Touch* t, platform::EventTouch* e) { return onTouchBegan(t, e); };
        listener_->onTouchMoved = [this](platform::Touch* t, platform::EventTouch* e) { onTouchMoved(t, e); };
        listener_->onTouchEnded = [this](platform::Touch* t, platform::EventTouch* e) { onTouchEnded(t, e); };
        // The handlers capture this, so onExit has to take the listener out of the dispatcher
        // again.
        platform::TouchDispatcher::shared().addEventListenerWithFixedPriority(listener_, kTouchPriority);
    }
    if (!cards_.empty()) adjusetEndScrollView();
}

void QVCoverFlow::onExit() {
    if (listener_) {
        platform::TouchDispatcher::shared().removeEventListener(listener_);
        platform::releaseAndNull(listener_);
    }
    platform::Node::onExit();
}

bool QVCoverFlow::onTouchBegan(platform::Touch* touch, platform::EventTouch*) {
    if (!enabled_ || !touch) return true;
    pressTime_ = QVCommUtil::millSecondNow();
    pressLocation_ = touch->getLocation();
    dragCentreCard_ = currentCard_;
    stopAutoScroll();
    // A press alone sets this, so lifting the finger snaps the row even without a drag.
    if (inside(touch)) moving_ = true;
    return true;
}

void QVCoverFlow::onTouchMoved(platform::Touch* touch, platform::EventTouch*) {
    if (!enabled_ || !touch || !inside(touch)) return;
    moving_ = true;
    const int before = scaledCentreCard_;
    const float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    // Stops a running snap, which would pull against the finger, and a pending auto-scroll
    // restart.
    contentLayer_->stopAllActions();
    const platform::Vec2 offset = scrollView_->getContentOffset();
    scrollView_->setContentOffset(platform::Vec2(offset.x + dx, offset.y));
    adjustCardScale();
    // Once another card becomes the centre, one card changes ends to keep the row filled: a dx of
    // -12 brings the first card round to the right.
    if (scaledCentreCard_ != before) changeCardPos(static_cast<int>(dx));
}

void QVCoverFlow::onTouchEnded(platform::Touch* touch, platform::EventTouch*) {
    if (!enabled_ || !touch) return;
    releaseTime_ = QVCommUtil::millSecondNow();
    if (moving_) {
        // The snap updates currentCard_, so it has to come before tapAt compares against it.
        adjusetEndScrollView();
        moving_ = false;
    }
    if (autoScroll_) {
        // Waits on contentLayer_ so that a new drag cancels it. Together with the loop's own
        // delay, the next advance comes about 12 seconds after release.
        contentLayer_->runAction(platform::Sequence::create(
            {platform::DelayTime::create(kAutoScrollSeconds), platform::CallFunc::create([this] { startAutoScroll(); })}));
    }
    if (!inside(touch)) return;
    const platform::Vec2 at = touch->getLocation();
    // Both limits must hold; a finger that moved by (9, 12) is exactly 15 away and no longer a
    // tap.
    if (distance(at.x, at.y, pressLocation_.x, pressLocation_.y) < kTapDistance &&
        releaseTime_ - pressTime_ <= kTapMilliseconds) {
        tapAt(at);
    }
}

void QVCoverFlow::tapAt(const platform::Vec2& world) {
    std::vector<platform::Node*> order = cards_;
    // Sorts a copy, front cards first, since cards_ has to stay in row order.
    std::stable_sort(order.begin(), order.end(), [](const platform::Node* a, const platform::Node* b) {
        return a->getLocalZOrder() > b->getLocalZOrder();
    });
    for (platform::Node* card : order) {
        platform::Node* area = card->getChildByTag(kTapChildTag);
        if (!area) continue;
        const platform::Vec2 local = area->convertToNodeSpace(world);
        const platform::Size& size = area->getContentSize();
        if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) continue;
        if (card->getUserData() == currentCard_ && callback_) callback_(card->getUserData());
        // The frontmost card hit ends the search even if it isn't the current one, so a tap never
        // reaches a card behind it.
        return;
    }
}

} // namespace Quarvel
