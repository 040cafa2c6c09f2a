#pragma once

#include "Model/QVMineNormal.h"

namespace Quarvel {

// The high-explosive trap mine.
class QVMineHighExp : public QVMineNormal {
public:
    explicit QVMineHighExp(QVData* record) : QVMineNormal(record) { type_ = 51; }

protected:
    int glowEffect() const override { return 10002; }
};

} // namespace Quarvel
