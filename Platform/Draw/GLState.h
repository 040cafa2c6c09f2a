#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Platform/Core/Math.h"

namespace platform {

class GLProgram;
class Texture2D;

// The GL state that shader-drawn nodes use. Record-only: vertex-array objects and buffers
// keep the bytes uploaded and the attribute layouts, texture units what was bound, and
// every draw call what it would have drawn.
class GLState {
public:
    struct Attribute {
        int size = 0;          // floats per vertex
        size_t stride = 0;     // bytes
        size_t offset = 0;     // bytes
    };
    struct VertexArray {
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        std::map<int, Attribute> attributes;   // by location
    };
    struct DrawCall {
        unsigned vertexArray = 0;   // 0: drawn from client memory
        size_t indexCount = 0;
        GLProgram* program = nullptr;       // not retained: read it while the drawer lives
        std::map<int, Texture2D*> units;    // bound at the call, not retained
        BlendFunc blend;
    };

    static GLState& shared();

    unsigned genVertexArray();
    unsigned genBuffer();
    void deleteVertexArray(unsigned id);
    void deleteBuffer(unsigned id);
    // Uploads bytes into a buffer, and ties it to a vertex array as its vertex or index buffer.
    void bufferData(unsigned vertexArray, unsigned buffer, bool isIndex, const void* data, size_t bytes);
    void vertexAttribPointer(unsigned vertexArray, int location, int size, size_t stride, size_t offset);
    bool hasVertexArray(unsigned id) const { return vertexArrays_.count(id) != 0; }
    const VertexArray* getVertexArray(unsigned id) const;
    const std::vector<uint8_t>* getBuffer(unsigned id) const;
    size_t getBufferCount() const { return buffers_.size(); }

    // Whether the device shares vertex-array objects (true unless a test says otherwise).
    bool supportsShareableVAO() const { return shareableVAO_; }
    void setSupportsShareableVAO(bool supported) { shareableVAO_ = supported; }

    void bindTexture(int unit, Texture2D* texture) { units_[unit] = texture; }
    void useProgram(GLProgram* program) { program_ = program; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    void drawElements(unsigned vertexArray, size_t indexCount);
    const std::vector<DrawCall>& getDrawCalls() const { return drawCalls_; }


    void reset();

private:
    GLState() = default;
    unsigned nextId_ = 1;
    std::map<unsigned, VertexArray> vertexArrays_;
    std::map<unsigned, std::vector<uint8_t>> buffers_;
    std::map<int, Texture2D*> units_;
    GLProgram* program_ = nullptr;
    BlendFunc blend_;
    bool shareableVAO_ = true;
    std::vector<DrawCall> drawCalls_;
};

} // namespace platform
