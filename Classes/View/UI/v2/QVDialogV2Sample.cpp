/*
 * Shows what a dialog supplies: its settings, a content node and a step on entering.
 */
#include "View/UI/v2/QVDialogV2Sample.h"

#include "Platform/Core/Ref.h"
#include "Platform/Draw/LayerColor.h"

namespace Quarvel {

QVDialogV2Sample* QVDialogV2Sample::create() {
    return platform::createAutoreleased<QVDialogV2Sample>();
}

void QVDialogV2Sample::initDialogSetting() {
    setFrameStyle(FRAME_SIMPLE);
    setFrameFlags(FLAG_CLOSE | FLAG_RETURN);
    setSize(700, 500);
    setTitle("Sample");
}

platform::Node* QVDialogV2Sample::createDialogContentElements() {
    return platform::LayerColor::create(platform::Color4B(40, 40, 40, 255), 300, 200);
}

void QVDialogV2Sample::onDialogEnter() {
    // Centring waits for the enter step and is not done while the panel is being created.
    arrangeContentToCenter();
}

} // namespace Quarvel
