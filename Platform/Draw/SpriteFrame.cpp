/*
 * Describes a region of a texture together with its rotation, trim offset and untrimmed size. The
 * short factories fill in the values of an untrimmed picture, the file forms load the texture
 * first, and all of them end in init, which retains the texture.
 */
#include "Platform/Draw/SpriteFrame.h"

#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"

namespace platform {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // Without trim data the picture counts as whole: no rotation, no offset, and an original size
    // equal to the rect's.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return create(filename, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    Texture2D* texture = TextureCache::shared().addImage(filename);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect, rotated, offset, originalSize);
}

SpriteFrame::~SpriteFrame() {
    releaseAndNull(texture_);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    assignRetained(texture_, texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    // Only the texture is swapped; the rect and trim values stay and now apply to the new one.
    assignRetained(texture_, texture);
}

SpriteFrame* SpriteFrame::clone() const {
    // The copy shares the texture but has its own fields, so changing the texture of one leaves
    // the other as it was.
    return createWithTexture(texture_, rect_, rotated_, offset_, originalSize_);
}

} // namespace platform
