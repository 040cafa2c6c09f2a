#pragma once

#include "Platform/Core/Ref.h"

namespace platform {
class Array;
}

namespace Quarvel {

// One side of a battle (QV_ENGINE_FORCE: 0 the defence, 1 the attack) with its players.
class IRTSForce : public platform::Ref {
public:
    ~IRTSForce() override;

    virtual platform::Array* getPlayers() const { return players_; }
    // Retains the new list.
    virtual void setPlayers(platform::Array* players);

protected:
    IRTSForce() = default;

private:
    platform::Array* players_ = nullptr;   // retained
};

} // namespace Quarvel
