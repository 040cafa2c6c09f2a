#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Draw/Sprite.h"

namespace platform {
class GLProgram;
class Renderer;
class Texture2D;
}

namespace Quarvel {

// The sea picture drawn through the map shader on a fine triangle grid, so that the
// shader can ripple it; "u_time" animates it at twice real time.
class SpriteMap : public platform::Sprite {
public:
    static constexpr int kGrid = 32;                                    // cells a side
    static constexpr int kVertexCount = (kGrid + 1) * (kGrid + 1);      // 1089
    static constexpr int kIndexCount = kGrid * kGrid * 6;               // 6144
    static constexpr size_t kVertexBytes = kVertexCount * 4 * sizeof(float);
    static constexpr size_t kIndexBytes = kIndexCount * sizeof(uint16_t);

    // A sprite of the picture file, with its grid, buffers and program; null when the
    // picture cannot be loaded.
    static SpriteMap* create(const std::string& file);
    ~SpriteMap() override;

    virtual platform::Texture2D* getTexture0() const { return texture0_; }
    virtual void setTexture0(platform::Texture2D* texture);
    virtual platform::Texture2D* getTexture1() const { return texture1_; }
    virtual void setTexture1(platform::Texture2D* texture);

    void update(float seconds) override;
    // Adds the custom draw command at the sprite's global z order, drawn with the
    // node-to-world transform as model-view matrix.
    void draw(platform::Renderer& renderer, const platform::Mat4& transform) override;

    float getTime() const { return time_; }
    platform::GLProgram* getProgram() const { return program_; }
    // Vertex (row, column): x, y, u, v.
    const float* getVertex(int row, int column) const { return &vertices_[(row * (kGrid + 1) + column) * 4]; }
    const uint16_t* getIndices() const { return indices_; }
    unsigned getVertexArrayObject() const { return vao_; }
    unsigned getVertexBuffer() const { return buffers_[0]; }
    unsigned getIndexBuffer() const { return buffers_[1]; }

private:
    SpriteMap() = default;
    bool initWithTexture(platform::Texture2D* texture);
    void buildGrid();
    void setupBuffers();
    void setupProgram();
    void onDraw(const platform::Mat4& modelView);

    platform::Texture2D* texture0_ = nullptr;   // retained
    platform::Texture2D* texture1_ = nullptr;   // retained
    platform::GLProgram* program_ = nullptr;    // retained
    int timeLocation_ = -1;
    int texture0Location_ = -1;
    int texture1Location_ = -1;
    int normalLocation_ = -1;
    float time_ = 0;
    float vertices_[kVertexCount * 4] = {};
    uint16_t indices_[kIndexCount] = {};
    unsigned vao_ = 0;
    unsigned buffers_[2] = {0, 0};
};

} // namespace Quarvel
