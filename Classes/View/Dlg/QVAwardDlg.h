#pragma once

#include <string>

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Core/QVUIDialog.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

class QVData;

// One gift of the award centre: its picture, date, source and contents, and its receive
// button.
class QVAwardCell : public QVTableViewCell {
public:
    static constexpr const char* kLayoutFile = "kvti/awardcell.kvti";
    static QVAwardCell* create();
    ~QVAwardCell() override;
    bool init() override;
    void onEnter() override;
    void drawCell(int index) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    void rewardCallBack(QVData* answer);
    platform::Node* getMember(const std::string& name) const;
    QVData* getGift() const { return gift_; }
    platform::Sprite* getPicture() const { return picture_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVAwardCell();

    QVData* gift_ = nullptr;              // retained
    platform::Sprite* picture_ = nullptr;   // a child of "nodeImg", made once
    platform::Node* slots_[5] = {};
};

// The award centre: the gifts the server holds for the player, received one by one or
// all at once. The list is the reward manager's; the dialog asks for it at each opening.
class QVAwardDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/awardcenter.kvti";

    static QVAwardDlg* shared();   // created on first use
    static void purge();
    static QVAwardDlg* create();
    ~QVAwardDlg() override;

    platform::Node* createDialog() override;
    void onEnter() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    using QVUIDialog::openDialog;
    void openDialog(bool withOverlay) override;
    // Openings asked for since the dialog was made.
    unsigned getOpenCount() const { return openCount_; }

    // Whether gifts wait: set from the base answer's "rw", cleared when the last is taken.
    void setIsShow(bool show) { isShow_ = show; }
    bool getIsShow() const { return isShow_; }
    void showTable();
    void getRewardInfoCallBack(QVData* answer);
    void rewardCallBack(QVData* answer);
    // What follows any receipt: the list again, or the dialog closes with the last gift.
    void afterReceipt();
    QVTableTemplate<QVAwardCell>* getTable() const { return table_; }
    QVAwardCell* cellAt(int row) const;
    void onBtnClose(platform::Ref* sender, int event);
    void onBtnReturn(platform::Ref* sender, int event);

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVAwardDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }

    bool isShow_ = true;
    unsigned openCount_ = 0;
    QVTableTemplate<QVAwardCell>* table_ = nullptr;   // retained, made once
};

} // namespace Quarvel
