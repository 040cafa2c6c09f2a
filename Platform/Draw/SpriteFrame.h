#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace platform {

class Texture2D;

// One picture cut from a texture: a sheet's entry or an animation frame. The rect is
// the region of the texture (points = pixels); a trimmed picture also has the offset of
// its centre from the centre of the untrimmed picture, whose size is the original size
// and is what a sprite showing the frame measures. A rotated frame is stored turned by
// 90 degrees in the texture; its rect still holds the picture's own width and height.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    // A frame of an image file, through the texture cache; null when it cannot be loaded.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* create(const std::string& filename, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);

    SpriteFrame() = default;
    ~SpriteFrame() override;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }

    // Drawn in grey by the sprites showing it; a mark for the drawing only.
    void setGrey(bool grey) { grey_ = grey; }
    bool isGrey() const { return grey_; }

    SpriteFrame* clone() const;   // autoreleased, on the same texture

private:
    Texture2D* texture_ = nullptr;   // retained
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    bool grey_ = false;
};

} // namespace platform
