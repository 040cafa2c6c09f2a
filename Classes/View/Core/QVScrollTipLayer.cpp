#include "View/Core/QVScrollTipLayer.h"

#include "Platform/Draw/Label.h"

namespace Quarvel {

QVScrollTipLayer* QVScrollTipLayer::create() {
    return platform::createAutoreleased<QVScrollTipLayer>();
}

void QVScrollTipLayer::addTip(const std::string& text, int style) {
    tips_.push_back(Tip{text, style});
    platform::Label* label = platform::Label::createWithSystemFont(text, "Helvetica", 24);
    // Refusals and errors stand out in red; other tips are white.
    label->setColor(style == 1003 ? platform::Color3B(255, 60, 60) : platform::Color3B(255, 255, 255));
    label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(label);
}

void QVScrollTipLayer::clearTips() {
    tips_.clear();
    removeAllChildren();
}

} // namespace Quarvel
