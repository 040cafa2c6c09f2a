#include "Game/QVGameWorld.h"

#include "Foundation/QVData.h"
#include "Game/QVLoginUser.h"

namespace Quarvel {

namespace {
QVGameWorld* instance = nullptr;
}

QVGameWorld* QVGameWorld::shared() {
    if (!instance) instance = new QVGameWorld();
    return instance;
}

void QVGameWorld::purge() {
    delete instance;
    instance = nullptr;
}

void QVGameWorld::clear() {
    serverTimeOffset_ = 0;
    for (int& stock : resources_) stock = 0;
    protected_ = 0;
    powerRate_ = 1.0;
}

int QVGameWorld::getResource(int type) const {
    return type >= 0 && type < 5 ? resources_[type] : 0;
}

void QVGameWorld::setResurce(int type, int value) {
    if (type >= 0 && type < 5) resources_[type] = value;
}

void QVGameWorld::update(QVData* out) {
    if (!out) return;
    static const char* const keys[] = {"r1", "r2", "r3", "r4"};
    for (int type = 0; type < 4; ++type) out->set(keys[type], resources_[type]);
    QVLoginUser* user = QVLoginUser::shared();
    out->set("credits", user->getCredits());
    out->set("credits2", user->getChargedCredits());
}

void QVGameWorld::setPowerRate(double rate) {
    // Also keeps a rate that is not a number off the base.
    powerRate_ = rate >= 0.01 ? (rate <= 1.0 ? rate : 1.0) : 0.01;
}

} // namespace Quarvel
