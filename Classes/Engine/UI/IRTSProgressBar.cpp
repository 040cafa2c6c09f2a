/*
 * Clamps a progress bar's values and calls updateProgressUI() when a setter changes one, or after
 * every initProgressBar().
 */
#include "Engine/UI/IRTSProgressBar.h"

#include <algorithm>

namespace Quarvel {

void IRTSProgressBar::setMinValue(float v) {
    v = std::min(v, maxValue);
    if (v == minValue) return;
    minValue = v;
    updateProgressUI();
}

void IRTSProgressBar::setMaxValue(float v) {
    v = std::max(v, minValue);
    if (v == maxValue) return;
    maxValue = v;
    updateProgressUI();
}

void IRTSProgressBar::setCurrentValue(float v) {
    v = std::min(std::max(v, minValue), maxValue);
    if (v == currentValue) return;
    currentValue = v;
    updateProgressUI();
}

void IRTSProgressBar::initProgressBar(float min, float max, float current) {
    // A minimum above the maximum is lowered to it: (10, 5, 7) stores 5 for all three values.
    min = std::min(min, max);
    currentValue = std::min(std::max(current, min), max);
    minValue = min;
    maxValue = max;
    updateProgressUI();
}

} // namespace Quarvel
