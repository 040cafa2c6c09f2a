#pragma once

namespace Quarvel {

// Something in the game that reacts when the player shakes the phone.
class IQVShake {
public:
    virtual ~IQVShake() = default;
    virtual void onShake() = 0;
};

} // namespace Quarvel
