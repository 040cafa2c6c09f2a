#pragma once

#include <string>

#include "Platform/Scene/Node.h"

namespace platform {

class Texture2D;

// A node whose children are drawn in one batch from one texture. Record-only: it keeps
// its texture and capacity; the children are ordinary children.
class TextureBatchNode : public Node {
public:
    ~TextureBatchNode() override;
    using Node::init;
    // False when the image cannot be loaded.
    bool init(const std::string& imageFile, unsigned capacity);

    Texture2D* getTexture() const { return texture_; }
    unsigned getCapacity() const { return capacity_; }

protected:
    TextureBatchNode() = default;

private:
    Texture2D* texture_ = nullptr;   // retained
    unsigned capacity_ = 0;
};

// The batch of sprite children.
class SpriteBatchNode : public TextureBatchNode {
public:
    // Null when the image cannot be loaded.
    static SpriteBatchNode* create(const std::string& imageFile, unsigned capacity);
};

// The same for particle systems that share one texture.
class ParticleBatchNode : public TextureBatchNode {
public:
    // Null when the image cannot be loaded.
    static ParticleBatchNode* create(const std::string& imageFile, unsigned capacity);
};

} // namespace platform
