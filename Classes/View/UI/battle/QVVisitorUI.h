#pragma once

#include <map>
#include <string>

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVUIElement.h"
#include "View/UI/battle/QVBattleViewUnitCell.h"

namespace Quarvel {

class QVData;

// The HUD beside the header while another base is on screen. Viewing: the player's army
// groups that can be sent, the attack button with its price in metal (shown once every
// unit stands still), the auto-deploy toggle and the way home. In the battle: the
// countdown, then the time left, the destruction and the stars won so far, and the
// retreat button, which asks first.
class QVVisitorUI : public QVUIElement {
public:
    static QVVisitorUI* shared();   // created on first use
    static void purge();
    ~QVVisitorUI() override;

    bool init() override;
    void onEnter() override;
    void initUIReadOver() override {}
    void tick(float) override;
    void update() override { updateDamageUI(); }
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    void updateDamageUI();
    void showUnitInfo();
    void reTreat();
    void endAttackConfirm();
    void onMenuClick(int code);
    // The confirmed retreat.
    void okCallBack1(void*);
    void onCancelRetreat(void*);
    void GreyRetreatButton();
    void addAttackBtnTouchEventListener();
    // The record of a group row ("type", "unittype", "count", "quality"), or null.
    QVData* getDataByIndex(int row) const;
    size_t getRowCount() const { return rows_.size(); }

    platform::Node* member(const std::string& name) const;
    QVTableTemplate<QVBattleViewUnitCell>* getGroupTable() const { return table_; }
    // Whether the attack button may ever show for the target on screen.
    static bool attackAllowed();

    static constexpr const char* kLayout = "kvti/BattleField_tuichu.kvti";
    static constexpr int kMemberCount = 25;

private:
    void clearRows();
    void refreshAutoToggle();
    void showClock(int seconds, bool warn);
    bool inViewMode() const;

    platform::Node* members_[kMemberCount] = {};
    std::map<int, QVData*> rows_;                               // each retained
    QVTableTemplate<QVBattleViewUnitCell>* table_ = nullptr;   // retained, created once
};

} // namespace Quarvel
