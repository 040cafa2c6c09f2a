/*
 * Keeps a list's rows in a map by index and owns one reference per row object: setRow() takes it
 * over, and replacing the row or clear() gives it back.
 */
#include "View/Core/IQVTableViewModel.h"

#include "View/Core/QVVoObject.h"

namespace Quarvel {

IQVTableViewModel::~IQVTableViewModel() { clear(); }

int IQVTableViewModel::getCount() { return static_cast<int>(rows_.size()); }

QVVoObject* IQVTableViewModel::getVoByIndex(int row) {
    if (row < 0 || row >= getCount()) return nullptr;
    // Looked up with find(), since operator[] would insert a null row and so raise getCount().
    auto found = rows_.find(row);
    return found == rows_.end() ? nullptr : found->second;
}

bool IQVTableViewModel::onTableViewItemClick(QVVoObject*, int) { return true; }

void IQVTableViewModel::clear() {
    for (auto& row : rows_) {
        if (row.second) row.second->release();
    }
    rows_.clear();
}

void IQVTableViewModel::setRow(int row, QVVoObject* object) {
    auto found = rows_.find(row);
    if (found != rows_.end() && found->second) found->second->release();
    rows_[row] = object;
}

} // namespace Quarvel
