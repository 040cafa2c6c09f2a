#include "Platform/Draw/TextureCache.h"

#include "Platform/Core/Log.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Director.h"

namespace platform {

namespace {
TextureCache* instance = nullptr;
}

TextureCache& TextureCache::shared() {
    if (!instance) instance = new TextureCache();
    return *instance;
}

void TextureCache::purge() {
    delete instance;
    instance = nullptr;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("TextureCache: empty image path");
        return nullptr;
    }
    const std::string fullPath = FileUtils::shared().fullPathForFilename(path);
    if (Texture2D* cached = getTextureForKey(fullPath)) return cached;

    bool ok = false;
    std::vector<uint8_t> bytes = FileUtils::shared().getDataFromFile(fullPath, &ok);
    if (!ok) {
        log("TextureCache: cannot read image %s", path.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithData(bytes, fullPath);
    if (!texture) return nullptr;   // logged by the texture
    return addTexture(texture, fullPath);
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
    // Loading on the main thread at the next frame keeps every run repeatable, while
    // the caller still sees the completion arrive later, as it would from a loader thread.
    Director::shared().performInMainThread([path, callback]() {
        Texture2D* texture = TextureCache::shared().addImage(path);
        if (callback) callback(texture);
    });
}

Texture2D* TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) return nullptr;
    texture->retain();
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second->release();
        it->second = texture;
    } else {
        textures_.emplace(key, texture);
    }
    if (texture->getPath().empty()) texture->setPath(key);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    if (key.empty()) return nullptr;
    it = textures_.find(FileUtils::shared().fullPathForFilename(key));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second == texture) {
            Texture2D* held = it->second;
            it = textures_.erase(it);
            held->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end() && !key.empty()) it = textures_.find(FileUtils::shared().fullPathForFilename(key));
    if (it == textures_.end()) return;
    Texture2D* held = it->second;
    textures_.erase(it);
    held->release();
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    textures.swap(textures_);
    for (auto& entry : textures) entry.second->release();
}

std::vector<std::string> TextureCache::getKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : textures_) keys.push_back(entry.first);
    return keys;
}

} // namespace platform
