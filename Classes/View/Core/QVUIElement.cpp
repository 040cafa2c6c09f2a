/*
 * Keeps the list of elements now in the scene and gives each of them a touch listener that
 * forwards to its virtual callbacks. onEnter lists the element with a reference and registers the
 * listener; onExit undoes both. The broadcasts for ticks, updates and removal walk a held copy of
 * that list, so a callback may add or remove elements. The remaining helpers bind layout members,
 * measure the window against the design size and dress buttons that cost credits.
 */
#include "View/Core/QVUIElement.h"

#include <algorithm>
#include <vector>

#include "Foundation/QVLanguage.h"
#include "Game/QVLoginUser.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {

// The elements in the scene, each held while listed.
std::vector<QVUIElement*>& liveElements() {
    // Local to the function, so the list exists from its first use, whatever order static objects
    // are built in.
    static std::vector<QVUIElement*> elements;
    return elements;
}

std::vector<QVUIElement*> heldLive() {
    // A tick or a removal can change the live list during the walk. The copy keeps the iteration
    // valid and the extra reference keeps each element alive; every caller must release each
    // element once. Elements that enter during the walk wait for the next one.
    std::vector<QVUIElement*> copy = liveElements();
    for (QVUIElement* e : copy) e->retain();
    return copy;
}

} // namespace

void QVUIElement::readWithMembers(const char* layout, const char* const* names, platform::Node** slots, int count,
                                  const char* function, int line) {
    // The names are bound before the read, which fills the slots through their addresses; names
    // and slots must therefore run in parallel and hold at least count entries.
    for (int i = 0; i < count; ++i) addMemberVariable(names[i], &slots[i]);
    read(layout, this, this, 0, 0, false);
    for (int i = 0; i < count; ++i) {
        if (!slots[i]) platform::logAssert(names[i], function, line);
    }
}

// Null can mean two things: the name is not listed, or it is listed and its slot was never filled.
platform::Node* QVUIElement::memberIn(const char* const* names, platform::Node* const* slots, int count,
                                      const std::string& name) {
    for (int i = 0; i < count; ++i) {
        if (name == names[i]) return slots[i];
    }
    return nullptr;
}

void QVUIElement::setLabelText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

float QVUIElement::windowExtraWidth() {
    // Negative in a narrower window: 1136 gives 176, 800 gives -160. The height works the same way
    // against 640.
    return platform::Director::shared().getWinSize().width - 960;
}

float QVUIElement::windowExtraHeight() {
    return platform::Director::shared().getWinSize().height - 640;
}

void QVUIElement::shiftNode(platform::Node* node, float x, float y) {
    if (node) node->setPosition(node->getPositionX() + x, node->getPositionY() + y);
}

QVUIElement::QVUIElement() {
    initQVTouchElement();
}

QVUIElement::~QVUIElement() {
    // The listener's callbacks capture a bare this, so it must not stay registered once the
    // element is gone.
    if (listener_) {
        platform::TouchDispatcher::shared().removeEventListener(listener_);
        platform::releaseAndNull(listener_);
    }
    cleanQVTouchElement();
}

bool QVUIElement::init() {
    platform::Layer::init();
    return true;
}

void QVUIElement::onEnter() {
    platform::Layer::onEnter();
    auto& live = liveElements();
    // An element is listed once and holds one reference for it, which onExit gives back.
    if (std::find(live.begin(), live.end(), this) == live.end()) {
        retain();
        live.push_back(this);
    }
    // A listener left from an earlier entry is unregistered before assignRetained lets go of it;
    // otherwise the element could hear each touch twice.
    if (listener_) platform::TouchDispatcher::shared().removeEventListener(listener_);
    platform::assignRetained(listener_, platform::EventListenerTouchOneByOne::create());
    // Swallowing and priority are read at each entry into the scene.
    listener_->setSwallowTouches(getElementTouchBlock());
    // The element is held through each callback: a click may close it for good.
    listener_->onTouchBegan = [this](platform::Touch* t, platform::EventTouch* e) {
        retain();
        // The answer is kept in a local because release() may destroy the element.
        bool claimed = onTouchBegan(t, e);
        release();
        return claimed;
    };
    listener_->onTouchMoved = [this](platform::Touch* t, platform::EventTouch* e) {
        retain();
        onTouchMoved(t, e);
        release();
    };
    listener_->onTouchEnded = [this](platform::Touch* t, platform::EventTouch* e) {
        retain();
        onTouchEnded(t, e);
        release();
    };
    listener_->onTouchCancelled = [this](platform::Touch* t, platform::EventTouch* e) {
        retain();
        onTouchCancelled(t, e);
        release();
    };
    int priority = getElementTouchPriority();
    // An element whose priority is 0 registers at -1; other values, such as a dialog's -400, pass
    // unchanged.
    platform::TouchDispatcher::shared().addEventListenerWithFixedPriority(listener_, priority == 0 ? -1 : priority);
}

