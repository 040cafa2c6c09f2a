#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace platform {
class Node;
struct Vec2;
}

namespace Quarvel {

class QVBarracksFactory;
class QVBuilding;
class QVData;
class QVItem;

// What the game asks of its screens from below them: messages and confirmations, the
// server-level popups, the loading screens and floating tips, the dialogs that spend
// credits, and every other dialog or box that the layers below the UI open or ask about,
// one method for each thing the player sees (never the dialog classes themselves). The
// UI installs its facade when the game starts; until then, and in the tests of the
// layers below the UI, a request shows nothing and answers "nothing shown".
// It also keeps the facade's two time stamps, which need no screen.
class IQVUIFacade {
public:
    typedef void (platform::Ref::*Handler)();
    typedef void (platform::Ref::*OpaqueHandler)(void*);
    typedef void (platform::Ref::*DataHandler)(QVData*);
    typedef void (platform::Ref::*ResourceHandler)(int, void*);
    typedef void (*FreeFunction)();

    // The installed facade, or the one that shows nothing.
    static IQVUIFacade* shared();
    // Installs the UI's facade (not owned); null goes back to the one that shows nothing.
    static void install(IQVUIFacade* facade);

    virtual ~IQVUIFacade() = default;

    // --- loading screens and floating messages ---
    virtual void showLoading() {}
    virtual void hideLoading() {}   // the scene-switch curtain stays
    virtual bool isLoadingShown() { return false; }
    virtual void showLoadingSwitch() {}
    virtual void hideLoadingSwitch() {}
    virtual void addScrollTip(const char*, int) {}   // a null text is dropped
    virtual void clearScrollTip() {}
    virtual void addMaskLayer() {}
    virtual void removeMaskLayer() {}
    virtual platform::Node* getMaskLayer() { return nullptr; }   // null until first added

    // --- dialogs ---
    virtual void closeAllDialogs(bool = false) {}   // the flag has no effect

    // Message boxes; null texts count as empty.
    virtual void showConfirm(const char*, const char*, platform::Ref*, const char*, DataHandler, QVData*, bool,
                             bool) {}
    virtual void showConfirm(const char*, const char*, platform::Ref*, const char*, OpaqueHandler, const char*,
                             OpaqueHandler, bool, bool) {}
    virtual void showConfirm(const char*, const char*, platform::Ref*, const char*, DataHandler, QVData*,
                             const char*, OpaqueHandler, bool, bool) {}
    virtual void showConfirm(const char*, const char*, FreeFunction, const char*) {}
    virtual void showGetCredits() {}
    virtual void showCreditsDlg(const char*, const char*, int, platform::Ref*, OpaqueHandler, const char*) {}
    virtual void showDozerBusy(platform::Ref*, OpaqueHandler) {}
    virtual void showRobot(const char*, const char*, bool, platform::Ref*, const char*, Handler) {}

    // --- credit-spending dialogs: each opened with its overlay ---
    // The speed-up of a unit factory's production of SECONDS; only for a building in the base.
    virtual void showSpeedup(int, QVBuilding*) {}
    // The speed-up of a building's construction, upgrade or repair; only in the base.
    virtual void showSpeedup(QVBuilding*) {}
    // The speed-up of the unit type's running research; with too few credits the
    // get-credits box instead.
    virtual void showSpeedup(QVItem*) {}
    // Offers the resources the cost record is missing; false (and nothing opens) when
    // nothing is missing and the command can go on.
    virtual bool showGetResources(QVData*, QVData*, platform::Ref*, ResourceHandler) { return false; }
    // The repair of every damaged building, while the game scene is shown.
    virtual void showRepair(bool) {}

    // --- what the base shows over its buildings ---
    // The short description of a building tapped in a base being visited.
    virtual void showBriefIntroduction(QVBuilding*) {}
    // The gift bubble over the gold mine: hidden while the mine is being moved, and back
    // over it once the mine is placed (while it has gifts to show).
    virtual void hideGiftBubble() {}
    virtual void resetGiftBubblePosition() {}
    // The description box goes when the ground is tapped; the gift bubble takes a tap at
    // a screen point (origin top left) before the buildings under it.
    virtual void hideBriefIntroduction() {}
    virtual bool isGiftBubbleAt(const platform::Vec2&) { return false; }

