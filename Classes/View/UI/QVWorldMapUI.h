#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The HUD over the world map: shown together with the map in the own base.
class QVWorldMapUI : public platform::Layer {
public:
    static QVWorldMapUI* create();
    // Shows the cost of the next paid refresh and the stock of free ones.
    void setRefreshNumber();
    int getRefreshNumberCount() const { return refreshNumberCount_; }

private:
    int refreshNumberCount_ = 0;
};

} // namespace Quarvel
