/*
 * Stacks three state layers and a common layer, and shows one state at a time by hiding the other
 * two.
 */
#include "View/UI/v2/QVButtonFrameElement.h"

#include "Platform/Core/Ref.h"

namespace Quarvel {

QVButtonFrameElement* QVButtonFrameElement::create() {
    auto* frame = platform::autoreleased(new QVButtonFrameElement());
    frame->initButtonStruct();
    // This replaces the normal layer chosen by initButtonStruct(), so a new frame shows its
    // highlight until its owner picks a state.
    frame->doPressEffect();
    return frame;
}

void QVButtonFrameElement::initButtonStruct() {
    if (normal_) return;
    // common_ is added last, after the backgrounds that its label has to cover.
    for (platform::Node** layer : {&normal_, &highlight_, &disable_, &common_}) {
        *layer = platform::Node::create();
        addChild(*layer);
    }
    doEnableEffect();
}

void QVButtonFrameElement::showOnly(platform::Node* layer) {
    for (platform::Node* each : {normal_, highlight_, disable_}) {
        if (each) each->setVisible(each == layer);
    }
}

void QVButtonFrameElement::doPressEffect() {
    showOnly(highlight_);
}

void QVButtonFrameElement::doDisableEffect() {
    showOnly(disable_);
}

void QVButtonFrameElement::doEnableEffect() {
    showOnly(normal_);
}

} // namespace Quarvel
