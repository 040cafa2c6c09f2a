#pragma once

#include <string>
#include <vector>

#include "Model/QVHeroModel.h"
#include "View/Dlg/hero/QVHeroWindow.h"
#include "View/UI/v2/QVAbstractDialog.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

class QVData;
class RTSHero;

// Raises a hero to the next star grade: compares the grade now with the next (stars, level
// cap, skill level) and counts the copies needed, as many as the hero has stars, against
// those owned. With enough copies the button evolves; with too few it opens the exchange.
class QVHeroEvolveDlg : public QVAbstractDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/jiangjun/hero_evolve.kvti";
    // The hero's large icon in "nodeImg"; the layout's own picture there has tag 1.
    static constexpr int kIconTag = 2;

    static QVHeroEvolveDlg* shared();
    static void purge();
    static QVHeroEvolveDlg* create();
    ~QVHeroEvolveDlg() override;

    void showDialog(RTSHero* hero);
    RTSHero* getHero() const;
    int getNeeded() const { return needed_; }
    int getOwned() const { return owned_; }

    void initDialogSetting() override;
    platform::Node* createDialogContentElements() override;
    void initEvents() override;
    void onDialogEnter() override;
    void onDialogExit() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;
    void callback(QV_HERO_REP result, QVData* answer);

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVHeroEvolveDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    void fill();

    unsigned heroId_ = 0;
    int needed_ = 0;
    int owned_ = 0;
    platform::Node* contentNode_ = nullptr;   // retained
    std::vector<platform::Sprite*> leftStars_;    // retained, made once
    std::vector<platform::Sprite*> rightStars_;   // retained, made once
    std::vector<platform::Sprite*> stars_;        // children of "nodeStar"
};

} // namespace Quarvel
