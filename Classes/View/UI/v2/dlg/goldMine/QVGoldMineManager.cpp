/*
 * Leads the player to a gold mine through a confirmation and turns gift counters into bubbles.
 * showLoginFBConfirm stores the type it was given, and okCallBack reads that type back to pick a
 * login or the build dialog, so it must stay set while the confirmation is open. buildGreenMine
 * creates the building, and dealAnimation decides whether a bubble is raised.
 */
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"

#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVBuilding.h"
#include "Model/QVFriendManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVBuildDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineMessageUI.h"

namespace Quarvel {

namespace {

QVGoldMineManager* instance = nullptr;

// Above this base-centre level the gift counters raise bubbles.
const int kLowestBaseCentreLevel = 2;

// Holds language keys, not finished texts; text() looks them up when the confirmation is shown.
struct Confirmation {
    const char* title;
    const char* message;
    const char* button;
};

// The confirmation texts by type, 1 to 5.
const Confirmation kConfirmations[] = {
    {"lbl_facebook", "lbl_loginFaceBookDes", "lbl_facebook"},
    {"lbl_facebook", "lbl_loginFaceBookDes", "lbl_facebook"},
    {"lbl_facebook", "lbl_loginFaceBookDes", "lbl_facebook"},
    {"mine_build", "mine_loginsend", "mine_build"},
    {"mine_build", "mine_loginreceive", "mine_build"},
};

std::string text(const char* key) { return key ? QVLanguage::shared()->getGame(key) : ""; }

} // namespace

QVGoldMineManager* QVGoldMineManager::shared() {
    if (!instance) instance = new QVGoldMineManager();
    return instance;
}

// A later shared() makes a new instance, with the message flag, cached record and callback type
// back at their defaults.
void QVGoldMineManager::purge() { platform::releaseAndNull(instance); }

QVGoldMineManager::~QVGoldMineManager() { platform::releaseAndNull(receiveDataCache_); }

void QVGoldMineManager::setReceiveDataCache(QVData* record) { platform::assignRetained(receiveDataCache_, record); }

void QVGoldMineManager::showLoginFBConfirm(int type) {
    setCallBackType(type);
    // Types count from 1 and the table from 0, so type 4 reads entry 3, the "mine_loginsend" text.
    // A type outside 1 to 5 gets null keys, which text() turns into empty strings, instead of
    // reading past the table.
    const bool known = type >= 1 && type <= 5;
    const Confirmation shown = known ? kConfirmations[type - 1] : Confirmation{nullptr, nullptr, nullptr};
    typedef QVUIFacade::OpaqueHandler H;
    QVUIFacade::shared()->showConfirm(text(shown.title).c_str(), text(shown.message).c_str(), this,
                            text(shown.button).c_str(), static_cast<H>(&QVGoldMineManager::okCallBack),
                            text("btn_cancel").c_str(), static_cast<H>(&QVGoldMineManager::cancelCallBack), true,
                            true);
}

void QVGoldMineManager::okCallBack(void*) {
    switch (callBackType_) {
    case 1:
        QVFriendManager::shared()->loginFB("buildGreenMine");
        break;
    case 2:
        QVFriendManager::shared()->loginFB("openGoldMineDlg");
        break;
    case 3:
        QVFriendManager::shared()->loginFB("buildGreenPicks");
        break;
    case 4:
    case 5:
        QVBuildDlg::shared()->openDialog(2, 1);
        break;
    default:
        break;
    }
    // Cleared after the switch has read it, so another call with no new type set falls to the
    // default case and does nothing.
    setCallBackType(0);
}

void QVGoldMineManager::cancelCallBack(void*) { QVUIFacade::shared()->closeAllDialogs(false); }

void QVGoldMineManager::buildGreenMine() {
    // The login started from the build list, which shows again when the web page closes:
    // the gold mine is placed on the bare base, as a card of that list places its building.
    QVUIFacade::shared()->closeAllDialogs(false);
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("t", GOLD_MINE);
    QVBuilding* building = QVEntityManager::shared()->createBuilding(record);
    record->release();
    if (!building) return;
    // Held across preUpgrade, so the building stays alive until the release even if other
    // references to it are dropped meanwhile.
    building->retain();
    building->preUpgrade();
    building->release();
}

void QVGoldMineManager::dealAnimation(int kind, int value) {
    if (!QVGlobals::isFACEBOOK()) return;
    QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
    // The limit itself is excluded: a base centre at level 2 returns here, one at level 3 goes on.
    if (!centre || static_cast<int>(centre->getLevel()) <= kLowestBaseCentreLevel) return;
    if (kind == 1) {
        if (value == 1) {
            // Set before the bubble shows, because resetBoxPostion does nothing while this flag is
            // false.
            setIsShowMessage(true);
            QVGoldMineMessageUI::shared()->showBox();
        }
    } else if (kind == 2) {
        // The bubble for received gifts comes first; while it is visible the sending bubble is not
        // raised.
        if (QVGoldMineMessageUI::shared()->isShow()) return;
        int playing = 0;
        for (const auto& entry : QVFriendManager::shared()->getFriendsMap()) {
            if (entry.second->getBoolean("installed")) ++playing;
        }
        // With 5 friends who have the game installed, a value of 3 shows the bubble and a value of
        // 5 does not.
        if (value < playing) QVGoldMineSendBoxUI::shared()->showBox();
    }
}

} // namespace Quarvel
