#include "Platform/Draw/Renderer.h"

#include <algorithm>
#include <cstring>

namespace platform {

Renderer& Renderer::shared() {
    static Renderer renderer;
    return renderer;
}

unsigned Renderer::genVertexArray() {
    const unsigned id = nextId_++;
    vertexArrays_[id];
    return id;
}

unsigned Renderer::genBuffer() {
    const unsigned id = nextId_++;
    buffers_[id];
    return id;
}

void Renderer::deleteVertexArray(unsigned id) {
    vertexArrays_.erase(id);
}

void Renderer::deleteBuffer(unsigned id) {
    buffers_.erase(id);
}

void Renderer::bufferData(unsigned vertexArray, unsigned buffer, bool isIndex, const void* data, size_t bytes) {
    auto found = buffers_.find(buffer);
    if (found == buffers_.end()) return;
    found->second.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes);
    auto array = vertexArrays_.find(vertexArray);
    if (array == vertexArrays_.end()) return;
    (isIndex ? array->second.indexBuffer : array->second.vertexBuffer) = buffer;
}

void Renderer::vertexAttribPointer(unsigned vertexArray, int location, int size, size_t stride, size_t offset) {
    auto array = vertexArrays_.find(vertexArray);
    if (array == vertexArrays_.end()) return;
    array->second.attributes[location] = Attribute{size, stride, offset};
}

const Renderer::VertexArray* Renderer::getVertexArray(unsigned id) const {
    auto found = vertexArrays_.find(id);
    return found == vertexArrays_.end() ? nullptr : &found->second;
}

const std::vector<uint8_t>* Renderer::getBuffer(unsigned id) const {
    auto found = buffers_.find(id);
    return found == buffers_.end() ? nullptr : &found->second;
}

void Renderer::drawElements(unsigned vertexArray, size_t indexCount) {
    drawCalls_.push_back(DrawCall{vertexArray, indexCount, program_, units_, blend_});
}

void Renderer::addCommand(float globalZOrder, std::function<void()> command) {
    commands_.push_back(Command{globalZOrder, std::move(command)});
}

void Renderer::render() {
    std::vector<Command> queued;
    queued.swap(commands_);
    std::stable_sort(queued.begin(), queued.end(), [](const Command& a, const Command& b) { return a.z < b.z; });
    for (Command& command : queued) command.run();
}

void Renderer::reset() {
    nextId_ = 1;
    vertexArrays_.clear();
    buffers_.clear();
    units_.clear();
    program_ = nullptr;
    blend_ = BlendFunc();
    shareableVAO_ = true;
    drawCalls_.clear();
    commands_.clear();
}

} // namespace platform
