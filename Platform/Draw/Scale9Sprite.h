#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace platform {

class Sprite;

// A picture cut into nine parts by its cap insets, stretched to any size without
// distorting its corners: the frames and panels of dialogs. Headless: it keeps the
// picture as one sprite and its sizes; its content size is the preferred size once set,
// else the picture's size.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();   // no picture, zero size
    // The image file with cap insets (Rect::ZERO: the middle third each way); null when
    // the file cannot be loaded.
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets = Rect::ZERO);
    // The sprite frame of that name; null when there is none.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    ~Scale9Sprite() override;
    bool init() override;
    bool init(Sprite* picture, const Rect& capInsets);

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    Size getOriginalSize() const;
    Sprite* getSprite() const { return picture_; }   // the whole picture, or null

private:
    Sprite* picture_ = nullptr;   // retained
    Rect capInsets_;
    Size preferredSize_;
};

} // namespace platform
