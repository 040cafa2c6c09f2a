#pragma once

#include <map>

#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class QVData;

// The window that closes an attack. What is built so far: its lost-unit rows, which the
// dialog's unit table draws ("unittype", "count").
class QVAttackResultDlg : public QVUIDialog {
public:
    static QVAttackResultDlg* shared();   // created on first use
    static void purge();
    ~QVAttackResultDlg() override;

    // The record of a table row, or null.
    QVData* getDataByIndex(int row) const;
    // Holds the record for the row (null empties it).
    void setDataByIndex(int row, QVData* record);
    void clearRows();
    size_t getRowCount() const { return rows_.size(); }

private:
    std::map<int, QVData*> rows_;   // each retained
};

} // namespace Quarvel
