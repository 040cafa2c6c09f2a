#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace platform {
class Node;
}

namespace Quarvel {

class QVBuilding;
class QVData;
class QVItem;

// What the game asks of its screens from below them: messages and confirmations, the
// server-level popups, the loading screens and floating tips, and the dialogs that spend
// credits. The UI installs its facade when the game starts; until then, and in the
// tests of the layers below the UI, a request shows nothing and answers "nothing shown".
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

    // --- server-level popups: each sets the registry's halted flag ---
    virtual void showFatalError(platform::Ref*, Handler) {}
    virtual void showNetworkError(platform::Ref*, Handler) {}
    virtual void hideFatalError() {}
    virtual void showShutdown(int, platform::Ref* = nullptr, Handler = nullptr) {}
    virtual void hideShutdown() {}
    virtual void showUnderAttack(int, const std::string&, platform::Ref* = nullptr, Handler = nullptr) {}
    virtual void showBlocked(QVData*, platform::Ref*, Handler) {}
    virtual void showVersionUpdate(const std::string&, bool, const std::string&) {}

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
