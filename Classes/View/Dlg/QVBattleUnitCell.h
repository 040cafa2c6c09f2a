#pragma once

#include "View/Core/QVTableViewCell.h"

namespace platform {
class Label;
class Sprite;
}

namespace Quarvel {

// A small cell of one unit type: its icon and count, and for units that were deployed a
// skull with the number of dead.
class QVBattleUnitCell : public QVTableViewItem {
public:
    static QVBattleUnitCell* create();
    void onUpdate() override;

    platform::Node* getBackground() const { return background_; }
    platform::Node* getIconNode() const { return iconNode_; }
    platform::Sprite* getIcon() const { return icon_; }
    platform::Label* getCountLabel() const { return count_; }
    platform::Sprite* getSkull() const { return skull_; }
    platform::Label* getDeadLabel() const { return dead_; }

private:
    QVBattleUnitCell() = default;

    platform::Node* background_ = nullptr;   // children of the cell
    platform::Node* iconNode_ = nullptr;
    platform::Sprite* icon_ = nullptr;       // a child of the icon node
    platform::Label* count_ = nullptr;
    platform::Sprite* skull_ = nullptr;
    platform::Label* dead_ = nullptr;
};

} // namespace Quarvel
