/*
 * Supplies table rows for battle data from two sources. QVBattlefieldModel asks the gateway for
 * the list, turns the answer into rows that each hold a record, and then has the report dialog
 * show its table. QVBattlefieldUnitModel fills its rows at once from maps the caller passes in,
 * copying the numbers out, so its rows hold no records.
 */
#include "View/Dlg/QVBattlefieldModel.h"

#include "Foundation/QVData.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVVoObject.h"
#include "View/Dlg/QVBattleReportDlg.h"
#include "View/UI/QVMapFloatingBox.h"

namespace Quarvel {

QVBattlefieldModel* QVBattlefieldModel::create() {
    auto* model = new QVBattlefieldModel();
    model->autorelease();
    return model;
}

QVBattlefieldModel::~QVBattlefieldModel() { clear(); }

bool QVBattlefieldModel::initDataList() {
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "battle_log");
    request->set("act", "load");
    request->set("userid", QVLoginUser::shared()->getUserId());
    QVGateway::shared()->send(request, nullptr, this, &QVBattlefieldModel::onLogLoaded);
    request->release();
    return true;
}

void QVBattlefieldModel::onLogLoaded(QVData* answer) {
    // The old rows go before the answer is judged. A null or failed answer therefore still reaches
    // showTableview, with an empty list.
    clear();
    const bool success = answer && answer->hasProperty("code") && answer->getInteger("code") == 0;
    if (success) {
        QVData* logs = answer->getItem("logs");
        // A success without a list leaves the panel as it is.
        if (!logs) return;
        // A "logs" value that is not an array counts as an empty list.
        const int count = logs->getType() == QVData::DATA_TYPE_ARRAY ? logs->count() : 0;
        for (int i = 0; i < count; ++i) {
            QVData* record = logs->getItem(i);
            auto* row = new QVVoBattlefield();
            row->id = i;
            // The row's own reference keeps the record alive after the answer is gone; clear()
            // gives it back. A null element still gets a row, so row numbers match the positions
            // in "logs".
            if (record) record->retain();
            row->data = record;
            setRow(i, row);
        }
    }
    QVBattleReportDlg::shared()->showTableview();
}

void QVBattlefieldModel::clear() {
    // The records must be released while rows_ still lists their rows, so the base class empties
    // the map last.
    for (auto& row : rows_) {
        if (!row.second || !row.second->data) continue;
        row.second->data->release();
        row.second->data = nullptr;
    }
    IQVTableViewModel::clear();
}

QVData* QVBattlefieldModel::getRecord(int row) {
    QVVoObject* object = getVoByIndex(row);
    return object ? dynamic_cast<QVData*>(object->data) : nullptr;
}

bool QVBattlefieldModel::onTableViewItemClick(QVVoObject* row, int) {
    QVData* record = row ? dynamic_cast<QVData*>(row->data) : nullptr;
    if (!record) return false;
    auto* report = new QVBaseObject(record);
    const platform::Size& win = platform::Director::shared().getWinSize();
    QVMapFloatingBox* box = QVMapFloatingBox::shared();
    // In a window of 960 by 640 the box is given the point (350, 570).
    box->initWithReportCell(report, platform::Vec2(win.width / 2 - 130, win.height / 2 + 250));
    box->show();
    report->release();
    return false;
}

void QVBattlefieldUnitModel::initDataList(const std::map<int, QVData*>& firstMap,
                                          const std::map<int, QVData*>& secondMap) {
    clear();
    const std::map<int, QVData*>& used = secondMap.empty() ? firstMap : secondMap;
    int key = 0;
    for (const auto& entry : used) {
        auto* row = new QVVoBattleUnit();
        // Ids count up from 0 whatever the map keys are: keys 4 and 9 become rows 0 and 1 with
        // heroType 4 and 9. A null record still gets a row, which keeps the unit fields' initial
        // values.
        row->id = key;
        row->heroType = entry.first;
        if (QVData* record = entry.second) {
            row->unitType = record->getInteger("unitType");
            row->deployCount = record->getInteger("deployCount");
            row->deadCount = record->getInteger("deadCount");
        }
        setRow(key++, row);
    }
}

} // namespace Quarvel
