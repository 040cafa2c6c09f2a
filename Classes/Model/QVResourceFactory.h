#pragma once

#include <string>

#include "Game/QVBuilding.h"

namespace Quarvel {

// A building that produces a resource every 40 seconds into its own stock until the
// player collects it into the base by a tap. It runs only in the own base and rests
// while the tutorial runs.
class QVResourceFactory : public QVBuilding {
public:
    // Producing unless the record says "pr" other than 1; the stored amount from "st".
    explicit QVResourceFactory(QVData* record);

    // The amount produced in that many seconds: produce x seconds x power rate / cycle.
    float getProduction(int seconds) override;
    // Starts or stops production; the units kept in the building rest while it stops.
    virtual void setProducing(bool producing);

    void tick(float dt) override;
    using QVBuilding::tick;
    void attach() override;
    void onClick() override;
    BUILDING::STATE_ICON getStateIcon() override;
    // "output", "capacity" and "power_label" at the current, the next and the maximum level.
    void getDescription(std::map<std::string, std::vector<int>>& out) override;

    // Moves the stored amount into the base as far as there is room; the amount moved.
    int collect();
    // Plays the animation and produces again, when the base has the power for it.
    void reset();
    // The animation back to its first frame.
    void stopAnimation();
    // The storage of the building: the item's "capacity" at its level.
    virtual int getCapacity();

    bool isProducing() const override { return producing_; }
    // The stored amount, truncated, as the building menu shows it.
    int getStored() const { return static_cast<int>(stored_); }
    double getStoredExact() const { return stored_; }
    void setStored(double stored) { stored_ = stored; }
    int getKind() const { return kind_; }
    const std::string& getCollectSound() const { return collectSound_; }
    int getProductionCounter() const { return productionCounter_; }

protected:
    // Whether the factory's step runs at all: in the own base outside the tutorial.
    static bool producesNow();
    // The item's "elecLimit" at the level an upgrade reaches.
    int getElecLimit() const;

    int kind_ = 0;   // RESOURCE_TYPE of the product
    std::string collectSound_;
    double stored_ = 0;
    bool producing_ = true;
    int productionCounter_ = 14;
    bool animating_ = false;
};

} // namespace Quarvel
