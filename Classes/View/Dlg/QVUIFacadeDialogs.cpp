// The half of the UI facade that opens dialogs and reaches the HUD: it lives with the
// dialogs, at the top of the UI, so that the toolkit and the scenes below them reach the
// dialogs only through the facade's interface (View/Core/QVUIFacade.h).
#include "View/Core/QVUIFacade.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "Engine/RTSAudio.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Foundation/QVConfigs.h"
#include "Game/IQVScenes.h"
#include "Game/QVEntityManager.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Game/QVBuilding.h"
#include "Model/QVWeaponFactory.h"
#include "View/Core/QVDialogManager.h"
#include "View/Dlg/QVAwardDlg.h"
#include "View/Dlg/QVCreditsCostDlg.h"
#include "View/Dlg/QVDozerBusyDlg.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/Dlg/QVNetworkErrorDlg.h"
#include "View/Dlg/QVRateDlg.h"
#include "View/Dlg/QVRechargeDlg.h"
#include "View/Dlg/QVRepairDlg.h"
#include "View/Dlg/QVRobotDlg.h"
#include "View/Dlg/QVSpeedUpDlg.h"
#include "View/UI/QVBriefIntroductionUI.h"
#include "View/UI/v2/dlg/account/QVAccountInfoDlg.h"
#include "View/UI/v2/dlg/account/QVSelectTypeDlg.h"
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"
#include "View/UI/v2/dlg/barracks/QVSpeedArmyDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlgOWWarning.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineMessageUI.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Scene/Node.h"
#include "View/Core/QVUILayers.h"
#include "View/Core/RTSNpcTalk.h"
#include "View/Dlg/RTSCustomDialog.h"
#include "View/UI/QVHeaderUI.h"
#include "View/UI/QVWorldMapUI.h"
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"

namespace Quarvel {

namespace {

// A countdown of the under-attack popup never starts above this.
constexpr int kMaxAttackSeconds = 330;

// Building a std::string from a null pointer is undefined, so null becomes an empty string here.
std::string text(const char* value) { return value ? value : ""; }

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }
std::string messages(const char* key) { return QVLanguage::shared()->get(key, nullptr, "messages"); }

// Popups without their own handler fall back to the error handler's reload.
void defaultHandler(platform::Ref*& target, QVUIFacade::Handler& handler) {
    // Both arguments are references, so the caller's own variables are filled in and can be passed
    // straight on to the popup.
    if (!target) target = QVErrorHandler::shared();
    if (!handler) handler = static_cast<QVUIFacade::Handler>(&QVErrorHandler::reloadCallback);
}

void playSound(const char* name) {
    RTSAudio::shared()->play(name);
}

} // namespace

// --- dialogs ----------------------------------------------------------------------------

void QVUIFacade::closeAllDialogs(bool) {
    // The sound plays on every call, even when nothing is open.
    playSound("snd_close");
    QVDialogManager::shared()->clear();
    // The robot box is closed by its own call, separately from the manager's dialogs. Popups that
    // use it must therefore call closeAllDialogs before they show it, not after.
    QVRobotDlg::shared()->closeDialog();
}

// The showConfirm overloads differ in the handler types and all fill the one shared message box. A
// second call therefore replaces the texts and handlers of a box that is still open.
void QVUIFacade::showConfirm(const char* title, const char* message, platform::Ref* target, const char* label,
                             DataHandler handler, QVData* data, bool showClose, bool closeAfterClick) {
    QVMsgDlg* box = QVMsgDlg::shared();
    box->setInfo(text(title), text(message), target, text(label), handler, data, showClose, closeAfterClick);
    box->openDialog();
}

void QVUIFacade::showConfirm(const char* title, const char* message, platform::Ref* target, const char* label1,
                             OpaqueHandler handler1, const char* label2, OpaqueHandler handler2, bool showClose,
                             bool closeAfterClick) {
    QVMsgDlg* box = QVMsgDlg::shared();
    // The third button stays unused. Its null handler is cast because setInfo is overloaded on
    // handler types and a bare nullptr would not say which one is meant.
    box->setInfo(text(title), text(message), target, text(label1), handler1, text(label2), handler2, "",
                 static_cast<OpaqueHandler>(nullptr), showClose, closeAfterClick);
    box->openDialog(true);
}

