#pragma once

#include <string>

#include "Platform/Scene/Node.h"

namespace platform {

class Texture2D;

// A node whose sprite children are drawn in one batch from one texture. Record-only: it
// keeps its texture and capacity; the children are ordinary children.
class SpriteBatchNode : public Node {
public:
    // Null when the image cannot be loaded.
    static SpriteBatchNode* create(const std::string& imageFile, unsigned capacity);
    ~SpriteBatchNode() override;
    using Node::init;
    bool init(const std::string& imageFile, unsigned capacity);

    Texture2D* getTexture() const { return texture_; }
    unsigned getCapacity() const { return capacity_; }

private:
    Texture2D* texture_ = nullptr;   // retained
    unsigned capacity_ = 0;
};

// The same for particle systems that share one texture.
class ParticleBatchNode : public Node {
public:
    // Null when the image cannot be loaded.
    static ParticleBatchNode* create(const std::string& imageFile, unsigned capacity);
    ~ParticleBatchNode() override;
    using Node::init;
    bool init(const std::string& imageFile, unsigned capacity);

    Texture2D* getTexture() const { return texture_; }
    unsigned getCapacity() const { return capacity_; }

private:
    Texture2D* texture_ = nullptr;   // retained
    unsigned capacity_ = 0;
};

} // namespace platform
