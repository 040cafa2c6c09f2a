#pragma once

#include <functional>
#include <vector>

#include "Platform/Core/Math.h"

namespace platform {

class Node;

// One custom draw command: what a node that draws its own lines and polygons asked for,
// at its global z order and with its transform. Record-only: tests read it back.
struct CustomCommand {
    enum class Primitive { POINTS, LINES, LINE_STRIP, LINE_LOOP, TRIANGLE_FAN };
    Primitive primitive = Primitive::LINES;
    std::vector<Vec3> points;   // in the node's space
    float lineWidth = 1;
    float pointSize = 1;
    Color4F colour{1, 1, 1, 1};
    float globalZOrder = 0;
    Mat4 transform;                  // node to world
    bool aerialProjection = false;   // drawn with the aerial-view camera
    const Node* owner = nullptr;
    // A command of its own GL calls (a shader-drawn node): run when the command is added,
    // as the pass reaches it; its calls are recorded by the GL state.
    std::function<void()> func;
};

// The drawing pass: walks a tree and lets every visible node record its custom draw
// commands, parents before children, children in their drawing order. Each command
// carries its whole state (width, point size, colour), so nothing leaks from one to
// the next. Headless, the pass draws nothing.
class Renderer {
public:
    static Renderer& shared();

    // Forgets the last pass and records a new one of the tree.
    void render(Node* root);
    void addCommand(CustomCommand command);
    const std::vector<CustomCommand>& getCommands() const { return commands_; }
    void clear() { commands_.clear(); }

private:
    void visit(Node* node);

    std::vector<CustomCommand> commands_;
};

} // namespace platform
