#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace platform {
class ControlButton;
}

namespace Quarvel {

class QVData;

// The UI's one way in for messages, popups, the loading indicator and small shared UI
// chores such as fitting a title into a control button.
class QVUIFacade {
public:
    typedef void (platform::Ref::*Handler)();

    // One popup the facade was asked to show, as it was asked.
    struct Popup {
        std::string kind;      // "fatal", "underAttack", "blocked", "shutdown", "versionUpdate"
        std::string text;      // the attacker's name, the update url
        std::string extra;     // the update's text
        int seconds = 0;
        bool forced = false;
        platform::Ref* target = nullptr;
        Handler handler = nullptr;
    };

    static void showLoading();
    static void hideLoading();
    static bool isLoadingShown();

    // The moment of the last touch; the check is true once more than 300 s have passed.
    static void setTouchTime();
    static bool checkTouchTime();

    static void closeAllDialogs(bool flag = false);
    static void showRobot(const char* title, const char* text, bool showClose, platform::Ref* target,
                          const char* buttonLabel, Handler handler);
    static void showFatalError(platform::Ref* target, Handler handler);
    static void showUnderAttack(int seconds, const std::string& attackerName,
                                platform::Ref* target = nullptr, Handler handler = nullptr);
    static void showBlocked(QVData* reply, platform::Ref* target, Handler handler);
    static void showShutdown(int seconds, platform::Ref* target = nullptr, Handler handler = nullptr);
    static void showVersionUpdate(const std::string& url, bool forced, const std::string& text);

    // Sets the title of the button's normal, highlighted and disabled states with a font
    // size that fits widthShare x heightShare of the button's preferred size, kept
    // between 12 and 25 points, with a black outline; the flag has no effect.
    static void setButtonTitle(platform::ControlButton* button, const std::string& title,
                               float widthShare, float heightShare, bool flag);

    static const std::vector<Popup>& getShownPopups();
    static int getCloseAllDialogsCount();
    static void clear();   // forgets what was shown and starts the touch clock afresh
};

} // namespace Quarvel
