#pragma once

#include <set>
#include <string>

namespace platform {
struct Rect;
class Sprite;
class Texture2D;
}

namespace Quarvel {

// The one factory through which the game makes sprites from image names: an image may
// be shipped as a ".png" file, as a ".pkm" file of the same name, or as a frame of a
// sprite sheet.
class QVTextureController {
public:
    static QVTextureController* shared();   // created on first use
    static void purge();

    // The texture of the image file, or of its ".pkm" variant when the ".png" file is
    // absent; null when neither loads.
    platform::Texture2D* createTexture(const std::string& name);
    // A sprite of the image file, of its ".pkm" variant, or of the cached sprite frame
    // of that name; null when there is none.
    platform::Sprite* createSprite(const std::string& name);
    // A sprite showing the rectangle (in pixels) of the image file, or of its ".pkm"
    // variant; null when neither exists.
    platform::Sprite* createSprite(const std::string& name, const platform::Rect& rect);
    // A sprite of the cached sprite frame of that name, or null when it is not cached.
    platform::Sprite* createSpriteWiteFrameName(const std::string& name);
    // Loads a sprite-frame sheet with its image (as named, or its ".pkm" variant) into the
    // sprite-frame cache; a sheet loaded before is not read again. False when it cannot load.
    bool addSpriteFramesWithFile(const std::string& sheet, const std::string& image);

private:
    QVTextureController() = default;
    QVTextureController(const QVTextureController&) = delete;
    QVTextureController& operator=(const QVTextureController&) = delete;

    std::set<std::string> loadedSheets_;
};

} // namespace Quarvel
