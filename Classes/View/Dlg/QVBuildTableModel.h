#pragma once

#include <map>

#include "View/Core/IQVTableViewModel.h"
#include "View/Core/QVVoObject.h"

namespace Quarvel {

namespace BUILDING {
typedef int BUILDING_TYPE;
}

// The rows of one building group of the build panel: the available buildings first in
// their configured order, then the other locked ones, then those of which no more can
// ever be built, each in reverse configured order. One row object per building type is
// kept for the model's life.
class QVBuildTableModel : public IQVTableViewModel {
public:
    QVBuildTableModel() = default;
    ~QVBuildTableModel() override;

    // Groups 1 to 3 become the current group; another value keeps it.
    void initGroupInfo(int group);
    // Creates the row's building and starts placing it; true when one was created.
    bool onTableViewItemClick(QVVoObject* row, int action) override;
    int getDataIndex(BUILDING::BUILDING_TYPE type);
    int getStoreGroup() const { return group_ == 1 || group_ == 3 ? group_ : 2; }
    int getGroup() const { return group_; }

private:
    QVBuildTableModel(const QVBuildTableModel&) = delete;
    QVBuildTableModel& operator=(const QVBuildTableModel&) = delete;

    int group_ = 3;
    std::map<int, QVVoStore*> cache_;   // by building type; one reference each
};

} // namespace Quarvel
