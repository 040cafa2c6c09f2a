#include "View/UI/v2/dlg/hero/QVHeroSelectDlg.h"

#include "Game/QVEntityManager.h"
#include "Model/QVBarracksFactory.h"

namespace Quarvel {

namespace {
QVHeroSelectDlg* instance = nullptr;
}

QVHeroSelectDlg* QVHeroSelectDlg::shared() {
    if (!instance) instance = new QVHeroSelectDlg();
    return instance;
}

void QVHeroSelectDlg::purge() {
    delete instance;
    instance = nullptr;
}

void QVHeroSelectDlg::setBarracks(QVBarracksFactory* barracks) {
    barracksId_ = barracks ? barracks->getId() : 0;
}

QVBarracksFactory* QVHeroSelectDlg::getBarracks() const {
    if (barracksId_ == 0) return nullptr;
    return dynamic_cast<QVBarracksFactory*>(QVEntityManager::shared()->getBuilding(barracksId_));
}

} // namespace Quarvel
