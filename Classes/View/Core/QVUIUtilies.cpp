/*
 * Styles captions and buttons and fits text into labels. The blue button is assembled from the
 * others: it takes its scale from the window, then passes through the button style, which hands
 * the title's label on to the label style. No state is kept between calls, and a helper given a
 * null widget returns without doing anything.
 */
#include "View/Core/QVUIUtilies.h"

#include <algorithm>

#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Scene/Director.h"

namespace Quarvel {

namespace {
const platform::Color4B kBlack(0, 0, 0, 255);
constexpr float kWrapFontSize = 18;   // a wrapped text is never smaller
constexpr float kMinFontSize = 1;     // a text that fits nowhere stops here
constexpr int kStyledTitleTag = 100;  // a title drawn over the button by an earlier style
}

void QVUIUtilies::setLabelNomalStyle2(platform::Label* label, bool larger) {
    if (!label) return;
    label->setColor(platform::Color3B(255, 255, 255));
    label->setSystemFontName("Helvetica");
    // Without larger the label keeps the font size it had.
    if (larger) label->setSystemFontSize(20);
    label->enableOutline(kBlack, 2);
}

void QVUIUtilies::setLabelString(platform::Label* label, const std::string& text, bool wrap) {
    if (!label) return;
    // The limits are cut to whole points, so a width of 120.8 is fitted, and later restored, as
    // 120.
    const float w = static_cast<float>(static_cast<int>(label->getDimensions().width));
    const float h = static_cast<float>(static_cast<int>(label->getDimensions().height));
    float size = label->getSystemFontSize();
    if (h > 0) {
        // With the height freed, the content size reports how tall the text gets when wrapped at
        // this width. The font then drops a point at a time until that height fits; a size of 1.5
        // goes to 1, not 0.5.
        label->setDimensions(w, 0);
        label->setString(text);
        while (label->getContentSize().height > h && size > kMinFontSize) {
            size = std::max(kMinFontSize, size - 1);
            label->setSystemFontSize(size);
        }
    } else {
        // With no height given, the text is measured as one unwrapped line and shrunk until it is
        // no wider than the width. If the width is 0 too, visible text goes all the way down to 1
        // point.
        label->setDimensions(0, 0);
        label->setString(text);
        while (label->getContentSize().width > w && size > kMinFontSize) {
            size = std::max(kMinFontSize, size - 1);
            label->setSystemFontSize(size);
        }
    }
    label->setDimensions(w, h);
    // The size tested is the one the label ended with. A text shrunk from 24 to 17 goes back up to
    // 18, and so does one that began at 16 and fitted. The height is then left free, so the
    // wrapped text can grow past the original box, and the left alignment stays on the label for
    // later texts.
    if (wrap && size < kWrapFontSize) {
        label->setDimensions(w, 0);
        label->setHorizontalAlignment(platform::TextHAlignment::LEFT);
        label->setSystemFontSize(kWrapFontSize);
    }
}

float QVUIUtilies::getFitScreenScale() {
    const platform::Size& window = platform::Director::shared().getWinSize();
    if (window.width >= 960 && window.height >= 640) return 1.0f;
    // The tighter side decides: 800 x 600 gives the smaller of 0.833 and 0.9375, so 0.833. The
    // result never exceeds 1, so large windows do not enlarge anything.
    return std::min(window.width / 960.0f, window.height / 640.0f);
}

platform::ControlButton* QVUIUtilies::createBlueButton(const std::string& title, bool fitScreen, bool worldMapSkin) {
    platform::ControlButton* button = platform::ControlButton::create(title, "Helvetica", 26);
    if (!button) return nullptr;
    const std::string normal =
        worldMapSkin ? "images/worldmap/boxpng_ui_btn_blue.png" : "kvtResources/ui_new/kvtpng_ui_btn_blue.png";
    const std::string disabled =
        worldMapSkin ? "images/worldmap/boxpng_ui_btn_gray.png" : "kvtResources/ui_new/kvtpng_ui_btn_gray.png";
    using State = platform::ControlButton::State;
    if (auto* sprite = platform::Scale9Sprite::create(normal)) button->setBackgroundSpriteForState(sprite, State::NORMAL);
    // Normal and highlighted use the same picture but get a sprite each, because a node can have
    // only one parent.
    if (auto* sprite = platform::Scale9Sprite::create(normal)) {
        button->setBackgroundSpriteForState(sprite, State::HIGH_LIGHTED);
    }
    if (auto* sprite = platform::Scale9Sprite::create(disabled)) {
        button->setBackgroundSpriteForState(sprite, State::DISABLED);
    }
    const float scale = fitScreen ? getFitScreenScale() : 1.0f;
    // Only the box is scaled: at 0.833 it is about 158 x 58, while the title stays at 26 points.
    setButtonStyle(button, platform::Size(190 * scale, 70 * scale), 26, platform::Color3B(255, 255, 255), true,
                   "Helvetica");
    // The state colours come after the style, which colours the normal title white; set earlier,
    // the normal one would be overwritten.
    button->setTitleColorForState(platform::Color3B(102, 255, 255), State::NORMAL);
    button->setTitleColorForState(platform::Color3B(102, 255, 255), State::HIGH_LIGHTED);
    button->setTitleColorForState(platform::Color3B(105, 147, 146), State::DISABLED);
    return button;
}

void QVUIUtilies::setButtonStyle(platform::ControlButton* button, const platform::Size& size, float fontSize,
                                 const platform::Color3B& colour, bool outline, const std::string& fontName) {
    if (!button) return;
    button->removeChildByTag(kStyledTitleTag);
    button->setPreferredSize(size);
    button->setScale(1);
    button->setTitleAnchorPoint(platform::Vec2(0.5f, 0.45f));
    auto* label = dynamic_cast<platform::Label*>(button->getTitleLabelForState(platform::ControlButton::NORMAL));
    if (!label) return;
    // The title wraps 10 points inside the button's width, so at 180 for a width of 190, and its
    // height is free. The font is not shrunk to fit, so a long title can grow taller than the
    // button.
    label->setDimensions(size.width - 10, 0);
    setButtonStyleForLabel(label, size, fontSize, colour, outline, fontName);
    button->needsLayout();
}

void QVUIUtilies::setButtonStyleForLabel(platform::Label* label, const platform::Size&, float fontSize,
                                         const platform::Color3B& colour, bool outline, const std::string& fontName) {
    if (!label) return;
    label->setColor(colour);
    label->setSystemFontName(fontName);
    label->setSystemFontSize(fontSize);
    // Passing false adds no outline but does not remove one the label already has.
    if (outline) label->enableOutline(kBlack, 2);
    label->setAlignment(platform::TextHAlignment::CENTER, platform::TextVAlignment::CENTER);
}

} // namespace Quarvel
