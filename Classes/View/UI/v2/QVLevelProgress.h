#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace platform {
class Scale9Sprite;
}

namespace Quarvel {

// The thin level bar of the header: a stretchable bar grown from its left end by value
// over maximum, hidden at 0.
class QVLevelProgress : public platform::Node {
public:
    static QVLevelProgress* create();
    ~QVLevelProgress() override;

    void initProgress(const std::string& image, const platform::Rect& capRectangle);
    // The flag has no effect.
    void setValue(float value, bool flag = false);
    float getValue() const { return value_; }
    void setMaximum(float maximum) { maximum_ = maximum; }
    float getMaximum() const { return maximum_; }
    void setFullSize(const platform::Size& size) { fullSize_ = size; }
    const platform::Size& getFullSize() const { return fullSize_; }
    platform::Scale9Sprite* getBar() const { return bar_; }

private:
    QVLevelProgress() = default;

    float value_ = 0;
    float maximum_ = 0;
    platform::Scale9Sprite* bar_ = nullptr;   // a child, also retained
    platform::Size fullSize_;
};

} // namespace Quarvel
