#include "Game/QVBaseObject.h"

#include <string>

#include "Foundation/QVData.h"

namespace Quarvel {

QVBaseObject::QVBaseObject(QVData* record) {
    if (!record) return;
    baseId_ = record->getInteger("id");
    userId_ = record->getInteger("u");
    fortId_ = record->getInteger("ld");
    name_ = record->getString("n");
    level_ = record->getInteger("l");
    if (record->hasProperty("bt")) battleType_ = record->getInteger("bt");
    // The lootable amounts ("rr") stand in for the stocks ("r") where the server sends them.
    for (int type = 0; type < 5; ++type) {
        const std::string stock = "r" + std::to_string(type + 1);
        const std::string loot = "r" + stock;
        *resources_.stock(type) = record->getInteger(record->hasProperty(loot.c_str()) ? loot.c_str() : stock.c_str());
    }
}

} // namespace Quarvel
