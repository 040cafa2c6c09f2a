#include "View/Core/QVUIFacade.h"

#include "Foundation/QVGlobals.h"
#include "Game/QVErrorHandler.h"
#include "Platform/Core/Clock.h"
#include "View/Dlg/QVRobotDlg.h"

namespace Quarvel {

namespace {

struct FacadeState {
    bool loadingShown = false;
    int closeAllCount = 0;
    std::vector<QVUIFacade::Popup> popups;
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

void QVUIFacade::setTouchTime() {
    QVGlobals::shared()->setTouchTime(platform::Clock::nowSeconds());
}

bool QVUIFacade::checkTouchTime() {
    return platform::Clock::nowSeconds() - QVGlobals::shared()->getTouchTime() > 300.0;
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
    QVGlobals::shared()->setHalted(true);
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
    QVGlobals::shared()->setHalted(true);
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
    QVGlobals::shared()->setHalted(true);
    Popup popup;
    popup.kind = "blocked";
    popup.target = target;
    popup.handler = handler;
    record(popup);
}

void QVUIFacade::showShutdown(int seconds, platform::Ref* target, Handler handler) {
    closeAllDialogs(false);
    QVGlobals::shared()->setHalted(true);
    defaultHandler(target, handler);
    Popup popup;
    popup.kind = "shutdown";
    popup.seconds = seconds > 0 ? seconds : 0;
    popup.target = target;
    popup.handler = handler;
    record(popup);
}

void QVUIFacade::showVersionUpdate(const std::string& url, bool forced, const std::string& text) {
    QVGlobals::shared()->setHalted(true);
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
}

} // namespace Quarvel
