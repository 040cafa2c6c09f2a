#pragma once

#include <map>

namespace Quarvel {

class QVVoObject;

// What a model-bound list shows: its rows by index, each a row object.
class IQVTableViewModel {
public:
    virtual ~IQVTableViewModel();
    virtual int getCount();
    // Null at or beyond the count, and for a row missing inside it.
    virtual QVVoObject* getVoByIndex(int row);
    // A click on a row; answers whether it was taken.
    virtual bool onTableViewItemClick(QVVoObject* row, int action);
    void clear();   // releases every row

protected:
    // Takes over the caller's reference to the row object.
    void setRow(int row, QVVoObject* object);

    std::map<int, QVVoObject*> rows_;   // one reference each
};

} // namespace Quarvel
