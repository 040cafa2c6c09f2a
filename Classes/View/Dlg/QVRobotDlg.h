#pragma once

#include <string>

#include "View/Dlg/QVMiniTalksDlg.h"

namespace Quarvel {

// The commander's talk box that stands between the player and the game when it cannot go
// on: under attack (with a countdown and the attacker's name), maintenance, or a login
// time-out that needs a reconnect. Its one button's handler runs after the box closed.
class QVRobotDlg : public QVMiniTalksDlg {
public:
    typedef void (platform::Ref::*Handler)();

    static QVRobotDlg* shared();   // created on first use, kept for the process
    static void purge();

    // Opens the box with one optional button whose handler runs after it closes.
    void showDialog(const std::string& title, const std::string& text, platform::Ref* target,
                    const std::string& buttonLabel, Handler handler, bool showClose);
    void closeDialog() override;
    // Restarts the once-a-second countdown for SECONDS when above 0; 0 stops it.
    void setLeftTime(int seconds);
    int getLeftTime() const { return leftTime_; }
    // The attacking player's name, shown with the countdown.
    void setAttackerName(const std::string& name) { attacker_ = name; }
    const std::string& getAttackerName() const { return attacker_; }
    void isShowCommander(bool show);
    bool getCommanderShown() const { return commanderShown_; }
    // True while the box shows the session time-out text.
    bool isTimeOutRun() const;
    // Whether the box is shown (also before the game has a scene to show it on).
    bool isRunning() const { return shown_; }
    // The button tapped: the box closes, then the handler runs.
    void pressButton();
    // The countdown's once-a-second step.
    void set(float dt);

    platform::Node* getContainerLayer() override;
    void initUIReadOver() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event) override;
    void onExit() override;

    const std::string& getTitle() const { return title_; }
    const std::string& getText() const { return text_; }
    const std::string& getButtonLabel() const { return buttonLabel_; }
    bool getShowClose() const { return showClose_; }
    platform::Ref* getTarget() const { return target_; }
    Handler getHandler() const { return handler_; }
    int getShowCount() const { return showCount_; }

private:
    QVRobotDlg() = default;

    std::string title_;
    std::string text_;
    std::string buttonLabel_;
    platform::Ref* target_ = nullptr;   // not retained: handlers belong to singletons
    Handler handler_ = nullptr;
    bool showClose_ = false;
    bool shown_ = false;
    int showCount_ = 0;
    int leftTime_ = 0;
    std::string attacker_;
    bool commanderShown_ = true;
};

} // namespace Quarvel
