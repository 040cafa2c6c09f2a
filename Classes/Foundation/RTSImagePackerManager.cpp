/*
 * Loads PNG files by name, packs them through one shared packer and remembers where each image
 * went. The calls have an order: initPacker() first, then insertImage() for each picture, then
 * genBigTexture(), after which getTextureName() can answer for them. Rectangles are known as soon
 * as an insert succeeds, texture names only after genBigTexture().
 */
#include "Foundation/RTSImagePackerManager.h"

#include "Foundation/RTSImagePacker.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Image.h"

namespace Quarvel {

namespace {
constexpr int kPageSize = 2048;
// One pixel on each side, so the largest image that fits a page is 2046 x 2046.
constexpr int kMargin = 1;
} // namespace

namespace {
RTSImagePackerManager* instance = nullptr;
}

RTSImagePackerManager* RTSImagePackerManager::getInstance() {
    if (!instance) instance = new RTSImagePackerManager();
    return instance;
}

void RTSImagePackerManager::purge() {
    delete instance;
    instance = nullptr;
}

RTSImagePackerManager::~RTSImagePackerManager() {
    delete packer_;
}

void RTSImagePackerManager::initPacker() {
    if (packer_) {
        platform::log("[RTSImagePackerManager] Packer already existed!");
        return;
    }
    packer_ = new RTSImagePacker(kPageSize, kPageSize, kMargin);
}

bool RTSImagePackerManager::insertImage(const std::string& name) {
    if (!packer_) {
        platform::log("[RTSImagePackerManager] you should call initPacker() first");
        return false;
    }
    const std::string file = "images/png/" + name + ".png";
    platform::Image* image = new platform::Image();
    if (!image->initWithImageFile(file)) {
        platform::log("[RTSImagePackerManager] open image file %s failed!!!", file.c_str());
        image->release();
        return false;
    }
    const platform::Rect rect = packer_->pack(name, image);
    // The packer has copied the pixels into its page and keeps no pointer to the image, so the
    // reference can go whether or not packing worked.
    image->release();
    if (rect == platform::Rect(0, 0, 0, 0)) {
        platform::log("[RTSImagePackerManager] pack image file %s failed!!!", file.c_str());
        return false;
    }
    rects_[name] = rect;
    return true;
}

void RTSImagePackerManager::genBigTexture() {
    if (!packer_) {
        platform::log("[RTSImagePackerManager] you should call initPacker() first");
        return;
    }
    packer_->generate();
    // Runs over all names again, not just new ones, because generate() gives pages new keys each
    // time.
    for (const auto& entry : rects_) {
        RTSImagePacker::Page* page = packer_->getPage(entry.first);
        if (page) textureNames_[entry.first] = page->textureKey;
    }
}

bool RTSImagePackerManager::existInPacker(const std::string& name) const {
    return rects_.count(name) != 0;
}

platform::Rect RTSImagePackerManager::getImageRect(const std::string& name) const {
    auto it = rects_.find(name);
    return it == rects_.end() ? platform::Rect(0, 0, 0, 0) : it->second;
}

std::string RTSImagePackerManager::getTextureName(const std::string& name) const {
    auto it = textureNames_.find(name);
    return it == textureNames_.end() ? std::string() : it->second;
}

// Deleting the packer also takes its textures out of the cache; afterwards initPacker() can start
// a new one.
void RTSImagePackerManager::delPacker() {
    delete packer_;
    packer_ = nullptr;
    rects_.clear();
}

} // namespace Quarvel
