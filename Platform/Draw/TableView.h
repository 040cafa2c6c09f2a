#pragma once

#include <vector>

#include "Platform/Draw/ScrollView.h"

namespace platform {

class TableView;

// One row's node of a table view; the table sets its index and reuses it for other rows.
class TableViewCell : public Node {
public:
    static TableViewCell* create();
    long getIdx() const { return idx_; }
    void setIdx(long idx) { idx_ = idx; }
    // Back to the state of a cell in the recycle queue.
    void reset() { idx_ = -1; }

private:
    long idx_ = -1;
};

// What a table shows: how many rows, each row's size (asked with -1 for the one size
// every row has when they are all alike) and the cell drawn for a row.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, long idx) = 0;
    virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
};

// Told of taps on the cells besides the scrolling.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

// A scroll view showing the data source's rows one after the other along its direction.
// Only the rows in sight have a cell; a cell scrolled out of sight goes to a queue from
// which the data source takes it again for another row. A tap (a press and release
// without a drag) on a cell tells the delegate.
//
// Positions are computed in "raw" form, as if every list filled from the container's
// origin; a vertical list filled top-down is then flipped so that row 0 sits at the top.
// Grids override the raw computations and the content size.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);
    ~TableView() override;
    bool init(const Size& viewSize, Node* container);
    using ScrollView::init;

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }   // not owned
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setTableDelegate(TableViewDelegate* delegate);                                  // not owned
    TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Recycles every cell, recomputes the positions and the content size and draws the
    // rows in sight.
    void reloadData();
    // The cell shown for the row, or null.
    TableViewCell* cellAtIndex(long idx) const;
    // A recycled cell taken out of the queue, or null when the queue is empty.
    TableViewCell* dequeueCell();
    // Redraws one row through the data source.
    void updateCellAtIndex(long idx);
    const std::vector<TableViewCell*>& getCellsUsed() const { return cellsUsed_; }
    size_t getRecycledCount() const { return cellsFreed_.size(); }

    // The cell origin of a row in the container, and the row at a container point
    // (-1 outside every row), in their final (flipped) form.
    Vec2 offsetFromIndex(long idx);
    long indexFromOffset(Vec2 offset);
    // The raw forms, overridden by grids.
    virtual Vec2 cellOffsetFromIndex(long idx);
    virtual long cellIndexFromOffset(const Vec2& offset);
    // Sets the container's size from the rows; overridden by grids.
    virtual void updateContentSize();

    void setContentOffset(const Vec2& offset, bool animated = false) override;

    bool onTouchBegan(Touch* touch, EventTouch* event) override;
    void onTouchMoved(Touch* touch, EventTouch* event) override;
    void onTouchEnded(Touch* touch, EventTouch* event) override;
    void onTouchCancelled(Touch* touch, EventTouch* event) override;

protected:
    TableView() = default;
    // What every create does after the constructor: the view, its data source, the row
    // positions and the content size (through the subclass's override).
    bool initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize, Node* container);

    // The cumulative start of each row along the direction (one more entry: the total).
    void updateCellPositions();
    // Starts the list at its first row when the direction differs from the last content size's.
    void resetOffsetOnNewDirection(int& lastDirection);
    long cellCount();
    // Lays out the cells of the rows now in sight.
    void layoutVisibleCells();
    void placeCell(TableViewCell* cell, long idx);
    void recycle(TableViewCell* cell);
    TableViewCell* touchedCellAt(const Vec2& glPoint);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BOTTOM_UP;
    std::vector<float> positions_;
    std::vector<TableViewCell*> cellsUsed_;    // each retained, ordered by index
    std::vector<TableViewCell*> cellsFreed_;   // each retained
    TableViewCell* touchedCell_ = nullptr;     // one of the used cells
    bool inLayout_ = false;
    int lastDirection_ = -1;   // the direction of the last content size
};

} // namespace platform
