#pragma once

#include "Platform/Draw/TableView.h"

namespace platform {
class EventListenerTouchOneByOne;
}

namespace Quarvel {

// The table view of every list: its own touch listener at -601 that never claims a touch
// for good (the cells, at -600, see the taps), grids of several cells per row, and no
// scrolling while the tutorial points at something.
class QVTableViewControl : public platform::TableView {
public:
    static QVTableViewControl* create(platform::TableViewDataSource* dataSource, const platform::Size& viewSize);
    static QVTableViewControl* create(platform::TableViewDataSource* dataSource, const platform::Size& viewSize,
                                      platform::Node* container);
    ~QVTableViewControl() override;

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher();

    // Cells per row (vertical) or per column (horizontal); 1 is the plain list. Both-ways
    // tables take it at once, the others at the next reload.
    void setColCount(unsigned columns);
    unsigned getColCount() const { return columns_; }
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    int getTouchPriority() const { return touchPriority_; }
    platform::EventListenerTouchOneByOne* getTouchListener() const { return listener_; }

    platform::Vec2 cellOffsetFromIndex(long idx) override;
    long cellIndexFromOffset(const platform::Vec2& offset) override;
    void updateContentSize() override;

    void onTouchMoved(platform::Touch* touch, platform::EventTouch* event) override;

private:
    QVTableViewControl() = default;
    bool grid() const { return columns_ > 1; }
    platform::Size genericCellSize();

    platform::EventListenerTouchOneByOne* listener_ = nullptr;   // retained while installed
    int touchPriority_ = -601;
    unsigned columns_ = 1;
    int lastGridDirection_ = -1;   // the direction of the last grid content size
};

// What owns a table and hands it out.
class QVTableViewContainer {
public:
    virtual ~QVTableViewContainer() = default;
    virtual platform::TableView* getTableView() = 0;
};

} // namespace Quarvel
