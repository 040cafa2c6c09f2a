/*
 * Keeps the child labels, texts_ and styles_ in the same order, oldest first. addScrollTip()
 * appends to all three, and onActionCallBack() drops the front of each, either at once on overflow
 * or at the end of the fade that onTick() starts. Both arrivals and departures renew lastChange_,
 * which spaces the departures out.
 */
#include "View/Core/QVScrollTipLayer.h"

#include "Platform/Core/Clock.h"
#include "Platform/Draw/Label.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionMotion.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVScrollTipStyles.h"

namespace Quarvel {

namespace {
constexpr size_t kMaxShown = 7;
constexpr int64_t kStandMs = 1500;   // a message stands at least this long after a change
constexpr float kStep = 0.2f;        // seconds of every fade and move
}

QVScrollTipLayer* QVScrollTipLayer::create() {
    return platform::createAutoreleased<QVScrollTipLayer>();
}

QVScrollTipLayer::~QVScrollTipLayer() {
    for (platform::Label* label : pool_) label->release();
}

bool QVScrollTipLayer::init() {
    if (!platform::Layer::init()) return false;
    lastChange_ = 0;
    return true;
}

void QVScrollTipLayer::onEnter() {
    platform::Layer::onEnter();
    schedule(&QVScrollTipLayer::onTick, 1.0f);
    const platform::Size& window = platform::Director::shared().getWinSize();
    setPosition(window.width / 2, window.height / 2 + 100);
}

void QVScrollTipLayer::addScrollTip(const std::string& text, int style) {
    if (text.empty()) return;
    // An equal text is refused only while something is queued; once the column is empty it may
    // show again.
    if (text == lastText_ && !texts_.empty()) return;
    lastText_ = text;
    createScrollTip(text, style, true);
    texts_.push_back(text);
    styles_.push_back(style);
    // The oldest message goes at once, without fading.
    if (texts_.size() > kMaxShown) onActionCallBack();
}

platform::Label* QVScrollTipLayer::pooledLabel() {
    for (platform::Label* label : pool_) {
        // A label without a parent is free. The eighth message is attached before the oldest goes,
        // so the pool can grow to eight.
        if (!label->getParent()) return label;
    }
    platform::Label* label = platform::Label::createWithSystemFont(
        "", "Helvetica-Bold", 24, platform::Size(900, 0), platform::TextHAlignment::CENTER,
        platform::TextVAlignment::BOTTOM);
    label->enableShadow(platform::Color4B(0, 0, 0, 255), platform::Size(0, -2), 1);
    // The pool's own reference keeps the label alive after removeChild() drops the parent's.
    label->retain();
    pool_.push_back(label);
    return label;
}

void QVScrollTipLayer::createScrollTip(const std::string& text, int style, bool moveUp) {
    platform::Label* label = pooledLabel();
    label->setOpacity(0);
    label->setPosition(0, 0);
    label->setString(text);
    label->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
    // Measured after setString(): the width is fixed at 900 and the height follows the wrapped
    // text, so a two-line message pushes the others up by two lines.
    const float height = label->getContentSize().height;
    if (moveUp) {
        // The new label is not a child yet, so only the earlier ones move.
        for (platform::Node* shown : getChildren()) {
            shown->runAction(platform::MoveBy::create(kStep, platform::Vec2(0, height)));
        }
    }
    label->setColor(QVScrollTipStyles::colourOf(style));
    // Waits out the 0.2 s move of the others, then fades in at the freed place, fully visible
    // after 0.4 s.
    label->runAction(platform::Sequence::create({platform::DelayTime::create(kStep), platform::FadeIn::create(kStep)}));
    addChild(label);
    lastChange_ = platform::Clock::nowMilliseconds();
}

void QVScrollTipLayer::onTick(float) {
    const int64_t now = platform::Clock::nowMilliseconds();
    // Ticks come 1 s apart: after a change made on a tick, the next one sees about 1000 ms and
    // returns, and the one after sees about 2000 ms and goes on.
    if (now - lastChange_ < kStandMs) return;
    lastChange_ = now;
    const std::vector<platform::Node*> shown = getChildren();
    if (shown.empty()) return;
    const float line = shown.front()->getContentSize().height;
    // The leaving message is still in texts_ here, as its entry goes only in the callback. The
    // whole column, that message included, then rises by its height.
    const bool queued = !texts_.empty();
    const platform::Vec2 up(0, line);
    platform::ActionInterval* leave = platform::FadeOut::create(kStep);
    if (queued) leave = platform::Spawn::create({leave, platform::MoveBy::create(kStep, up)});
    shown.front()->runAction(
        platform::Sequence::create({leave, platform::CallFunc::create([this] { onActionCallBack(); })}));
    if (!queued) return;
    for (size_t i = 1; i < shown.size(); ++i) shown[i]->runAction(platform::MoveBy::create(kStep, up));
}

void QVScrollTipLayer::onActionCallBack() {
    const std::vector<platform::Node*>& shown = getChildren();
    if (!shown.empty()) {
        platform::Node* oldest = shown.front();
        // On overflow the oldest may already be fading; stopping it cancels its pending callback,
        // which would otherwise remove the next message too.
        oldest->stopAllActions();
        removeChild(oldest, true);
    }
    if (!texts_.empty()) {
        texts_.pop_front();
        styles_.pop_front();
    }
}

void QVScrollTipLayer::removeAllChildrenWithCleanup(bool cleanup) {
    platform::Layer::removeAllChildrenWithCleanup(cleanup);
    // lastText_ can stay, because with texts_ empty it no longer holds back a repeat.
    texts_.clear();
    styles_.clear();
}

void QVScrollTipLayer::clearScrollTips() {
    removeAllChildren();
    lastChange_ = platform::Clock::nowMilliseconds();
}

} // namespace Quarvel
