/*
 * Outlines captions in black and fits a button's title into a share of the button's preferred
 * size. setButtonTitle() first sets the text, then measures the resulting label and derives the
 * font size from that.
 */
#include "Foundation/QVLabelUtil.h"

#include <algorithm>

#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"

namespace Quarvel {

void QVLabelUtil::createStroke(platform::Label* label, int, const platform::Color3B&) {
    if (label) label->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
}

void QVLabelUtil::setButtonTitle(platform::ControlButton* button, const std::string& title, float widthShare,
                                 float heightShare) {
    if (!button) return;
    using State = platform::ControlButton::State;
    // An empty title is set even when the box below has no area and the method returns early.
    if (title.empty()) button->setTitleForState(title, State::NORMAL);
    const platform::Size& preferred = button->getPreferredSize();
    float boxWidth = widthShare * preferred.width;
    float boxHeight = heightShare * preferred.height;
    // The negated comparisons also turn away a NaN, which a plain "<= 0" would let through.
    if (!(boxWidth > 0) || !(boxHeight > 0)) return;

    button->setTitleForState(title, State::NORMAL);
    auto* label = dynamic_cast<platform::Label*>(button->getTitleLabelForState(State::NORMAL));
    if (!label) return;
    int size = static_cast<int>(label->getSystemFontSize());
    const platform::Size& extent = label->getContentSize();
    if (extent.width > 0 && extent.height > 0) {
        // The tighter side decides: a 100 x 20 label in a 75 x 30 box gives min(0.75, 1.5), so
        // size 20 becomes 15 here and 14 below.
        float ratio = std::min(boxWidth / extent.width, boxHeight / extent.height);
        if (ratio > 0.5f) size = static_cast<int>(static_cast<float>(size) * ratio);
    }
    // Every title ends between 12 and 25 points.
    if (size > 26) {
        size = 25;
    } else if (size <= 12) {
        size = 12;
    } else {
        size -= 1;
    }
    label->setSystemFontSize(static_cast<float>(size));
    button->setTitleLabelForState(label, State::NORMAL);
    button->setTitleForState(title, State::NORMAL);
    button->setTitleForState(title, State::HIGH_LIGHTED);
    button->setTitleForState(title, State::DISABLED);
    label->enableOutline(platform::Color4B(0, 0, 0, 255), 1);
}

} // namespace Quarvel
