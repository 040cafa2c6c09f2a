#include "Platform/Draw/Scale9Sprite.h"

#include "Platform/Draw/Sprite.h"

namespace platform {

Scale9Sprite* Scale9Sprite::create() {
    return createAutoreleased<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    Sprite* picture = Sprite::create(filename);
    if (!picture) return nullptr;
    return createAutoreleased<Scale9Sprite>(picture, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    Sprite* picture = Sprite::createWithSpriteFrameName(name);
    if (!picture) return nullptr;
    return createAutoreleased<Scale9Sprite>(picture, capInsets);
}

Scale9Sprite::~Scale9Sprite() {
    releaseAndNull(picture_);
}

bool Scale9Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::init(Sprite* picture, const Rect& capInsets) {
    init();
    assignRetained(picture_, picture);
    setCapInsets(capInsets);
    setContentSize(getOriginalSize());
    return true;
}

Size Scale9Sprite::getOriginalSize() const {
    return picture_ ? picture_->getContentSize() : Size::ZERO;
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    if (insets == Rect::ZERO) {
        // No insets: the middle third of the picture stretches.
        Size original = getOriginalSize();
        capInsets_ = Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
    } else {
        capInsets_ = insets;
    }
}

void Scale9Sprite::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    setContentSize(size);
}

} // namespace platform
