#pragma once

#include "View/Core/QVUIDialog.h"

namespace Quarvel {

// The small panel under the header that explains one resource (its name and capacity)
// or the power balance (produced and used); opened from the header's rows. A touch
// outside its box closes it.
class QVResourceUI : public QVUIDialog {
public:
    static QVResourceUI* shared();   // created and kept on first use
    static void purge();

    bool init() override;
    // 0, 1, 2: r1, r2, r3; 6: power.
    void setIdx(int index) { index_ = index; }
    int getIdx() const { return index_; }

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void initDialog() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;

    platform::Node* getNodeContainer() const { return nodeContainer_; }
    platform::Node* getLblResTitle() const { return lblResTitle_; }
    platform::Node* getLblResOutput() const { return lblResOutput_; }
    platform::Node* getLblResCapacity() const { return lblResCapacity_; }

    static constexpr const char* kLayout = "kvti/ResourceUI.kvti";

private:
    void refill();

    int index_ = 0;
    platform::Node* nodeContainer_ = nullptr;
    platform::Node* lblResTitle_ = nullptr;
    platform::Node* lblResOutput_ = nullptr;
    platform::Node* lblResCapacity_ = nullptr;
};

} // namespace Quarvel
