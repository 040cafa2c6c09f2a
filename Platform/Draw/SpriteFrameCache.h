#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Dictionary.h"

namespace platform {

class SpriteFrame;
class Texture2D;

// The process-wide table of sprite frames by name, filled from sprite sheets (an XML
// property list of frames plus the texture they are cut from) or frame by frame, so
// that any code can show a packed picture by its name.
//
// Sheets of the usual formats are read: 0 (x, y, width, height, offsetX, offsetY,
// originalWidth, originalHeight), 1 and 2 (frame, offset, rotated, sourceSize as
// "{{x,y},{w,h}}" and "{x,y}" texts) and 3 (textureRect, spriteOffset, textureRotated,
// spriteSourceSize, aliases). A sheet that cannot be read, or any of whose frames is
// damaged, is logged and adds nothing.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();
    static void purge();

    // The texture is the sheet's own "textureFileName" (beside the sheet), else the
    // sheet's name with ".png" in place of its extension.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // A sheet given as text, cut from the texture.
    bool addSpriteFramesWithString(const std::string& plistText, Texture2D* texture);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);   // replaces
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;   // null when absent
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Removes the frames that the sheet file names (whatever sheet added them last).
    void removeSpriteFramesFromFile(const std::string& plist);
    // The names in the sheet file's "frames" dictionary, in file order, empty names left
    // out; empty when the file cannot be read.
    static std::vector<std::string> getSpriteFrameNamesInFile(const std::string& plist);
    std::vector<std::string> getSpriteFrameNames() const;   // in name order
    size_t getSpriteFrameCount() const { return frames_.count(); }

private:
    SpriteFrameCache() = default;
    StringDictionary frames_;   // of SpriteFrame
};

} // namespace platform
