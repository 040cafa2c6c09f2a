#include "Game/QVPreSaveRequest.h"

namespace Quarvel {

namespace {
QVPreSaveRequest* instance = nullptr;
}

QVPreSaveRequest* QVPreSaveRequest::shared() {
    if (!instance) instance = new QVPreSaveRequest();
    return instance;
}

void QVPreSaveRequest::purge() {
    delete instance;
    instance = nullptr;
}

void QVPreSaveRequest::clear() {
}

} // namespace Quarvel
