#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// The world map with its forts; the registry holds the one instance.
class QVWorldMap : public platform::Ref {
public:
    static QVWorldMap* create();   // autoreleased
    bool init() { return true; }

    // Merges an opponent-list answer into the forts.
    void refreshForts(QVData* answer, bool animated);
    int getRefreshCount() const { return refreshCount_; }

private:
    int refreshCount_ = 0;
};

} // namespace Quarvel
