#pragma once

#include "Model/QVEntity.h"

namespace Quarvel {

// A building of the shown base: its type (the configuration item id), its level and
// whether it has been built, not only placed.
class QVBuilding : public QVEntity {
public:
    static QVBuilding* create(int type, int level, bool built = true);
    bool init(int type, int level, bool built);

    int getType() const { return type_; }
    void setType(int type) { type_ = type; }
    float getLevel() const { return level_; }
    void setLevel(float level) { level_ = level; }
    bool isBuilt() const { return built_; }
    void setBuilt(bool built) { built_ = built; }

private:
    int type_ = 0;
    float level_ = 1;
    bool built_ = true;
};

} // namespace Quarvel
