#include "View/UI/v2/dlg/barracks/QVQuickAddInfoDlg.h"

#include "Foundation/QVItem.h"
#include "Game/QVEntityManager.h"
#include "Model/QVBarracksFactory.h"

namespace Quarvel {

namespace {
QVQuickAddInfoDlg* instance = nullptr;
constexpr int kBarracks = 56;
}

QVQuickAddInfoDlg* QVQuickAddInfoDlg::shared() {
    if (!instance) instance = new QVQuickAddInfoDlg();
    return instance;
}

void QVQuickAddInfoDlg::purge() {
    delete instance;
    instance = nullptr;
}

bool QVQuickAddInfoDlg::isNeedAddUnits() const {
    for (const auto& entry : QVEntityManager::shared()->getEntities()) {
        auto* barracks = dynamic_cast<QVBarracksFactory*>(entry.second);
        if (!barracks || barracks->getType() != kBarracks || barracks->getCountdownBuild() > 0) continue;
        QVItem* item = barracks->getItem();
        if (!item) continue;
        int held = barracks->getCurrUnitCount();
        for (const auto& queued : barracks->getQueue()) held += queued.count;
        if (held < item->get("capacity", static_cast<int>(barracks->getLevel()) - 1)) return true;
    }
    return false;
}

} // namespace Quarvel