void QVUIFacade::showConfirm(const char* title, const char* message, platform::Ref* target, const char* label1,
                             DataHandler handler1, QVData* data, const char* label2, OpaqueHandler handler2,
                             bool showClose, bool closeAfterClick) {
    QVMsgDlg* box = QVMsgDlg::shared();
    box->setInfo(text(title), text(message), target, text(label1), handler1, text(label2), handler2, "",
                 static_cast<OpaqueHandler>(nullptr), data, showClose, closeAfterClick);
    box->openDialog();
}

void QVUIFacade::showConfirm(const char* title, const char* message, FreeFunction function, const char* label) {
    QVMsgDlg* box = QVMsgDlg::shared();
    // The last flag is false, in the place where the other overloads pass closeAfterClick, so the
    // function has to close the box itself, as showGetCreditsCallback does.
    box->setInfo(text(title), text(message), text(label), function, true, false);
    box->openDialog();
}

void QVUIFacade::showGetCredits() {
    QVLanguage* language = QVLanguage::shared();
    const std::string credits = game("credits_label");
    // text() copies each result into its own string, so the message does not depend on what the
    // next getText call does.
    const std::string message = text(language->getText("no_credits_to_pay", "%s", credits.c_str()));
    const std::string label = text(language->getText("btn_buy_credits", "%s", credits.c_str()));
    showConfirm("", message.c_str(), &QVUIFacade::showGetCreditsCallback, label.c_str());
}

void QVUIFacade::showGetCreditsCallback() {
    // The confirm box does not go away by itself after the tap, so it is closed before the
    // recharge dialog opens.
    close();
    QVRechargeDlg::shared()->openDialog();
}

void QVUIFacade::showCreditsDlg(const char* title, const char* message, int credits, platform::Ref* target,
                                OpaqueHandler handler, const char* buttonLabel) {
    QVCreditsCostDlg* dialog = QVCreditsCostDlg::create();
    if (!dialog) return;
    dialog->setup(text(title), text(message), credits, target, handler);
    dialog->openDialog();
    // A null or empty label leaves the dialog's own button text in place.
    if (!text(buttonLabel).empty()) dialog->setBtnLabel(buttonLabel);
}

void QVUIFacade::showDozerBusy(platform::Ref* target, OpaqueHandler handler) {
    QVDozerBusyDlg::share()->showDialog(target, "", handler);
}

void QVUIFacade::showRobot(const char* title, const char* message, bool showClose, platform::Ref* target,
                           const char* buttonLabel, Handler handler) {
    QVRobotDlg::shared()->showDialog(text(title), text(message), target, text(buttonLabel), handler, showClose);
}

// --- credit-spending dialogs ------------------------------------------------------------

void QVUIFacade::showSpeedup(int seconds, QVBuilding* building) {
    // An offer is made only for a building that is placed on the map. It also has to be a
    // QVWeaponFactory: for another building the cast gives null and the box has no subject to
    // offer.
    if (!building || !building->isPlaced()) return;
    QVSpeedUpDlg* dialog = QVSpeedUpDlg::create(seconds, dynamic_cast<QVWeaponFactory*>(building));
    if (!dialog) return;
    dialog->openDialog(true);
    // Comes after openDialog because the price is worked out as the box enters. The result is not
    // needed: either the purchase is under way or the box waits for the player.
    dialog->skipDlg();
}

void QVUIFacade::showSpeedup(QVBuilding* building) {
    // This overload serves construction, upgrade and repair; the box finds out for itself which of
    // them is running.
    if (!building || !building->isPlaced()) return;
    QVSpeedUpDlg* dialog = QVSpeedUpDlg::create(building);
    if (!dialog) return;
    dialog->openDialog(true);
    dialog->skipDlg();
}

