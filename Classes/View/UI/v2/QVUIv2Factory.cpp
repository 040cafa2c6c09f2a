#include "View/UI/v2/QVUIv2Factory.h"

#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"

namespace Quarvel {

namespace {
QVUIv2Factory* instance = nullptr;
}

QVUIv2Factory* QVUIv2Factory::shared() {
    if (!instance) instance = new QVUIv2Factory();
    return instance;
}

void QVUIv2Factory::purge() {
    delete instance;
    instance = nullptr;
}

platform::ControlButton* QVUIv2Factory::createBuleButton(const std::string& title, const platform::Size& size) {
    // The title in the house's smallest text style.
    platform::ControlButton* button = platform::ControlButton::create(title, "Helvetica-Bold", 16);
    if (!button) return nullptr;
    if (auto* label = dynamic_cast<platform::Label*>(button->getTitleLabelForState(platform::ControlButton::NORMAL))) {
        label->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
    }
    using State = platform::ControlButton::State;
    const platform::Rect cap(32, 25, 110, 20);
    const char* blue = "kvtResources/ui_new/kvtpng_ui_btn_blue.png";
    if (auto* sprite = platform::Scale9Sprite::create(blue, cap)) button->setBackgroundSpriteForState(sprite, State::NORMAL);
    if (auto* sprite = platform::Scale9Sprite::create(blue, cap)) {
        button->setBackgroundSpriteForState(sprite, State::HIGH_LIGHTED);
    }
    if (auto* sprite = platform::Scale9Sprite::create("kvtResources/ui_new/kvtpng_ui_btn_gray.png", cap)) {
        button->setBackgroundSpriteForState(sprite, State::DISABLED);
    }
    button->setTitleColorForState(platform::Color3B(102, 255, 255), State::NORMAL);
    button->setPreferredSize(size);
    return button;
}

} // namespace Quarvel
