#pragma once

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVUIDialog.h"
#include "View/Dlg/QVBuildDlgCell.h"

namespace Quarvel {

class QVBuildTableModel;
class QVStoreTableModel;

// The build panel, from which the player places new buildings: three group tabs with
// badges of what may still be built, over a sideways strip of building cards. It stands
// at the bottom of the window, and the dialog canvas lies over it there.
class QVBuildDlg : public QVUIDialog {
public:
    static constexpr const char* kLayout = "kvti/BuildDlg.kvti";
    static constexpr int LIST_STORE = 1;
    static constexpr int LIST_BUILDINGS = 2;

    static QVBuildDlg* shared();   // created on first use, kept for the process
    static void purge();
    ~QVBuildDlg() override;

    using QVUIDialog::openDialog;
    // Opens on this list kind and group, which the next openings keep.
    void openDialog(int listKind, int group);
    void openDialog(bool withOverlay) override;
    bool isAtWindowBottom() const override { return true; }

    void initDialog() override;
    void switchTab();
    void showTable();
    void checkPromptUI();
    void tick(float dt) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event) override;
    void onEnter() override;
    platform::Node* createDialog() override;
    // Slides the panel out, then closes it.
    void closeWithSlide();

    int getListKind() const { return listKind_; }
    int getGroup() const { return group_; }
    QVBuildTableModel* getBuildModel() const { return buildModel_; }
    QVTableTemplate<QVBuildDlgCell>* getTable() const { return table_; }
    // The card on screen for a row; null when none is.
    QVBuildDlgCell* cellAt(int row) const;
    // The tab button of a group (1 to 3).
    platform::Node* tabOf(int group) const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVBuildDlg();

    int listKind_ = 0;
    int group_ = 0;
    bool closing_ = false;
    QVBuildTableModel* buildModel_ = nullptr;   // owned
    QVStoreTableModel* storeModel_ = nullptr;   // retained
    IQVTableViewModel* shownModel_ = nullptr;   // one of the two
    QVTableTemplate<QVBuildDlgCell>* table_ = nullptr;   // retained, made on the first showing
};

} // namespace Quarvel
