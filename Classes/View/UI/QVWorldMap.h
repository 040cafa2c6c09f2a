#pragma once

#include <map>
#include <string>
#include <vector>

#include "Engine/IQVWorldMap.h"
#include "View/UI/AbstractMultiTouchViewer.h"

namespace platform {
class Node;
}

namespace Quarvel {

class QVData;
class QVFort;
class QVTerritory;
class RTSWaterShaderLayer;

// The world map on which forts and territories stand and from which attacks start: a sea,
// drifting clouds, the territories of the sprite sheet and on them the forts filled from
// the opponent list. It pans and zooms with one and two fingers; a tapped fort opens its
// floating box; a radar sweep shows a refresh of the opponents.
class QVWorldMap : public AbstractMultiTouchViewer, public IQVWorldMap {
public:
    static constexpr float kContentWidth = 3500;
    static constexpr float kContentHeight = 2500;
    static constexpr float kSweepWidth = 1500;   // beyond each window edge
    static constexpr float kSweepTime = 2.0f;

    QVWorldMap() = default;
    static QVWorldMap* create();
    // The game's one world map (see IQVWorldMap::shared), null when it is not one of ours.
    static QVWorldMap* shared();
    ~QVWorldMap() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual bool getScanningEnd() const { return scanningEnd_; }
    virtual void setScanningEnd(bool end) { scanningEnd_ = end; }

    void setVisible(bool visible) override;
    bool getIsVisible() const { return isVisible(); }

    // Merges an opponent-list answer into the forts.
    void refreshForts(QVData* answer, bool animated) override;
    void waitToRefresh();
    void scanningForts(bool ignored = false);
    void updateShow();
    void setup();
    void clear() override;

    // Once a second: the tutorial prompt check. Every frame in build mode: the water.
    void tick(float seconds) override;
    void tickFast(float dt) override;
    // When the app leaves the screen: schedules the next fort battle's notification.
    void dealNotification() override;

    bool isOccupiedFort() const;
    // The ids of the held forts on fully held territories, which fill the map resource stores.
    std::vector<int> getOccupiedForts() const override;
    bool isOccupiedTerritory(int fortId) const;
    void onTouchClick(float x, float y) override;

    QVFort* getFort(int id) const;
    bool getFortGroundPosition(const platform::Node* node, platform::Vec2* ground) const override;
    platform::Layer* asLayer() override { return this; }
    platform::Layer* getContainer() const override { return AbstractMultiTouchViewer::getContainer(); }
    const std::vector<QVTerritory*>& getTerritories() const { return territories_; }
    QVData* getAttackList() const { return attackList_; }
    const std::vector<QVFort*>& getPendingScan() const { return pendingScan_; }
    const std::vector<int>& getFortBattleHours() const { return hours_; }
    bool getLastClick() const { return lastClick_; }
    RTSWaterShaderLayer* getWaterLayer() const { return water_; }
    platform::Node* getRadarNode() const { return radarNode_; }
    platform::Node* getRadarLayer() const { return radarLayer_; }

    int getRefreshCount() const { return refreshCount_; }
    unsigned getTickFastCount() const { return tickFastCount_; }
    unsigned getNotificationCount() const { return notificationCount_; }

private:
    void takeAttackList();
    void buildMapData();
    void initFortsInfo();
    void startClouds();
    void buildRadar();
    void tryPromptAttackAnyPvE();
    bool projectsInsideWindow(const QVFort* fort) const;

    bool setUp_ = false;
    bool built_ = false;
    bool lastClick_ = false;
    bool scanningEnd_ = true;
    std::vector<QVTerritory*> territories_;   // owned
    std::vector<std::string> territoryNames_;
    std::map<int, QVFort*> forts_;            // retained, by id
    QVData* attackList_ = nullptr;            // retained, shared with the preloaded data
    std::vector<int> hours_;
    std::vector<QVFort*> pendingScan_;        // retained
    RTSWaterShaderLayer* water_ = nullptr;    // retained
    platform::Node* mapView_ = nullptr;       // retained
    platform::Node* clouds_ = nullptr;        // retained
    platform::Node* radarLayer_ = nullptr;    // retained
    platform::Node* radarNode_ = nullptr;     // retained
    unsigned tickFastCount_ = 0;
    unsigned notificationCount_ = 0;
    int refreshCount_ = 0;
};

} // namespace Quarvel
