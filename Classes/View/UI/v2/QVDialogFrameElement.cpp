/*
 * Builds a dialog frame from three plain nodes, with the content area covering the full size given
 * to create().
 */
#include "View/UI/v2/QVDialogFrameElement.h"

#include "Platform/Core/Ref.h"

namespace Quarvel {

QVDialogFrameElement* QVDialogFrameElement::create(int width, int height, int flags) {
    auto* frame = platform::autoreleased(new QVDialogFrameElement());
    frame->setFrameFlags(flags);
    frame->createElements(width, height);
    frame->setContentSize(platform::Size(static_cast<float>(width), static_cast<float>(height)));
    // Without borders of its own the whole frame holds the content.
    frame->contentRect_ = platform::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    return frame;
}

void QVDialogFrameElement::createElements(int, int) {
    // A repeated call keeps the existing layers; background_ stands for all three, as they are
    // created together.
    if (background_) return;
    for (platform::Node** layer : {&background_, &content_, &frontground_}) {
        *layer = platform::Node::create();
        addChild(*layer);
    }
}

} // namespace Quarvel
