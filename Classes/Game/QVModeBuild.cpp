/*
 * Runs the player's own base while it is being built up, from the load answer through each save.
 * onBaseLoaded fills the saved snapshot with the settings and academy as loaded, exportData writes
 * the current state into the latest one, and diff collects what changed into the delta.
 * onBaseSaved then clears the save marks. The rating prompt raised by a load answer reports the
 * player's choice through a queued request and a save.
 */
#include "Game/QVModeBuild.h"

#include "Engine/Army/RTSAttack.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVPreloadedData.h"
#include "Foundation/IQVAcademy.h"
#include "Foundation/QVRateSupport.h"
#include "Game/IQVModeScreens.h"
#include "Game/QVBuilding.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

void QVModeBuild::onBaseLoaded(QVData* answer) {
    // An error answer ends here, before the current player, the preloaded data or the snapshot is
    // touched.
    if (checkBaseLoadError(answer)) return;
    RTSGame::shared()->setCurrentPlayer(RTSGame::shared()->getDefensePlayer());
    if (QVData* preloaded = answer->getItem("preloaded")) QVPreloadedData::shared()->setup(preloaded);
    // Gifts wait in the award centre while the base answer says so.
    IQVUIFacade::shared()->setAwardsWaiting(answer->hasProperty("rw"));
    IQVMode::onBaseLoaded(answer);
    QVEntityManager::shared()->createDrones();
    RTSUnitManager::shared()->startDrones();
    // The first delta compares against what the user and the academy hold now.
    QVData* saved = getSavedSnapshot();
    QVLoginUser::shared()->exportData(saved);
    IQVAcademy::shared()->exportData(saved);
    // Uranium shows in the header from base-centre level 5 on.
    QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
    // Set either way on each load, so the state of an earlier base does not linger; a base without
    // a centre counts as too low.
    IQVModeScreens::shared()->setThirdResource(centre && centre->getLevel() > 4);
    // Only the presence of "rt" counts; its value is not read.
    if (answer->hasProperty("rt")) {
        QVLanguage* texts = QVLanguage::shared();
        IQVUIFacade::shared()->showRatePrompt(texts->getGame("title_evaluate").c_str(),
                                              texts->getGame("tips_go_to_evaluate").c_str(), this,
                                              texts->getGame("confirm_evaluate").c_str(),
                                              static_cast<IQVUIFacade::OpaqueHandler>(&QVModeBuild::onRateConfirmed),
                                              texts->getGame("cancle_evaluate").c_str(),
                                              static_cast<IQVUIFacade::OpaqueHandler>(&QVModeBuild::onRateDeclined));
    }
    IQVModeScreens* screens = IQVModeScreens::shared();
    if (IQVUIFacade::shared()->isWorldMapShown()) screens->showHeaderUpEffect();
    RTSAttack::shared()->setRetreating(false);
}

void QVModeBuild::exportData() {
    IQVMode::exportData();
    QVData* latest = getLatestSnapshot();
    // These are the same two exports that onBaseLoaded writes into the saved snapshot. Keep the
    // pairs alike: a part exported to one side only would look changed when nothing happened.
    IQVAcademy::shared()->exportData(latest);
    QVLoginUser::shared()->exportData(latest);
}

void QVModeBuild::diff(QVData* delta) {
    for (const char* kind : {"buildingdata", "monsters", "heroes"}) {
        QVData* change = diffEntity(kind);
        // Empty changes are left out: if only a building changed, the delta gets "buildingdata"
        // but no "monsters" or "heroes". Each diff result belongs to this method and is released
        // whether it was used or not.
        if (change->count() > 0) delta->set(kind, change);
        change->release();
    }
    QVData* academy = diffAcademy();
    if (academy->count() > 0) delta->set("academy", academy);
    academy->release();
    diffBaseProps(delta);
}

void QVModeBuild::onBaseSaved(QVData* answer) {
    // After a failed save the marks below stay set, so the changes do not pass for saved.
    if (checkBaseSaveError(answer)) return;
    IQVMode::onBaseSaved(answer);
    for (const auto& entry : QVEntityManager::shared()->getEntities()) entry.second->clearSaveStatus();
    IQVAcademy::shared()->clearSaveStatus();
    for (const char* key : {"hero_free_draw", "hero_one_draw"}) {
        if (QVData* draw = answer->getItem(key)) QVPreloadedData::shared()->set(key, draw);
    }
}

void QVModeBuild::answerRating(int status) {
    IQVUIFacade::shared()->hideRatePrompt();
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "rating");
    request->set("act", "updatestatus");
    request->set("status", status);
    request->set("user_id", QVLoginUser::shared()->getUserId());
    // Queued before the save is asked for, so that the request is already waiting when the save
    // starts.
    QVPreSaveRequest::shared()->addRequests(request);
    request->release();
    QVGameWorld::shared()->save(true);
}

void QVModeBuild::okCallBack() {
    QVRateSupport::rateApp();
    // Status 1 reports that the player agreed to rate; whether a rating was given is not checked.
    answerRating(1);
}

void QVModeBuild::cancleCallBack() {
    answerRating(0);
}

} // namespace Quarvel
