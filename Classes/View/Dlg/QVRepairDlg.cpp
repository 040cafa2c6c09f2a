/*
 * Reports the damage record of one attack in a box adapted from the speed-up dialog, whose
 * purchase button here just closes it. create retains the record and lists the box, and
 * onDialogEnter turns the record into texts and buttons. The list holds plain pointers, so a box
 * takes itself off it both when it leaves the scene and when it is destroyed.
 */
#include "View/Dlg/QVRepairDlg.h"

#include <algorithm>

#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {
std::vector<QVRepairDlg*>& opened() {
    static std::vector<QVRepairDlg*> dialogs;   // not retained: each leaves the list as it goes
    return dialogs;
}
// Does nothing for a dialog that isn't listed, so onExit and the destructor can both call it.
void forget(QVRepairDlg* dialog) {
    auto& list = opened();
    list.erase(std::remove(list.begin(), list.end(), dialog), list.end());
}
// Where the price sits beside the slow-repair button.
constexpr float kCreditsX = 530;
} // namespace

QVRepairDlg* QVRepairDlg::create(QVData* damage) {
    auto* dialog = new QVRepairDlg();
    platform::assignRetained(dialog->damage_, damage);
    // On failure the destructor releases the record; the box joins the list only once it is ready.
    if (!dialog->initWith(BUILDING)) {
        delete dialog;
        return nullptr;
    }
    opened().push_back(dialog);
    return dialog;
}

QVRepairDlg::~QVRepairDlg() {
    forget(this);
    platform::releaseAndNull(damage_);
}

void QVRepairDlg::onDialogEnter() {
    QVSpeedUpDlg::onDialogEnter();
    QVLanguage* language = QVLanguage::shared();
    // Without a record, the count, the time and the price all fall back to 0.
    const int damaged = damage_ ? damage_->getInteger("buildingsDamaged") : 0;
    const int saving = damage_ ? damage_->getInteger("timeSaving") : 0;
    price_ = damage_ ? damage_->getInteger("cost") : 0;
    if (lblTitle) lblTitle->setString(language->get("damaged_buildings_title", nullptr, "game"));
    const std::string duration = QVCommUtil::getClockTimeString(saving, 3, true);
    if (lblDesc) lblDesc->setString(language->getText("damaged_buildings_des", "%d%s", damaged, duration.c_str()));
    setUpCreditCost(btnCredits, lblCredits, "RepairDlg_repairAll", price_, true);
    // Nothing is bought here: the repairs already run, so no price is shown.
    if (nodeCredits) {
        nodeCredits->setPositionX(kCreditsX);
        nodeCredits->setVisible(false);
    }
    if (btnDetermine) {
        btnDetermine->setVisible(true);
        QVUIFacade::setButtonTitle(btnDetermine, language->get("btn_repair_slowly", nullptr, "game"), 0.9f, 0.75f,
                                   false);
        addTouchEventListener(btnDetermine, -1);
    }
}

void QVRepairDlg::onBtnCredits() {
    // A box already detached has nothing left to close.
    if (getParent()) closeDialog();
}

void QVRepairDlg::onElementClick(platform::Node* node, platform::Touch* touch) {
    if (node && node == btnDetermine) {
        // While the game is paused the click is swallowed: the box stays open and the base class
        // isn't told.
        if (!RTSTriggersBiz::shared()->getGameIsPaused() && getParent()) closeDialog();
        return;
    }
    QVSpeedUpDlg::onElementClick(node, touch);
}

void QVRepairDlg::onExit() {
    QVSpeedUpDlg::onExit();
    forget(this);
}

const std::vector<QVRepairDlg*>& QVRepairDlg::getOpened() { return opened(); }

void QVRepairDlg::clearOpened() {
    std::vector<QVRepairDlg*> old;
    // Removing a box can run its onExit, which erases from the shared list. Swapping the list out
    // first keeps this loop's iterators valid.
    old.swap(opened());
    for (QVRepairDlg* dialog : old) dialog->removeFromParent();
}

} // namespace Quarvel
