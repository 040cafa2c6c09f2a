#pragma once

#include <map>
#include <string>
#include <vector>

#include "View/Core/QVUIDialog.h"

namespace platform {
class ControlButton;
class Label;
}

namespace Quarvel {

class QVBarUI;
class QVBuilding;
class QVEntity;

// The building dialog: one building's name, level, statistics and description, or in
// upgrade mode what its next level brings, what it costs in resources and time, the
// experience it gives, and the two ways on: the upgrade for resources and the next level
// at once for credits.
class QVBuildingInfoDlg : public QVUIDialog {
public:
    static QVBuildingInfoDlg* shared();   // created and retained on first use
    static void purge();
    static QVBuildingInfoDlg* create();
    ~QVBuildingInfoDlg() override;

    static constexpr int kBarCount = 6;
    static constexpr const char* kLayout = "kvti/BuildingInfoUI.kvti";

    // The building is kept by its entity id, so a building gone from the base is not used.
    void setBuilding(QVEntity* building);
    QVBuilding* getBuilding() const;
    // True: information; false: the upgrade offer.
    void setMode(bool info) { infoMode_ = info; }
    bool getMode() const { return infoMode_; }
    platform::ControlButton* getUpgradeBtn() const;
    unsigned getOpenCount() const { return openCount_; }
    int getInstantPrice() const { return instantPrice_; }

    // A bar from [current, next, maximum]; in information mode the next is the current.
    void setupBar(int index, const std::string& labelKey, const std::vector<int>& values);
    // A bar from ready texts; a null label hides the bar.
    void setupBar(int index, const char* labelText, const std::string& valueText, const std::string& addText);
    QVBarUI* getBar(int index) const { return index >= 0 && index < kBarCount ? bars_[index] : nullptr; }
    // The statistics keys in the order their bars show, after the level bar.
    static std::vector<std::string> barOrder(const std::map<std::string, std::vector<int>>& statistics);
    void setUpAllCost(const int costs[6]);
    void setupInstant();

    void onBtnUpgrade();
    void onBtnClose();
    void instatntConfirm();
    void instatntCallback(int price, void* pointer);

    void openDialog(bool withOverlay) override;
    using QVUIDialog::openDialog;
    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVBuildingInfoDlg();
    platform::Label* label(const char* name) const;
    void show(const char* name, bool visible) const;
    void fill();
    void closeAll();
    bool builderBusy() const;
    platform::Node* instantParent() const;

    unsigned buildingId_ = 0;
    bool infoMode_ = false;
    unsigned openCount_ = 0;
    int instantPrice_ = 0;
    QVBarUI* bars_[kBarCount] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};   // retained once made
};

} // namespace Quarvel
