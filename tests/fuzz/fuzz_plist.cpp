// Property lists: sprite sheets (frames cut from a texture) and the parser under them.

#include "Platform/Draw/PropertyList.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "fuzz/FuzzSupport.h"

// Feeds the same text first to the property list parser alone, then to the shared sprite frame
// cache, which gets it even when that parse failed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    const std::string text = fuzzsupport::text(data, size);

    platform::PropertyList::Value root;
    std::string error;
    if (platform::PropertyList::parse(text, &root, &error)) {
        double number = 0;
        for (const auto& entry : root.entries) entry.second.asNumber(&number);
    }

    // Made on the first input only and reused by later ones; the retain has no matching release
    // here, so the static pointer keeps its own reference.
    static platform::Texture2D* texture = [] {
        platform::Texture2D* made = platform::Texture2D::createWithSize(256, 256);
        made->retain();
        return made;
    }();
    platform::SpriteFrameCache& cache = platform::SpriteFrameCache::shared();
    cache.addSpriteFramesWithString(text, texture);
    for (const std::string& name : cache.getSpriteFrameNames()) cache.getSpriteFrameByName(name);
    // The cache is shared across inputs, so frames left in it would carry over into the next one.
    cache.removeSpriteFrames();

    fuzzsupport::endInput();
    return 0;
}
