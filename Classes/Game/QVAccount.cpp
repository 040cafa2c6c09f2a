/*
 * Holds one lazily created record of the bound account, which setup() refills from server data and
 * check() then compares with the login user. The comparison ends in an overwrite warning, a
 * settings page or nothing, so setup() has to run before check().
 */
#include "Game/QVAccount.h"

#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVData.h"
#include "Game/QVEntityManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVBuilding.h"

namespace Quarvel {

namespace {
QVAccount* instance = nullptr;
}

QVAccount* QVAccount::shared() {
    if (!instance) instance = new QVAccount();
    return instance;
}

void QVAccount::purge() {
    // Pointers kept from shared() dangle after this; the next shared() call builds a blank
    // account.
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
    // Clearing comes before the null test, so a null record leaves no values of the previous
    // account behind.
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

void QVAccount::check() {
    QVLoginUser* user = QVLoginUser::shared();
    if ((s2.empty() && user->getGameCenterId().empty()) || uid2.empty()) return;
    QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
    // A missing base centre counts as level 0 and so takes the overwrite branch when s1 is empty.
    const int centreLevel = centre ? static_cast<int>(centre->getLevel()) : 0;
    if ((!s1.empty() && puid2 != user->getPlatformUserId()) || (s1.empty() && centreLevel <= 4)) {
        // With s1 set and puid2 equal to the login user's id, neither branch runs.
        relinkPuid2 = puid2;
        // A warning of its own, so that a warning already shown keeps its state.
        IQVUIFacade::shared()->showOverwriteWarning(2, true);
    } else if (s1.empty() && centreLevel > 4) {
        IQVUIFacade::shared()->showGameSettings(12);
    }
}

} // namespace Quarvel
