#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace Quarvel {

class QVData;

// A fort of the world map: a player base, a computer base or the player's own position,
// standing on its territory at a ground point of the map's container. It shows the
// opponent record the server gave for it: who holds it, its level and whether the player
// has captured it.
class QVFort : public platform::Node {
public:
    enum FortType { TYPE_NONE = 0, TYPE_PVP = 1, TYPE_PVE = 2, TYPE_OWN = 9 };

    static QVFort* create();
    ~QVFort() override;

    // Takes the fort's place from an entry of the island list: [0] the fort id, [1] its
    // type, [2] to [6] kept ([6] the territory), [7] x and [8] y; the fort stands at
    // (x, y + 80). A short entry keeps what it does not name.
    void initData(const QVData* entry);
    // Keeps the record (a copy is not made: it is shared with the opponent list).
    void setData(QVData* record);
    // Redraws the fort from its record; the frame update of nodes stays as it is.
    using platform::Node::update;
    void update();
    void showFort();
    // Whether a ground point of the map hits the fort's 50 x 60 box.
    bool isClick(float x, float y) const;
    void onClick();
    void showMapFloatBox();
    void scanningAnim();
    void clear();
    void isShow(bool visible);

    virtual bool getUpdate() const { return update_; }
    virtual void setUpdate(bool update) { update_ = update; }

    int getFortId() const { return fortId_; }
    int getFortType() const { return fortType_; }
    int getTerritoryId() const { return values_[4]; }
    int getState() const { return state_; }
    QVData* getRecord() const { return record_; }
    // The level the digits show; 0 while none is shown.
    int getShownLevel() const { return shownLevel_; }
    // The ground point on the world map, (x, y) of the map's container.
    const platform::Vec2& getGroundPosition() const { return groundPosition_; }
    platform::Node* getFortNode() const { return fortNode_; }
    platform::Node* getBaseNode() const { return baseNode_; }
    platform::Node* getLevelNode() const { return levelNode_; }

private:
    void resetNodes();
    void showLevel();

    int fortId_ = 0;
    int fortType_ = 0;
    int values_[5] = {0, 0, 0, 0, 0};   // entry elements 2 to 6
    platform::Vec2 groundPosition_;
    float baseScale_ = 0.5f;
    int state_ = -1;
    int shownLevel_ = 0;
    QVData* record_ = nullptr;            // retained
    bool update_ = false;
    platform::Node* fortNode_ = nullptr;  // retained; the map's container shows it
    platform::Node* baseNode_ = nullptr;  // retained
    platform::Node* thirdNode_ = nullptr; // retained
    platform::Node* levelNode_ = nullptr; // a child of the fort node
};

} // namespace Quarvel
