#include "Platform/Draw/Renderer.h"

#include "Platform/Scene/Node.h"

namespace platform {

Renderer& Renderer::shared() {
    static Renderer renderer;
    return renderer;
}

void Renderer::render(Node* root) {
    commands_.clear();
    if (root) visit(root);
}

void Renderer::visit(Node* node) {
    if (!node->isVisible()) return;
    node->draw(*this, node->getNodeToWorldTransform());
    // A copy: a node may change the tree while it draws.
    const std::vector<Node*> children = node->getChildren();
    for (Node* child : children) visit(child);
}

void Renderer::addCommand(CustomCommand command) {
    commands_.push_back(std::move(command));
    if (commands_.back().func) {
        // A copy: the function may add commands of its own.
        const std::function<void()> func = commands_.back().func;
        func();
    }
}

} // namespace platform
