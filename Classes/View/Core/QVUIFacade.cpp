/*
 * Gives the screens one place to show and hide loading covers, floating tips, the mask and the
 * error popups, and to fill common widgets. The display calls fetch a layer from QVUILayers or a
 * shared manager and act on that. The mask is the one object kept in this file's own state: it is
 * made on first use, retained between showings and dropped by clear(). The widget helpers set
 * titles, outlines, icons and sizes, and the cost helpers colour a price by whether the player can
 * pay it.
 */
#include "View/Core/QVUIFacade.h"

#include <vector>

#include "Engine/UI/RTSUIFactory.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLabelUtil.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVTextureController.h"
#include "Game/QVFatalErrorManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVBuilding.h"
#include "Model/QVAcademy.h"
#include "Model/QVWeaponFactory.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVLoading.h"
#include "View/Core/QVLoadingSwitch.h"
#include "View/Core/QVMaskLayer.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUILayers.h"

namespace Quarvel {

namespace {

const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kShort(255, 153, 0);   // not enough to pay
const platform::Color4B kBlack(0, 0, 0, 255);

// Grouped in a struct so that clear() can return to the starting state by assigning a fresh one.
struct FacadeState {
    QVMaskLayer* mask = nullptr;   // retained once made
};

FacadeState& state() {
    static FacadeState facade;
    return facade;
}

// Building a std::string from a null pointer is undefined, so null becomes the empty text.
std::string text(const char* value) { return value ? value : ""; }

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

} // namespace

QVUIFacade* QVUIFacade::shared() {
    static QVUIFacade facade;
    return &facade;
}

// --- loading screens and floating messages -------------------------------------------

void QVUIFacade::showLoading() { QVLoading::shared()->show(""); }

void QVUIFacade::hideLoading() {
    platform::Layer* layer = QVUILayers::shared()->loadingLayer();
    // Removing a child changes the layer's own list, so the loop works on a copy and holds every
    // child until its turn is over.
    std::vector<platform::Node*> children = layer->getChildren();
    for (platform::Node* child : children) child->retain();
    for (platform::Node* child : children) {
        // The switch cover stays in place, because hideLoadingSwitch() ends it through its own
        // showOut().
        if (!dynamic_cast<QVLoadingSwitch*>(child)) child->removeFromParent();
        child->release();
    }
}

bool QVUIFacade::isLoadingShown() {
    for (platform::Node* child : QVUILayers::shared()->loadingLayer()->getChildren()) {
        // A child of an unrelated class does not count, so the layer may hold children while this
        // answers false.
        if (dynamic_cast<QVLoading*>(child)) return true;
    }
    return false;
}

void QVUIFacade::showLoadingSwitch() { QVLoadingSwitch::shared()->showIn(); }
void QVUIFacade::hideLoadingSwitch() { QVLoadingSwitch::shared()->showOut(); }

void QVUIFacade::addScrollTip(const char* tip, int style) {
    if (!tip) return;
    auto* layer = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    // The tip is dropped when the layer is absent or of another class.
    if (layer) layer->addScrollTip(tip, style);
}

void QVUIFacade::clearScrollTip() {
    auto* layer = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    if (layer) layer->clearScrollTips();
}

void QVUIFacade::addMaskLayer() {
    FacadeState& facade = state();
    // Retained here, so the mask outlives its removal from the layer and the next call shows the
    // same one.
    if (!facade.mask) platform::assignRetained(facade.mask, QVMaskLayer::create());
    // Above every floating message.
    if (!facade.mask->getParent()) QVUILayers::shared()->scrollTipLayer()->addChild(facade.mask, 10000);
}

void QVUIFacade::removeMaskLayer() {
    // This takes the mask off the screen but keeps the reference; clear() is what gives it up.
    if (state().mask && state().mask->getParent()) state().mask->removeFromParentAndCleanup(true);
}

platform::Node* QVUIFacade::getMaskLayer() { return state().mask; }

// --- server-level popups --------------------------------------------------------------

void QVUIFacade::showFatalError(platform::Ref* target, Handler handler) {
    hideLoadingSwitch();
    // Set before the popup is put up, so code run by show() already sees the game as halted.
    QVGlobals::shared()->halted = true;
    // The last argument is what sets this apart from showNetworkError, which passes true.
    QVFatalErrorManager::shared()->show(target, handler, false);
}

void QVUIFacade::showNetworkError(platform::Ref* target, Handler handler) {
    hideLoadingSwitch();
    QVGlobals::shared()->halted = true;
    QVFatalErrorManager::shared()->show(target, handler, true);
}

void QVUIFacade::hideFatalError() {
    QVFatalErrorManager::shared()->hide();
}

// --- widget helpers -------------------------------------------------------------------

void QVUIFacade::setButtonTitle(platform::ControlButton* button, const std::string& title, float widthShare,
                                float heightShare, bool) {
    QVLabelUtil::setButtonTitle(button, title, widthShare, heightShare);
}

void QVUIFacade::createStroke(platform::Label* label, int width, const platform::Color3B& colour) {
    QVLabelUtil::createStroke(label, width, colour);
}

void QVUIFacade::setTextAndStroke(platform::Label* label, const char* value, int width,
                                  const platform::Color3B& colour) {
    if (!label) return;
    const std::string next = text(value);
    // Unchanged text ends the call early, which spares a label refreshed often from being laid out
    // again. The outline is applied together with new text, so a call that changes just the width
    // or the colour has no effect.
    if (next == label->getString()) return;
    label->setString(next);
    label->enableOutline(platform::Color4B(colour.r, colour.g, colour.b, 255), width);
}

// Centres icon and label side by side, as one group, on centreX and leaves their heights alone.
// The icon's scale is counted but the label's is not, so the label should be at scale 1.
void QVUIFacade::setSpriteAndTextPosition(platform::Node* icon, platform::Node* label, float centreX) {
    if (!icon || !label) return;
    for (platform::Node* node : {icon, label}) {
        // The positions worked out below are the centres of the two nodes, so both must be
        // anchored at their middle.
        node->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        node->setIgnoreAnchorPointForPosition(false);
    }
    const float w1 = icon->getContentSize().width * icon->getScaleX();
    const float w2 = label->getContentSize().width;
    // An icon 40 wide at scale 0.5 and a label 60 wide around 100 give left = 100 - 80 / 2 = 60;
    // the icon's centre lands at 70 and the label's at 110, filling 60 to 140.
    const float left = centreX - (w1 + w2) / 2;
    icon->setPositionX(left + w1 / 2);
    label->setPositionX(left + w1 + w2 / 2);
}

platform::Sprite* QVUIFacade::setUnitPortrait(platform::Node* node, int unitType, float width, bool grey, float x,
                                              float y) {
    // A node that already has a child is left as it is, so repeated calls do not stack portraits.
    // Null therefore also means that the place was taken, not just that no icon was found.
    if (!node || node->getChildrenCount() > 0) return nullptr;
    platform::Sprite* icon = RTSUIFactory::shared()->getMediumUnitIcon(unitType, grey);
    if (!icon) return nullptr;
    const float iconWidth = icon->getContentSize().width;
    // One factor for both directions keeps the proportions: an icon 120 wide asked for at 60 gets
    // 0.5. An icon without a width stays unscaled, as the division would fail.
    if (iconWidth > 0) icon->setScale(width / iconWidth);
    // Anchored at its lower left corner, so x and y give that corner and not the centre.
    icon->setAnchorPoint(platform::Vec2(0, 0));
    icon->setPosition(x, y);
    node->addChild(icon, 0, 1);
    return icon;
}

platform::Sprite* QVUIFacade::loadImage(platform::Node* node, const std::string& imagePath, bool clearFirst) {
    if (!node) return nullptr;
    // Clearing comes before loading, so a picture that cannot be made leaves the node empty.
    if (clearFirst) node->removeAllChildren();
    platform::Sprite* sprite = QVTextureController::shared()->createSprite(imagePath);
    if (sprite) node->addChild(sprite, 0, 1);
    return sprite;
}

void QVUIFacade::setColor(platform::Node* node, uint32_t rgb) {
    if (!node) return;
    int c[3];
    QVCommUtil::getRGB(rgb, c);
    // Each part is cut down to a byte, so the values in c must lie in 0 to 255.
    node->setColor(platform::Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])));
}

