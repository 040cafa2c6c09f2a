#pragma once

#include <string>

namespace platform {
class Sprite;
class Texture2D;
}

namespace Quarvel {

// The one factory of textures and sprites by image name: an image ships either as a
// ".png" file or as an ETC-compressed ".pkm" file of the same name, or lives in a cached
// sprite-frame sheet.
class QVTextureController {
public:
    static QVTextureController* shared();   // created on first use
    static void purge();

    // The name when such a file exists; else a ".png" name with "pkm" in place of its
    // last three characters; else the name unchanged.
    std::string getOSSpecifiedImagePath(const std::string& name) const;
    // The texture of the image file or its ".pkm" variant; null when neither loads.
    platform::Texture2D* createTexture(const std::string& name) const;
    // A sprite of the image file, its ".pkm" variant or the cached sprite frame of that
    // name; null when there is none.
    platform::Sprite* createSprite(const std::string& name) const;

private:
    QVTextureController() = default;
    QVTextureController(const QVTextureController&) = delete;
    QVTextureController& operator=(const QVTextureController&) = delete;
};

} // namespace Quarvel
