#pragma once

namespace Quarvel {

class QVItem;
class QVWeaponFactory;

// The statistics of one unit type, mine or technology. So far only what its openers hand
// it: the item and, from a barracks, the weapon factory whose level prices the unit.
class QVUnitInfoDlg {
public:
    static QVUnitInfoDlg* shared();   // created on first use
    static void purge();

    // A new item forgets the factory of the last opener: one that sets none shows the
    // item's own cost.
    void setItem(QVItem* item);
    QVItem* getItem() const;
    void setFactory(QVWeaponFactory* factory);
    // The factory set since the last item, looked up by its entity id; null when none.
    QVWeaponFactory* getFactory() const;
    void openDialog() { ++openCount_; }
    unsigned getOpenCount() const { return openCount_; }

private:
    QVUnitInfoDlg() = default;
    QVUnitInfoDlg(const QVUnitInfoDlg&) = delete;
    QVUnitInfoDlg& operator=(const QVUnitInfoDlg&) = delete;

    int itemId_ = 0;
    unsigned factoryId_ = 0;
    unsigned openCount_ = 0;
};

} // namespace Quarvel
