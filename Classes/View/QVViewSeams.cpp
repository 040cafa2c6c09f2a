#include "View/QVViewSeams.h"

#include "Engine/IQVBuildingMenu.h"
#include "Engine/IQVWorldMap.h"
#include "Engine/Triggers/RTSTriggerFunctionGetTutorialsCompleted.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVData.h"
#include "Game/QVGateway.h"
#include "Game/QVModeManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/QVChatUI.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVMenuInfoUI.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"

namespace Quarvel {

namespace {

// The gifts, the chat's newest line and the forts come to a player past the tutorial;
// the first two only while the own base is shown.
bool tutorialsDone() { return RTSTriggerFunctionGetTutorialsCompleted::shared()->tutorialsIsCompleted(); }
bool inOwnBase() { return tutorialsDone() && QVModeManager::shared()->isBuildMode(); }

void registerGeneralFields() {
    QVGateway::registerGeneralField("fb_credits", [](QVData* answer) {
        if (inOwnBase()) QVGoldMineManager::shared()->dealAnimation(1, answer->getInteger("fb_credits"));
    });
    QVGateway::registerGeneralField("fb_send", [](QVData* answer) {
        if (inOwnBase()) QVGoldMineManager::shared()->dealAnimation(2, answer->getInteger("fb_send"));
    });
    QVGateway::registerGeneralField("chatinfo", [](QVData* answer) {
        QVData* chatInfo = answer->getItem("chatinfo");
        if (inOwnBase() && chatInfo && chatInfo->getType() == QVData::DATA_TYPE_OBJECT && chatInfo->getInteger("c") > 0) {
            QVChatUI::shared()->setChatInfo(chatInfo->getString("m"), chatInfo->getInteger("c"));
        }
    });
    QVGateway::registerGeneralField("wms", [](QVData* answer) {
        QVWorldMap* worldMap = QVWorldMap::shared();
        if (tutorialsDone() && worldMap) worldMap->refreshForts(answer->getItem("wms"), false);
    });
}

// The menu over the tapped building, as the trigger actions take it down.
class BuildingMenuSeam : public IQVBuildingMenu {
public:
    void hideMenu(bool clear) override { QVMenuInfoUI::shared()->hideMenu(clear); }
    void clear() override { QVMenuInfoUI::shared()->clear(); }
    bool isShow() override { return QVMenuInfoUI::shared()->isShow(); }
};

IQVGameLayer* makeGameLayer() { return QVGameLayer::create(); }
IQVWorldMap* makeWorldMap() { return QVWorldMap::create(); }

} // namespace

void installViewSeams() {
    // Messages, popups and loading screens asked for by the game below the UI.
    IQVUIFacade::install(QVUIFacade::shared());
    // The menu over the tapped building.
    static BuildingMenuSeam buildingMenu;
    IQVBuildingMenu::install(&buildingMenu);
    // The ground the base and the battle are shown on, and the world map.
    IQVGameLayer::installFactory(&makeGameLayer);
    IQVWorldMap::installFactory(&makeWorldMap);
    registerGeneralFields();
}

} // namespace Quarvel
