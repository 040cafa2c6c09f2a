#include "Foundation/QVDataUtils.h"

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/ENTITY_DATA.h"

namespace Quarvel {

namespace {

struct EntityField {
    const char* key;
    int ENTITY_DATA::*field;
};

// The keyed integer fields in the order they are compared and written. The first three
// are always written by getEntityAsObject; the last, "q", is never compared.
const EntityField kFields[] = {
    {"x", &ENTITY_DATA::x},     {"y", &ENTITY_DATA::y},       {"t", &ENTITY_DATA::t},
    {"l", &ENTITY_DATA::l},     {"h", &ENTITY_DATA::h},       {"f", &ENTITY_DATA::f},
    {"a", &ENTITY_DATA::a},     {"c", &ENTITY_DATA::c},       {"s", &ENTITY_DATA::s},
    {"st", &ENTITY_DATA::st},   {"pr", &ENTITY_DATA::pr},     {"rE", &ENTITY_DATA::rE},
    {"cB", &ENTITY_DATA::cB},   {"cU", &ENTITY_DATA::cU},     {"rCP", &ENTITY_DATA::rCP},
    {"rIP", &ENTITY_DATA::rIP}, {"exp", &ENTITY_DATA::exp},   {"sexp", &ENTITY_DATA::sexp},
    {"q", &ENTITY_DATA::q},
};
const size_t kFieldCount = sizeof(kFields) / sizeof(kFields[0]);
const size_t kAlwaysWritten = 3;              // x, y, t
const size_t kComparedCount = kFieldCount - 1;   // all but q

// The queue as [[type, count], ...]; a trailing value without its partner is left out.
QVData* queueAsPairs(const std::vector<int>& queue) {
    QVData* pairs = new QVData(QVData::DATA_TYPE_ARRAY);
    for (size_t i = 0; i + 1 < queue.size(); i += 2) {
        QVData* pair = new QVData(QVData::DATA_TYPE_ARRAY);
        pair->add(queue[i]);
        pair->add(queue[i + 1]);
        pairs->add(pair);
        pair->release();
    }
    return pairs;
}

void setOwned(QVData* record, const char* key, QVData* child) {
    record->set(key, child);
    child->release();
}

} // namespace

QVData* QVDataUtils::dataChanged(QVData* oldData, QVData* newData) {
    if (!oldData) return newData ? newData->clone() : new QVData(QVData::DATA_TYPE_OBJECT);
    QVData* changes = new QVData(QVData::DATA_TYPE_OBJECT);
    if (!newData) return changes;

    std::vector<std::string> keys;
    if (newData->getKeys(keys)) {
        for (const std::string& key : keys) {
            QVData* member = newData->getItem(key.c_str());
            if (!member->equals(oldData->getItem(key.c_str()))) {
                setOwned(changes, key.c_str(), member->clone());
            }
        }
    }
    if (oldData->getKeys(keys)) {
        for (const std::string& key : keys) {
            if (newData->hasProperty(key.c_str())) continue;
            // A removed counter reads as 0 on the server; removed members of other
            // kinds are not reported.
            if (oldData->getItem(key.c_str())->isInteger()) changes->set(key.c_str(), 0);
        }
    }
    return changes;
}

QVData* QVDataUtils::dataChanged(const ENTITY_DATA& oldEntity, const ENTITY_DATA& newEntity) {
    QVData* changes = new QVData(QVData::DATA_TYPE_OBJECT);
    for (size_t i = 0; i < kComparedCount; ++i) {
        const EntityField& entry = kFields[i];
        const int oldValue = oldEntity.*entry.field;
        const int newValue = newEntity.*entry.field;
        if (newValue == oldValue) continue;
        if (newValue != ENTITY_DATA::UNSET) {
            changes->set(entry.key, newValue);
        } else if (entry.field == &ENTITY_DATA::h || entry.field == &ENTITY_DATA::c) {
            // Full health and an emptied count are sent as 0.
            changes->set(entry.key, 0);
        }
    }
    if (oldEntity.mq != newEntity.mq) setOwned(changes, "mq", queueAsPairs(newEntity.mq));
    return changes;
}

QVData* QVDataUtils::getEntityAsObject(const ENTITY_DATA& entity) {
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("id", entity.id);
    for (size_t i = 0; i < kFieldCount; ++i) {
        const EntityField& entry = kFields[i];
        const int value = entity.*entry.field;
        if (i < kAlwaysWritten || value != ENTITY_DATA::UNSET) record->set(entry.key, value);
    }
    if (!entity.mq.empty()) setOwned(record, "mq", queueAsPairs(entity.mq));
    return record;
}

} // namespace Quarvel