void QVUIFacade::setScale9PreferredSize(platform::Scale9Sprite* sprite, const platform::Size& size) {
    if (!sprite) return;
    const platform::Rect& insets = sprite->getCapInsets();
    // A size equal to the inset rectangle still fits. With insets of 20 x 20, a size of 10 x 30 is
    // not applied and the sprite is hidden until a later call brings one that fits.
    const bool fits = size.width >= insets.size.width && size.height >= insets.size.height;
    if (fits) sprite->setPreferredSize(size);
    if (sprite->isVisible() != fits) sprite->setVisible(fits);
}

// Types 0, 1, 2 and 6 are amounts checked against what the player has, and type 5 is a time shown
// as a clock string. setUpAllCost uses 0 for metal, 1 for oil, 2 for uranium and 5 for time.
void QVUIFacade::setUpResourceCost(platform::Node* icon, platform::Label* label, int resourceType, int amount) {
    if (!label) return;
    label->enableOutline(kBlack, 2);
    // A type 2 cost below 1 is not shown as a zero: its icon disappears and the call ends here.
    if (resourceType == 2 && amount < 1) {
        if (icon) icon->setVisible(false);
        return;
    }
    std::string value;
    platform::Color3B colour = kWhite;
    if (resourceType == 0 || resourceType == 1 || resourceType == 2 || resourceType == 6) {
        // Credits belong to the login user, while the other three amounts are held by the game
        // world.
        const int have = resourceType == 6 ? QVLoginUser::shared()->getCredits()
                                           : QVGameWorld::shared()->getResource(resourceType);
        // With 300 in stock, a price of 500 turns orange and a price of 300 stays white.
        colour = have < amount ? kShort : kWhite;
        value = QVGlobals::formatNumber(amount, false);
    } else if (resourceType == 5) {
        value = amount == 0 ? std::string() : QVCommUtil::getClockTimeString(amount, 3, true);
    } else {
        // For another type the label keeps its text and colour; just the outline has been set.
        return;
    }
    label->setString(value);
    label->setColor(colour);
    // An earlier call may have hidden the icon for a zero cost, so a real price has to bring it
    // back.
    if (icon && !icon->isVisible()) icon->setVisible(true);
    if (!label->isVisible()) label->setVisible(true);
}

