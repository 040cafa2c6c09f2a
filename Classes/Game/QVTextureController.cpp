#include "Game/QVTextureController.h"

#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Files/FileUtils.h"

namespace Quarvel {

namespace {

QVTextureController* instance = nullptr;

// On low-end devices the images of the world map and those without a folder come from
// the low-resolution set and are scaled up by the UI scale.
void scaleForLowEnd(platform::Sprite* sprite, const std::string& name) {
    if (!sprite || !QVDevice::isLowEnd()) return;
    if (name.find("worldmap") != std::string::npos || name.find('/') == std::string::npos) {
        sprite->setScale(QVGlobals::shared()->getUIScale());
    }
}

// The image file to load for the name: the file itself, else its ".pkm" variant when the
// name is a ".png"; empty when neither exists.
std::string existingImageFile(const std::string& name) {
    platform::FileUtils& files = platform::FileUtils::shared();
    if (files.isFileExist(name)) return name;
    const size_t png = name.rfind(".png");
    if (png == std::string::npos || png + 4 != name.size()) return std::string();
    const std::string pkm = name.substr(0, png) + ".pkm";
    return files.isFileExist(pkm) ? pkm : std::string();
}

} // namespace

QVTextureController* QVTextureController::shared() {
    if (!instance) instance = new QVTextureController();
    return instance;
}

void QVTextureController::purge() {
    delete instance;
    instance = nullptr;
}

platform::Texture2D* QVTextureController::createTexture(const std::string& name) {
    const std::string file = existingImageFile(name);
    return file.empty() ? nullptr : platform::TextureCache::shared().addImage(file);
}

platform::Sprite* QVTextureController::createSprite(const std::string& name) {
    const std::string file = existingImageFile(name);
    return file.empty() ? createSpriteWiteFrameName(name) : platform::Sprite::create(file);
}

platform::Sprite* QVTextureController::createSprite(const std::string& name, const platform::Rect& rect) {
    const std::string file = existingImageFile(name);
    return file.empty() ? nullptr : platform::Sprite::create(file, rect);
}

platform::Sprite* QVTextureController::createSpriteWiteFrameName(const std::string& name) {
    platform::SpriteFrame* frame = platform::SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) return nullptr;
    platform::Sprite* sprite = platform::Sprite::createWithSpriteFrame(frame);
    scaleForLowEnd(sprite, name);
    return sprite;
}

bool QVTextureController::addSpriteFramesWithFile(const std::string& sheet, const std::string& image) {
    if (loadedSheets_.count(sheet)) return true;
    platform::Texture2D* texture = createTexture(image);
    if (!texture || !platform::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet, texture)) return false;
    loadedSheets_.insert(sheet);
    return true;
}

} // namespace Quarvel
