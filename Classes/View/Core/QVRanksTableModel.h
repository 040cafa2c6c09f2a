#pragma once

#include "View/Core/QVRecordTableModel.h"

namespace Quarvel {

// The ranks list: one row per element of the ranks record.
class QVRanksTableModel : public QVRecordTableModel {};

} // namespace Quarvel
