#pragma once

#include "View/Core/IQVTableViewModel.h"

namespace Quarvel {

class QVData;

// A list model filled from a record's array: one row per element, with the element's
// "id", "name" and "icon" and the element itself as the row's source record.
class QVRecordTableModel : public IQVTableViewModel {
public:
    ~QVRecordTableModel() override;
    // Replaces the rows; a record that is no array (or null) leaves the list empty.
    void initData(QVData* record);

private:
    QVData* record_ = nullptr;   // retained: the rows point into it
};

} // namespace Quarvel
