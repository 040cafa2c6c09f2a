#include "Game/QVBaseObject.h"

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
}

} // namespace Quarvel
