#include "App/QVGameWiring.h"

#include "Engine/IQVWorldMap.h"
#include "Engine/RTSAudio.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVABTest.h"
#include "Game/QVAccount.h"
#include "Game/QVAttack.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVGameSeams.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVPreloadedData.h"
#include "Game/QVResourceValidation.h"
#include "Game/QVTutorial.h"
#include "Model/QVAcademy.h"
#include "Model/QVModelSeams.h"
#include "Game/QVStats.h"
#include "Model/QVStore.h"
#include "View/QVViewSeams.h"

namespace Quarvel {

namespace {

// The managers the registry's first use brings up, in the order they have always come:
// the statistics sender, for one, arms the crash record and sends the last crash's report
// when it is made, and the game layer and the world map stay from then on.
void bringUpManagers() {
    RTSAudio::shared();
    IQVGameLayer::shared();
    QVGateway::shared();
    QVGameWorld::shared();
    QVAcademy::shared();
    QVAttack::shared();
    QVTutorial::shared();
    QVLoginUser::shared();
    QVAccount::shared();
    QVStore::shared();
    QVABTest::shared();
    QVStats::shared();
    QVErrorHandler::shared();
    QVPreloadedData::shared();
    QVPreSaveRequest::shared();
    QVResourceValidation::shared();
    IQVWorldMap::shared();
}

} // namespace

void installGameWiring() {
    installGameSeams();
    installModelSeams();
    installViewSeams();
    QVGlobals::setBringUp(&bringUpManagers);
}

} // namespace Quarvel
