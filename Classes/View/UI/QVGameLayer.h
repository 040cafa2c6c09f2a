#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Foundation/IQVGameLayer.h"
#include "Platform/Core/Math.h"
#include "Platform/Draw/Layer.h"
#include "View/UI/QVMaskBlackLayer.h"

namespace platform {
class EventListenerTouchAllAtOnce;
class Sprite;
}

namespace Quarvel {

class QVBuilding;
class QVPolygon;

// The 3D ground on which a base is shown and a battle is fought: the scenery, the
// building and unit displays, effects, particles, the fog of war and the markers, all
// in fixed sub-layers of one world root on the ground plane (x, z) of the battle camera.
// Its scale is the map zoom, clamped to the map; its position pans the world root,
// clamped so that no ground beyond the map's half size shows. It finds the building
// under a touch and shakes the view.
//
// The sub-layers of the world root, by z order: ground 0, drop area 10, grid and base
// range 20, below-building effects 30, bodies 40, debris 50, scenery 55, trees 56,
// units 60, upper-building effects 70, air 80, particles 90 (below) or 100, fog 99, fog
// markers 100, cursor 110. The world root and the fixed sub-layers exist from the first
// call that needs them; the set-up adds the scenery.
class QVGameLayer : public IQVGameLayer {
public:
    static constexpr int Z_GROUND = 0;
    static constexpr int Z_DROP_AREA = 10;
    static constexpr int Z_GRID = 20;
    static constexpr int Z_BELOW_BUILDING_EFFECTS = 30;
    static constexpr int Z_BODIES = 40;
    static constexpr int Z_DEBRIS = 50;
    static constexpr int Z_SCENERY = 55;
    static constexpr int Z_TREES = 56;
    static constexpr int Z_UNITS = 60;
    static constexpr int Z_UPPER_BUILDING_EFFECTS = 70;
    static constexpr int Z_AIR = 80;
    static constexpr int Z_BELOW_PARTICLES = 90;
    static constexpr int Z_FOG = 99;
    static constexpr int Z_PARTICLES = 100;
    static constexpr int Z_FOG_MARKERS = 100;
    static constexpr int Z_CURSOR = 110;
    // The tag of the quake's action on the layer.
    static constexpr int QUAKE_ACTION_TAG = 0x51414b45;

    // The scenery, as (model, texture) names taken in pairs.
    static std::vector<std::string> ASYNC_LOAD_MAGES;
    // The ground polygon of the old drop area; only isInDropArea reads it.
    static const platform::Vec2 DROPABLE_POLYGON_VERTEX[8];

    static QVGameLayer* create();
    // The game's one game layer (see IQVGameLayer::shared), null when it is not one of ours.
    static QVGameLayer* shared();
    QVGameLayer();
    bool init() override;
    ~QVGameLayer() override;
    void onEnter() override;
    void onExit() override;
    // Whether the fingers on the screen reach the touch registry; on while on stage.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }

    // Builds the sub-layers and the scenery once and places the layer at the centre of
    // the visible area.
    void setup() override;
    bool isSetUp() const { return setUp_; }
    // Empties the layer for a new base: kept layers back in place and emptied, the
    // scenery and the fog kept, zoom 1.
    void clear() override;

    // Starts loading the scenery textures in the background.
    void loadImagesAsync() override;
    // Whether every texture asked for by the last loadImagesAsync has arrived.
    bool hasImagesLoaded() const override { return imagesArrived_ == imagesRequested_; }
    unsigned getImagesRequested() const { return imagesRequested_; }

    // Every frame: advances the particle systems of the particle layers.
    void tick() override;
    unsigned getTickCount() const { return tickCount_; }

    // The building under a screen point (origin top left), or null. With the collide
    // test a building's touch area counts too; with stop at first the first building
    // found is taken, else the smallest footprint, then the nearest cell origin.
    QVBuilding* hitTest(const platform::Vec2& screen, bool ignored, bool collide, bool stopAtFirst) override;
    // The same for a ground point.
    QVBuilding* hitTestByGL(const platform::Vec2& ground, bool ignored, bool collide, bool stopAtFirst);

    // Moves the view so that the ground point comes under the window centre: at once and
    // clamped, or animated over the seconds (not clamped) between the trigger events
    // "onToBegin" and "onToEnd".
    void focus(const platform::Vec2& point, bool animated, float seconds) override;
    // The world root's ground position (its x and z).
    platform::Vec2 getPos() const override;
    // Raises "onToEnd" when an animated focus has arrived.
    virtual void onFocusEnd();

    // The zoom, raised to the map's minimum and lowered to its maximum + 1.5.
    using platform::Layer::setScale;
    void setScale(float scale) override;
    // Pans the world root to the ground position, clamped to the map.
    using platform::Layer::setPosition;
    void setPosition(const platform::Vec2& position) override;
    // The world root's 3D position (the battle camera), the layer's own before set-up.
    platform::Vec3 getPosition3D() const override;
    // The world root's: ground points of the game layer are those of the world root.
    platform::Mat4 getNodeToWorldTransform() const override;

