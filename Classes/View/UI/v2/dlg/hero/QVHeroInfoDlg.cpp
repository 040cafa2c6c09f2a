#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"

#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSUnitManager.h"

namespace Quarvel {

namespace {
QVHeroInfoDlg* instance = nullptr;
}

QVHeroInfoDlg* QVHeroInfoDlg::shared() {
    if (!instance) instance = new QVHeroInfoDlg();
    return instance;
}

void QVHeroInfoDlg::purge() {
    delete instance;
    instance = nullptr;
}

void QVHeroInfoDlg::setHero(RTSHero* hero) {
    heroId_ = hero && hero->getModel() ? hero->getModel()->getId() : 0;
}

RTSHero* QVHeroInfoDlg::getHero() const {
    if (heroId_ == 0) return nullptr;
    for (RTSHero* hero : RTSUnitManager::shared()->getHeroes()) {
        if (hero->getModel() && hero->getModel()->getId() == heroId_) return hero;
    }
    return nullptr;
}

} // namespace Quarvel
