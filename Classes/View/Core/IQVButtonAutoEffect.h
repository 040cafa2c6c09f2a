#pragma once

namespace platform {
class Touch;
}

namespace Quarvel {

// A button that draws its own press effect: touch elements tell it of presses and
// releases and, when its automatic effect is off, leave its scale alone.
class IQVButtonAutoEffect {
public:
    virtual ~IQVButtonAutoEffect() = default;
    virtual bool autoEffectEnabled() const = 0;
    virtual void notifyTouchPress(platform::Touch* touch) = 0;
    virtual void notifyTouchRelease(platform::Touch* touch) = 0;   // touch may be null
};

} // namespace Quarvel
