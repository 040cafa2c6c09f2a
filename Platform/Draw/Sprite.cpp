/*
 * Keeps the texture, region and frame a sprite shows, and sizes the node to match. Files and frame
 * names are first looked up in the shared caches, then handed to the overloads that take a texture
 * or a frame. These all end in the three-argument setTextureRect, the one place where the region,
 * its rotation and the content size are stored together. The sprite holds its own references to
 * both texture and frame.
 */
#include "Platform/Draw/Sprite.h"

#include "Platform/Core/Log.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"

namespace platform {

namespace {
Rect wholeTexture(const Texture2D* texture) {
    // The zero rect lets setTexture(nullptr) empty the sprite through the same path as a real
    // texture.
    if (!texture) return Rect::ZERO;
    Size size = texture->getContentSize();
    return Rect(0, 0, size.width, size.height);
}
} // namespace

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    return createAutoreleased<Sprite>(filename);
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return createAutoreleased<Sprite>(filename, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // Checked here because the init below accepts a null texture and would make an empty sprite
    // instead of failing.
    if (!texture) return nullptr;
    return createAutoreleased<Sprite>(texture, wholeTexture(texture), false);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    return createAutoreleased<Sprite>(texture, rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return createAutoreleased<Sprite>(frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite() {
    releaseAndNull(frame_);
    releaseAndNull(texture_);
}

bool Sprite::init() {
    // Goes through the texture form so that an empty sprite gets the centre anchor too.
    return init(nullptr, Rect::ZERO, false);
}

bool Sprite::init(const std::string& filename) {
    Texture2D* texture = TextureCache::shared().addImage(filename);
    if (!texture) return false;   // logged by the cache
    return init(texture, wholeTexture(texture), false);
}

bool Sprite::init(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::shared().addImage(filename);
    if (!texture) return false;
    return init(texture, rect, false);
}

bool Sprite::init(Texture2D* texture, const Rect& rect, bool rotated) {
    // A sprite is placed by its centre, like every picture of the game.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    assignRetained(texture_, texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::init(SpriteFrame* frame) {
    if (!frame) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    // A plain texture replaces whatever frame was shown, so the frame and its trim offset are
    // dropped; otherwise getSpriteFrame and getOffsetPosition would still describe the old
    // picture.
    releaseAndNull(frame_);
    assignRetained(texture_, texture);
    unflippedOffset_ = Vec2::ZERO;
    setTextureRect(wholeTexture(texture), false, wholeTexture(texture).size);
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::shared().addImage(filename);
    // Returning before any change keeps the old picture; passing the null on would empty the
    // sprite.
    if (!texture) {
        log("Sprite: texture %s not set", filename.c_str());
        return;
    }
    setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    // The node is measured by the untrimmed size, not the region: a frame trimmed to 40 by 30 from
    // a 64 by 64 picture gives a 64 by 64 node, so trimming does not alter layout.
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    assignRetained(frame_, frame);
    // The sprite keeps its own reference to the texture, so a later setTexture on the frame does
    // not change what this sprite shows until the frame is set again.
    assignRetained(texture_, frame->getTexture());
    unflippedOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    // Compares what is shown, not the frame pointer: a clone of the frame also matches, and so
    // does a sprite given the same texture and rect directly. Rotation, offset and original size
    // are not compared.
    return frame->getTexture() == texture_ && frame->getRect() == rect_;
}

} // namespace platform
