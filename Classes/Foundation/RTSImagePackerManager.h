#pragma once

#include <string>
#include <unordered_map>

#include "Platform/Core/Math.h"

namespace Quarvel {

class RTSImagePacker;

// The game's front end to the texture page packer: packs named pictures from
// "images/png/<name>.png" and tells the item displays whether a picture was packed, where
// it went and under which texture its page lives.
class RTSImagePackerManager {
public:
    static RTSImagePackerManager* getInstance();   // created on first use
    static void purge();                           // drops the front end and its packer
    virtual ~RTSImagePackerManager();

    void initPacker();                       // pages of 2048 x 2048 with a margin of 1
    bool insertImage(const std::string& name);
    void genBigTexture();
    bool existInPacker(const std::string& name) const;
    platform::Rect getImageRect(const std::string& name) const;
    std::string getTextureName(const std::string& name) const;
    void delPacker();

    RTSImagePacker* getPacker() const { return packer_; }

private:
    RTSImagePackerManager() = default;

    RTSImagePacker* packer_ = nullptr;
    std::unordered_map<std::string, platform::Rect> rects_;
    std::unordered_map<std::string, std::string> textureNames_;
};

} // namespace Quarvel
