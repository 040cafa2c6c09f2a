/*
 * Loads a batch node's texture through the shared cache and holds a reference on it until the node
 * is destroyed. Both create functions differ only in the type they make.
 */
#include "Platform/Draw/BatchNodes.h"

#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"

namespace platform {

TextureBatchNode::~TextureBatchNode() {
    releaseAndNull(texture_);
}

bool TextureBatchNode::init(const std::string& imageFile, unsigned capacity) {
    capacity_ = capacity;
    Texture2D* loaded = TextureCache::shared().addImage(imageFile);
    // A false answer makes createAutoreleased delete the node, whose destructor copes with the
    // null texture.
    if (!loaded) return false;   // logged by the cache
    assignRetained(texture_, loaded);
    return true;
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, unsigned capacity) {
    return createAutoreleased<SpriteBatchNode>(imageFile, capacity);
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& imageFile, unsigned capacity) {
    return createAutoreleased<ParticleBatchNode>(imageFile, capacity);
}

} // namespace platform
