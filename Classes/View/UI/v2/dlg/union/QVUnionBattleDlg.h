#pragma once

#include <string>

#include "View/Core/QVUIDialog.h"
#include "View/Core/QVUIElement.h"

namespace platform {
class Sprite;
class Scale9Sprite;
}

namespace Quarvel {

class QVAbstractButton;
class QVData;

// The pop-up over a tapped island of the union battle: scout it, or attack it while it is
// open to attacks.
class QVUnionBattleBox : public QVUIElement {
public:
    static QVUnionBattleBox* shared();
    static void purge();
    static QVUnionBattleBox* create();
    ~QVUnionBattleBox() override;

    bool init() override;
    void onEnter() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    // The island's record (retained); null keeps the one held.
    void init(QVData* island);
    void show(int mode);
    void hide();
    // Views (scout) or attacks the held island; nothing without one.
    void attack(bool scout);

    QVData* getIsland() const { return island_; }
    QVAbstractButton* getScoutButton() const { return scout_; }
    QVAbstractButton* getAttackButton() const { return attack_; }

private:
    QVUnionBattleBox() = default;

    QVData* island_ = nullptr;                   // retained
    platform::Sprite* arrow_ = nullptr;          // a child
    platform::Scale9Sprite* background_ = nullptr;   // a child
    QVAbstractButton* scout_ = nullptr;          // a child
    QVAbstractButton* attack_ = nullptr;         // a child
};

// The union battle ("copy"): its level, state and countdown, the day's rewards and the
// chain of islands the members scout and attack. The server moves its state; the dialog
// shows the latest reply.
class QVUnionBattleDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/lianmeng/union_battle.kvti";
    static constexpr const char* kHead = "kvtResources/ui_new/kvtpng_union_head_pve.png";
    static constexpr const char* kAttackHead = "kvtResources/ui_new/kvtpng_union_head_pve_attack.png";
    // Attacks need more copy time than this.
    static constexpr int kLastAttackSeconds = 39;

    static QVUnionBattleDlg* shared();
    static void purge();
    static QVUnionBattleDlg* create();
    ~QVUnionBattleDlg() override;

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    void tick(float seconds) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    void getUnionCopyInfo();
    void openUnionCopy();
    void onGetUnionInfoCallBack(QVData* reply);
    void onOpenUnionCopyCallBack(QVData* reply);
    void resolveCopyData(QVData* reply);
    void updateInfo();
    void updateIsland();
    void showFloatBox(platform::Node* island);
    void onBtnClose(platform::Ref* sender, int event);
    void onBtnReturn(platform::Ref* sender, int event);

    // The island sprite at the 1-based position; null when the layout has none.
    platform::Sprite* getIsland(int position) const;
    QVData* getIslands() const { return islands_; }
    int getCountdown() const { return countdown_; }
    void setCountdown(int seconds) { countdown_ = seconds; }
    int getCount() const { return count_; }
    int getCountAllowed() const { return countAllowed_; }
    // The whole percent of odds x 100, the odds taken to 6 decimals first.
    static int ratePercent(double odds);

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVUnionBattleDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    void onReply(QVData* reply);

    int level_ = 0;
    int count_ = 0;
    int countAllowed_ = 0;
    int replyTime_ = 0;
    int openTime_ = 0;
    int duration_ = 0;
    int baseRewards_[4] = {};
    int addRewards_[4] = {};
    double odds_ = 0;
    QVData* islands_ = nullptr;   // retained: the last reply's "copy"
    int countdown_ = 0;
};

} // namespace Quarvel
