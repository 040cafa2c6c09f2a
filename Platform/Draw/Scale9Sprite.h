#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace platform {

class Sprite;
class SpriteFrame;

// A stretchable picture (panel and button backgrounds): the image or frame is cut by its
// cap insets into nine parts, corners kept and edges and centre stretched to the
// preferred size. Headless, the nine part sprites are real (they carry the grey mark and
// their regions) and nothing is drawn. Its content size is the preferred size, at first
// the picture's own size.
//
// Empty cap insets (a zero rect) take the middle third of the picture as the stretched
// centre.
class Scale9Sprite : public Node {
public:
    // No picture: zero size and no parts, for a layout whose picture is missing.
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);

    ~Scale9Sprite() override;
    bool init() override;
    bool init(const std::string& file, const Rect& capInsets);
    bool init(SpriteFrame* frame, const Rect& capInsets);

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    void setContentSize(const Size& size) override { setPreferredSize(size); }
    const Rect& getCapInsets() const { return capInsets_; }
    // Also given to the parts.
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    // The nine parts, top-left to bottom-right by rows.
    const std::vector<Sprite*>& getPartSprites() const { return parts_; }

private:
    bool initWithFrame(SpriteFrame* frame, const Rect& capInsets);

    std::vector<Sprite*> parts_;   // retained
    Rect capInsets_;
    Size originalSize_;
    Size preferredSize_;
};

} // namespace platform
