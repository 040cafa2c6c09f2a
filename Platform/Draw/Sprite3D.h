#pragma once

#include <string>

#include "Platform/Scene/Node.h"

namespace platform {

class Texture2D;

// A 3D model (a Wavefront ".obj" file) placed in the ground scene: scenery, trees.
// Record-only: the model file must exist, and the node keeps the model's name and the
// texture it is drawn with; no mesh is read.
class Sprite3D : public Node {
public:
    // Null when the model file is missing.
    static Sprite3D* create(const std::string& modelFile);
    // The same, drawn with the image (kept by name when it cannot be loaded).
    static Sprite3D* create(const std::string& modelFile, const std::string& textureFile);
    ~Sprite3D() override;
    using Node::init;
    bool init(const std::string& modelFile);

    const std::string& getModelFile() const { return modelFile_; }   // the full path
    void setTexture(const std::string& textureFile);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    const std::string& getTextureFile() const { return textureFile_; }

private:
    std::string modelFile_;
    std::string textureFile_;
    Texture2D* texture_ = nullptr;   // retained
};

} // namespace platform