    platform::Layer* getUpperBuildingEffectLayer() override;
    // The number does not matter.
    platform::Layer* getBelowBuildingEffectLayer(unsigned number) override;
    // The layer that drives the particle systems of one blend function (source and
    // destination factors), made on first request at z 90 when below, else z 100.
    platform::Layer* getParticleLayer(unsigned source, unsigned destination, bool below) override;

    // The area in which the attacker may drop units.
    void showDropableArea() override;
    void hideDropableArea() override;
    platform::Sprite* getDropArea() const { return dropArea_; }
    // The move cursor of an order at a ground point: four arrows closing in, or the
    // red cancel icon when the point is blocked; it hides itself after 0.5 s.
    void showCurorMove(const platform::Vec2& point, bool blocked) override;
    // Has no effect.
    void hideCurorMove() override {}
    platform::Node* getCursor() const { return cursor_; }
    // The base-range outline and the building grid.
    void showBaseRange() override;
    void hideBaseRange() override;
    QVPolygon* getBaseRange() const { return baseRange_; }
    platform::Layer* getGridLayer() const { return gridLayer_; }

    // Shakes the layer: rounds from the factor (2.5 a unit, rounded down), moves of the
    // amplitude; values up to 0.99 count as 1.
    void doQuakeEffect(float rounds, float amplitude) override;

    // A node's transform into the game layer's space: its node-to-parent transforms up
    // to, not including, the world root.
    platform::Mat4 getNodeToGameLayerTransform(const platform::Node* node) const override;
    static float get2PointsDistance(const platform::Vec2& a, const platform::Vec2& b);
    void setViewSize(const platform::Size&) {}
    bool isInDropArea(const platform::Vec2& point) const;

    // The fog of war, null while there is none (retained).
    QVMaskBlackLayer* getMaskBlackLayer() const override { return maskBlackLayer_; }
    void setMaskBlackLayer(QVMaskBlackLayer* layer);

    platform::Layer* getWorldRoot() const { return worldRoot_; }
    platform::Layer* getProbeRoot() const { return probeRoot_; }
    platform::Layer* getGroundLayer() const { return groundLayer_; }
    platform::Layer* getBodiesLayer() const override { return bodiesLayer_; }
    platform::Layer* getDebrisLayer() const override { return debrisLayer_; }
    platform::Layer* getSceneryLayer() const { return sceneryLayer_; }
    platform::Layer* getTreeLayer() const { return treeLayer_; }
    platform::Layer* getUnitLayer() const override { return unitLayer_; }
    platform::Layer* getAirLayer() const override { return airLayer_; }
    platform::Layer* getFogMarkerLayer() const { return fogMarkerLayer_; }
    platform::Layer* getCursorLayer() const { return cursorLayer_; }

private:
    struct ParticleLayer {
        platform::Layer* layer;   // retained
        int z;
    };

    // The world root, the probe root and the fixed sub-layers, made once.
    void makeRoots();
    void addScenery();
    void makeGridLayer();
    void startDropAreaPulse();
    void animateCursorArrows(bool run);
    platform::Layer* effectLayer(platform::Layer*& layer, int z);

    platform::Size mapSize_;
    bool setUp_ = false;
    unsigned tickCount_ = 0;
    unsigned imagesRequested_ = 0;
    unsigned imagesArrived_ = 0;
    unsigned imageRound_ = 0;   // completions of an earlier round do not count
    std::map<int64_t, ParticleLayer> particleLayers_;   // by blend key

    // All retained.
    platform::Layer* worldRoot_ = nullptr;
    platform::Layer* probeRoot_ = nullptr;
    platform::Layer* groundLayer_ = nullptr;
    platform::Layer* bodiesLayer_ = nullptr;
    platform::Layer* debrisLayer_ = nullptr;
    platform::Layer* sceneryLayer_ = nullptr;
    platform::Layer* treeLayer_ = nullptr;
    platform::Layer* unitLayer_ = nullptr;
    platform::Layer* airLayer_ = nullptr;
    platform::Layer* fogMarkerLayer_ = nullptr;
    platform::Layer* cursorLayer_ = nullptr;
    platform::Layer* upperEffectLayer_ = nullptr;
    platform::Layer* belowEffectLayer_ = nullptr;
    platform::Layer* gridLayer_ = nullptr;
    QVPolygon* baseRange_ = nullptr;
    platform::Sprite* dropArea_ = nullptr;
    platform::Node* cursor_ = nullptr;
    QVMaskBlackLayer* maskBlackLayer_ = nullptr;
    platform::EventListenerTouchAllAtOnce* touchListener_ = nullptr;   // retained while registered
};

} // namespace Quarvel