void QVUIElement::onExit() {
    platform::Layer::onExit();
    doElementExit();
    if (listener_) {
        platform::TouchDispatcher::shared().removeEventListener(listener_);
        platform::releaseAndNull(listener_);
    }
    auto& live = liveElements();
    auto found = std::find(live.begin(), live.end(), this);
    // The reference is given back only by an element that was listed, so an exit without an entry
    // releases nothing. Because the release is deferred, an overriding onExit can go on using its
    // members after calling this one.
    if (found != live.end()) {
        live.erase(found);
        autorelease();   // the element may be leaving for good inside this call
    }
}

bool QVUIElement::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    // A hidden element leaves the touch unclaimed, so other listeners can still get it.
    if (!isVisible()) return false;
    return doCCTouchBegan(touch, event);
}

void QVUIElement::onTouchMoved(platform::Touch* touch, platform::EventTouch* event) {
    onTouchMove(touch, event);
}

void QVUIElement::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    doCCTouchEnded(touch, event);
}

void QVUIElement::onTouchCancelled(platform::Touch* touch, platform::EventTouch* event) {
    doCCTouchCancelled(touch, event);
}

void QVUIElement::notifyTick(float seconds) {
    std::vector<QVUIElement*> elements = heldLive();
    for (QVUIElement* e : elements) {
        e->tick(seconds);
        // Each element is let go right after its turn, while those still to come stay held by the
        // copy.
        e->release();
    }
}

void QVUIElement::notifyUpdate() {
    std::vector<QVUIElement*> elements = heldLive();
    for (QVUIElement* e : elements) {
        e->update();
        e->release();
    }
}

void QVUIElement::removeAllElements() {
    std::vector<QVUIElement*> elements = heldLive();
    for (QVUIElement* e : elements) {
        // Removal runs onExit, which erases the element from the live list; walking that list
        // itself would break here.
        e->removeFromParent();
        e->release();
    }
}

size_t QVUIElement::getLiveElementCount() {
    return liveElements().size();
}

// The sign of the cost picks the state: above 0 shows the given title, 0 shows the free title, and
// below 0 shows the sold-out title on a grey button with a price of 0.
void QVUIElement::setUpCreditCost(platform::ControlButton* button, platform::Label* label, const std::string& titleKey,
                                  int cost, bool registerTouch) {
    if (!button) return;
    QVLanguage* language = QVLanguage::shared();
    // Remembered before cost is raised to 0 below; without it a cost of -1 would pass for a free
    // offer and the button would be enabled.
    const bool soldOut = cost < 0;
    std::string title;
    if (cost > 0) {
        title = language->get(titleKey, nullptr, "game");
    } else if (cost == 0) {
        title = language->get("str_buy_free", nullptr, "game");
    } else {
        title = language->get("str_prob_soldout", nullptr, "game");
        button->setColor(platform::Color3B(100, 100, 100));
        if (platform::Node* titleLabel = button->getTitleLabelForState(platform::ControlButton::NORMAL)) {
            titleLabel->setAnchorPoint(platform::Vec2(0.1f, 0.25f));
        }
        cost = 0;
    }
    if (registerTouch) addTouchEventListener(button, -1);
    // Free is always on offer, sold out never; a price only where the element takes taps.
    button->setEnabled(soldOut ? false : (cost == 0 ? true : registerTouch));
    QVUIFacade::setButtonTitle(button, title, 0.9f, 0.75f, false);
    if (label) {
        label->setString(std::to_string(cost));
        // Credits equal to the price are enough: 50 credits against a cost of 50 show white, 49
        // show orange.
        bool canPay = QVLoginUser::shared()->getCredits() >= cost;
        label->setColor(canPay ? platform::Color3B(255, 255, 255) : platform::Color3B(255, 153, 0));
    }
}

} // namespace Quarvel
