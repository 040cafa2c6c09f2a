#pragma once

#include <string>

#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/Layer.h"

namespace platform {
class Scale9Sprite;
}

namespace Quarvel {

// An engine text field laid exactly over a placeholder node from a layout file: the
// dialog designer places the field in the layout tool and the code swaps it in.
class QVEditBox : public platform::Layer, public platform::EditBoxDelegate {
public:
    static QVEditBox* create();

    // Creates the field over the node's bounds less the margins and puts this layer in
    // the node's place in its parent. Once the field exists, later calls change nothing.
    void arrangeToNode(platform::Node* node, float left, float right, float top, float bottom);
    // Moves the field to the node's bounds (x + left, y), keeping its size.
    void reSetEditorPosition(platform::Node* node, float left, float right);
    // A new transparent nine-slice background.
    platform::Scale9Sprite* getBackground();

    void editBoxEditingDidBegin(platform::EditBox*) override {}
    void editBoxEditingDidEnd(platform::EditBox*) override {}
    void editBoxTextChanged(platform::EditBox*, const std::string&) override {}
    void editBoxReturn(platform::EditBox*) override {}
    virtual void toExtensionsMainLayer(platform::Ref*) {}

    // The field, null until arranged; callers set its input mode, return key, font and
    // maximum length after arranging.
    platform::EditBox* editField = nullptr;   // retained; a child of this layer once shown
    ~QVEditBox() override;
};

} // namespace Quarvel
