#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace platform {

class SpriteFrame;
class Texture2D;

// A node showing a picture: a whole image file, a rect of a texture or a sprite frame.
// Headless, it keeps what it shows and measures itself by it: its content size is the
// texture rect's size, or a frame's original (untrimmed) size. Flips, blend and the
// rest are stored for the game to read back; nothing is drawn.
class Sprite : public Node {
public:
    static Sprite* create();   // empty: no texture, zero size
    // The whole image file (through the texture cache); null when it cannot be loaded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of that name in the sprite-frame cache; null when there is none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite() = default;
    ~Sprite() override;
    bool init() override;
    bool init(const std::string& filename);
    bool init(const std::string& filename, const Rect& rect);
    bool init(Texture2D* texture, const Rect& rect, bool rotated);
    bool init(SpriteFrame* frame);

    // Shows the whole texture (its rect and content size follow the image); null empties
    // the sprite. The file form loads through the texture cache and keeps the sprite
    // unchanged (with a log line) when the file cannot be loaded.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_; }
    // Whether the sprite still shows the engine's blank placeholder: it was made empty
    // (or emptied) and has been given no texture or frame since.
    bool isShowingPlaceholderTexture() const { return texture_ == nullptr; }

    // The region of the texture shown; the content size becomes the untrimmed size
    // (the rect's own size unless given).
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // The trimmed picture's offset from the centre, as a frame gives it.
    const Vec2& getOffsetPosition() const { return unflippedOffset_; }

    // Shows the frame: its texture, rect, rotation and offset, measured by its original size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);   // from the sprite-frame cache
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    SpriteFrame* getSpriteFrame() const { return frame_; }   // the frame last set, or null
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

private:
    Texture2D* texture_ = nullptr;   // retained
    SpriteFrame* frame_ = nullptr;   // retained
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blendFunc_;
};

} // namespace platform
