#pragma once

#include <functional>
#include <map>
#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVUrlImage;

// Pictures from the web (the friends' profile pictures) fetched once, kept in the writable
// folder as "cache_<MD5 of the address>.png" and reused for three days. A caller asks for
// the local file of an address and is called back with its path, or with null.
class QVUrlImageCache : public platform::Ref {
public:
    typedef std::function<void(platform::Ref*)> Callback;   // a platform::String path, or null

    // A cache file is fresh for this many seconds after it was written.
    static const int64_t FRESH_SECONDS = 259200;

    static QVUrlImageCache* shared();   // created on first use
    static void purge();
    ~QVUrlImageCache() override;

    void loadImageAsync(const std::string& url, Callback callback);
    // The path of a fresh cache file of the address, or null.
    platform::Ref* initWithCache(const std::string& url);
    void imageLoadCompletedCallback(platform::Ref* object);
    void doLoadCompletedCallback(const std::string& url, QVUrlImage* image);

    std::string getCachePath(const std::string& url) const;
    bool isCacheExpired(const std::string& path) const;
    QVUrlImage* getLoader(const std::string& url) const;
    size_t getWaitingCount(const std::string& url) const { return waiting_.count(url); }

private:
    QVUrlImageCache() = default;

    bool diskCaching_ = true;
    std::map<std::string, QVUrlImage*> loaders_;    // one reference each
    std::multimap<std::string, Callback> waiting_;
};

} // namespace Quarvel
