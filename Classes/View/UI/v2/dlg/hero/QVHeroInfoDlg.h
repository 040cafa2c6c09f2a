#pragma once

#include <string>
#include <vector>

#include "View/Dlg/hero/QVHeroWindow.h"

namespace platform {
class ControlButton;
class Sprite;
}

namespace Quarvel {

class RTSHero;

// One hero: portrait, name, quality, stars, level against the cap of its star grade, its
// talent and up to four skills with texts whose numbers follow the hero's level and stars.
// From here the hero is fed other heroes or, at its cap, evolved to the next grade.
class QVHeroInfoDlg : public QVHeroWindow {
public:
    static constexpr const char* kLayoutFile = "kvti/jiangjun/HeroInfoUI.kvti";
    static constexpr int kSkillSlots = 4;
    static constexpr int kTopLevel = 50;

    static QVHeroInfoDlg* shared();
    static void purge();
    static QVHeroInfoDlg* create();
    ~QVHeroInfoDlg() override;

    // The hero shown from the next opening on. The dialog keeps its unit id: a hero fed to
    // another or taken by an evolution leaves the battle while the window may still be up.
    void setHero(RTSHero* hero);
    RTSHero* getHero() const;
    void openDialog() override {
        ++openCount_;
        QVUIDialog::openDialog();
    }
    using QVUIDialog::openDialog;
    // How often the window was asked to open.
    unsigned getOpenCount() const { return openCount_; }

    void initUIReadOver() override;
    void onEnter() override;
    void tick(float seconds) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    void onBtnTab1() { chooseTab(0); }
    void onBtnTab2() { chooseTab(1); }
    void onBtnTab3() { chooseTab(2); }
    void onBtnTab4() { chooseTab(3); }
    void initSkillDes();

    // The texts of a skill slot (0 to 3): name, description, kind.
    const std::string& getSkillName(int slot) const { return skillNames_[slot]; }
    const std::string& getSkillDescription(int slot) const { return skillDescriptions_[slot]; }
    const std::string& getSkillKind(int slot) const { return skillKinds_[slot]; }
    int getChosenTab() const { return chosenTab_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVHeroInfoDlg();
    void chooseTab(int slot);
    // The upgrade button's text for the level and star grade.
    static std::string upgradeText(int level, int stars);
    std::vector<std::string> displaySkills() const;
    // Feeds the hero below its cap, evolves it at the cap; nothing at the top level.
    void upgradeHero();

    unsigned heroId_ = 0;
    RTSHero* hero_ = nullptr;   // the hero of heroId_ while a fill or tick runs
    std::vector<platform::Sprite*> stars_;
    std::string skillNames_[kSkillSlots];
    std::string skillDescriptions_[kSkillSlots];
    std::string skillKinds_[kSkillSlots];
    std::vector<float> skillAmounts_;
    std::vector<float> talentAmounts_;
    int chosenTab_ = 0;
    unsigned openCount_ = 0;
};

} // namespace Quarvel
