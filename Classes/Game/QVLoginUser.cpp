#include "Game/QVLoginUser.h"

namespace Quarvel {

namespace {
QVLoginUser* instance = nullptr;
}

QVLoginUser* QVLoginUser::shared() {
    if (!instance) instance = new QVLoginUser();
    return instance;
}

void QVLoginUser::purge() {
    delete instance;
    instance = nullptr;
}

void QVLoginUser::clear() {
    inTutorial_ = false;
    born_ = false;
    userId_ = 0;
    baseId_ = 0;
    serverId_ = 0;
    mail_.clear();
}

} // namespace Quarvel
