#pragma once

namespace Quarvel {

class QVData;
struct ENTITY_DATA;

// Change sets for the base save: which members of a record changed between two
// snapshots, which fields of a building or unit export record changed, and a whole
// export record as a save record. Every record answered is new and the caller's.
class QVDataUtils {
public:
    // The members of newData that differ from oldData (deep copies), plus every integer
    // member of oldData missing from newData as 0; a copy of newData when oldData is null.
    static QVData* dataChanged(QVData* oldData, QVData* newData);
    // The fields of newEntity that changed and are set; "h" and "c" turned unset are
    // written as 0; "mq" is written whole when the queues differ.
    static QVData* dataChanged(const ENTITY_DATA& oldEntity, const ENTITY_DATA& newEntity);
    // "id", "x", "y", "t" always, every other keyed field when set, "mq" when not empty.
    static QVData* getEntityAsObject(const ENTITY_DATA& entity);
};

} // namespace Quarvel
