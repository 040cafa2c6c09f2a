#pragma once

namespace Quarvel {

class QVBuilding;
class QVData;
class QVUIDialog;

// The dialogs the HUD and the scenes open or ask about, which lie above them: the panels
// that slide in beside the chat bar, the own base's menus, the dialogs of a tapped
// building, the player's account and settings, and the boxes of a battle. What the
// layers below the UI open as well (the award centre, the gold mine, messages) goes
// through the UI facade instead. The top of the UI installs the dialogs at start-up;
// until then nothing opens and every question answers "nothing there".
class IQVSceneDialogs {
public:
    // The installed dialogs, or none.
    static IQVSceneDialogs* shared();
    // Installs the dialogs (not owned); null goes back to none.
    static void install(IQVSceneDialogs* dialogs);

    virtual ~IQVSceneDialogs() = default;

    // --- the chat bar ---
    // The chat and the battle report panels, each kept for the process; null without them.
    virtual QVUIDialog* getChatDialog() { return nullptr; }
    virtual QVUIDialog* getBattleReportDialog() { return nullptr; }

    // --- the own base's menus ---
    virtual void showRecharge() {}   // the credit shop
    virtual void showBuild() {}      // the build panel
    // The refill of the barracks' missing units, and whether any barracks misses some.
    virtual void showQuickRefill() {}
    virtual bool isQuickRefillNeeded() { return false; }
    // The speed-up of the army in training (skipped straight to its offer), whether units
    // are in training, and its price in credits.
    virtual void showSpeedArmy() {}
    virtual bool isArmyInTraining() { return false; }
    virtual int getSpeedArmyCost() { return 0; }

    // --- the dialogs of a tapped building ---
    // Its upgrade offer, or with info its description.
    virtual void showBuildingInfo(QVBuilding*, bool) {}
    virtual void showTechnology(QVBuilding*) {}   // the research of the technology centre
    virtual void showHeroAltar() {}
    virtual void showUnionInfo() {}   // the player's union
    virtual void showUnionJoin() {}   // the unions to join
    // The box asking the player to log in to the social network, for the gold mine.
    virtual void showFacebookLoginConfirm(int) {}

    // --- the player ---
    virtual void showAccountInfo() {}
    virtual void showGameSettings() {}   // at the page it shows
    virtual void showFAQ() {}
    virtual void showAnnouncements() {}

    // --- battles ---
    // The union battle's dialog, back from one of its islands.
    virtual void showUnionBattle() {}
    // A row of the attack result's unit table; null outside it.
    virtual QVData* getAttackResultRow(int) { return nullptr; }
    // The message box just opened shows no commander beside its text.
    virtual void hideMessageBoxCommander() {}
};

} // namespace Quarvel
