#pragma once

#include <map>

#include "Platform/Core/Ref.h"
#include "View/Core/IQVTableViewModel.h"

namespace Quarvel {

class QVData;

// The player's battle reports as the server lists them with battle_log/load: one row per
// element of the answer's "logs", in order, each holding its record.
class QVBattlefieldModel : public platform::Ref, public IQVTableViewModel {
public:
    static QVBattlefieldModel* create();
    ~QVBattlefieldModel() override;

    // Asks the server for the list; always true.
    bool initDataList();
    void onLogLoaded(QVData* answer);
    // Opens the world map's popup for the row's report; 0.
    bool onTableViewItemClick(QVVoObject* row, int action) override;
    // Lets go of every row and its record; a row object still held elsewhere keeps no
    // record.
    void clear();
    // The record of a row, or null.
    QVData* getRecord(int row);
};

// The units of one battle by hero type: the rows of a report's unit strip and of the
// replay result.
class QVBattlefieldUnitModel : public IQVTableViewModel {
public:
    // The second map's entries when it has any, else the first's, in key order: key =
    // hero type, value = {"unitType", "deployCount", "deadCount"}.
    void initDataList(const std::map<int, QVData*>& firstMap, const std::map<int, QVData*>& secondMap);
    bool onTableViewItemClick(QVVoObject*, int) override { return true; }
};

} // namespace Quarvel
