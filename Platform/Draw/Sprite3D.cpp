/*
 * Records which model file a node stands for and which texture goes with it. Creation fails unless
 * the model exists, whereas a texture that fails to load does not undo it.
 */
#include "Platform/Draw/Sprite3D.h"

#include "Platform/Core/Log.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Files/FileUtils.h"

namespace platform {

Sprite3D* Sprite3D::create(const std::string& modelFile) {
    return createAutoreleased<Sprite3D>(modelFile);
}

Sprite3D* Sprite3D::create(const std::string& modelFile, const std::string& textureFile) {
    Sprite3D* sprite = create(modelFile);
    if (sprite) sprite->setTexture(textureFile);
    return sprite;
}

Sprite3D::~Sprite3D() {
    releaseAndNull(texture_);
}

bool Sprite3D::init(const std::string& modelFile) {
    FileUtils& files = FileUtils::shared();
    if (modelFile.empty() || !files.isFileExist(modelFile)) {
        log("Sprite3D: no model %s", modelFile.c_str());
        return false;
    }
    // Stored as the resolved path, so getModelFile can differ from the name passed in.
    modelFile_ = files.fullPathForFilename(modelFile);
    return true;
}

void Sprite3D::setTexture(const std::string& textureFile) {
    // The name is kept before loading, so after a failed load getTextureFile still gives it while
    // getTexture is null. An empty name clears both.
    textureFile_ = textureFile;
    Texture2D* texture = textureFile.empty() ? nullptr : TextureCache::shared().addImage(textureFile);
    assignRetained(texture_, texture);
}

void Sprite3D::setTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
    textureFile_ = texture ? texture->getPath() : std::string();
}

} // namespace platform
