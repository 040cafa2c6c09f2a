#pragma once

#include <string>
#include <vector>

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

// One flag of the picker's grid: the flag picture, its background and the frame that
// marks the chosen one.
class QVUnionFlagCell : public QVTableViewCell {
public:
    static constexpr const char* kLayoutFile = "kvti/lianmeng/flag_cell.kvti";
    static QVUnionFlagCell* create();
    bool init() override;
    void onEnter() override;
    void drawCell(int row) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    platform::Node* getMember(const std::string& name) const;
    int getFlag() const { return flag_; }
    int getRow() const { return row_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVUnionFlagCell();
    int flag_ = -1;
    int row_ = -1;
    platform::Node* slots_[4] = {};
};

// The union flag picker: 32 flags in rows of five; the chosen one is sent as the union's
// flag through the information dialog. The choice outlives closing, as the dialog does.
class QVUnionFlagDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/lianmeng/union_set_flag.kvti";
    static constexpr int kFlagCount = 32;
    static constexpr int kColumns = 5;
    static constexpr int kCellSide = 140;
    static constexpr int kViewWidth = 700;
    static constexpr int kViewHeight = 300;

    static QVUnionFlagDlg* shared();
    static void purge();
    static QVUnionFlagDlg* create();
    ~QVUnionFlagDlg() override;

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    virtual int getSelectedIndex() const { return selectedIndex_; }
    virtual void setSelectedIndex(int index) { selectedIndex_ = index; }
    // The flag number of the row; -1 outside the list.
    int getDataByIndex(int row) const;
    void prepareData();
    void showFlagTable();
    QVTableTemplate<QVUnionFlagCell>* getTable() const { return table_; }
    QVUnionFlagCell* cellAt(int row) const;
    void onBtnClose(platform::Ref* sender, int event);
    void onBtnReturn(platform::Ref* sender, int event);

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVUnionFlagDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }

    std::vector<int> flags_;
    int selectedIndex_ = -1;
    QVTableTemplate<QVUnionFlagCell>* table_ = nullptr;   // retained, made once
};

} // namespace Quarvel
