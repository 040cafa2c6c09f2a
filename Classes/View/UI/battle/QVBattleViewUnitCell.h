#pragma once

#include "View/Core/QVTableViewCell.h"

namespace platform {
class Label;
class Node;
class Sprite;
}

namespace Quarvel {

class QVData;

// The cell of one army group, shared by three lists; the table's type says whose rows it
// draws: 1 the attack result's lost units, 2 the replay result's, any other the visitor
// HUD's groups.
class QVBattleViewUnitCell : public QVTableViewCell {
public:
    static QVBattleViewUnitCell* create();
    void drawCell(int row) override;

    platform::Node* getBackground() const { return background_; }
    platform::Node* getBottom() const { return bottom_; }
    platform::Sprite* getIcon() const { return icon_; }
    platform::Sprite* getSmallIcon() const { return smallIcon_; }
    platform::Label* getNumberLabel() const { return number_; }

    static constexpr const char* kSlotImage = "images/icon/slot_an.png";
    static constexpr const char* kSlotBottomImage = "images/icon/slot_an_b.png";

private:
    QVData* recordOf(int row) const;
    void build();
    // The group's picture: the medium icon up to unit type 5999, the small one for heroes.
    void showIcon(int unitType, float width, float height);

    platform::Node* background_ = nullptr;   // children of the cell
    platform::Node* bottom_ = nullptr;
    platform::Sprite* icon_ = nullptr;
    platform::Sprite* smallIcon_ = nullptr;
    platform::Label* number_ = nullptr;
    int builtType_ = -2;   // the table type the parts were made for
};

} // namespace Quarvel
