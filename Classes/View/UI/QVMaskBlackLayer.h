#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Foundation/IQVMaskBlackLayer.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Layer.h"

namespace platform {
class TMXLayer;
class TMXTiledMap;
}

namespace Quarvel {

class IRTSUnit;
class QVBuilding;

// Which corners of one fog tile are open: 0 while covered, else the corner's value
// (right-top 1, left-top 2, right-bottom 4, left-bottom 8).
class QVMaskTiledFourCell : public platform::Ref {
public:
    static QVMaskTiledFourCell* create();
    bool init() { return true; }

    int iLeftTop = 0;
    int iLeftBottom = 0;
    int iRightTop = 0;
    int iRightBottom = 0;
    // 0 all covered, 15 all open.
    int getiTotalNum() const { return iLeftTop + iLeftBottom + iRightTop + iRightBottom; }
};

// The fog of war over a viewed or attacked base. The two fog buildings (the base centre
// and the power plant) and the buildings near them are hidden, and the ground around the
// fog buildings lies under a cloud drawn with a tiled map, one tile per point of the
// building grid; the cloud opens in the sight of the attacker's combat units and where
// an effect or a script opens it. Each tile's picture follows which of its four corners
// are still covered.
class QVMaskBlackLayer : public IQVMaskBlackLayer {
public:
    static constexpr const char* kMapFile = "images/blackCloud.tmx";
    static constexpr const char* kLayerName = "cloudLayer";

    static QVMaskBlackLayer* create();
    ~QVMaskBlackLayer() override;
    bool init() override;

    using platform::Layer::update;
    // Once a second, while on the stage and visible: opens the fog in the sight of the
    // attacker's units and reveals the hidden buildings they see.
    void update() override;
    unsigned getUpdateCount() const { return updateCount_; }
    // Opens the fog within the radius (ground units) of a ground point and reveals the
    // hidden buildings there, traps included.
    void openFog(const platform::Vec2& center, float radius) override;
    unsigned getOpenFogCount() const { return openFogCount_; }
    const platform::Vec2& getLastOpenedCenter() const { return lastOpenedCenter_; }
    float getLastOpenedRadius() const { return lastOpenedRadius_; }
    // Prepares the fog for a view of another base.
    void setup() override;
    unsigned getSetupCount() const { return setupCount_; }
    // Forgets the hidden buildings (markers and cover stay).
    void clear() override;
    // Covers everything and forgets every state.
    void reset();
    // The base centre and the power plant.
    static bool isFogBuilding(IRTSUnit* unit);
    // In grid points; -1 without the fog research.
    static int getFogRadius();
    void setBuildingVisible(QVBuilding* building, bool visible);
    // Opens one fog point.
    void Open(const platform::Vec2& point);

    // --- what tests and the map read back ---
    platform::TMXTiledMap* getTiledMap() const { return map_; }
    int getMapWidth() const { return width_; }
    int getMapHeight() const { return height_; }
    // The gid shown at a tile (column, row); 0 outside the map or without one.
    int getTileGid(int column, int row) const;
    bool isCovered(int x, int y) const;
    const std::vector<platform::Vec2>& getCoveredPoints() const { return covered_; }
    const std::vector<QVBuilding*>& getHiddenBuildings() const { return hidden_; }
    platform::Node* getMarker(QVBuilding* building) const;
    QVMaskTiledFourCell* getCell(int column, int row);
    // The gid a tile at (column, row) shows for a corner total.
    int gidFor(int column, int row, int total) const;

private:
    void setCorner(int column, int row, int QVMaskTiledFourCell::*corner, int value);
    void cover(int x, int y);
    // Drops the points no longer flagged from the covered list, keeping its order.
    void dropUncovered();
    static platform::Vec2 groundOf(const platform::Vec2& point);
    static int footprintOf(IRTSUnit* unit);

    platform::TMXTiledMap* map_ = nullptr;   // a child, retained
    platform::TMXLayer* layer_ = nullptr;    // in the map
    int width_ = 0;
    int height_ = 0;
    // By tile key W x column + row, made on first request; each retained.
    std::vector<QVMaskTiledFourCell*> cells_;
    int tiles_[16] = {};
    std::vector<bool> coveredFlags_;                      // x + y * width
    std::vector<platform::Vec2> covered_;                 // in the order covered
    std::vector<QVBuilding*> hidden_;
    std::vector<std::pair<QVBuilding*, platform::Node*>> markers_;   // in the order hidden; nodes retained
    unsigned updateCount_ = 0;
    unsigned openFogCount_ = 0;
    unsigned setupCount_ = 0;
    platform::Vec2 lastOpenedCenter_;
    float lastOpenedRadius_ = 0;
};

} // namespace Quarvel
