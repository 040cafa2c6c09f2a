#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace platform {
class ControlButton;
class Label;
class Node;
class Scale9Sprite;
class Sprite;
}

namespace Quarvel {

class QVBuilding;
class QVData;
class QVItem;

// The UI's one way in for messages and confirmations, the server-level popups, the
// loading screens and floating messages, and small shared UI chores such as fitting a
// title into a control button or colouring a cost.
class QVUIFacade {
public:
    typedef void (platform::Ref::*Handler)();
    typedef void (platform::Ref::*OpaqueHandler)(void*);
    typedef void (platform::Ref::*DataHandler)(QVData*);
    typedef void (*FreeFunction)();

    // --- loading screens and floating messages ---
    static void showLoading();
    static void hideLoading();   // the scene-switch curtain stays
    static bool isLoadingShown();
    static void showLoadingSwitch();
    static void hideLoadingSwitch();
    static void addScrollTip(const char* text, int style);   // a null text is dropped
    static void clearScrollTip();
    static void addMaskLayer();
    static void removeMaskLayer();
    static platform::Node* getMaskLayer();   // null until first added

    // --- dialogs ---
    static void closeAllDialogs(bool flag = false);   // the flag has no effect

    // Message boxes; null texts count as empty.
    static void showConfirm(const char* title, const char* text, platform::Ref* target, const char* label,
                            DataHandler handler, QVData* data, bool showClose, bool closeAfterClick);
    static void showConfirm(const char* title, const char* text, platform::Ref* target, const char* label1,
                            OpaqueHandler handler1, const char* label2, OpaqueHandler handler2, bool showClose,
                            bool closeAfterClick);
    static void showConfirm(const char* title, const char* text, platform::Ref* target, const char* label1,
                            DataHandler handler1, QVData* data, const char* label2, OpaqueHandler handler2,
                            bool showClose, bool closeAfterClick);
    static void showConfirm(const char* title, const char* text, FreeFunction function, const char* label);
    static void showGetCredits();
    static void showGetCreditsCallback();
    static void close() {}   // the handler of buttons that only close their box
    static void showCreditsDlg(const char* title, const char* text, int credits, platform::Ref* target,
                               OpaqueHandler handler, const char* buttonLabel);
    static void showDozerBusy(platform::Ref* target, OpaqueHandler handler);
    static void showRobot(const char* title, const char* text, bool showClose, platform::Ref* target,
                          const char* buttonLabel, Handler handler);

    // --- credit-spending dialogs: each opened with its overlay ---
    typedef void (platform::Ref::*ResourceHandler)(int, void*);
    // The speed-up of a unit factory's production of SECONDS; only for a building in the base.
    static void showSpeedup(int seconds, QVBuilding* building);
    // The speed-up of a building's construction, upgrade or repair; only in the base.
    static void showSpeedup(QVBuilding* building);
    // The speed-up of the unit type's running research; with too few credits the
    // get-credits box instead.
    static void showSpeedup(QVItem* researchItem);
    // Offers the resources the cost record is missing; false (and nothing opens) when
    // nothing is missing and the command can go on.
    static bool showGetResources(QVData* cost, QVData* context, platform::Ref* target, ResourceHandler handler);
    // The repair of every damaged building, while the game scene is shown.
    static void showRepair(bool flag);

    // --- server-level popups: each sets the registry's halted flag ---
    static void showFatalError(platform::Ref* target, Handler handler);
    static void showNetworkError(platform::Ref* target, Handler handler);
    static void hideFatalError();
    static void showShutdown(int seconds, platform::Ref* target = nullptr, Handler handler = nullptr);
    static void hideShutdown() {}
    static void showUnderAttack(int seconds, const std::string& attackerName, platform::Ref* target = nullptr,
                                Handler handler = nullptr);
    static void showBlocked(QVData* reply, platform::Ref* target, Handler handler);
    static void showVersionUpdate(const std::string& url, bool forced, const std::string& text);

    // --- widget helpers ---
    // Sets the title of the button's normal, highlighted and disabled states with a font
    // size that fits widthShare x heightShare of the button's preferred size, kept
    // between 12 and 25 points, with a black outline; the flag has no effect.
    static void setButtonTitle(platform::ControlButton* button, const std::string& title, float widthShare,
                               float heightShare, bool flag);
    static void createStroke(platform::Label* label, int width, const platform::Color3B& colour);
    static void setTextAndStroke(platform::Label* label, const char* text, int width, const platform::Color3B& colour);
    static void setSpriteAndTextPosition(platform::Node* icon, platform::Node* label, float centreX);
    // The unit's medium icon, scaled to the width, into a node that has no children yet;
    // null otherwise.
    static platform::Sprite* setUnitPortrait(platform::Node* node, int unitType, float width, bool grey, float x,
                                             float y);
    static platform::Sprite* loadImage(platform::Node* node, const std::string& imagePath, bool clearFirst);
    static void setColor(platform::Node* node, uint32_t rgb);
    // Applies the size only when it is at least the cap insets each way; else hides the sprite.
    static void setScale9PreferredSize(platform::Scale9Sprite* sprite, const platform::Size& size);
    // Types: 0 metal, 1 oil, 2 uranium, 5 time, 6 credits.
    static void setUpResourceCost(platform::Node* icon, platform::Label* label, int resourceType, int amount);
    static void setUpAllCost(const int costs[6], platform::Label* titleLabel, platform::Node* metalIcon,
                             platform::Label* metalLabel, platform::Node* oilIcon, platform::Label* oilLabel,
                             platform::Node* uraniumIcon, platform::Label* uraniumLabel, platform::Node* timeIcon,
                             platform::Label* timeLabel);

    // --- time stamps ---
    // The moment of the last touch; the check is true once more than 300 s have passed.
    static void setTouchTime();
    static bool checkTouchTime();
    // "press_time": the player chose not to be asked again today.
    static void setPressTime();
    static bool checkPressTime();

    static void clear();   // forgets the mask layer and starts the touch clock afresh
};

} // namespace Quarvel