    // --- server-level popups: each sets the registry's halted flag ---
    virtual void showFatalError(platform::Ref*, Handler) {}
    virtual void showNetworkError(platform::Ref*, Handler) {}
    virtual void hideFatalError() {}
    virtual void showShutdown(int, platform::Ref* = nullptr, Handler = nullptr) {}
    virtual void hideShutdown() {}
    virtual void showUnderAttack(int, const std::string&, platform::Ref* = nullptr, Handler = nullptr) {}
    virtual void showBlocked(QVData*, platform::Ref*, Handler) {}
    virtual void showVersionUpdate(const std::string&, bool, const std::string&) {}

    // --- what the game and the base open below the screens ---
    // The fatal-error popup's box (its manager keeps which popup is up): the network box,
    // which shows no text, or the message box, with one reconnect button calling back the
    // target; and the network box taken off the screen.
    virtual void showErrorBox(const std::string&, const std::string&, const std::string&, bool, platform::Ref*,
                              OpaqueHandler) {}
    virtual void hideNetworkErrorBox() {}
    // The box asking an idle player to reconnect is up.
    virtual bool isSessionTimeoutShown() { return false; }

    // The rating: the dialog that asks for it, and the message box with the rating row
    // that the base answer can ask for (a confirm and a cancel button), taken down again
    // when answered.
    virtual void showRateDialog() {}
    virtual void showRatePrompt(const char*, const char*, platform::Ref*, const char*, OpaqueHandler, const char*,
                                OpaqueHandler) {}
    virtual void hideRatePrompt() {}

    // The award centre: whether gifts wait in it (as the base answer says), and the
    // centre itself.
    virtual void setAwardsWaiting(bool) {}
    virtual bool hasAwardsWaiting() { return false; }
    virtual void showAwards() {}

    // The account: the settings opened at a page, the open settings turned to a page,
    // the warning that linking takes over the base on this device (a box of its own, so
    // that one already shown keeps its state, or the one kept), the login dialog's
    // reason for a refused login, and the account panel learning of the Google+ sign-in.
    virtual void showGameSettings(int) {}
    virtual void showGameSettingsPage(int) {}
    virtual void showOverwriteWarning(int, bool) {}
    virtual void showAccountLoginError(int) {}
    virtual void showGooglePlusSignedIn() {}

    // The army of a barracks: the army dialog keeps each barracks' arm (the unit type it
    // trains) for the process, with a copy in the stored settings that the base set-up
    // takes back; the units of an arm that fill a barracks; the army dialog itself; and
    // the army in training told by a local notification when the game leaves the screen.
    virtual void setBarracksArm(int, QVItem*) {}
    virtual QVItem* getBarracksArm(int) { return nullptr; }
    virtual void restoreBarracksArm(int) {}
    virtual int getBarracksCapacity(const QVBarracksFactory*, const QVItem*) { return 0; }
    virtual void showArmy(QVBarracksFactory*) {}
    virtual void dealArmyNotification() {}

    // The gold mine: its dialog at a page (-1 the one it shows), and the gold mine placed
    // on the base once the social network's login is through.
    virtual void showGoldMine(int) {}
    virtual void buildGreenMine() {}
    // --- what the battle and its tutorial ask of the screens ---
    // A floating tip, kept by the UI manager among the tips it showed.
    virtual void showTip(const std::string&, int) {}
    // Whether the world map's interface is on screen.
    virtual bool isWorldMapShown() { return false; }
    // Whether the header shows its third resource counter (the coins fly to the counters).
    virtual bool isHeaderThirdResourceShown() { return false; }
    // The stack of screen layers above the game world, which the tutorial's pointer and
    // the effects over the screen join at its top; null without a screen.
    virtual platform::Node* getUILayers() { return nullptr; }
    // The tutorial's own dialog, opened with its title and its return and close buttons
    // shown or hidden.
    virtual void showCustomDialog(const std::string&, bool, bool) {}
    // The battle's talk box: a message of a speaker queued (the key of the tutorial
    // texts), the one on screen sent away, touches locked out or let in again.
    virtual void showNpcTalk(int, const std::string&) {}
    virtual void closeNpcTalk() {}
    virtual void setNpcTalkLocked(bool) {}
    // The web page dialog of the URL with its title; the mode and the page to open after
    // a sign-in are the dialog's.
    virtual void showWebDialog(const std::string&, const std::string&, int, const std::string&) {}

    // --- time stamps ---
    // The moment of the last touch; the check is true once more than 300 s have passed.
    static void setTouchTime();
    static bool checkTouchTime();
    // "press_time": the player chose not to be asked again today.
    static void setPressTime();
    static bool checkPressTime();
    // Starts the touch clock afresh: the next look at it counts as a touch.
    static void resetTouchClock();

    static void close() {}   // the handler of buttons that only close their box
};

} // namespace Quarvel
