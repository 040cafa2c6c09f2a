#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The world map on which forts and territories stand and from which attacks start.
class QVWorldMap : public platform::Layer {
public:
    static QVWorldMap* create();
    bool init() override;

    // Every frame in build mode: advances the water.
    void tickFast(float dt);
    // When the app leaves the screen: schedules the next fort battle's notification.
    void dealNotification();

    unsigned getTickFastCount() const { return tickFastCount_; }
    unsigned getNotificationCount() const { return notificationCount_; }

private:
    unsigned tickFastCount_ = 0;
    unsigned notificationCount_ = 0;
};

} // namespace Quarvel
