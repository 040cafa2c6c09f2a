/*
 * Cuts a picture into a three by three grid of part sprites and keeps the size the whole should
 * have. The file and frame factories end in initWithFrame, which works out the cuts from the cap
 * insets and fills the list of parts; the plain create leaves that list empty. Colour and opacity
 * go to the node and then to the parts, while a new size changes only the node's own record.
 */
#include "Platform/Draw/Scale9Sprite.h"

#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"

namespace platform {

Scale9Sprite* Scale9Sprite::create() {
    return createAutoreleased<Scale9Sprite>();
}

bool Scale9Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return createAutoreleased<Scale9Sprite>(file, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return create(file, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createAutoreleased<Scale9Sprite>(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWithSpriteFrame(frame, Rect::ZERO);
}

Scale9Sprite::~Scale9Sprite() {
    // Matches the retain in initWithFrame; after an init that stopped half way the list holds just
    // the parts already made.
    for (Sprite* part : parts_) part->release();
}

bool Scale9Sprite::init(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::shared().addImage(file);
    if (!texture) return false;   // logged by the cache
    SpriteFrame* frame = SpriteFrame::createWithTexture(
        texture, Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())));
    return initWithFrame(frame, capInsets);
}

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets) {
    return initWithFrame(frame, capInsets);
}

bool Scale9Sprite::initWithFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture()) return false;
    const Rect& rect = frame->getRect();
    const float w = rect.size.width, h = rect.size.height;
    capInsets_ = capInsets;
    // Insets without width or height give way to the middle third: a 30 by 60 picture gets (10,
    // 20, 10, 20), so xs is 0, 10, 20, 30 and ys is 0, 20, 40, 60.
    if (capInsets_.size.width <= 0 || capInsets_.size.height <= 0) capInsets_ = Rect(w / 3, h / 3, w / 3, h / 3);
    // Column and row borders of the nine parts inside the picture, top row first.
    const float xs[4] = {0, capInsets_.getMinX(), capInsets_.getMaxX(), w};
    const float ys[4] = {0, capInsets_.getMinY(), capInsets_.getMaxY(), h};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The borders count from the picture's corner, so the frame's place in its texture is
            // added: with that picture at (100, 50), the centre part starts at (110, 70).
            const Rect part(rect.origin.x + xs[column], rect.origin.y + ys[row], xs[column + 1] - xs[column],
                            ys[row + 1] - ys[row]);
            Sprite* sprite = Sprite::createWithTexture(frame->getTexture(), part, frame->isRotated());
            if (!sprite) return false;
            sprite->retain();
            parts_.push_back(sprite);
        }
    }
    originalSize_ = frame->getOriginalSize();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setPreferredSize(originalSize_);
    return true;
}

void Scale9Sprite::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    // Must name Node's version: this class's own setContentSize calls setPreferredSize and would
    // recurse without end.
    Node::setContentSize(size);
}

void Scale9Sprite::setColor(const Color3B& color) {
    Node::setColor(color);
    for (Sprite* part : parts_) part->setColor(color);
}

void Scale9Sprite::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (Sprite* part : parts_) part->setOpacity(opacity);
}

} // namespace platform
