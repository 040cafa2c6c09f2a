#include "Engine/UI/RTSDialogCanvas.h"

#include <algorithm>

#include "Platform/Scene/Director.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

namespace {
RTSDialogCanvas* instance = nullptr;
}

RTSDialogCanvas* RTSDialogCanvas::shared() {
    if (!instance) {
        instance = new RTSDialogCanvas();
        instance->setVisible(false);
    }
    return instance;
}

void RTSDialogCanvas::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

void RTSDialogCanvas::clear() {
    removeAllChildren();
    setVisible(false);
}

void RTSDialogCanvas::onDialogOpen(QVUIDialog* dialog) {
    if (!dialog) return;
    const platform::Size& win = platform::Director::shared().getWinSize();
    platform::Size size = dialog->getDialogSize();
    float scale = 1.0f;
    if ((win.width < 960 || win.height < 640) && size.width > 0 && size.height > 0) {
        scale = std::min(win.width / size.width, win.height / size.height);
    }
    setContentSize(size);
    setScale(scale);
    setPosition((win.width - size.width) / 2, (win.height - size.height) / 2);
    setVisible(true);
}

void RTSDialogCanvas::onDialogClose(QVUIDialog*) {
    setVisible(false);
    removeAllChildren();
}

} // namespace Quarvel
