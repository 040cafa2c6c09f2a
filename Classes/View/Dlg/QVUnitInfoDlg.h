#pragma once

#include <string>

#include "View/Core/QVUIDialog.h"

namespace platform {
class Label;
}

namespace Quarvel {

class QVBarUI;
class QVItem;
class QVLabelElement;
class QVWeaponFactory;

// The statistics of one unit type, mine or technology: its picture, name and research
// level, description, a column of labelled bars and the cost of one unit. It only
// informs.
class QVUnitInfoDlg : public QVUIDialog {
public:
    static QVUnitInfoDlg* shared();   // created on first use, kept for the process
    static void purge();
    static QVUnitInfoDlg* create();
    ~QVUnitInfoDlg() override;

    static constexpr int kBarCount = 8;
    static constexpr const char* kLayout = "kvti/UnitInfoUI.kvti";

    // A new item forgets the factory of the last opener: one that sets none shows the
    // item's own cost. The item is kept by its id, so new tables are read afresh.
    void setItem(QVItem* item);
    QVItem* getItem() const;
    void setFactory(QVWeaponFactory* factory);
    // The factory set since the last item, looked up by its entity id; null when none.
    QVWeaponFactory* getFactory() const;
    void setCloseParent(bool close) { closeParent_ = close; }
    bool getCloseParent() const { return closeParent_; }
    unsigned getOpenCount() const { return openCount_; }

    // Bar INDEX (0 to 7) with its texts, made when missing; a null name hides it.
    void setupBar(int index, const char* name, const char* value, const char* added);
    QVBarUI* getBar(int index) const { return index >= 0 && index < kBarCount ? bars_[index] : nullptr; }
    // The metal, oil and uranium labels of the cost (0 to 2); null before the first opening.
    QVLabelElement* getResourceLabel(int index) const { return index >= 0 && index < 3 ? resources_[index] : nullptr; }
    // r1 to r5 and the time of one unit, as shown.
    void getCost(int out[6]) const;
    void setBarInfo(const std::string&, int, int, bool) {}
    void addBarUI() {}
    void delBarUI(int index) { setupBar(index, nullptr, nullptr, nullptr); }

    void onBtnClose(platform::Ref*, int);
    void onBtnReturn(platform::Ref*, int);

    void openDialog(bool withOverlay) override;
    using QVUIDialog::openDialog;
    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;
    // The members the layout binds.
    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVUnitInfoDlg() {
        addCornerSelectors<QVUnitInfoDlg>();
    }
    void fill();

    int itemId_ = 0;
    unsigned factoryId_ = 0;
    bool closeParent_ = true;
    unsigned openCount_ = 0;
    bool read_ = false;
    platform::Label* lblTitle = nullptr;
    platform::Node* btnReturn = nullptr;
    platform::Label* lblDesc = nullptr;
    platform::Node* nodeImg = nullptr;
    platform::Node* nodeBar = nullptr;
    QVBarUI* bars_[kBarCount] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};   // retained
    QVLabelElement* resources_[3] = {nullptr, nullptr, nullptr};   // retained
};

} // namespace Quarvel
