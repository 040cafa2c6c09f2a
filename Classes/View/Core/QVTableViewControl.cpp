/*
 * Extends the engine's table with grids and with a touch listener that lets touches pass on to the
 * cells. With more than one column, content size, cell position and the lookup from point to index
 * are all computed here from one generic cell size; otherwise each goes to the base class. The
 * position and lookup formulas are inverses and must change together, or taps would land on the
 * wrong cell. The listener is installed on entering the scene and dropped on leaving it.
 */
#include "View/Core/QVTableViewControl.h"

#include <algorithm>
#include <cmath>

#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/TouchDispatcher.h"

namespace Quarvel {

QVTableViewControl* QVTableViewControl::create(platform::TableViewDataSource* dataSource,
                                               const platform::Size& viewSize) {
    return create(dataSource, viewSize, nullptr);
}

QVTableViewControl* QVTableViewControl::create(platform::TableViewDataSource* dataSource,
                                               const platform::Size& viewSize, platform::Node* container) {
    QVTableViewControl* table = new QVTableViewControl();
    // A table that fails to initialise has not been autoreleased yet, so it is deleted directly.
    if (!table->initWithDataSource(dataSource, viewSize, container)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    return table;
}

QVTableViewControl::~QVTableViewControl() {
    if (listener_) {
        platform::TouchDispatcher::shared().removeEventListener(listener_);
        platform::releaseAndNull(listener_);
    }
}

void QVTableViewControl::onEnter() {
    platform::TableView::onEnter();
    registerWithTouchDispatcher();
}

void QVTableViewControl::onExit() {
    if (listener_) {
        platform::TouchDispatcher::shared().removeEventListener(listener_);
        platform::releaseAndNull(listener_);
    }
    platform::TableView::onExit();
}

void QVTableViewControl::registerWithTouchDispatcher() {
    // Repeated calls are harmless while a listener is installed; onExit() clears the pointer so
    // the next onEnter() can install a new one.
    if (listener_) return;
    platform::assignRetained(listener_, platform::EventListenerTouchOneByOne::create());
    // Not swallowing lets a touch this table accepts still reach listeners with a later priority,
    // such as the cells.
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](platform::Touch* t, platform::EventTouch* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](platform::Touch* t, platform::EventTouch* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](platform::Touch* t, platform::EventTouch* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](platform::Touch* t, platform::EventTouch* e) { onTouchCancelled(t, e); };
    // A priority of 0 is registered as -1. setTouchPriority() does not touch an installed
    // listener, so a new value waits for the next registration.
    platform::TouchDispatcher::shared().addEventListenerWithFixedPriority(listener_,
                                                                          touchPriority_ == 0 ? -1 : touchPriority_);
}

void QVTableViewControl::setColCount(unsigned columns) {
    // Both 0 and 1 mean the plain list, because grid() asks for more than one; this also keeps the
    // grid formulas from dividing by zero.
    columns_ = columns;
    if (getDirection() == Direction::BOTH) {
        updateCellPositions();
        updateContentSize();
    }
}

platform::Size QVTableViewControl::genericCellSize() {
    // Index -1 asks the data source for its default size, so sizes set for single rows have no
    // effect in a grid. Without a data source the size is zero.
    return getDataSource() ? getDataSource()->tableCellSizeForIndex(this, -1) : platform::Size::ZERO;
}

void QVTableViewControl::updateContentSize() {
    if (!grid()) {
        platform::TableView::updateContentSize();
        return;
    }
    const platform::Size cell = genericCellSize();
    const long count = cellCount();
    // A partly filled last line takes full space: 10 cells in 3 columns make 4 lines, which at a
    // cell height of 80 is 320.
    const float lines = std::ceil(static_cast<float>(count) / static_cast<float>(columns_));
    const platform::Node* container = getContainer();
    // The view size is converted to the container's own scale: at scale 0.5 a view 300 wide needs
    // content 600 wide to fill it. A scale of 0 counts as 1 to avoid dividing by zero.
    const float vw = getViewSize().width / (container->getScaleX() != 0 ? container->getScaleX() : 1);
    const float vh = getViewSize().height / (container->getScaleY() != 0 ? container->getScaleY() : 1);
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    if (horizontal) {
        platform::ScrollView::setContentSize(
            platform::Size(std::max(vw, lines * cell.width), std::max(vh, columns_ * cell.height)));
    } else {
        // Any direction other than horizontal is laid out as vertical. The maximum keeps the
        // content from being smaller than the view.
        platform::ScrollView::setContentSize(
            platform::Size(std::max(vw, columns_ * cell.width), std::max(vh, lines * cell.height)));
    }
    resetOffsetOnNewDirection(lastGridDirection_);
}

platform::Vec2 QVTableViewControl::cellOffsetFromIndex(long idx) {
    if (!grid()) return platform::TableView::cellOffsetFromIndex(idx);
    const platform::Size cell = genericCellSize();
    const long c = static_cast<long>(columns_);
    if (getDirection() == Direction::HORIZONTAL) {
        const float h = getViewSize().height;
        return platform::Vec2((idx / c) * cell.width, (idx % c) * cell.height + (h / c - cell.height) / 2);
    }
    const float w = getViewSize().width;
    // The margin centres a cell in its share of the view width, but the cells then follow at their
    // own width. With a view 300 wide, 3 columns and cells of 90 x 80, the margin is 5 and index 4
    // lies at (95, 80).
    return platform::Vec2((idx % c) * cell.width + (w / c - cell.width) / 2, (idx / c) * cell.height);
}

long QVTableViewControl::cellIndexFromOffset(const platform::Vec2& offset) {
    if (!grid()) return platform::TableView::cellIndexFromOffset(offset);
    const platform::Size cell = genericCellSize();
    const long c = static_cast<long>(columns_);
    // A cell without an extent cannot be hit, and dividing by it below would be invalid.
    if (cell.width <= 0 || cell.height <= 0) return -1;
    // The inverse of the cell positions: cells follow each other at their own size from
    // the margin, so a point maps to the cell it lies on.
    auto column = [c](float along, float margin, float size) {
        // Clamping gives points in the side margins to the nearest column. With a margin of 5,
        // cells 90 wide and 3 columns, x = 100 gives column 1, and x = 290 works out as 3 and is
        // cut to 2.
        return std::max(0L, std::min(c - 1, static_cast<long>((along - margin) / size)));
    };
    if (getDirection() == Direction::HORIZONTAL) {
        const float margin = (getViewSize().height / c - cell.height) / 2;
        return column(offset.y, margin, cell.height) + static_cast<long>(offset.x / cell.width) * c;
    }
    const float margin = (getViewSize().width / c - cell.width) / 2;
    return column(offset.x, margin, cell.width) + static_cast<long>(offset.y / cell.height) * c;
}

void QVTableViewControl::onTouchMoved(platform::Touch* touch, platform::EventTouch* event) {
    if (!isTouchEnabled()) return;
    // A tutorial arrow must stay on what it points at.
    if (RTSTriggerActionPromptUI::shared()->getCurrentTarget() != 0) return;
    platform::TableView::onTouchMoved(touch, event);
}

} // namespace Quarvel
