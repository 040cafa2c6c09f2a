#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace platform {
class EventListenerTouchOneByOne;
class EventTouch;
class LayerColor;
class ScrollView;
class Touch;
}

namespace Quarvel {

// A horizontal card carousel (the hero selection's): the card nearest the centre is the
// current one, full size and in front, while the others shrink, darken and fall behind
// with their distance. The row wraps around, snaps to the nearest card when the finger
// lifts, can advance by itself every 6 seconds, shows page dots and reports a tap on the
// current card with that card's user data.
//
// A card is any node; its user data is the index the owner gave it, its child with tag
// 1 the tappable area, tag 2 a darkening overlay and tag 3 a marker shown only in the
// centre.
class QVCoverFlow : public platform::Node {
public:
    static constexpr int kAutoScrollTag = 1;
    static constexpr int kTapChildTag = 1;
    static constexpr int kOverlayChildTag = 2;
    static constexpr int kMarkerChildTag = 3;

    static QVCoverFlow* create(const platform::Size& viewSize, float cardDistance, float distanceScale);
    ~QVCoverFlow() override;

    void addCard(platform::Node* card, int zOrder, int tag);
    void addCard(platform::Node* card);
    void removeAllCard();
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    template <class T>
    void setCallBackFun(T* target, void (T::*handler)(int)) {
        callback_ = target && handler ? std::function<void(int)>([target, handler](int data) { (target->*handler)(data); })
                                      : std::function<void(int)>();
    }
    void setOffsetPosition(const platform::Vec2& point);
    const platform::Vec2& getOffsetPosition() const { return offset_; }
    void scrollToTargetPositon(int index);
    // The user data of the card nearest the view centre; -1 without cards.
    int getCurCardIndex() const;
    void startAutoScroll();
    void stopAutoScroll();
    void setGrpPoint();
    void updatePoint();
    static float distance(float x1, float y1, float x2, float y2);

    // The row's steps, public for the owner's own animations.
    void adjustCardScale();
    void adjusetEndScrollView();
    void changeCardPos(int direction);
    void scrollEndFunc();

    float getDisDistance() const { return cardDistance_; }
    void setDisDistance(float distance) { cardDistance_ = distance; }
    float getDisScale() const { return distanceScale_; }
    void setDisScale(float scale) { distanceScale_ = scale; }
    platform::Node* getscrollLayer() const { return contentLayer_; }
    void setscrollLayer(platform::Node* layer) { contentLayer_ = layer; }
    int getCardNum() const { return cardNum_; }
    void setCardNum(int count) { cardNum_ = count; }
    const platform::Size& getSwSize() const { return viewSize_; }
    void setSwSize(const platform::Size& size) { viewSize_ = size; }
    const platform::Rect& getSwBox() const { return touchRect_; }
    void setSwBox(const platform::Rect& rect) { touchRect_ = rect; }

    const std::vector<platform::Node*>& getCards() const { return cards_; }
    int getCurrentCard() const { return currentCard_; }
    int getPageIndex() const { return pageIndex_; }
    platform::Node* getPointRow() const { return pointRow_; }
    platform::ScrollView* getScrollView() const { return scrollView_; }
    bool isAutoScrolling() const { return autoScroll_; }

    // The per-card look at a card x, with an extra shift of the row.
    struct Look {
        int distance;
        float scale;
        int zOrder;
        uint8_t overlay;
    };
    Look lookAt(float x, float shift = 0) const;

    void onEnter() override;
    void onExit() override;

private:
    QVCoverFlow() = default;
    bool initCoverFlow(const platform::Size& viewSize, float cardDistance, float distanceScale);
    float scrollOffset() const;
    int nearestIndex(const std::vector<float>& xs, float shift) const;
    void wrapToMiddle(int nearest);
    void applyLook(platform::Node* card, const Look& look);
    bool inside(platform::Touch* touch) const;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event);
    void onTouchMoved(platform::Touch* touch, platform::EventTouch* event);
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event);
    void tapAt(const platform::Vec2& world);

    bool enabled_ = false;
    platform::LayerColor* touchLayer_ = nullptr;     // a child
    std::vector<platform::Node*> cards_;             // retained
    platform::ScrollView* scrollView_ = nullptr;     // a child
    platform::Node* contentLayer_ = nullptr;         // the scroll view's container
    int currentCard_ = -1;
    bool moving_ = false;
    int dragCentreCard_ = -1;
    int scaledCentreCard_ = -1;
    bool autoScroll_ = false;
    int pageIndex_ = 0;
    platform::Node* pointRow_ = nullptr;             // a child once built
    platform::Size viewSize_;
    float cardDistance_ = -1;
    float distanceScale_ = 1;
    platform::Rect touchRect_;
    int cardNum_ = 0;
    platform::Vec2 offset_;
    std::function<void(int)> callback_;
    int64_t pressTime_ = 0;
    int64_t releaseTime_ = 0;
    platform::Vec2 pressLocation_;
    platform::EventListenerTouchOneByOne* listener_ = nullptr;   // retained while in the scene
};

} // namespace Quarvel