void QVUIFacade::showSpeedup(QVItem* researchItem) {
    if (!researchItem) return;
    QVAcademy* academy = QVAcademy::shared();
    const int left = academy->getTime(researchItem->id);
    const int total = academy->getTotalTime(researchItem->id);
    // The same calculation as in the box, made beforehand so that a player who cannot pay goes
    // straight to the offer to buy credits. Negative times count as 0, and having exactly the
    // price is enough.
    const int credits = static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(left > 0 ? left : 0),
                                                                  static_cast<uint32_t>(total > 0 ? total : 0)));
    if (QVLoginUser::shared()->getCredits() < credits) {
        showGetCredits();
        return;
    }
    QVSpeedUpDlg* dialog = QVSpeedUpDlg::create(researchItem);
    if (!dialog) return;
    dialog->openDialog(true);
    dialog->skipDlg();
}

// False means the cost is covered and the caller may go on. True means something is missing and
// the caller must stop; the handler passed along is for continuing later.
bool QVUIFacade::showGetResources(QVData* cost, QVData* context, platform::Ref* target, ResourceHandler handler) {
    QVData* missing = new QVData(QVData::DATA_TYPE_OBJECT);
    QVGameWorld::shared()->calcResourceNeed(cost, missing);
    if (missing->getInteger("total") == 0) {
        // The record was made with new, so this method owns one reference and gives it back on
        // both paths.
        missing->release();
        return false;
    }
    QVGetResourceDlg* dialog = QVGetResourceDlg::getResource(missing, context, target, handler);
    missing->release();
    // Still true without a dialog, because the resources are missing all the same.
    if (!dialog) return true;
    dialog->openDialog(true);
    dialog->skipDlg();
    playSound("snd_error");
    return true;
}

void QVUIFacade::showRepair(bool flag) {
    // Nothing is checked or repaired unless the game scene is shown.
    if (!IQVScenes::shared()->isGameSceneShown()) return;
    QVData* damage = new QVData(QVData::DATA_TYPE_OBJECT);
    QVEntityManager* entities = QVEntityManager::shared();
    // damageCheck writes its findings into the record, and the dialog is then built from the same
    // record.
    entities->damageCheck(damage, flag);
    if (damage->getInteger("buildingsDamaged") > 0) {
        // Repairs start before the dialog is made, so they run even if no dialog can be created.
        entities->startRepairs();
        if (QVRepairDlg* dialog = QVRepairDlg::create(damage)) dialog->openDialog(true);
    }
    damage->release();
}

// --- server-level popups --------------------------------------------------------------

void QVUIFacade::showShutdown(int seconds, platform::Ref* target, Handler handler) {
    // Has to come first: it also closes the robot box, which would otherwise take away the popup
    // shown below.
    closeAllDialogs(false);
    QVGlobals::shared()->halted = true;
    defaultHandler(target, handler);
    QVRobotDlg* robot = QVRobotDlg::shared();
    robot->showDialog("", messages("server_under_maintenance"), target, game("btn_reconnect"), handler, false);
    robot->isShowCommander(false);
    // The box is shared with the under-attack popup, so a countdown left from there is stopped
    // first. With 0 or fewer seconds the maintenance text then stands without a countdown; with 90
    // a new one starts at 90.
    robot->setLeftTime(0);
    if (seconds > 0) robot->setLeftTime(seconds);
}

void QVUIFacade::showUnderAttack(int seconds, const std::string& attackerName, platform::Ref* target,
                                 Handler handler) {
    // The other blocking displays are removed first so that they do not cover the attack popup.
    // closeAllDialogs then closes the robot box before it is filled anew.
    hideLoading();
    hideFatalError();
    hideShutdown();
    closeAllDialogs(false);
    QVGlobals::shared()->halted = true;
    defaultHandler(target, handler);
    QVRobotDlg* robot = QVRobotDlg::shared();
    // Name and countdown are in place before the box is shown. A value of 120 stays 120, both 400
    // and -1 become 330, and 0 means no countdown.
    robot->setAttackerName(attackerName);
    // A negative time also starts the longest countdown.
    robot->setLeftTime(seconds < 0 || seconds > kMaxAttackSeconds ? kMaxAttackSeconds : seconds);
    robot->showDialog(messages("under_attack_title_1"), messages("under_attack_des_1"), target,
                      game("btn_reconnect"), handler, false);
}

