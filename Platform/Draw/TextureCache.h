#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Core/Dictionary.h"

namespace platform {

class Texture2D;

// The process-wide cache of textures by key, so that every sprite of one image file
// shares one texture. Files are keyed by their full path (a name is first looked up in
// the asset search folders); other textures by the key the game gives them.
class TextureCache {
public:
    static TextureCache& shared();
    static void purge();   // drops every texture

    // The texture of the image file, loaded on first use; null when the file is missing
    // (logged the first time the cache is asked for it) or not an image (logged each time).
    Texture2D* addImage(const std::string& path);
    // The same, with the file read at the next frame: the callback then runs on the main
    // thread (through the director's queue) with the texture, or with null when the file
    // could not be loaded, so callers that count completions always see one.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // Keeps a texture under a key (replacing any other under it) and answers it.
    Texture2D* addTexture(Texture2D* texture, const std::string& key);

    // The texture under the key, also found by a file name's full path; null when absent.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);            // every key that holds it
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.count(); }
    std::vector<std::string> getKeys() const;
    // True the first time a picture is named missing: a picture the assets lack is asked
    // for again and again (every sprite, every refresh), and the log names it once.
    bool isFirstMissing(const std::string& path) { return missing_.insert(path).second; }

private:
    TextureCache() = default;
    StringDictionary textures_;   // of Texture2D
    std::set<std::string> missing_;   // the files asked for that could not be read
};

} // namespace platform
