#pragma once

#include <string>

#include "View/Core/QVUIDialog.h"

namespace platform {
class ControlButton;
class Label;
}

namespace Quarvel {

class QVBarUI;
class QVData;
class QVItem;
class QVLabelElement;

// The research of the next level of one unit, mine or technology: what it costs in
// resources and time, what it costs to have at once for credits, and how the level, the
// cost of one unit and its statistics change. Research starts for resources (the missing
// ones offered first) or the level is bought finished.
class QVUnitTrainInfoDlg : public QVUIDialog {
public:
    static QVUnitTrainInfoDlg* shared();   // created on first use, kept for the process
    static void purge();
    static QVUnitTrainInfoDlg* create();
    ~QVUnitTrainInfoDlg() override;

    static constexpr int kBarCount = 6;
    static constexpr const char* kLayout = "kvti/BuildingInfoUI.kvti";

    // The item is kept by its id, so that new tables are read afresh.
    void setItem(QVItem* item);
    QVItem* getItem() const;
    void setCloseParent(bool close) { closeParent_ = close; }
    bool getCloseParent() const { return closeParent_; }
    int getInstantPrice() const { return instantPrice_; }
    // "r1", "r2", "r3" and "time" of the research as shown; null before the first opening.
    QVData* getCost() const { return cost_; }
    unsigned getOpenCount() const { return openCount_; }

    // Bar INDEX (0 to 5) with its texts, made when missing; a null name hides it.
    void setupBar(int index, const char* name, const char* value, const char* added);
    QVBarUI* getBar(int index) const { return index >= 0 && index < kBarCount ? bars_[index] : nullptr; }
    // The change of the cost of one unit: 0 metal, 1 oil, 2 uranium; null before the first opening.
    QVLabelElement* getResourceLabel(int index) const { return index >= 0 && index < 3 ? resources_[index] : nullptr; }

    void onBtnClose(platform::Ref*, int);
    void onBtnReturn(platform::Ref*, int);
    // Starts the research; also the continuation of the missing-resources dialog.
    void onBtnUpgradeCallBack(int, void*);
    void onBtnUpgradeCallBack() { onBtnUpgradeCallBack(0, nullptr); }
    void instatntConfirm();
    void instatntCallback(int price, void* pointer);

    void openDialog(bool withOverlay) override;
    using QVUIDialog::openDialog;
    void tick(float dt) override;
    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVUnitTrainInfoDlg();
    platform::Label* label(const char* name) const;
    void show(const char* name, bool visible) const;
    void fill();
    void fillCosts(QVItem* item);
    void fillBars(QVItem* item);
    void research();
    void instant();
    bool prompted() const;
    void backToCentre();

    int itemId_ = 0;
    int instantPrice_ = 0;
    bool closeParent_ = true;
    unsigned openCount_ = 0;
    bool checked_ = false;
    QVData* cost_ = nullptr;   // retained, made once
    QVBarUI* bars_[kBarCount] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};   // retained once made
    QVLabelElement* resources_[3] = {nullptr, nullptr, nullptr};                          // retained once made
};

} // namespace Quarvel
