/*
 * Turns a record's array into rows that point back into it, holding the record for as long as they
 * exist.
 */
#include "View/Core/QVRecordTableModel.h"

#include "Foundation/QVData.h"
#include "View/Core/QVVoObject.h"

namespace Quarvel {

QVRecordTableModel::~QVRecordTableModel() {
    clear();
    platform::releaseAndNull(record_);
}

void QVRecordTableModel::initData(QVData* record) {
    // Rows go before the record is swapped, since releasing the old record could free the elements
    // they point to.
    clear();
    platform::assignRetained(record_, record);
    if (!record_ || !record_->isArray()) return;
    for (int i = 0; i < record_->count(); ++i) {
        QVData* element = record_->getItem(i);
        auto* row = new QVVoObject();
        if (element) {
            row->id = element->getInteger("id");
            // A missing string comes back as null, which must not be assigned to a std::string.
            if (const char* name = element->getString("name")) row->name = name;
            if (const char* icon = element->getString("icon")) row->icon = icon;
        }
        row->data = element;
        setRow(i, row);
    }
}

} // namespace Quarvel
