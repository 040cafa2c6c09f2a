#pragma once

#include <map>

#include "Platform/Draw/Layer.h"
#include "Platform/Draw/TableView.h"
#include "View/Core/QVFloatingBox.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Core/QVTableViewControl.h"

namespace Quarvel {

class IQVTableViewModel;

// A list of one cell class: the layer that holds the table, the table's data source and
// delegate. The owning dialog sets the sizes and the number of rows, creates the table
// with this template as its data source, and reloads it when its rows change.
template <class Cell>
class QVTableTemplate : public platform::Layer,
                        public platform::TableViewDelegate,
                        public platform::TableViewDataSource,
                        public QVTableViewContainer {
public:
    static QVTableTemplate* create() { return platform::createAutoreleased<QVTableTemplate>(); }

    ~QVTableTemplate() override {
        if (tableView_) {
            tableView_->setDataSource(nullptr);
            tableView_->setTableDelegate(nullptr);
        }
        platform::releaseAndNull(tableView_);
        rowSizes_.clear();
    }

    bool init() override {
        if (!platform::Layer::init()) return false;
        cellCount_ = 10;
        return true;
    }

    virtual void setTableType(int type) { tableType_ = type; }
    virtual void setTableViewModel(IQVTableViewModel* model) { model_ = model; }
    virtual void setCellSize(int row, float width, float height) { rowSizes_[row] = platform::Size(width, height); }
    virtual void setTableViewTouchEnabled(bool enabled) {
        if (tableView_) tableView_->setTouchEnabled(enabled);
    }
    virtual void setTableViewBounceable(bool bounceable) {
        if (tableView_) tableView_->setBounceable(bounceable);
    }
    void scrollViewDidScroll(platform::ScrollView*) override { QVFloatingBox::shared()->hide(); }
    void scrollViewDidZoom(platform::ScrollView*) override {}
    void tableCellHighlight(platform::TableView*, platform::TableViewCell* cell) override {
        if (auto* own = dynamic_cast<QVTableViewCell*>(cell)) own->onCellHighlight(static_cast<int>(cell->getIdx()));
    }
    void tableCellUnhighlight(platform::TableView*, platform::TableViewCell* cell) override {
        if (auto* own = dynamic_cast<QVTableViewCell*>(cell)) own->onCellUnHighlight(static_cast<int>(cell->getIdx()));
    }
    void tableCellTouched(platform::TableView*, platform::TableViewCell* cell) override {
        if (auto* own = dynamic_cast<QVTableViewCell*>(cell)) own->onCellTouched(static_cast<int>(cell->getIdx()));
    }
    // A row's own size, else the default one; the table asks with -1 for the default.
    virtual platform::Size cellSizeForTable(platform::TableView*, long row) {
        auto found = rowSizes_.find(static_cast<int>(row));
        if (found != rowSizes_.end()) return found->second;
        return platform::Size(static_cast<float>(cellWidth_), static_cast<float>(cellHeight_));
    }
    platform::Size tableCellSizeForIndex(platform::TableView* table, long row) override {
        return cellSizeForTable(table, row);
    }
    // The cell shown for the row, else one waiting in the recycle queue, else null.
    virtual platform::TableViewCell* getCellAtIndex(int row) {
        if (!tableView_) return nullptr;
        if (platform::TableViewCell* shown = tableView_->cellAtIndex(row)) return shown;
        return tableView_->dequeueCell();
    }
    platform::TableViewCell* tableCellAtIndex(platform::TableView* table, long row) override {
        platform::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
        if (!cell) cell = Cell::create();
        if (!cell) return nullptr;
        if (auto* item = dynamic_cast<QVTableViewItem*>(cell)) item->setTableViewModel(model_);
        auto* own = dynamic_cast<QVTableViewCell*>(cell);
        if (own) {
            own->setType(tableType_);
            own->drawCell(static_cast<int>(row));
        }
        return cell;
    }
    long numberOfCellsInTableView(platform::TableView*) override { return cellCount_; }
    virtual void setNumberOfCellsInTableView(unsigned count) { cellCount_ = count; }
    platform::TableView* getTableView() override { return tableView_; }

    // The table this template feeds (held); null lets it go.
    void setTableViewControl(QVTableViewControl* table) { platform::assignRetained(tableView_, table); }
    QVTableViewControl* getTableViewControl() const { return tableView_; }

    // The usual set-up of a list: a table of the view size at (0, 0), fed and told by
    // this template, filled top-down along the direction and loaded. COLUMNS above 1
    // makes a grid.
    QVTableViewControl* setUpTable(unsigned columns = 1) {
        if (tableView_) {
            tableView_->removeFromParent();
            platform::releaseAndNull(tableView_);
        }
        const platform::Size view(static_cast<float>(viewWidth_), static_cast<float>(viewHeight_));
        QVTableViewControl* table = QVTableViewControl::create(this, view);
        if (!table) return nullptr;
        setTableViewControl(table);
        if (columns > 1) table->setColCount(columns);
        table->setPosition(0, 0);
        table->setTableDelegate(this);
        addChild(table);
        table->setViewSize(view);
        table->setDirection(direction_ == 0 ? platform::ScrollView::Direction::HORIZONTAL
                                            : platform::ScrollView::Direction::VERTICAL);
        table->setVerticalFillOrder(platform::TableView::VerticalFillOrder::TOP_DOWN);
        table->reloadData();
        return table;
    }
    void reloadData() {
        if (tableView_) tableView_->reloadData();
    }

    // 0 horizontal, 1 vertical.
    void setDirection(int direction) { direction_ = direction; }
    int getDirection() const { return direction_; }
    void setViewSize(int width, int height) {
        viewWidth_ = width;
        viewHeight_ = height;
    }
    void setDefaultCellSize(int width, int height) {
        cellWidth_ = width;
        cellHeight_ = height;
    }
    int getTableType() const { return tableType_; }
    IQVTableViewModel* getTableViewModel() const { return model_; }
    unsigned getNumberOfCells() const { return cellCount_; }

private:
    QVTableViewControl* tableView_ = nullptr;   // retained
    IQVTableViewModel* model_ = nullptr;        // not owned
    int direction_ = 1;
    int tableType_ = 0;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    unsigned cellCount_ = 0;
    std::map<int, platform::Size> rowSizes_;
};

} // namespace Quarvel
