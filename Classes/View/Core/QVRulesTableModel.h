#pragma once

#include "View/Core/QVRecordTableModel.h"

namespace Quarvel {

// The rules list: one row per element of the rules record.
class QVRulesTableModel : public QVRecordTableModel {};

} // namespace Quarvel
