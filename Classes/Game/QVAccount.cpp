#include "Game/QVAccount.h"

#include "Foundation/QVData.h"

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
    puid2.clear();
    uid2.clear();
    uname.clear();
    ulevel = 0;
    level = 0;
    s1.clear();
    relinkPuid2.clear();
    s2.clear();
    platform.clear();
    enabled = true;
    forceLogin = false;
}

void QVAccount::setup(QVData* record) {
    clear();
    platform = "android";
    if (!record) return;
    s1 = record->getString("s1");
    s2 = s1;
    ulevel = record->getInteger("ulevel");
    puid2 = record->getString("puid2");
    uid2 = record->getString("uid2");
    uname = record->getString("uname");
    level = record->getInteger("level");
    forceLogin = record->getInteger("flogin") == 1;
}

} // namespace Quarvel
