/*
 * Gives channels their default behaviour: starting or logging in marks the player logged in at
 * once, and the update check answers on the spot that there is none.
 */
#include "Game/QVIChannel.h"

#include "Foundation/QVData.h"
#include "Game/QVLoginUser.h"

namespace Quarvel {

QVIChannel::~QVIChannel() = default;

void QVIChannel::init() { logined_ = true; }

void QVIChannel::checkOwned() {}

void QVIChannel::checkAppUpdate(std::function<void(QVData*)> done) {
    if (!done) return;
    QVData* answer = new QVData(QVData::DATA_TYPE_OBJECT);
    answer->set("r", 0);
    done(answer);
    // The answer is released right after the callback, so a callback that keeps it must retain it.
    answer->release();
}

void QVIChannel::login(std::function<void(QVData*)> done) {
    logined_ = true;
    if (done) done(nullptr);
}

void QVIChannel::buy(std::string, std::string) {}

void QVIChannel::showCenter() {}

void QVIChannel::tick() {}

void QVIChannel::logout() { logined_ = false; }

bool QVIChannel::isBillingSupport() const { return true; }

int QVIChannel::getSid() {
    QVLoginUser* user = QVLoginUser::shared();
    return user ? user->getServerId() : 1;
}

} // namespace Quarvel
