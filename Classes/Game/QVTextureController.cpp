#include "Game/QVTextureController.h"

#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Files/FileUtils.h"

namespace Quarvel {

namespace {
QVTextureController* s_sharedController = nullptr;
}

QVTextureController* QVTextureController::shared() {
    if (!s_sharedController) s_sharedController = new QVTextureController();
    return s_sharedController;
}

void QVTextureController::purge() {
    delete s_sharedController;
    s_sharedController = nullptr;
}

std::string QVTextureController::getOSSpecifiedImagePath(const std::string& name) const {
    if (platform::FileUtils::shared().isFileExist(name)) return name;
    if (name.find(".png") != std::string::npos && name.size() >= 3) {
        return name.substr(0, name.size() - 3) + "pkm";
    }
    return name;
}

platform::Texture2D* QVTextureController::createTexture(const std::string& name) const {
    const std::string path = getOSSpecifiedImagePath(name);
    if (!platform::FileUtils::shared().isFileExist(path)) return nullptr;
    return platform::TextureCache::shared().addImage(path);
}

platform::Sprite* QVTextureController::createSprite(const std::string& name) const {
    platform::FileUtils& files = platform::FileUtils::shared();
    if (files.isFileExist(name)) return platform::Sprite::create(name);
    const std::string variant = getOSSpecifiedImagePath(name);
    if (variant != name && files.isFileExist(variant)) return platform::Sprite::create(variant);
    if (platform::SpriteFrameCache::shared().getSpriteFrameByName(name)) {
        return platform::Sprite::createWithSpriteFrameName(name);
    }
    return nullptr;
}

} // namespace Quarvel
