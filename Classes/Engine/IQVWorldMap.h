#pragma once

#include <vector>

#include "Platform/Core/Math.h"

namespace platform {
class Layer;
class Node;
}

namespace Quarvel {

class QVData;

// The world map of forts and territories, as the layers below the UI drive it: the modes
// show and hide it and hand it the opponent lists that answers bring, the frame loop
// ticks it, the map stores count the forts held, the prompts point at its forts. There
// is one for the process: the UI installs the factory that makes it on first use, and a
// restart purges it. With no factory installed (the tests of the layers below the UI)
// there is none.
class IQVWorldMap {
public:
    typedef IQVWorldMap* (*Factory)();

    // The one world map, made by the installed factory on first use and kept (retained)
    // until purge(); null while no factory is installed.
    static IQVWorldMap* shared();
    static void purge();
    // Replaces the factory; the map made already stays until the next purge.
    static void installFactory(Factory factory);

    virtual ~IQVWorldMap() = default;

    // The map as a node of the game scene: shown or hidden, filled or empty.
    virtual platform::Layer* asLayer() = 0;
    // The tilted content the forts stand on, or null.
    virtual platform::Layer* getContainer() const = 0;

    // Merges an opponent-list answer into the forts.
    virtual void refreshForts(QVData* answer, bool animated) = 0;
    virtual void clear() = 0;
    // Once a second.
    virtual void tick(float seconds) = 0;
    // Every frame in build mode.
    virtual void tickFast(float dt) = 0;
    // When the app leaves the screen.
    virtual void dealNotification() = 0;
    // The ids of the held forts on fully held territories.
    virtual std::vector<int> getOccupiedForts() const = 0;
    // Whether the node is one of the map's forts, and then its ground point on the map.
    virtual bool getFortGroundPosition(const platform::Node* node, platform::Vec2* ground) const = 0;
};

} // namespace Quarvel
