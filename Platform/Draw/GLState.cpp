/*
 * Records GL objects, bindings and draw calls in containers that callers can read back. A caller
 * generates ids, uploads and describes data under them, sets the program, textures and blending,
 * and then drawElements saves that state with the call.
 */
#include "Platform/Draw/GLState.h"

#include <cstring>

namespace platform {

GLState& GLState::shared() {
    static GLState state;
    return state;
}

// Vertex arrays and buffers take ids from one counter that starts at 1, so an array may get 1 and
// the next buffer 2, while 0 is left to mean no object.
unsigned GLState::genVertexArray() {
    const unsigned id = nextId_++;
    vertexArrays_[id];
    return id;
}

unsigned GLState::genBuffer() {
    const unsigned id = nextId_++;
    buffers_[id];
    return id;
}

void GLState::deleteVertexArray(unsigned id) {
    vertexArrays_.erase(id);
}

void GLState::deleteBuffer(unsigned id) {
    buffers_.erase(id);
}

void GLState::bufferData(unsigned vertexArray, unsigned buffer, bool isIndex, const void* data, size_t bytes) {
    auto found = buffers_.find(buffer);
    if (found == buffers_.end()) return;
    found->second.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes);
    // The bytes are stored even when the vertex array is unknown; only the tie to it is skipped.
    auto array = vertexArrays_.find(vertexArray);
    if (array == vertexArrays_.end()) return;
    (isIndex ? array->second.indexBuffer : array->second.vertexBuffer) = buffer;
}

void GLState::vertexAttribPointer(unsigned vertexArray, int location, int size, size_t stride, size_t offset) {
    auto array = vertexArrays_.find(vertexArray);
    if (array == vertexArrays_.end()) return;
    array->second.attributes[location] = Attribute{size, stride, offset};
}

const GLState::VertexArray* GLState::getVertexArray(unsigned id) const {
    auto found = vertexArrays_.find(id);
    return found == vertexArrays_.end() ? nullptr : &found->second;
}

const std::vector<uint8_t>* GLState::getBuffer(unsigned id) const {
    auto found = buffers_.find(id);
    return found == buffers_.end() ? nullptr : &found->second;
}

void GLState::drawElements(unsigned vertexArray, size_t indexCount) {
    // units_ is copied, so binding another texture later does not alter this record.
    drawCalls_.push_back(DrawCall{vertexArray, indexCount, program_, units_, blend_});
}

void GLState::reset() {
    // Ids start over, so one kept from before the reset can name a new object.
    nextId_ = 1;
    vertexArrays_.clear();
    buffers_.clear();
    units_.clear();
    program_ = nullptr;
    blend_ = BlendFunc();
    shareableVAO_ = true;
    drawCalls_.clear();
}

} // namespace platform
