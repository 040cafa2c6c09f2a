#include "Platform/Draw/BatchNodes.h"

#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"

namespace platform {

namespace {

bool loadTexture(const std::string& imageFile, Texture2D*& texture) {
    Texture2D* loaded = TextureCache::shared().addImage(imageFile);
    if (!loaded) return false;   // logged by the cache
    assignRetained(texture, loaded);
    return true;
}

} // namespace

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, unsigned capacity) {
    return createAutoreleased<SpriteBatchNode>(imageFile, capacity);
}

SpriteBatchNode::~SpriteBatchNode() {
    releaseAndNull(texture_);
}

bool SpriteBatchNode::init(const std::string& imageFile, unsigned capacity) {
    capacity_ = capacity;
    return loadTexture(imageFile, texture_);
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& imageFile, unsigned capacity) {
    return createAutoreleased<ParticleBatchNode>(imageFile, capacity);
}

ParticleBatchNode::~ParticleBatchNode() {
    releaseAndNull(texture_);
}

bool ParticleBatchNode::init(const std::string& imageFile, unsigned capacity) {
    capacity_ = capacity;
    return loadTexture(imageFile, texture_);
}

} // namespace platform
