#pragma once

#include <vector>

namespace Quarvel {

// The list of a battle-frame service that holds each of its items with a reference, and
// the count of the frames it has run. The services walk the list newest first and drop
// finished items on the way.
template <class Item>
class RTSRetainedItems {
public:
    const std::vector<Item*>& getItems() const { return items_; }
    unsigned getTickCount() const { return tickCount_; }

protected:
    RTSRetainedItems() = default;
    RTSRetainedItems(const RTSRetainedItems&) = delete;
    RTSRetainedItems& operator=(const RTSRetainedItems&) = delete;
    ~RTSRetainedItems() { releaseAll(); }

    void retainBack(Item* item) {
        item->retain();
        items_.push_back(item);
    }
    // Drops the item at I.
    void releaseAt(size_t i) {
        Item* item = items_[i];
        items_.erase(items_.begin() + static_cast<long>(i));
        item->release();
    }
    // Drops the first place of the item; the list may have moved since it was looked at.
    void releaseItem(Item* item) {
        for (size_t j = 0; j < items_.size(); ++j) {
            if (items_[j] == item) {
                releaseAt(j);
                return;
            }
        }
    }
    // Every item detached, the last first, then dropped.
    void detachAndReleaseAll() {
        for (size_t i = items_.size(); i-- > 0;) items_[i]->onDettach();
        releaseAll();
    }
    // The list is emptied before the releases, so a release that reaches the service
    // finds it empty.
    void releaseAll() {
        std::vector<Item*> items;
        items.swap(items_);
        for (Item* item : items) item->release();
    }
    void countTick() { ++tickCount_; }
    void resetTickCount() { tickCount_ = 0; }

    std::vector<Item*> items_;   // each retained
    unsigned tickCount_ = 0;
};

} // namespace Quarvel
