#pragma once

#include <map>
#include <string>

#include "Model/QVUnionModel.h"
#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Core/QVUIDialog.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

class QVData;
class QVEditBox;
class QVVoPlayer;
class QVVoUnion;

// The lists of the union information dialog.
enum QV_UNION_INFO_TYPE { QV_UNION_INFO_MEMBERS = 1, QV_UNION_INFO_APPLICANTS = 2 };

// One member of the own union: rank badge, name, level and contribution. A tap opens
// the member action box where the viewer's rank allows an action on the row's rank.
class QVUnionMemberCell : public QVTableViewCell {
public:
    static constexpr const char* kLayoutFile = "kvti/lianmeng/member_cell.kvti";
    static constexpr const char* kLeaderBadge = "kvtResources/ui_new/kvtpng_ui_union_flag_leader.png";
    static constexpr const char* kOfficerBadge = "kvtResources/kvtpng_ui_union_flag_officer.png";
    static QVUnionMemberCell* create();
    bool init() override;
    void drawCell(int row) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    platform::Node* getMember(const std::string& name) const;
    // Whether a viewer of that rank may tap a row of that rank (the viewer's own row
    // aside, which is never the target).
    static bool canTap(int viewerRank, int rowRank, bool ownRow);
    bool isTappable() const { return tappable_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    platform::Node* slots_[8] = {};
    int row_ = -1;
    bool tappable_ = false;
};

// One application to join the own union, with accept and refuse.
class QVUnionApplyCell : public QVTableViewCell {
public:
    static constexpr const char* kLayoutFile = "kvti/lianmeng/apply_cell.kvti";
    static QVUnionApplyCell* create();
    bool init() override;
    void onEnter() override;
    void drawCell(int row) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    void ondealApplicationCallBack(QV_UNION_ERROR result);
    platform::Node* getMember(const std::string& name) const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    platform::Node* slots_[8] = {};
    int baseId_ = 0;
};

// The dialog of a union member about the own union: its card (name, level and
// experience, members, leader, needed level, flag, announcement), the member and
// applicant lists, leaving or destroying the union and the impeachment of an idle
// leader. Leaders and officers edit the announcement and the needed level here.
class QVUnionInfoDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/lianmeng/union_info.kvti";
    static constexpr int kMaxNeededLevel = 60;
    static constexpr int kImpeachIdleSeconds = 604800;   // 7 days
    static constexpr int kImpeachCredits = 1000;

    static QVUnionInfoDlg* shared();   // created on first use, kept
    static void purge();
    ~QVUnionInfoDlg() override;

    void openDialog() override { openDialog(true); }
    void openDialog(bool withOverlay) override;
    unsigned getOpenCount() const { return openCount_; }

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    void onBtnTab1();
    void onBtnTab2();
    void changeListType(QV_UNION_INFO_TYPE type);
    void showTable(QV_UNION_INFO_TYPE type);
    void updateMemberList();
    void updateApplyList();
    void updateModify();
    QVVoPlayer* getUnionMemberByIndex(int row) const;
    QVVoPlayer* getUnionApplyByIndex(int row) const;
    void getUnionDetalCallBack(QV_UNION_ERROR result);
    void modifyUnion(int dealType, const std::string& text, int neededLevel, int flag);
    void onModifyUnionCallBack(QV_UNION_ERROR result);
    void leaveUnion(void*);
    void destoryUnion(void*);
    void onLeaveUnionCallBack(QV_UNION_ERROR result);
    void onDestoryUnionCallBack(QV_UNION_ERROR result);
    void successCallbackCloseDlg(const std::string& text);
    void doImpeach();
    void impeachCostConfirm();
    void impeachConfirm();
    void delateCallBack(int price, QVData* data);

    // The needed level as typed: -1 for a text with anything but digits, else its value,
    // any value above the highest level counting as one more than it.
    static int neededLevelOf(const std::string& text);

    QV_UNION_INFO_TYPE getListType() const { return listType_; }
    QVVoUnion* getUnion() const { return union_; }
    QVEditBox* getAnnounceField() const { return announceField_; }
    QVEditBox* getLevelField() const { return levelField_; }
    platform::Sprite* getFlagSprite() const { return flagSprite_; }
    QVTableTemplate<QVUnionMemberCell>* getMemberTable() const { return memberTable_; }
    QVTableTemplate<QVUnionApplyCell>* getApplyTable() const { return applyTable_; }
    QVUnionMemberCell* memberCellAt(int row) const;
    QVUnionApplyCell* applyCellAt(int row) const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVUnionInfoDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    void checkNeededLevel();

    QVVoUnion* union_ = nullptr;   // the model's own record, taken again on each refresh
    QV_UNION_INFO_TYPE listType_ = QV_UNION_INFO_MEMBERS;
    std::map<int, QVVoPlayer*> members_;      // rows of the model's lists, not owned
    std::map<int, QVVoPlayer*> applicants_;
    QVTableTemplate<QVUnionMemberCell>* memberTable_ = nullptr;   // retained, made once
    QVTableTemplate<QVUnionApplyCell>* applyTable_ = nullptr;
    platform::Sprite* flagSprite_ = nullptr;   // a child of "nodeImgFlag"
    QVEditBox* announceField_ = nullptr;       // retained, made once
    QVEditBox* levelField_ = nullptr;
    unsigned openCount_ = 0;
};

} // namespace Quarvel