void QVUIFacade::setUpAllCost(const int costs[6], platform::Label* titleLabel, platform::Node* metalIcon,
                              platform::Label* metalLabel, platform::Node* oilIcon, platform::Label* oilLabel,
                              platform::Node* uraniumIcon, platform::Label* uraniumLabel, platform::Node* timeIcon,
                              platform::Label* timeLabel) {
    // All ten pointers are required: if one is missing, nothing is changed, so the row is never
    // half filled.
    if (!costs || !titleLabel || !metalIcon || !metalLabel || !oilIcon || !oilLabel || !uraniumIcon ||
        !uraniumLabel || !timeIcon || !timeLabel) {
        return;
    }
    titleLabel->setString(game("use_lable"));
    titleLabel->enableOutline(kBlack, 2);
    // The array is indexed by resource type, which is why time is read from entry 5; entries 3 and
    // 4 are not read here.
    setUpResourceCost(metalIcon, metalLabel, 0, costs[0]);
    setUpResourceCost(oilIcon, oilLabel, 1, costs[1]);
    setUpResourceCost(uraniumIcon, uraniumLabel, 2, costs[2]);
    setUpResourceCost(timeIcon, timeLabel, 5, costs[5]);
}

void QVUIFacade::clear() {
    FacadeState& facade = state();
    // The mask leaves its layer first, since the next line gives up the reference and nulls the
    // pointer.
    if (facade.mask) facade.mask->removeFromParent();
    platform::releaseAndNull(facade.mask);
    // Must follow the release: overwriting the pointer earlier would lose the reference for good.
    facade = FacadeState();
    // This record is held by the shared object and not by FacadeState, so the reset above does not
    // reach it.
    platform::releaseAndNull(shared()->updateRecord_);
    resetTouchClock();
}

} // namespace Quarvel
