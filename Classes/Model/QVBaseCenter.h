#pragma once

#include "Game/QVBuilding.h"

namespace Quarvel {

// The base centre: its level sets the base's capacities and what may be built, and its
// destruction wins an attack.
class QVBaseCenter : public QVBuilding {
public:
    explicit QVBaseCenter(QVData* record) : QVBuilding(record) { type_ = 14; }
    // Countdowns do not stop it: only its life, at least half the maximum (truncated).
    bool canFunction() override {
        return model_ && model_->getLife() >= static_cast<int>(model_->getMaxLife() * 0.5f);
    }
    // "power_produce": the power it gives at the current, the next and the last level.
    void getDescription(std::map<std::string, std::vector<int>>& out) override;
    // The plain unit rule: its death runs none of the moving units' clean-up. It gives
    // power, so its death takes the base's power down at once, as a power plant's does:
    // in the battle and in its replay alike, not when a screen happens to look.
    void adjustHealth(float delta, bool showDebris) override;

    // Opens the rate dialog unless the player has rated the game ("Rated" 1).
    void showRateDialog();

    // The values at the current, the next and the maximum level of a per-level property.
    static std::vector<int> byLevel(const QVItem* item, const char* property, int level, int maxLevel);
};

} // namespace Quarvel
