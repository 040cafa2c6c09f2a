#pragma once

#include <string>

#include "Platform/Core/Math.h"

namespace platform {
class Node;
}

namespace Quarvel {

// What a code-built dialog needs of its frame: three layers (background, content,
// frontground), optional close and return buttons, a title and the rectangle left for
// the dialog's own content.
class IQVDialogFrameElement {
public:
    virtual ~IQVDialogFrameElement() = default;

    virtual platform::Node* layerFrontground() { return frontground_; }
    virtual platform::Node* layerContent() { return content_; }
    virtual platform::Node* layerBackground() { return background_; }
    virtual platform::Node* closeButton() { return closeButton_; }
    virtual platform::Node* returnButton() { return returnButton_; }
    virtual void setDialogTitle(const std::string& title);
    // The tappable buttons: the picture inside a transparent layer reaching 10 points
    // beyond it on every side, so that a thumb finds them easily.
    virtual platform::Node* getButtonReturn();
    virtual platform::Node* getButtonClose();
    virtual void createElements(int /*width*/, int /*height*/) {}
    virtual void layoutElements() {}
    virtual void arrangeContent() {}

    const platform::Rect& getContentRect() const { return contentRect_; }
    int getFrameFlags() const { return frameFlags_; }
    void setFrameFlags(int flags) { frameFlags_ = flags; }
    const std::string& getDialogTitle() const { return title_; }

protected:
    platform::Rect contentRect_;
    platform::Size size_;
    platform::Node* frontground_ = nullptr;   // children of the frame node
    platform::Node* background_ = nullptr;
    platform::Node* content_ = nullptr;
    platform::Node* closeButton_ = nullptr;
    platform::Node* returnButton_ = nullptr;
    int reserved1_ = 0;
    int reserved2_ = 0;
    int frameFlags_ = 1;
    std::string title_;
};

} // namespace Quarvel
