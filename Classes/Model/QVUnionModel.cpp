#include "Model/QVUnionModel.h"

#include "Foundation/QVData.h"

namespace Quarvel {

namespace {
QVUnionModel* s_union = nullptr;
}

QVUnionModel* QVUnionModel::shared() {
    if (!s_union) s_union = new QVUnionModel();
    return s_union;
}

void QVUnionModel::purge() {
    platform::releaseAndNull(s_union);
}

void QVUnionModel::dealDataUnion(QVData* record, int mode) {
    if (!record) return;
    if (mode == 1) {
        unionId_ = record->getInteger("u_i");
    } else {
        unionId_ = record->getInteger("unionid");
    }
}

} // namespace Quarvel
