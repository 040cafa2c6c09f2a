#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace platform {
class Scale9Sprite;
}

namespace Quarvel {

// A stretchable bar over a stretchable background with an optional text (such as
// "5/10") on top; the bar's width follows the fraction and it disappears when too short
// to draw.
class QVCommonProgress : public platform::Node {
public:
    static QVCommonProgress* create(const platform::Size& barFullSize, const platform::Size& size);
    ~QVCommonProgress() override;

    void setContentSize(const platform::Size& size) override;
    void setBg(platform::Scale9Sprite* sprite);
    void setBar(platform::Scale9Sprite* sprite);
    void setText(platform::Node* node);
    void setText(const std::string& text);
    void setValue(float fraction);
    void setValue(float value, float maximum, bool withText);

    float getValue() const { return value_; }
    platform::Scale9Sprite* getBar() const { return bar_; }
    platform::Scale9Sprite* getBg() const { return bg_; }
    platform::Node* getText() const { return text_; }

private:
    QVCommonProgress() = default;
    void replace(platform::Node*& part, platform::Node* node, int zOrder);
    void layout();

    platform::Scale9Sprite* bar_ = nullptr;   // children, also retained
    platform::Scale9Sprite* bg_ = nullptr;
    platform::Node* text_ = nullptr;
    platform::Size requested_;
    platform::Size barFullSize_;
    int insetX_ = 2;
    int insetY_ = 2;
    float value_ = -1;
};

} // namespace Quarvel
