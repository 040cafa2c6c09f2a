#pragma once

namespace Quarvel {

// A value between a minimum and a maximum that a bar shows; the bar redraws when a
// value changes.
class IRTSProgressBar {
public:
    virtual ~IRTSProgressBar() = default;

    virtual float getMinValue() const { return minValue; }
    // Kept at most the maximum; the current value is not re-clamped.
    virtual void setMinValue(float v);
    virtual float getMaxValue() const { return maxValue; }
    // Kept at least the minimum.
    virtual void setMaxValue(float v);
    virtual float getCurrentValue() const { return currentValue; }
    // Kept within the minimum and the maximum.
    virtual void setCurrentValue(float v);
    virtual void initProgressBar(float min, float max, float current);
    virtual void updateSize(float /*radius*/) {}
    virtual void updateProgressUI() {}

protected:
    float minValue = 0;
    float maxValue = 0;
    float currentValue = 0;
};

} // namespace Quarvel
