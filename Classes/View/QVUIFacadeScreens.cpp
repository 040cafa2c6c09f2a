// The facade's requests that reach above the toolkit, into the scenes, the HUD and the
// dialogs: what the battle and its tutorial ask of the screens.
#include "View/Core/QVUIFacade.h"

#include "Game/QVUIManager.h"
#include "Platform/Scene/Node.h"
#include "View/Core/QVUILayers.h"
#include "View/Core/RTSNpcTalk.h"
#include "View/Dlg/RTSCustomDialog.h"
#include "View/UI/QVHeaderUI.h"
#include "View/UI/QVWorldMapUI.h"
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"

namespace Quarvel {

void QVUIFacade::showTip(const std::string& text, int style) {
    QVUIManager::shared()->showTip(text, style);
}

bool QVUIFacade::isWorldMapShown() {
    QVWorldMapUI* mapUI = QVUIManager::shared()->getWorldMapUI();
    // While there is no map UI the map counts as not shown.
    return mapUI && mapUI->isVisible();
}

bool QVUIFacade::isHeaderThirdResourceShown() {
    platform::Node* third = QVHeaderUI::shared()->getNodeRes3();
    // The node can be missing, which counts as hidden.
    return third && third->isVisible();
}

platform::Node* QVUIFacade::getUILayers() {
    return QVUILayers::shared();
}

void QVUIFacade::showCustomDialog(const std::string& title, bool returnVisible, bool closeVisible) {
    // The dialog is one shared instance, so each call sets the title and both buttons anew and
    // does not rely on what an earlier caller left. They are set after openDialog, on the dialog
    // already opened.
    RTSCustomDialog* dialog = RTSCustomDialog::shared();
    dialog->openDialog();
    dialog->setDialogTitle(title);
    dialog->setButtonReturnVisible(returnVisible);
    dialog->setButtonCloseVisible(closeVisible);
}

void QVUIFacade::showNpcTalk(int speaker, const std::string& key) {
    // Showing, locking and closing act on the same shared talk, so a lock set by one caller also
    // concerns a talk that another one has shown.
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
