#include "Game/QVAccount.h"

namespace Quarvel {

namespace {
QVAccount* instance = nullptr;
}

QVAccount* QVAccount::shared() {
    if (!instance) instance = new QVAccount();
    return instance;
}

void QVAccount::purge() {
    delete instance;
    instance = nullptr;
}

void QVAccount::clear() {
}

} // namespace Quarvel
