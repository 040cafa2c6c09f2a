/*
 * Offers to finish the busy builder's job for credits through one shared box. showDialog() stores
 * the waiting command and opens the box, initUIReadOver() works out the remaining time and its
 * price, and confirm() passes the command to the callback adapter. The same adapter is called
 * directly when the player has chosen not to be asked and the price is low enough.
 */
#include "View/Dlg/QVDozerBusyDlg.h"

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVBuilding.h"
#include "Game/QVWorker.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVDialogCallbackFuns.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {
QVDozerBusyDlg* instance = nullptr;
}

QVDozerBusyDlg* QVDozerBusyDlg::share() {
    if (!instance) {
        instance = new QVDozerBusyDlg();
        instance->init();
    }
    return instance;
}

// Does nothing if the box was never created; a later share() builds a new one.
void QVDozerBusyDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVBuilding* QVDozerBusyDlg::getBusyBuilding() const {
    QVWorker* worker = QVEntityManager::shared()->getWorker();
    return worker ? worker->getBuilding() : nullptr;
}

void QVDozerBusyDlg::showDialog(platform::Ref* target, const std::string& text, Handler handler) {
    target_ = target;
    text_ = text;
    handler_ = handler;
    ++showCount_;
    // The box opens even when it is about to be skipped, because price_ is set only in
    // initUIReadOver().
    openDialog();
    if (QVUIFacade::checkPressTime() && price_ <= kMaxSkipPrice) {
        closeDialog();
        QVDialogCallbackFuns::shared()->showDozerBusy_CallBackAdapter(target_, handler_);
    }
}

void QVDozerBusyDlg::initUIReadOver() {
    QVMiniTalksDlg::initUIReadOver();
    QVLanguage* language = QVLanguage::shared();
    if (btnDetermine) btnDetermine->setVisible(false);
    if (lblTitle) lblTitle->setString(language->get("dozer_busy_title", nullptr, "game"));
    QVBuilding* busy = getBusyBuilding();
    const int construction = busy ? busy->getCountdownBuild() : 0;
    // The three timers are added up. With 0 seconds of construction, 120 of upgrade and 30 of
    // repair, 150 remain and the text speaks of an upgrade; construction time above 0 switches it
    // to building.
    const int remaining = busy ? construction + busy->getCountdownUpgrade() + busy->getRepairTime() : 0;
    const int total = busy ? busy->getTotalTime() : 0;
    const std::string action = language->get(construction > 0 ? "btn_build" : "btn_upgrade", nullptr, "game");
    const std::string name = busy && busy->getItem() ? busy->getItem()->name : "";
    const std::string duration = QVCommUtil::getClockTimeString(remaining, 3, true);
    // Negative times are raised to 0 before the cast, since -1 would turn into 4294967295 as an
    // unsigned number.
    price_ = static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(remaining > 0 ? remaining : 0),
                                                       static_cast<uint32_t>(total > 0 ? total : 0)));
    std::string desc = language->getText("dozer_busy_des_title", "%s%s", action.c_str(), name.c_str());
    desc += language->getText("dozer_busy_des", "%s%s%s", action.c_str(), name.c_str(), duration.c_str());
    if (lblDesc) lblDesc->setString(desc);
    setUpCreditCost(btnCredits, lblCredits, "", price_, true);
    // Above the limit showDialog() does not skip the box, so the choice not to be asked is not
    // offered.
    if (nodeNoshow && price_ > kMaxSkipPrice) nodeNoshow->setVisible(false);
}

void QVDozerBusyDlg::onElementClick(platform::Node* node, platform::Touch* touch) {
    if (node && node == btnCredits) {
        keepNoShowChoice();
        confirm();
        return;
    }
    QVMiniTalksDlg::onElementClick(node, touch);
}

void QVDozerBusyDlg::confirm() {
    // Keeps the box alive through closing, as target_ and handler_ are read afterwards.
    retain();
    if (getParent()) closeDialog();
    QVDialogCallbackFuns::shared()->showDozerBusy_CallBackAdapter(target_, handler_);
    release();
}

} // namespace Quarvel
