#pragma once

#include <string>

#include "Foundation/IQVUIFacade.h"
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

class QVBarracksFactory;
class QVBuilding;
class QVData;
class QVItem;

// The UI's one way in for messages and confirmations, the server-level popups, the
// loading screens and floating messages, the dialogs the layers below open, and small
// shared UI chores such as fitting a title into a control button or colouring a cost.
// The layers below the UI reach it through the interface it implements, installed when
// the game starts. What opens a dialog lives with the dialogs, at the top of the UI
// (View/Dlg/QVUIFacadeDialogs.cpp); the loading screens, the floating messages and the
// widget helpers live here with the toolkit.
class QVUIFacade : public IQVUIFacade {
public:
    static QVUIFacade* shared();   // the one facade of the process

    // --- loading screens and floating messages ---
    void showLoading() override;
    void hideLoading() override;   // the scene-switch curtain stays
    bool isLoadingShown() override;
    void showLoadingSwitch() override;
    void hideLoadingSwitch() override;
    void addScrollTip(const char* text, int style) override;   // a null text is dropped
    void clearScrollTip() override;
    void addMaskLayer() override;
    void removeMaskLayer() override;
    platform::Node* getMaskLayer() override;   // null until first added

    // --- dialogs ---
    void closeAllDialogs(bool flag = false) override;   // the flag has no effect

    // Message boxes; null texts count as empty.
    void showConfirm(const char* title, const char* text, platform::Ref* target, const char* label,
                     DataHandler handler, QVData* data, bool showClose, bool closeAfterClick) override;
    void showConfirm(const char* title, const char* text, platform::Ref* target, const char* label1,
                     OpaqueHandler handler1, const char* label2, OpaqueHandler handler2, bool showClose,
                     bool closeAfterClick) override;
    void showConfirm(const char* title, const char* text, platform::Ref* target, const char* label1,
                     DataHandler handler1, QVData* data, const char* label2, OpaqueHandler handler2, bool showClose,
                     bool closeAfterClick) override;
    void showConfirm(const char* title, const char* text, FreeFunction function, const char* label) override;
    void showGetCredits() override;
    static void showGetCreditsCallback();
    void showCreditsDlg(const char* title, const char* text, int credits, platform::Ref* target,
                        OpaqueHandler handler, const char* buttonLabel) override;
    void showDozerBusy(platform::Ref* target, OpaqueHandler handler) override;
    void showRobot(const char* title, const char* text, bool showClose, platform::Ref* target,
                   const char* buttonLabel, Handler handler) override;

    // --- credit-spending dialogs: each opened with its overlay ---
    void showSpeedup(int seconds, QVBuilding* building) override;
    void showSpeedup(QVBuilding* building) override;
    void showSpeedup(QVItem* researchItem) override;
    bool showGetResources(QVData* cost, QVData* context, platform::Ref* target, ResourceHandler handler) override;
    void showRepair(bool flag) override;

    // --- what the base shows over its buildings ---
    void showBriefIntroduction(QVBuilding* building) override;
    void hideGiftBubble() override;
    void resetGiftBubblePosition() override;
    void hideBriefIntroduction() override;
    bool isGiftBubbleAt(const platform::Vec2& point) override;

    // --- server-level popups: each sets the registry's halted flag ---
    void showFatalError(platform::Ref* target, Handler handler) override;
    void showNetworkError(platform::Ref* target, Handler handler) override;
    void hideFatalError() override;
    void showShutdown(int seconds, platform::Ref* target = nullptr, Handler handler = nullptr) override;
    void hideShutdown() override {}
    void showUnderAttack(int seconds, const std::string& attackerName, platform::Ref* target = nullptr,
                         Handler handler = nullptr) override;
    void showBlocked(QVData* reply, platform::Ref* target, Handler handler) override;
    void showVersionUpdate(const std::string& url, bool forced, const std::string& text) override;

    // --- what the game and the base open below the screens ---
    void showErrorBox(const std::string& title, const std::string& text, const std::string& reconnectLabel,
                      bool network, platform::Ref* target, OpaqueHandler onReconnect) override;
    void hideNetworkErrorBox() override;
    bool isSessionTimeoutShown() override;
    void showRateDialog() override;
    void showRatePrompt(const char* title, const char* text, platform::Ref* target, const char* confirmLabel,
                        OpaqueHandler onConfirm, const char* cancelLabel, OpaqueHandler onCancel) override;
    void hideRatePrompt() override;
    void setAwardsWaiting(bool waiting) override;
    bool hasAwardsWaiting() override;
    void showAwards() override;
    void showGameSettings(int page) override;
    void showGameSettingsPage(int page) override;
    void showOverwriteWarning(int mode, bool ownBox) override;
    void showAccountLoginError(int code) override;
    void showGooglePlusSignedIn() override;
    void setBarracksArm(int barracksId, QVItem* arm) override;
    QVItem* getBarracksArm(int barracksId) override;
    void restoreBarracksArm(int barracksId) override;
    int getBarracksCapacity(const QVBarracksFactory* barracks, const QVItem* arm) override;
    void showArmy(QVBarracksFactory* barracks) override;
    void dealArmyNotification() override;
    void showGoldMine(int page) override;
    void buildGreenMine() override;
    // --- what the battle and its tutorial ask of the screens ---
    void showTip(const std::string& text, int style) override;
    bool isWorldMapShown() override;
    bool isHeaderThirdResourceShown() override;
    platform::Node* getUILayers() override;
    void showCustomDialog(const std::string& title, bool returnVisible, bool closeVisible) override;
    void showNpcTalk(int speaker, const std::string& key) override;
    void closeNpcTalk() override;
    void setNpcTalkLocked(bool locked) override;
    void showWebDialog(const std::string& url, const std::string& title, int mode,
                       const std::string& afterLogin) override;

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

    // Forgets the mask layer and the update popup's record, and starts the touch clock afresh.
    static void clear();

private:
    QVUIFacade() = default;

    // The record the update popup's buttons get; the message box does not keep it, so
    // the facade does (retained) until the next update popup.
    QVData* updateRecord_ = nullptr;
};

} // namespace Quarvel
