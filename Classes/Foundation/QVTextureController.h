#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Math.h"

namespace platform {
class Node;
class ParticleBatchNode;
class Scale9Sprite;
class Sprite;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;
}

namespace Quarvel {

// The one factory through which the game makes textures, sprites, stretchable sprites,
// batch nodes and sprite sheets from image names. An image may be shipped as a ".png"
// file or as an ETC-compressed ".pkm" file of the same name, or live as a frame in a
// sprite sheet that is found from the image's folder and loaded on first use. Images of
// the world map and images without a folder are scaled up on low-end devices.
class QVTextureController {
public:
    static QVTextureController* shared();   // created on first use
    static void purge();
    // Forgets which sheets were loaded (their frames stay in the frame cache).
    void clear();

    // The name when a file of that name exists; else, for a ".png" name, its ".pkm"
    // twin; else the name unchanged.
    std::string getOSSpecifiedImagePath(const std::string& name) const;

    // The texture of the image file, or of its ".pkm" variant; null when neither loads.
    platform::Texture2D* createTexture(const std::string& name);
    // A sprite of the image file, of its ".pkm" variant, or of the sprite frame of that
    // name (its sheet loaded on first use); null when there is none. A null name gives an
    // empty sprite.
    platform::Sprite* createSprite(const std::string& name);
    platform::Sprite* createSprite(const char* name);
    // A sprite showing a region of the image file (or of its ".pkm" variant).
    platform::Sprite* createSprite(const std::string& name, const platform::Rect& rect);
    // A sprite of the cached sprite frame of that name (no file, no sheet loading), or
    // null when it is not cached.
    platform::Sprite* createSpriteWiteFrameName(const std::string& name);
    // A stretchable sprite of the image file, its ".pkm" variant or the sprite frame of
    // that name; null when none exists. Empty insets stretch the middle third.
    platform::Scale9Sprite* createScale9Sprite(const std::string& name, const platform::Rect& capInsets);
    platform::Scale9Sprite* createScale9Sprite(const std::string& name);
    platform::SpriteBatchNode* createBatchNode(const std::string& name, unsigned capacity);
    platform::ParticleBatchNode* createParticleBatchNode(const std::string& name, unsigned capacity);

    // Gives an existing sprite the image file, else the sprite frame of that name; a
    // sprite still showing the blank placeholder is set up from the frame.
    void setTexture(platform::Sprite* sprite, const std::string& name);
    // Greys the node or turns it back; a stretchable sprite's parts too. Null is ignored.
    void setSpriteGrey(platform::Node* node, bool grey);

    // Loads a sprite sheet with its image (as named, or its ".pkm" variant) into the
    // frame cache; a sheet loaded before is not read again. False when it cannot load.
    bool addSpriteFramesWithFile(const std::string& sheet, const std::string& image);
    // Forgets the sheet and removes its frames from the frame cache.
    void removeSpriteFramesFromFile(const std::string& sheet);
    bool isSheetLoaded(const std::string& sheet) const;

    // The sprite frame of an image name: "_grey" in the picture's name is dropped and the
    // frame marked grey; names under "kvtResources/" are keyed by their sub-folder; a
    // frame not yet cached is looked for in the sheet of the name's folder, loaded then.
    // Null when there is none.
    platform::SpriteFrame* getSpriteFrame(const std::string& name);
    // Whether the image exists as a file, a ".pkm" twin or a sprite frame.
    bool isHaveImg(const std::string& name);
    // The frame names of the sheet file that begin with the prefix, in file order.
    std::vector<std::string> getFileNameFromPlist(const std::string& sheet, const std::string& prefix) const;

private:
    QVTextureController() = default;
    QVTextureController(const QVTextureController&) = delete;
    QVTextureController& operator=(const QVTextureController&) = delete;

    // The image file to load for the name: the file, else its ".pkm" twin; empty when
    // neither exists.
    std::string existingImageFile(const std::string& name) const;

    std::vector<std::string> loadedSheets_;   // by name, in loading order
};

} // namespace Quarvel
