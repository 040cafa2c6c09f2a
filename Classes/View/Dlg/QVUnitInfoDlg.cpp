#include "View/Dlg/QVUnitInfoDlg.h"

#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "Game/QVEntityManager.h"
#include "Model/QVWeaponFactory.h"

namespace Quarvel {

namespace {
QVUnitInfoDlg* instance = nullptr;
}

QVUnitInfoDlg* QVUnitInfoDlg::shared() {
    if (!instance) instance = new QVUnitInfoDlg();
    return instance;
}

void QVUnitInfoDlg::purge() {
    delete instance;
    instance = nullptr;
}

void QVUnitInfoDlg::setItem(QVItem* item) {
    itemId_ = item ? item->id : 0;
    factoryId_ = 0;
}

QVItem* QVUnitInfoDlg::getItem() const {
    return itemId_ != 0 ? QVConfigs::shared()->getItem(itemId_) : nullptr;
}

void QVUnitInfoDlg::setFactory(QVWeaponFactory* factory) {
    factoryId_ = factory ? factory->getId() : 0;
}

QVWeaponFactory* QVUnitInfoDlg::getFactory() const {
    if (factoryId_ == 0) return nullptr;
    return dynamic_cast<QVWeaponFactory*>(QVEntityManager::shared()->getBuilding(factoryId_));
}

} // namespace Quarvel
