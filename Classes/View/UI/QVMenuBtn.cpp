/*
 * Keeps the button's pictures and labels as children of one content node, so setBtnSize can
 * rescale the face as a whole. The picture setters swap their sprite through picture(), while the
 * labels are made on first use and then only given new text. A tap reaches onTouchClick, which
 * passes the stored data to the stored callback. The callback's target is reference-counted only
 * between onEnter and onExit, and setCallBackTarget and the destructor follow the same rule, so a
 * change to one of the four must be matched in the others.
 */
#include "View/UI/QVMenuBtn.h"

#include <algorithm>

#include "Engine/RTSAudio.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVUIUtilies.h"

namespace Quarvel {

namespace {
// Drawing order inside the content node: background at the bottom, then the icon and corner
// pictures, with the three labels above them.
enum PartZ { Z_BG = 0, Z_ICON = 1, Z_RT = 2, Z_LT = 3, Z_BM = 3, Z_BOTTOM = 11, Z_TOP = 12, Z_NUM = 13 };
constexpr float kIconMargin = 10;
constexpr float kTextY = 20;
const platform::Color4B kBlack{0, 0, 0, 255};
}

QVMenuBtn* QVMenuBtn::create(int width, int height) {
    auto* button = new QVMenuBtn();
    if (!button->initWithSize(width, height)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool QVMenuBtn::initWithSize(int width, int height) {
    if (!QVUIElement::init()) return false;
    width_ = width;
    height_ = height;
    setIgnoreAnchorPointForPosition(true);
    setContentSize(platform::Size(static_cast<float>(width), static_cast<float>(height)));
    content_ = platform::Node::create();
    addChild(content_);
    return true;
}

// Once onExit has run the target is already released, so the reference is given back here only if
// the button is still running; a second release would unbalance the count.
QVMenuBtn::~QVMenuBtn() {
    if (isRunning() && callbackTarget_) callbackTarget_->release();
}

void QVMenuBtn::onEnter() {
    QVUIElement::onEnter();
    // Drops a scale left on the button from an earlier stay; the one setBtnSize applies sits on
    // content_ and survives.
    setScale(1);
    if (hasBackground_) addTouchEventListener(this, -1);
    if (callbackTarget_) callbackTarget_->retain();
}

void QVMenuBtn::onExit() {
    // Off the stage the target must not keep the button, or the HUD that owns it, alive.
    if (callbackTarget_) callbackTarget_->release();
    QVUIElement::onExit();
}

void QVMenuBtn::setCallBackTarget(platform::Ref* target, std::function<void(int)> callback) {
    if (isRunning()) {
        // The new target is retained before the old one is released, so setting the same target
        // again cannot destroy it. Off the stage only the pointer is stored, and onEnter takes the
        // reference.
        if (target) target->retain();
        if (callbackTarget_) callbackTarget_->release();
    }
    callbackTarget_ = target;
    callback_ = target ? std::move(callback) : nullptr;
}

void QVMenuBtn::onTouchClick(platform::Node*, platform::Touch*) {
    ++clicks_;
    RTSAudio::shared()->play("snd_click");
    if (!callbackTarget_ || !callback_) return;
    // The callback may drop the button or its target.
    platform::Ref* target = callbackTarget_;
    // A copy is called, because the callback may set a new one and so replace callback_ while it
    // runs.
    std::function<void(int)> callback = callback_;
    target->retain();
    retain();
    callback(data_);
    release();
    target->release();
}

// Returns null when no sprite could be made; the setters store that null and skip the layout.
platform::Sprite* QVMenuBtn::picture(const std::string& file, int z) {
    platform::Sprite* sprite = QVTextureController::shared()->createSprite(file);
    if (sprite) content_->addChild(sprite, z);
    return sprite;
}

void QVMenuBtn::setBG(const std::string& file) {
    if (bg_) bg_->removeFromParent();
    bg_ = picture(file, Z_BG);
    if (bg_) {
        bg_->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        const float w = bg_->getContentSize().width;
        // Fits the picture to the button's width: 188 wide on a 94 wide button gives 0.5. A zero
        // width would divide by zero.
        if (w > 0) bg_->setScale(width_ / w);
        bg_->setPosition(platform::Vec2(width_ / 2.0f, height_ / 2.0f));
    }
    if (!hasBackground_) {
        // A button without its picture still answers taps over its square.
        hasBackground_ = true;
        addTouchEventListener(this, -1);
    }
}

void QVMenuBtn::setIcon(const std::string& file, float dx, float dy, float size) {
    if (icon_) return;
    icon_ = picture(file, Z_ICON);
    if (!icon_) return;
    icon_->setPosition(platform::Vec2(width_ / 2.0f + dx, height_ / 2.0f + dy));
    const platform::Size image = icon_->getContentSize();
    if (image.width <= 0 || image.height <= 0) return;
    if (size < 1) {
        // The smallest ratio wins so that both sides fit: a 168 x 100 image on a 94 x 91 button
        // gives min(84/168, 81/100, 1) = 0.5.
        const float scale = std::min({(width_ - kIconMargin) / image.width, (height_ - kIconMargin) / image.height, 1.0f});
        icon_->setScale(scale);
    } else {
        icon_->setScaleX(size / image.width);
        icon_->setScaleY(size / image.height);
    }
}

void QVMenuBtn::setRTIcon(const char* file, float scale, const platform::Vec2& offset) {
    if (!file) return;
    if (rtIcon_) rtIcon_->removeFromParent();
    rtIcon_ = picture(file, Z_RT);
    if (!rtIcon_) return;
    rtIcon_->setScale(scale);
    const platform::Size& size = rtIcon_->getContentSize();
    rtIcon_->setPosition(offset.x != 0 || offset.y != 0 ? offset
                                                        : platform::Vec2(width_ - size.width, height_ - size.height));
}

void QVMenuBtn::setLTIcon(const std::string& file) {
    if (ltIcon_) ltIcon_->removeFromParent();
    ltIcon_ = picture(file, Z_LT);
    if (ltIcon_) ltIcon_->setPosition(platform::Vec2(0, height_ - ltIcon_->getContentSize().height));
}

void QVMenuBtn::setBMIcon(const std::string& file) {
    if (bmIcon_) bmIcon_->removeFromParent();
    bmIcon_ = picture(file, Z_BM);
    if (bmIcon_) bmIcon_->setPosition(platform::Vec2(width_ / 2.0f, kTextY));
}

void QVMenuBtn::setTopDesc(const std::string& text, float fontSize) {
    if (!topDesc_) {
        topDesc_ = platform::Label::createWithSystemFont("", "Helvetica-Bold", fontSize);
        QVUIUtilies::setLabelNomalStyle2(topDesc_, false);
        topDesc_->setSystemFontName("Helvetica-Bold");
        topDesc_->setDimensions(static_cast<float>(width_), 30);
        topDesc_->setAlignment(platform::TextHAlignment::CENTER, platform::TextVAlignment::CENTER);
        topDesc_->setPosition(platform::Vec2(width_ / 2.0f, height_ - 30.0f));
        content_->addChild(topDesc_, Z_TOP);
    }
    topDesc_->setSystemFontSize(fontSize);
    topDesc_->setString(text);
}

void QVMenuBtn::setBottomDesc(const std::string& text, float) {
    if (!bottomDesc_) {
        bottomDesc_ = platform::Label::createWithSystemFont("", "Helvetica", 18);
        QVUIUtilies::setLabelNomalStyle2(bottomDesc_, false);
        bottomDesc_->setAlignment(platform::TextHAlignment::CENTER, platform::TextVAlignment::CENTER);
        bottomDesc_->setPosition(platform::Vec2(width_ / 2.0f, kTextY));
        content_->addChild(bottomDesc_, Z_BOTTOM);
    }
    bottomDesc_->setString(text);
}

void QVMenuBtn::setIconNum(const std::string& text, const platform::Vec2& position, float fontSize) {
    if (!num_) {
        num_ = platform::Label::createWithSystemFont("", "Helvetica", fontSize);
        // Anchored at its right edge, so a longer number grows to the left of the given position.
        num_->setAnchorPoint(platform::Vec2(1, 0.5f));
        num_->setAlignment(platform::TextHAlignment::CENTER, platform::TextVAlignment::CENTER);
        num_->setColor(platform::Color3B(255, 255, 255));
        num_->enableOutline(kBlack, 2);
        num_->setPosition(position);
        content_->addChild(num_, Z_NUM);
    }
    num_->setString(text);
}

void QVMenuBtn::setBtnSize(const platform::Size& size) {
    // Must run before width_ is overwritten, since the factor is new width over old: from 94 to 47
    // halves the content scale. The height does not affect the scale.
    if (width_ > 0) content_->setScale(content_->getScale() * size.width / width_);
    width_ = static_cast<int>(size.width);
    height_ = static_cast<int>(size.height);
    setContentSize(size);
}

} // namespace Quarvel
