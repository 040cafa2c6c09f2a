#include "View/Core/QVUIFacade.h"

#include <algorithm>

#include "Foundation/QVGlobals.h"
#include "Game/QVErrorHandler.h"
#include "Platform/Core/Clock.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Dlg/QVRobotDlg.h"

namespace Quarvel {

namespace {

struct FacadeState {
    bool loadingShown = false;
    int closeAllCount = 0;
    std::vector<QVUIFacade::Popup> popups;
    bool touchClockStarted = false;
    double touchClockStart = 0;   // seconds since the epoch
};

FacadeState& state() {
    static FacadeState facade;
    return facade;
}

void record(QVUIFacade::Popup popup) {
    state().popups.push_back(std::move(popup));
}

// Popups without their own handler fall back to the error handler's reload.
void defaultHandler(platform::Ref*& target, QVUIFacade::Handler& handler) {
    if (!target) target = QVErrorHandler::shared();
    if (!handler) handler = static_cast<QVUIFacade::Handler>(&QVErrorHandler::reloadCallback);
}

} // namespace

void QVUIFacade::showLoading() { state().loadingShown = true; }
void QVUIFacade::hideLoading() { state().loadingShown = false; }
bool QVUIFacade::isLoadingShown() { return state().loadingShown; }

// The registry keeps the touch time as a float, which cannot hold epoch seconds to the
// second, so it counts seconds since the facade first looked at the clock (a fresh
// process counts as just touched).
static double secondsSinceFacadeStart() {
    FacadeState& facade = state();
    if (!facade.touchClockStarted) {
        facade.touchClockStart = platform::Clock::nowSeconds();
        facade.touchClockStarted = true;
    }
    return platform::Clock::nowSeconds() - facade.touchClockStart;
}

void QVUIFacade::setTouchTime() {
    QVGlobals::m_nTouchTime = static_cast<float>(secondsSinceFacadeStart());
}

bool QVUIFacade::checkTouchTime() {
    return secondsSinceFacadeStart() - QVGlobals::m_nTouchTime > 300.0;
}

void QVUIFacade::closeAllDialogs(bool) {
    ++state().closeAllCount;
    QVRobotDlg::shared()->closeDialog();
}

void QVUIFacade::showRobot(const char* title, const char* text, bool showClose, platform::Ref* target,
                           const char* buttonLabel, Handler handler) {
    QVRobotDlg::shared()->showDialog(title ? title : "", text ? text : "", target,
                                     buttonLabel ? buttonLabel : "", handler, showClose);
}

void QVUIFacade::showFatalError(platform::Ref* target, Handler handler) {
    QVGlobals::shared()->halted = true;
    Popup popup;
    popup.kind = "fatal";
    popup.target = target;
    popup.handler = handler;
    record(popup);
}

void QVUIFacade::showUnderAttack(int seconds, const std::string& attackerName, platform::Ref* target,
                                 Handler handler) {
    hideLoading();
    closeAllDialogs(false);
    QVGlobals::shared()->halted = true;
    defaultHandler(target, handler);
    Popup popup;
    popup.kind = "underAttack";
    popup.text = attackerName;
    // The countdown never starts above 330 s; a negative time also gives 330.
    popup.seconds = seconds < 0 || seconds > 330 ? 330 : seconds;
    popup.target = target;
    popup.handler = handler;
    record(popup);
}

void QVUIFacade::showBlocked(QVData*, platform::Ref* target, Handler handler) {
    QVGlobals::shared()->halted = true;
    Popup popup;
    popup.kind = "blocked";
    popup.target = target;
    popup.handler = handler;
    record(popup);
}

void QVUIFacade::showShutdown(int seconds, platform::Ref* target, Handler handler) {
    closeAllDialogs(false);
    QVGlobals::shared()->halted = true;
    defaultHandler(target, handler);
    Popup popup;
    popup.kind = "shutdown";
    popup.seconds = seconds > 0 ? seconds : 0;
    popup.target = target;
    popup.handler = handler;
    record(popup);
}

void QVUIFacade::showVersionUpdate(const std::string& url, bool forced, const std::string& text) {
    QVGlobals::shared()->halted = true;
    Popup popup;
    popup.kind = "versionUpdate";
    popup.text = url;
    popup.extra = text;
    popup.forced = forced;
    record(popup);
}

const std::vector<QVUIFacade::Popup>& QVUIFacade::getShownPopups() { return state().popups; }
int QVUIFacade::getCloseAllDialogsCount() { return state().closeAllCount; }

void QVUIFacade::clear() {
    state() = FacadeState();
    // The touch clock starts again with the next look at it, which counts as a touch.
    QVGlobals::m_nTouchTime = 0;
}

void QVUIFacade::setButtonTitle(platform::ControlButton* button, const std::string& title,
                                float widthShare, float heightShare, bool) {
    if (!button) return;
    using State = platform::ControlButton::State;
    if (title.empty()) button->setTitleForState(title, State::NORMAL);
    const platform::Size& preferred = button->getPreferredSize();
    float boxWidth = widthShare * preferred.width;
    float boxHeight = heightShare * preferred.height;
    if (!(boxWidth > 0) || !(boxHeight > 0)) return;

    button->setTitleForState(title, State::NORMAL);
    auto* label = dynamic_cast<platform::Label*>(button->getTitleLabelForState(State::NORMAL));
    if (!label) return;
    int size = static_cast<int>(label->getSystemFontSize());
    const platform::Size& extent = label->getContentSize();
    if (extent.width > 0 && extent.height > 0) {
        float ratio = std::min(boxWidth / extent.width, boxHeight / extent.height);
        if (ratio > 0.5f) size = static_cast<int>(static_cast<float>(size) * ratio);
    }
    // Every title ends between 12 and 25 points.
    if (size > 26) {
        size = 25;
    } else if (size <= 12) {
        size = 12;
    } else {
        size -= 1;
    }
    label->setSystemFontSize(static_cast<float>(size));
    button->setTitleLabelForState(label, State::NORMAL);
    button->setTitleForState(title, State::NORMAL);
    button->setTitleForState(title, State::HIGH_LIGHTED);
    button->setTitleForState(title, State::DISABLED);
    label->enableOutline(platform::Color4B(0, 0, 0, 255), 1);
}

} // namespace Quarvel
