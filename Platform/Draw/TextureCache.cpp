/*
 * Turns an image name into a full path, answers the texture already kept under it, or reads the
 * file, builds a texture and stores it. Lookups and removals by key try the key as given and then
 * its full path, so a short file name reaches the same entry that loading made.
 */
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
    // Clearing the pointer lets the next shared() build an empty cache, which has also forgotten
    // the missing files and logs them afresh.
    instance = nullptr;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("TextureCache: empty image path");
        return nullptr;
    }
    // Resolved before the lookup, so that a relative name and the full path it leads to share one
    // texture.
    const std::string fullPath = FileUtils::shared().fullPathForFilename(path);
    if (Texture2D* cached = getTextureForKey(fullPath)) return cached;

    bool ok = false;
    std::vector<uint8_t> bytes = FileUtils::shared().getDataFromFile(fullPath, &ok);
    if (!ok) {
        if (isFirstMissing(path)) log("TextureCache: cannot read image %s (logged once)", path.c_str());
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
        // The cache is fetched again when the task runs, so a purge in between leaves no stale
        // pointer here.
        Texture2D* texture = TextureCache::shared().addImage(path);
        if (callback) callback(texture);
    });
}

Texture2D* TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) return nullptr;
    textures_.setObject(texture, key);
    // A texture made from a file already carries its full path and keeps it, even under a second
    // key.
    if (texture->getPath().empty()) texture->setPath(key);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (Ref* found = textures_.objectForKey(key)) return static_cast<Texture2D*>(found);
    if (key.empty()) return nullptr;
    return static_cast<Texture2D*>(textures_.objectForKey(FileUtils::shared().fullPathForFilename(key)));
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // One texture may sit under several keys, so the loop goes on after a match.
    for (const std::string& key : textures_.allKeys()) {
        if (textures_.objectForKey(key) == texture) textures_.removeObjectForKey(key);
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    // The exact key wins; the full path is tried when nothing is stored under the key itself.
    if (!textures_.objectForKey(key) && !key.empty()) {
        textures_.removeObjectForKey(FileUtils::shared().fullPathForFilename(key));
    } else {
        textures_.removeObjectForKey(key);
    }
}

void TextureCache::removeAllTextures() {
    // missing_ is kept, so files already reported missing stay quiet.
    textures_.removeAllObjects();
}

std::vector<std::string> TextureCache::getKeys() const {
    return textures_.allKeys();
}

} // namespace platform
