#pragma once

#include <string>

#include "Engine/Unit/RTSUnit.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace platform {
class Node;
}

namespace Quarvel {

struct ENTITY_DATA;
class QVData;
class QVItem;
class RTSSprite;
class RTSUnitModel;

// An object of a base drawn on the ground map and saved with the base: at once the owner
// of the sprite that is drawn and a battle unit, so the same object is ticked by the
// base economy once a second, fights in a battle frame by frame and goes into the save.
class QVEntity : public platform::Ref, public RTSUnit {
public:
    // With a record: a unit model when the battle data knows the type "t", the id, the
    // type and its configuration item, and the layer position "x", "y".
    explicit QVEntity(QVData* record);
    ~QVEntity() override;

    virtual platform::Node* getAnimLayer() = 0;
    bool hitTest(const platform::Vec2& point) override;
    void reorder(int order) override;
    // setProps(), then attach().
    virtual void initialize();
    // Puts the display on the scene; nothing when already attached.
    void attach() override;
    // Takes the display off the scene and stops the entity's delayed calls.
    virtual void dettach();
    // Refreshes the life bar.
    virtual void update();
    // The once-a-second tick of the base; the battle engine reaches it through the unit.
    void tick(float dt) override;
    using RTSUnit::tick;
    virtual void tickFast() {}
    // Writes id, type, the truncated layer position, the level and, below full life, the
    // truncated life.
    virtual void exportData(ENTITY_DATA& record);
    virtual void setProps() {}
    void onClick() override {}
    virtual void damaged(float /*amount*/, bool /*showEffect*/) {}
    virtual void showAttackIcon() {}
    virtual void setPosition(float x, float y);
    // The sprite of the current display state, made on first use; null when the item has
    // no such state.
    virtual platform::Node* getDisplay();
    using IRTSUnit::getDisplay;
    virtual void moveDisplay(const platform::Vec2& point);
    virtual std::string getState();
    using IRTSUnit::getState;
    virtual const platform::Vec2& getHitPosition() const { return hitPosition_; }

    unsigned int getId() const { return id_; }
    int getType() const { return type_; }
    void setType(int type) { type_ = type; }
    QVItem* getItem() const { return item_; }
    float getX() const { return x_; }
    float getY() const { return y_; }
    bool isAttached() const { return attached_; }
    // The display as it is, null while there is none (never made here).
    platform::Node* getDisplayNode() const { return displayNode_; }
    // The record's flag "f": set for the buildings that occupy cells of the building grid.
    int getGridFlag() const { return gridFlag_; }
    void setGridFlag(int flag) { gridFlag_ = flag; }
    const platform::Vec2& getDisplayPosition() const { return displayPosition_; }
    const std::string& getDisplayStateName() const { return displayStateName_; }

    // The unit model's numbers, with safe answers for an entity the battle data does not
    // know (no model): level 0, no life.
    float getLevel() const;
    float getLife() const;
    float getMaxLife() const;
    bool isAlive() const;
    // Gives the entity the id, also in its unit model.
    void setId(unsigned int id);

    // Debris: STRUCTURE and INVINCIBLE, neither TRAP nor RESOURCE.
    bool isDebris() const;
    // A map store: STRUCTURE, INVINCIBLE, RESOURCE and GROUND.
    bool isMapSotre() const;   // (spelled so)

protected:
    // The model the constructor made, or null.
    RTSUnitModel* unitModel() const;
    // Places the display for a layer point in the ground layer.
    void placeDisplay(const platform::Vec2& point);

    float x_ = 0;

    int gridFlag_ = 0;
    float y_ = 0;
    platform::Node* headBar_ = nullptr;   // a child of the display
    std::string displayStateName_;
    unsigned int id_ = 0;
    bool attached_ = false;
    int type_ = 0;
    platform::Vec2 hitPosition_;
    QVItem* item_ = nullptr;                // not owned
    platform::Node* displayNode_ = nullptr;  // retained
    platform::Node* attackRing_ = nullptr;  // on the game layer
    platform::Vec2 displayPosition_;

private:
    QVEntity(const QVEntity&) = delete;
    QVEntity& operator=(const QVEntity&) = delete;
};

} // namespace Quarvel
