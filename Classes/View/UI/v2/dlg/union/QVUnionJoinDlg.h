#pragma once

#include <map>
#include <string>
#include <vector>

#include "Model/QVUnionModel.h"
#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class QVEditBox;
class QVVoUnion;

// The lists of the join dialog: 1 recommended unions, 2 creating one, 3 the search.
typedef int QV_UNION_LIST_TYPE;

// One union of the join dialog's lists with its apply button.
class QVUnionJoinCell : public QVTableViewCell {
public:
    static constexpr const char* kLayoutFile = "kvti/lianmeng/union_cell.kvti";
    // Seconds after leaving a union before the player may apply again.
    static constexpr int kLeaveWait = 172800;

    static QVUnionJoinCell* create();
    ~QVUnionJoinCell() override;
    bool init() override;
    void onEnter() override;
    void drawCell(int row) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    void onJoinUnionCallBack(QV_UNION_ERROR result);
    platform::Node* getMember(const std::string& name) const;
    bool isApplied() const { return applied_; }
    QVVoUnion* getUnion() const { return union_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVUnionJoinCell();
    void enableAdd(bool enabled);

    QVVoUnion* union_ = nullptr;   // retained
    bool applied_ = false;
    platform::Node* slots_[6] = {};
};

// The dialog of a player in no union: recommended unions, creating one for 1000 credits,
// and searching by name; a union is applied to from its row.
class QVUnionJoinDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/lianmeng/union_join.kvti";
    static constexpr int kCreateCredits = 1000;
    static constexpr int kLongestName = 12;   // display length: ASCII 1, others 2

    static QVUnionJoinDlg* shared();   // created on first use
    static void purge();
    static QVUnionJoinDlg* create();
    ~QVUnionJoinDlg() override;

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    using QVUIDialog::openDialog;
    void openDialog(bool withOverlay) override;
    // Openings asked for since the dialog was made.
    unsigned getOpenCount() const { return openCount_; }

    void onBtnTab1();
    void onBtnTab2();
    void onBtnTab3();
    void changeListType(QV_UNION_LIST_TYPE type);
    void updateUnionList();
    void showTable(QV_UNION_LIST_TYPE type);
    void createUnion();
    // The union of the row in the current list; null for the create tab or a missing row.
    QVVoUnion* getUnionByIndex(int row) const;
    void onRecommendCallback(QV_UNION_ERROR result, const std::vector<QVVoUnion*>& list);
    void onSearchCallback(QV_UNION_ERROR result, const std::vector<QVVoUnion*>& list);
    void createCallBack(QV_UNION_ERROR result);
    void onBtnClose(platform::Ref* sender, int event);
    void onBtnReturn(platform::Ref* sender, int event);

    QV_UNION_LIST_TYPE getListType() const { return listType_; }
    int getListSize(QV_UNION_LIST_TYPE type) const;
    QVEditBox* getNameField() const { return nameField_; }
    QVEditBox* getSearchField() const { return searchField_; }
    QVTableTemplate<QVUnionJoinCell>* getTable(QV_UNION_LIST_TYPE type) const;
    QVUnionJoinCell* cellAt(QV_UNION_LIST_TYPE type, int row) const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVUnionJoinDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    void selectTab(int tab);
    // Replaces the list's records, holding one reference to each.
    static void refill(std::map<int, QVVoUnion*>& list, const std::vector<QVVoUnion*>& unions);

    QV_UNION_LIST_TYPE listType_ = 1;
    unsigned openCount_ = 0;
    std::map<int, QVVoUnion*> recommended_;   // one reference each
    std::map<int, QVVoUnion*> found_;         // one reference each
    QVTableTemplate<QVUnionJoinCell>* recommendedTable_ = nullptr;   // retained
    QVTableTemplate<QVUnionJoinCell>* searchTable_ = nullptr;        // retained
    QVEditBox* nameField_ = nullptr;     // retained
    QVEditBox* searchField_ = nullptr;   // retained
    platform::Node* placeholders_[2] = {};   // retained: the fields take their places
};

} // namespace Quarvel
