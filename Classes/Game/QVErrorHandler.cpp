#include "Game/QVErrorHandler.h"

namespace Quarvel {

namespace {
QVErrorHandler* instance = nullptr;
}

QVErrorHandler* QVErrorHandler::shared() {
    if (!instance) instance = new QVErrorHandler();
    return instance;
}

void QVErrorHandler::purge() {
    delete instance;
    instance = nullptr;
}

void QVErrorHandler::clear() {
}

} // namespace Quarvel
