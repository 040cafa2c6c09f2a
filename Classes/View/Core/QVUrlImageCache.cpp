/*
 * Turns the address of a web picture into the path of a local file, from disk while the file is
 * fresh and otherwise by a download. Requests for an address already being fetched share its
 * loader and wait beside it. When the loader finishes, the file is written, both entries are
 * removed and the waiters are called with the path, or with null on failure.
 */
#include "View/Core/QVUrlImageCache.h"

#include <sys/stat.h>

#include "Foundation/QVMD5.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/String.h"
#include "Platform/Files/FileUtils.h"
#include "View/Core/QVUrlImage.h"

namespace Quarvel {

namespace {
QVUrlImageCache* instance = nullptr;
}

QVUrlImageCache* QVUrlImageCache::shared() {
    if (!instance) instance = new QVUrlImageCache();
    return instance;
}

void QVUrlImageCache::purge() { platform::releaseAndNull(instance); }

QVUrlImageCache::~QVUrlImageCache() {
    // Callbacks still waiting are dropped without being called.
    for (auto& loader : loaders_) loader.second->release();
    loaders_.clear();
    waiting_.clear();
}

std::string QVUrlImageCache::getCachePath(const std::string& url) const {
    // Hashing gives a file name of fixed length without the address's slashes or other special
    // characters.
    QVMD5 digest;
    digest.update(url);
    return platform::FileUtils::shared().getWritablePath() + "cache_" + digest.toString() + ".png";
}

bool QVUrlImageCache::isCacheExpired(const std::string& path) const {
    struct stat info = {};
    // A file that cannot be examined counts as expired. An age of exactly 259200 seconds is still
    // fresh; 259201 is not.
    if (::lstat(path.c_str(), &info) != 0) return true;
    return platform::Clock::epochSeconds() - static_cast<int64_t>(info.st_mtime) > FRESH_SECONDS;
}

QVUrlImage* QVUrlImageCache::getLoader(const std::string& url) const {
    auto found = loaders_.find(url);
    return found == loaders_.end() ? nullptr : found->second;
}

platform::Ref* QVUrlImageCache::initWithCache(const std::string& url) {
    if (!diskCaching_) return nullptr;
    const std::string path = getCachePath(url);
    if (!platform::FileUtils::shared().isFileExist(path) || isCacheExpired(path)) return nullptr;
    return platform::String::create(path);
}

void QVUrlImageCache::loadImageAsync(const std::string& url, Callback callback) {
    if (!callback) return;
    if (url.empty()) {
        callback(nullptr);
        return;
    }
    // A fresh file is answered before this call returns, so callers must be ready for their
    // callback to run immediately.
    if (platform::Ref* path = initWithCache(url)) {
        callback(path);
        return;
    }
    // The waiter is stored before the loader check, so a second request during a download joins
    // it: two calls for one address leave two waiters and one loader.
    waiting_.emplace(url, std::move(callback));
    if (loaders_.count(url)) return;
    QVUrlImage* image = new QVUrlImage();
    // Recorded before starting, because completion accepts only an image found in this map.
    loaders_[url] = image;
    // The completion finds the cache only while it lives: a purged cache drops it.
    image->startLoadImageAsync(url, [](platform::Ref* object) {
        if (instance) instance->imageLoadCompletedCallback(object);
    });
}

void QVUrlImageCache::imageLoadCompletedCallback(platform::Ref* object) {
    QVUrlImage* image = dynamic_cast<QVUrlImage*>(object);
    // The image must be the loader now recorded for its address, so a late answer to a purged
    // cache is ignored by its successor.
    if (!image || getLoader(image->getImageUrl()) != image) return;
    doLoadCompletedCallback(image->getImageUrl(), image);
}

void QVUrlImageCache::doLoadCompletedCallback(const std::string& url, QVUrlImage* image) {
    // Stays null unless the picture was both decoded and saved. A failure is not remembered, so
    // the next request downloads again.
    platform::Ref* answer = nullptr;
    if (image && image->getImageLoadStat() == QVUrlImage::LOADED) {
        const std::string path = getCachePath(url);
        if (image->saveToFile(path)) {
            answer = platform::String::create(path);
        } else {
            platform::FileUtils::shared().removeFile(path);   // never half a picture
            platform::log("(QVUrlImageCache) cannot write a cached picture");
        }
    }
    // The entries go first: a callback may ask for the same address again.
    auto range = waiting_.equal_range(url);
    std::vector<Callback> callbacks;
    for (auto it = range.first; it != range.second; ++it) callbacks.push_back(it->second);
    waiting_.erase(range.first, range.second);
    auto loader = loaders_.find(url);
    QVUrlImage* held = nullptr;
    if (loader != loaders_.end()) {
        // The map's reference is kept until the end, since url can be the image's own string and
        // must outlive its last use here.
        held = loader->second;
        loaders_.erase(loader);
    }
    // The loop works on local copies, so callbacks may change the maps, and each gets the same
    // answer object.
    for (Callback& callback : callbacks) callback(answer);
    if (held) held->release();
}

} // namespace Quarvel
