/*
 * Shows a data source's rows in a scroll view while keeping cells only for the rows in sight. Row
 * sizes are summed into positions_, whose last entry gives the content size, so the positions must
 * be updated before the size. Each change of offset through setContentOffset runs
 * layoutVisibleCells, which recycles the cells that left the window and asks the data source for
 * the missing ones. A cell moves between the used list and the freed queue with one reference that
 * the table holds. Touches go to the scroll view as well, and a press becomes a tap only if the
 * content stays still.
 */
#include "Platform/Draw/TableView.h"

#include <algorithm>

#include "Platform/Input/Touch.h"

namespace platform {

TableViewCell* TableViewCell::create() {
    return createAutoreleased<TableViewCell>();
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    TableView* table = new TableView();
    // The table isn't in the autorelease pool yet, so a failed start has to delete it directly.
    if (!table->initWithDataSource(dataSource, viewSize, container)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    return table;
}

// The order matters: the positions are computed from the data source and the content size from the
// positions. As the constructor has finished by now, updateContentSize reaches a subclass's
// override.
bool TableView::initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    if (!init(viewSize, container)) return false;
    setDataSource(dataSource);
    updateCellPositions();
    updateContentSize();
    return true;
}

// Each list holds one reference for each of its cells, and a cell is in just one of the two lists.
TableView::~TableView() {
    for (TableViewCell* cell : cellsUsed_) cell->release();
    for (TableViewCell* cell : cellsFreed_) cell->release();
}

bool TableView::init(const Size& viewSize, Node* container) {
    if (!ScrollView::init(viewSize, container)) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void TableView::setTableDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    // The same object also receives the scroll view's own callbacks.
    setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    // The order changes where each row sits, so shown cells must be placed anew; with none shown,
    // storing the order is enough.
    if (!cellsUsed_.empty()) reloadData();
}

// Asks the data source each time, so the answer can differ from the count positions_ was built
// with. No data source or a negative count gives 0.
long TableView::cellCount() {
    return dataSource_ ? std::max(0L, dataSource_->numberOfCellsInTableView(this)) : 0;
}

// Rows of 30, 50 and 20 give 0, 30, 80, 100: each row's start, then the total. Without rows the
// list is a single 0.
void TableView::updateCellPositions() {
    const long count = cellCount();
    positions_.assign(static_cast<size_t>(count) + 1, 0.0f);
    float along = 0;
    for (long i = 0; i < count; ++i) {
        positions_[static_cast<size_t>(i)] = along;
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        along += getDirection() == Direction::HORIZONTAL ? size.width : size.height;
    }
    positions_[static_cast<size_t>(count)] = along;
}

void TableView::updateContentSize() {
    const float total = positions_.empty() ? 0 : positions_.back();
    const Size& view = getViewSize();
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    // Across the scrolling direction the content is just as wide or high as the view.
    ScrollView::setContentSize(horizontal ? Size(total, view.height) : Size(view.width, total));
    resetOffsetOnNewDirection(lastDirection_);
}

void TableView::resetOffsetOnNewDirection(int& lastDirection) {
    const int direction = static_cast<int>(getDirection());
    // lastDirection_ starts at -1, which is no direction, so the first call resets the offset.
    // Later calls with the same direction leave the offset alone, which lets a reload keep its
    // place.
    if (direction == lastDirection) return;
    lastDirection = direction;
    // A list shown anew starts at its left end, or with its top at the top of the view.
    if (direction == static_cast<int>(Direction::HORIZONTAL)) {
        ScrollView::setContentOffset(Vec2::ZERO);
    } else {
        ScrollView::setContentOffset(Vec2(0, minContainerOffset().y));
    }
}

Vec2 TableView::cellOffsetFromIndex(long idx) {
    // An index out of range is clamped: a negative one gives the first start, one past the last
    // row gives the total.
    const size_t i = static_cast<size_t>(std::max(0L, std::min(idx, static_cast<long>(positions_.size()) - 1)));
    const float along = positions_.empty() ? 0 : positions_[i];
    return getDirection() == Direction::HORIZONTAL ? Vec2(along, 0) : Vec2(0, along);
}

// With starts 0, 30, 80 and total 100, a point at 30 gives row 1 and one at 95 gives row 2. A
// point before the first row gives row 0 and one past the end gives the last row; -1 is returned
// only when there are no rows.
long TableView::cellIndexFromOffset(const Vec2& offset) {
    const long count = static_cast<long>(positions_.size()) - 1;
    if (count <= 0) return -1;
    const float along = getDirection() == Direction::HORIZONTAL ? offset.x : offset.y;
    // The last row whose start is at or before the point.
    const auto next = std::upper_bound(positions_.begin(), positions_.begin() + count, along);
    return std::max(0L, static_cast<long>(next - positions_.begin()) - 1);
}

// The flip also takes off the row's own height, because a cell is placed by its lower edge. With
// content 100 high and rows of 30, 50 and 20, row 0 lands at 100 - 0 - 30 = 70 and row 2 at 100 -
// 80 - 20 = 0.
Vec2 TableView::offsetFromIndex(long idx) {
    Vec2 offset = cellOffsetFromIndex(idx);
    if (getDirection() != Direction::HORIZONTAL && fillOrder_ == VerticalFillOrder::TOP_DOWN && dataSource_) {
        const Size size = dataSource_->tableCellSizeForIndex(this, idx);
        offset.y = getContainer()->getContentSize().height - offset.y - size.height;
    }
    return offset;
}

// A point has no height, so the flip is only the content height minus y: in a list 100 high, y =
// 75 becomes 25.
long TableView::indexFromOffset(Vec2 offset) {
    if (getDirection() != Direction::HORIZONTAL && fillOrder_ == VerticalFillOrder::TOP_DOWN)
        offset.y = getContainer()->getContentSize().height - offset.y;
    const long count = cellCount();
    const long idx = cellIndexFromOffset(offset);
    if (idx < 0 || count == 0) return -1;
    // The data source may now report fewer rows than the positions were built for, so the result
    // is held to the current count.
    return std::min(idx, count - 1);
}

void TableView::reloadData() {
    for (TableViewCell* cell : cellsUsed_) {
        // The delegate is told first, while the cell still has its parent and its index.
        if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
        cell->removeFromParent();
        cell->reset();
        cellsFreed_.push_back(cell);   // keeps the used list's reference
    }
    cellsUsed_.clear();
    touchedCell_ = nullptr;
    updateCellPositions();
    updateContentSize();
    layoutVisibleCells();
}

// Searches only the cells in use, so a row out of sight normally gives null even though it exists.
TableViewCell* TableView::cellAtIndex(long idx) const {
    for (TableViewCell* cell : cellsUsed_)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

// Hands out the cell that has waited longest. Its index is already back to -1, but its content is
// still that of its former row, so the data source must fill it again.
TableViewCell* TableView::dequeueCell() {
    if (cellsFreed_.empty()) return nullptr;
    TableViewCell* cell = cellsFreed_.front();
    cellsFreed_.erase(cellsFreed_.begin());
    // The queue's reference goes to the pool, so the caller holds the cell as a new one.
    cell->autorelease();
    return cell;
}

// The cell must be in the used list, as the erase needs a found position. Its reference isn't
// released but passes to the freed queue, which keeps the cell alive when its parent lets go of
// it.
void TableView::recycle(TableViewCell* cell) {
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    // A press on this cell is forgotten, so the release can't report a tap on a cell that no
    // longer stands for the row.
    if (touchedCell_ == cell) touchedCell_ = nullptr;
    cellsUsed_.erase(std::find(cellsUsed_.begin(), cellsUsed_.end(), cell));
    cell->removeFromParent();
    cell->reset();
    cellsFreed_.push_back(cell);
}

void TableView::placeCell(TableViewCell* cell, long idx) {
    cell->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the lower left corner, the position is the cell's origin, which is what
    // offsetFromIndex returns.
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
    if (cell->getParent() != getContainer()) {
        cell->removeFromParent();
        getContainer()->addChild(cell);
    }
    // The used list's own reference, released in the destructor or carried over to the freed queue
    // by recycling.
    cell->retain();
    cellsUsed_.push_back(cell);
    // The new cell was appended at the end, so sorting restores the order by index that the list
    // promises.
    std::stable_sort(cellsUsed_.begin(), cellsUsed_.end(),
                     [](const TableViewCell* a, const TableViewCell* b) { return a->getIdx() < b->getIdx(); });
}

void TableView::updateCellAtIndex(long idx) {
    if (!dataSource_ || idx < 0 || idx >= cellCount()) return;
    // The old cell is recycled before the data source is asked, so that it's already in the queue
    // for dequeueCell.
    if (TableViewCell* old = cellAtIndex(idx)) recycle(old);
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    if (cell) placeCell(cell, idx);
}

void TableView::layoutVisibleCells() {
    // Callbacks made during a layout can change the offset and lead back here; the flag stops such
    // a nested run from altering the lists being worked on.
    if (inLayout_ || !dataSource_) return;
    const long count = cellCount();
    if (count == 0) return;
    inLayout_ = true;
    const Node* container = getContainer();
    // The scale divides the offset and the view size below, so a scale of 0 is replaced by 1.
    const float sx = container->getScaleX() != 0 ? container->getScaleX() : 1;
    const float sy = container->getScaleY() != 0 ? container->getScaleY() : 1;
    // The window in the container's own units. With offset (0, -200), a view 100 high and scale 1
    // it spans y 200 to 300; at scale 2 it spans 100 to 150.
    const Vec2 low(-getContentOffset().x / sx, -getContentOffset().y / sy);
    const Vec2 high = low + Vec2(getViewSize().width / sx, getViewSize().height / sy);
    // The two corners of the window in sight name the first and the last row in it.
    long a = indexFromOffset(Vec2(low.x, high.y));
    long b = indexFromOffset(Vec2(high.x, low.y));
    // A corner without a cell widens the range to that end of the list, so cells in sight aren't
    // missed.
    if (a < 0) a = 0;
    if (b < 0) b = count - 1;
    long first = std::min(a, b);
    long last = std::max(a, b);
    // A grid that scrolls sideways fills each column from the bottom: its first and last
    // cells sit at the other two corners.
    for (const Vec2& corner : {low, high}) {
        const long idx = indexFromOffset(corner);
        if (idx < 0) continue;
        first = std::min(first, idx);
        last = std::max(last, idx);
    }
    // A copy, because recycle erases from cellsUsed_ while this loop runs.
    const std::vector<TableViewCell*> shown = cellsUsed_;
    for (TableViewCell* cell : shown)
        if (cell->getIdx() < first || cell->getIdx() > last) recycle(cell);
    // Runs after the recycling, so the data source can reuse the cells just freed. Rows that still
    // have a cell keep it untouched; a null answer leaves the row blank until the next layout asks
    // again.
    for (long idx = first; idx <= last; ++idx) {
        if (cellAtIndex(idx)) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
        if (cell) placeCell(cell, idx);
    }
    inLayout_ = false;
}

void TableView::setContentOffset(const Vec2& offset, bool animated) {
    ScrollView::setContentOffset(offset, animated);
    // The layout reads the offset back from the scroll view, so it must follow the base call.
    layoutVisibleCells();
}

TableViewCell* TableView::touchedCellAt(const Vec2& glPoint) {
    // Cell positions are in the container's space, so the touch is converted there, which also
    // accounts for scrolling and scale.
    const Vec2 local = getContainer()->convertToNodeSpace(glPoint);
    for (TableViewCell* cell : cellsUsed_) {
        long idx = cell->getIdx();
        // The area that counts is the row's size from the data source, not the cell node's own
        // size.
        const Size size = dataSource_ ? dataSource_->tableCellSizeForIndex(this, idx) : Size::ZERO;
        if (Rect(cell->getPositionX(), cell->getPositionY(), size.width, size.height).containsPoint(local))
            return cell;
    }
    return nullptr;
}

bool TableView::onTouchBegan(Touch* touch, EventTouch* event) {
    if (!isRunning() || !isVisible()) return false;
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    touchedCell_ = touchedCellAt(touch->getLocation());
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
    // The touch is kept even when it hit no cell, since it may still scroll the table.
    return true;
}

void TableView::onTouchMoved(Touch* touch, EventTouch* event) {
    const Vec2 before = getContentOffset();
    ScrollView::onTouchMoved(touch, event);
    // Movement that doesn't change the offset keeps the press alive. If the scrolling has already
    // recycled the cell, touchedCell_ is null and nothing more is reported for it.
    if (touchedCell_ && (getContentOffset().x != before.x || getContentOffset().y != before.y)) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
        touchedCell_ = nullptr;
    }
}

void TableView::onTouchEnded(Touch* touch, EventTouch* event) {
    TableViewCell* cell = touchedCell_;
    // Cleared before the delegate is called, because its handler may reload the table; the local
    // copy serves the calls below.
    touchedCell_ = nullptr;
    // A tap counts only when the finger is lifted inside the view; the highlight is taken off
    // before the tap is reported.
    if (cell && isVisible() && tableDelegate_ && isPointInView(touch->getLocation())) {
        tableDelegate_->tableCellUnhighlight(this, cell);
        tableDelegate_->tableCellTouched(this, cell);
    }
    ScrollView::onTouchEnded(touch, event);
}

// Ends the press without reporting a tap.
void TableView::onTouchCancelled(Touch* touch, EventTouch* event) {
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
    touchedCell_ = nullptr;
    ScrollView::onTouchCancelled(touch, event);
}

} // namespace platform
