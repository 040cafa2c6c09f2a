#pragma once

#include <vector>

#include "Platform/Draw/Layer.h"

namespace Quarvel {

class QVData;

// The world map on which forts and territories stand and from which attacks start.
class QVWorldMap : public platform::Layer {
public:
    static QVWorldMap* create();
    bool init() override;

    // Every frame in build mode: advances the water.
    void tickFast(float dt);
    // When the app leaves the screen: schedules the next fort battle's notification.
    void dealNotification();

    // Merges an opponent-list answer into the forts.
    void refreshForts(QVData* answer, bool animated);
    int getRefreshCount() const { return refreshCount_; }

    // Forgets the forts the player held (the account's data is dropped or the game
    // starts again).
    void clear();

    // The ids of the forts the player holds, which fill the map resource stores.
    const std::vector<int>& getOccupiedForts() const { return occupiedForts_; }
    void setOccupiedForts(const std::vector<int>& forts) { occupiedForts_ = forts; }

    // The node in which forts stand: fort ground points are (x, y) of its space.
    platform::Node* getContainer() const { return container_; }

    unsigned getTickFastCount() const { return tickFastCount_; }
    unsigned getNotificationCount() const { return notificationCount_; }

private:
    platform::Node* container_ = nullptr;   // a child of the map
    unsigned tickFastCount_ = 0;
    unsigned notificationCount_ = 0;
    int refreshCount_ = 0;
    std::vector<int> occupiedForts_;
};

} // namespace Quarvel
