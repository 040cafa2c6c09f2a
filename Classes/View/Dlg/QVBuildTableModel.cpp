/*
 * Builds the sorted rows of one building group and creates the building when a row is clicked.
 * Both steps ask QVEntityManager's upgradeCheck: initGroupInfo turns its error code into the row's
 * place and locked flag, and onTableViewItemClick asks again because the state may have changed
 * since the list was built. Row objects live in cache_ and are refilled, not recreated, when the
 * group is loaded again.
 */
#include "View/Dlg/QVBuildTableModel.h"

#include <deque>
#include <vector>

#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Game/QVEntityManager.h"
#include "Model/QVAcademy.h"
#include "Game/QVBuilding.h"
#include "Model/QVFriendManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVBuildDlg.h"
#include "View/UI/QVMenuInfoUI.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"

namespace Quarvel {

namespace {
constexpr int kGoldMine = 48;
constexpr int kTipStyle = 1003;
}

QVBuildTableModel::~QVBuildTableModel() {
    // Gives back the reference each row has had since its creation in initGroupInfo.
    for (auto& entry : cache_) entry.second->release();
}

void QVBuildTableModel::initGroupInfo(int group) {
    if (group >= 1 && group <= 3) group_ = group;
    clear();
    std::vector<QVItem*> items;
    QVConfigs::shared()->getBuildingsByGroup(group_, items);
    std::deque<QVVoStore*> first;
    std::vector<QVVoStore*> last;
    // Walking backwards lets push_front restore the configured order for available items, while
    // push_back leaves locked ones reversed. With items 1 to 4, of which 2 and 4 are available,
    // the deque becomes 4, then 4 3, then 2 4 3, then 2 4 3 1.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        QVItem* item = *it;
        // The reference into the map stores a new row directly in the cache; a type seen before
        // gets its old row back with fresh values.
        QVVoStore*& row = cache_[item->id];
        if (!row) row = new QVVoStore();
        row->id = item->id;
        row->name = item->name;
        row->icon = std::to_string(item->id) + "_lv1.png";
        row->data = item;
        QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
        QVEntityManager::shared()->upgradeCheck(0, item, result, true);
        const int error = result->getInteger("error");
        result->release();
        // Code 6 counts as available along with 0, so such a card stays unlocked.
        if (error == 0 || error == 6) {
            row->flag = false;
            first.push_front(row);
        } else if (error == 3) {
            row->flag = true;
            last.push_back(row);
        } else {
            row->flag = true;
            first.push_back(row);
        }
    }
    int index = 0;
    for (QVVoStore* row : first) {
        // This extra reference goes with the table row; the one from creation stays with cache_.
        row->retain();
        setRow(index++, row);
    }
    for (QVVoStore* row : last) {
        row->retain();
        setRow(index++, row);
    }
}

int QVBuildTableModel::getDataIndex(BUILDING::BUILDING_TYPE type) {
    for (const auto& entry : rows_) {
        if (entry.second && entry.second->id == type) return entry.first;
    }
    // Rows are numbered from 0, so -1 cannot be mistaken for one.
    return -1;
}

bool QVBuildTableModel::onTableViewItemClick(QVVoObject* row, int) {
    QVItem* item = row ? dynamic_cast<QVItem*>(row->data) : nullptr;
    if (!item) return false;
    QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
    QVEntityManager::shared()->upgradeCheck(0, item, result, true);
    // An error that comes with a "resource" entry does not stop the build here; any other error
    // shows its message and ends the click.
    const bool refused = result->getInteger("error") != 0 && !result->hasProperty("resource");
    if (refused) QVUIFacade::shared()->addScrollTip(result->getString("errorMsg"), kTipStyle);
    result->release();
    if (refused) return false;
    if (item->id == kGoldMine) {
        if (!QVGlobals::isFACEBOOK()) return false;
        if (!QVFriendManager::shared()->isLoginFB()) {
            QVGoldMineManager::shared()->showLoginFBConfirm(1);
            return false;
        }
    }
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("t", item->id);
    // These two types take their level from the academy, as their cards do for the cost, so the
    // record has to carry it.
    if (item->id == 50 || item->id == 51) record->set("l", QVAcademy::shared()->getLevel(item->id, false));
    QVMenuInfoUI::shared()->hideMenu(true);
    QVBuildDlg::shared()->closeDialog();
    QVBuilding* building = QVEntityManager::shared()->createBuilding(record);
    record->release();
    if (!building) return false;
    // Held across preUpgrade and the trigger, so the building cannot vanish between them. setUnit
    // comes before notify so that the "BuildCreate" triggers find the new building in place.
    building->retain();
    building->preUpgrade();
    RTSTriggersBiz::shared()->setUnit(building);
    RTSTriggers::notify("BuildCreate");
    building->release();
    return true;
}

} // namespace Quarvel
