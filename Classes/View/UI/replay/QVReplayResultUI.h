#pragma once

#include <map>
#include <string>

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVUIElement.h"
#include "View/UI/battle/QVBattleViewUnitCell.h"

namespace platform {
class LayerColor;
}

namespace Quarvel {

class QVData;

// The end of a replayed battle: both players with the honour won and lost, destruction
// and stars, victory or defeat, the loot with its star bonus and the attacker's losses
// by group; its buttons go home or play the replay again.
class QVReplayResultUI : public QVUIElement {
public:
    static QVReplayResultUI* shared();   // created on first use
    static void purge();
    ~QVReplayResultUI() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void show();
    void hide();
    // The dead-unit record of a table row ("type", "unittype", "deadcount"); null when none.
    QVData* getDataByIndex(int row) const;
    size_t getDeadUnitRowCount() const { return rows_.size(); }
    void showDeadUnits();
    void initResource(int stars);
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    platform::Node* member(const std::string& name) const;
    platform::LayerColor* getOverlay() const { return overlay_; }
    // The table of the attacker's groups with their losses; null until first shown.
    QVTableTemplate<QVBattleViewUnitCell>* getDeadUnitTable() const { return table_; }

    static constexpr const char* kLayout = "kvti/zhandou/zhanbao4.kvti";

private:
    void setLabel(const char* name, const std::string& text);
    void clearRows();

    static constexpr int kMemberCount = 45;
    platform::Node* members_[kMemberCount] = {};
    platform::LayerColor* overlay_ = nullptr;   // retained while in the scene
    std::map<int, QVData*> rows_;                // each retained
    QVTableTemplate<QVBattleViewUnitCell>* table_ = nullptr;   // retained, made once
};

} // namespace Quarvel
