/*
 * Checks which nodes a render pass visits and in what order. Each test node records one command
 * carrying its own number, so the order of commands in the shared renderer shows the path through
 * the tree. The list holds the latest pass only, so it must be read before the next render.
 */
#include "Platform/Draw/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Scene/Node.h"

namespace {

using platform::CustomCommand;
using platform::Node;
using platform::Renderer;

// A node that records one command, marked by its point's x.
class Marker : public Node {
public:
    explicit Marker(float mark) : mark_(mark) {}
    void draw(Renderer& renderer, const platform::Mat4& transform) override {
        CustomCommand command;
        command.points = {platform::Vec3(mark_, 0, 0)};
        command.transform = transform;
        // Lets the test trace a command back to the node that recorded it.
        command.owner = this;
        renderer.addCommand(command);
    }

private:
    float mark_;
};

std::vector<float> marks() {
    std::vector<float> seen;
    for (const CustomCommand& command : Renderer::shared().getCommands()) seen.push_back(command.points[0].x);
    return seen;
}

TEST(RendererTest, APassVisitsVisibleNodesParentsFirstInDrawingOrder) {
    auto* root = new Marker(1);
    auto* back = new Marker(2);
    auto* front = new Marker(3);
    auto* hidden = new Marker(4);
    auto* underHidden = new Marker(5);
    // front is added first but has z order 5, so back with -1 must still be drawn before it.
    root->addChild(front, 5);
    root->addChild(back, -1);
    root->addChild(hidden, 0);
    hidden->addChild(underHidden);
    hidden->setVisible(false);
    front->setPosition(10, 20);

    Renderer::shared().render(root);
    EXPECT_EQ((std::vector<float>{1, 2, 3}), marks()) << "z order, hidden subtrees left out";
    // This reference points into the renderer's list and is used before the next pass replaces the
    // contents.
    const CustomCommand& moved = Renderer::shared().getCommands()[2];
    EXPECT_EQ(front, moved.owner);
    EXPECT_EQ(platform::Vec3(10, 20, 0), moved.transform.transformPoint(platform::Vec3(0, 0, 0)));

    Renderer::shared().render(back);
    EXPECT_EQ((std::vector<float>{2}), marks()) << "each pass starts afresh";
    Renderer::shared().render(nullptr);
    EXPECT_TRUE(Renderer::shared().getCommands().empty());
    // The nodes were made with new, so the test gives up its own reference to each.
    for (Node* node : {static_cast<Node*>(underHidden), static_cast<Node*>(hidden), static_cast<Node*>(front),
                       static_cast<Node*>(back)}) {
        node->release();
    }
    root->release();
}

} // namespace
