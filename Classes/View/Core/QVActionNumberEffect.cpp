/*
 * Works out the shown number afresh from t at each update and writes it to the target label,
 * carrying no count between frames.
 */
#include "View/Core/QVActionNumberEffect.h"

#include "Foundation/QVGlobals.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

QVActionNumberEffect* QVActionNumberEffect::create(float duration, int from, int to) {
    return platform::autoreleased(new QVActionNumberEffect(duration, from, to));
}

// From 10 to 15, t 0.5 gives 12.5, shown as 12. A target that is not a label stays unchanged.
void QVActionNumberEffect::update(float t) {
    platform::Node* node = getTarget();
    if (!node) return;
    // Single precision, truncated, as the counters have always shown it.
    const int value = static_cast<int>(static_cast<float>(to_ - from_) * t + static_cast<float>(from_));
    const std::string text = QVGlobals::formatNumber(value, false);
    if (auto* label = dynamic_cast<platform::Label*>(node)) {
        QVUIFacade::setTextAndStroke(label, text.c_str(), 1, platform::Color3B(0, 0, 0));
    }
}

} // namespace Quarvel