void QVUIFacade::showBlocked(QVData* reply, platform::Ref* target, Handler handler) {
    // The game is halted even when the reply is null or has no due time; in those cases no popup
    // follows.
    QVGlobals::shared()->halted = true;
    if (!reply) return;
    // Seconds since 1970, as the conversion to time_t below requires; values under 1 count as no
    // block.
    const int64_t due = reply->getLongLong("block_due");
    if (due < 1) return;
    QVLoginUser* user = QVLoginUser::shared();
    user->setUserId(reply->getInteger("userid"));
    // The server id is overwritten only when the reply carries one, so a known id is not replaced
    // by a default.
    if (reply->hasProperty("sid")) user->setServerId(reply->getInteger("sid"));
    std::time_t when = static_cast<std::time_t>(due);
    std::tm local{};
    localtime_r(&when, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 123 and 10 are shown as 2023 and 11. The day
    // is in the device's time zone.
    const std::string date = text(QVLanguage::shared()->getText("blocked_due", "%d%d%d", local.tm_year + 1900,
                                                                local.tm_mon + 1, local.tm_mday));
    QVErrorHandler::shared()->setBlockTip(date);
    // Target and handler go through unchanged: unlike the shutdown and attack popups, this one
    // does not fall back to the reload.
    QVRobotDlg::shared()->showDialog("", game("blocked") + "\n" + date, target, game("btn_appeal"), handler, false);
}

void QVUIFacade::showVersionUpdate(const std::string& url, bool forced, const std::string&) {
    // Set for an optional update as well, so the game stands still until the player has chosen.
    QVGlobals::shared()->halted = true;
    // The facade keeps the record as a member because the box hands it to the callback when the
    // button is tapped, long after this method has returned. The one from an earlier call is
    // released first.
    platform::releaseAndNull(updateRecord_);
    updateRecord_ = new QVData(QVData::DATA_TYPE_OBJECT);
    updateRecord_->set("url", url.c_str());
    QVErrorHandler* handler = QVErrorHandler::shared();
    QVMsgDlg* box = QVMsgDlg::shared();
    auto update = static_cast<QVMsgDlg::DataHandler>(&QVErrorHandler::showVersionUpdateCallback);
    if (forced) {
        // A forced update has one button and no close button, and the box stays open after the
        // tap, so the player cannot get past it.
        box->setInfo("", messages("version_too_low"), handler, game("btn_update"), update, updateRecord_, false,
                     false);
        box->openDialog();
        box->isShowCommander(false);
        box->setDescContentSize(600, 220);
    } else {
        // The optional update differs by a second button with its own callback; the record goes
        // along as data for the first.
        auto skip = static_cast<QVMsgDlg::OpaqueHandler>(&QVErrorHandler::showVersionUpdateCallbackSkip);
        box->setInfo("", messages("version_low"), handler, game("btn_update"), update, game("btn_skip"), skip, "",
                     static_cast<QVMsgDlg::OpaqueHandler>(nullptr), updateRecord_, false, false);
        box->openDialog();
        box->isShowCommander(false);
    }
}

// --- what the base shows over its buildings -------------------------------------------

void QVUIFacade::showBriefIntroduction(QVBuilding* building) { QVBriefIntroductionUI::shared()->show(building); }

// The gift bubble belongs to the gold mine's message UI; these small forwards spare the base from
// including that class.
void QVUIFacade::hideGiftBubble() { QVGoldMineMessageUI::shared()->hideBox(); }

void QVUIFacade::resetGiftBubblePosition() { QVGoldMineMessageUI::shared()->resetBoxPostion(); }

void QVUIFacade::hideBriefIntroduction() { QVBriefIntroductionUI::shared()->hide(); }

bool QVUIFacade::isGiftBubbleAt(const platform::Vec2& point) { return QVGoldMineMessageUI::shared()->hitTest(point); }

// --- what the game and the base open below the screens -----------------------------------

void QVUIFacade::showErrorBox(const std::string& title, const std::string& message, const std::string& reconnectLabel,
                              bool network, platform::Ref* target, OpaqueHandler onReconnect) {
    // A typed null picks the right setInfo overload and stands for both unused buttons.
    auto none = static_cast<QVMsgDlg::OpaqueHandler>(nullptr);
    // The network error has a box of its own, so hideNetworkErrorBox can remove it without
    // touching an ordinary message.
    QVMsgDlg* box = network ? QVNetworkErrorDlg::shared() : QVMsgDlg::shared();
    // The reconnect label sits in the second button's place and the first stays empty. Both flags
    // are false: there is no close button and a tap does not close the box.
    box->setInfo(title, message, target, "", none, reconnectLabel, onReconnect, "", none, false, false);
    box->openDialog();
}

void QVUIFacade::hideNetworkErrorBox() {
    QVNetworkErrorDlg* dialog = QVNetworkErrorDlg::shared();
    // The shared box may not be on screen at all, hence the check for a parent.
    if (dialog->getParent()) dialog->removeFromParent();
}

bool QVUIFacade::isSessionTimeoutShown() { return QVRobotDlg::shared()->isTimeOutRun(); }

void QVUIFacade::showRateDialog() {
    if (QVRateDlg* dialog = QVRateDlg::create()) dialog->openDialog(true);
}

void QVUIFacade::showRatePrompt(const char* title, const char* message, platform::Ref* target,
                                const char* confirmLabel, OpaqueHandler onConfirm, const char* cancelLabel,
                                OpaqueHandler onCancel) {
    showConfirm(title, message, target, confirmLabel, onConfirm, cancelLabel, onCancel, false, true);
    // Applied to the shared box that showConfirm has just opened, so no other confirm may come
    // between the two calls.
    QVMsgDlg::shared()->isShowNodeRate(true);
}

void QVUIFacade::hideRatePrompt() {
    QVMsgDlg::shared()->closeDialog();
    // The switch is turned back because the same box serves ordinary confirms, which should not
    // show the rating node.
    QVMsgDlg::shared()->isShowNodeRate(false);
}

void QVUIFacade::setAwardsWaiting(bool waiting) { QVAwardDlg::shared()->setIsShow(waiting); }

bool QVUIFacade::hasAwardsWaiting() { return QVAwardDlg::shared()->getIsShow(); }

void QVUIFacade::showAwards() { QVAwardDlg::shared()->openDialog(); }

void QVUIFacade::showGameSettings(int page) {
    QVGameSettingDlg* panel = QVGameSettingDlg::shared();
    // The page is chosen before opening so that the panel comes up on it. showGameSettingsPage
    // instead swaps the content and does not open the panel.
    panel->setPage(page);
    panel->openDialog();
}

void QVUIFacade::showGameSettingsPage(int page) {
    QVGameSettingDlg* panel = QVGameSettingDlg::shared();
    panel->setPage(page);
    panel->changeContent();
}

void QVUIFacade::showOverwriteWarning(int mode, bool ownBox) {
    // An own box leaves the shared warning and its mode untouched; the mode is set before opening
    // in both cases.
    QVGameSettingDlgOWWarning* warning =
        ownBox ? QVGameSettingDlgOWWarning::create() : QVGameSettingDlgOWWarning::shared();
    warning->warningMode = mode;
    warning->openDialog();
}

void QVUIFacade::showAccountLoginError(int code) {
    // The error is shown only if the login selection is the current dialog; otherwise the cast
    // gives null and the code is dropped.
    if (auto* login = dynamic_cast<QVSelectTypeDlg*>(QVDialogManager::shared()->currentDialog())) {
        login->renderErrorMsg(code);
    }
}

void QVUIFacade::showGooglePlusSignedIn() { QVAccountInfoDlg::shared()->onGooglePlusLogined(); }

void QVUIFacade::setBarracksArm(int barracksId, QVItem* arm) {
    QVChangeArmyDlg::shared()->updateUnitDic(barracksId, arm);
}

QVItem* QVUIFacade::getBarracksArm(int barracksId) { return QVChangeArmyDlg::shared()->getUnitDic(barracksId); }

void QVUIFacade::restoreBarracksArm(int barracksId) {
    // The key contains the user id, so two accounts on one device keep separate choices for the
    // same barracks.
    const std::string key = QVChangeArmyDlg::armKey(QVGameWorld::shared()->getUserId(), barracksId);
    const std::string stored = QVStorage::shared()->getValue(key);
    // Without a stored choice the current one is left as it is. A stored value is the item id as
    // text, so "42" is looked up as item 42.
    if (stored.empty()) return;
    QVChangeArmyDlg::shared()->updateUnitDic(barracksId, QVConfigs::shared()->getItem(std::atoi(stored.c_str())));
}

int QVUIFacade::getBarracksCapacity(const QVBarracksFactory* barracks, const QVItem* arm) {
    return QVChangeArmyDlg::getCapacity(barracks, arm);
}

void QVUIFacade::showArmy(QVBarracksFactory* barracks) {
    QVChangeArmyDlg* dialog = QVChangeArmyDlg::shared();
    // The barracks must be set before opening, because the shared dialog may still hold the one
    // shown last.
    dialog->setBarracks(barracks);
    dialog->openDialog();
}

void QVUIFacade::dealArmyNotification() { QVSpeedArmyDlg::shared()->dealNotification(); }

void QVUIFacade::showGoldMine(int page) { QVGoldMineDlg::shared()->openDialog(page); }

void QVUIFacade::buildGreenMine() { QVGoldMineManager::shared()->buildGreenMine(); }

// --- what the battle and its tutorial ask of the screens ------------------------------

void QVUIFacade::showTip(const std::string& text, int style) {
    QVUIManager::shared()->showTip(text, style);
}

bool QVUIFacade::isWorldMapShown() {
    QVWorldMapUI* mapUI = QVUIManager::shared()->getWorldMapUI();
    // Before the map UI exists the pointer is null, which counts as not shown.
    return mapUI && mapUI->isVisible();
}

bool QVUIFacade::isHeaderThirdResourceShown() {
    // The node is missing while the header has not been built; the answer is then false.
    platform::Node* third = QVHeaderUI::shared()->getNodeRes3();
    return third && third->isVisible();
}

platform::Node* QVUIFacade::getUILayers() {
    return QVUILayers::shared();
}

void QVUIFacade::showCustomDialog(const std::string& title, bool returnVisible, bool closeVisible) {
    RTSCustomDialog* dialog = RTSCustomDialog::shared();
    dialog->openDialog();
    // Title and both buttons are set on every call because the dialog is shared and would
    // otherwise keep the last caller's settings.
    dialog->setDialogTitle(title);
    dialog->setButtonReturnVisible(returnVisible);
    dialog->setButtonCloseVisible(closeVisible);
}

void QVUIFacade::showNpcTalk(int speaker, const std::string& key) {
    RTSNpcTalk::shared()->show(speaker, key);
}

void QVUIFacade::closeNpcTalk() {
    RTSNpcTalk::shared()->close();
}

void QVUIFacade::setNpcTalkLocked(bool locked) {
    RTSNpcTalk::shared()->setIsLocked(locked);
}

void QVUIFacade::showWebDialog(const std::string& url, const std::string& title, int mode,
                               const std::string& afterLogin) {
    QVWebViewDialog::shared()->openUrl(url, title, mode, afterLogin);
}

} // namespace Quarvel
