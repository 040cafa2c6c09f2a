#pragma once

#include <string>

namespace platform {
class Node;
class Sprite;
}

namespace Quarvel {

class QVBaseKVTUI;

// Reads a layout file into a node tree and hands its named members and button handlers
// to an owner.
class QVReadKVTI {
public:
    virtual ~QVReadKVTI() = default;

    // The root of the tree read from the file (added to the parent when one is given,
    // with the z order and tag), or null when the file cannot be read. The owner's
    // initUIReadOver() runs once after a successful read, parent or not.
    virtual platform::Node* read(const std::string& file, platform::Node* parent, QVBaseKVTUI* owner, int tag,
                                 int zOrder, bool keepAnimations);

    // Shows the image file or sprite frame of that name in the sprite; false when there is neither.
    static bool replaceSpriteImage(platform::Sprite* sprite, const std::string& imageName);
};

} // namespace Quarvel
