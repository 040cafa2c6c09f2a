/*
 * Shows a failed connection as three lines, each with a label, a tick and a cross, of which one
 * image is visible at a time. The single instance is made on first use and lasts until purge.
 * Layout nodes arrive by name in onAssignLayoutMember, which fills the member pointers;
 * initUIReadOver then writes the texts and picks the images from the device's state. Each pointer
 * is checked before use, so a layout lacking one of these nodes loses just that part.
 */
#include "View/Dlg/QVNetworkErrorDlg.h"

#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"

namespace Quarvel {

namespace {
QVNetworkErrorDlg* instance = nullptr;
}

const char* const QVNetworkErrorDlg::kMemberNames[] = {
    "lblDesc_wifi",       "lblDesc_internet", "lblDesc_server",     "img_right_wifi",  "img_wrong_wifi",
    "img_right_internet", "img_wrong_internet", "img_right_server", "img_wrong_server"};
const int QVNetworkErrorDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVNetworkErrorDlg* QVNetworkErrorDlg::shared() {
    if (!instance) {
        instance = new QVNetworkErrorDlg();
        instance->init();
    }
    return instance;
}

// Detaches the box before giving up the reference held here. The pointer is null afterwards, so
// the next shared() builds a fresh box; with no box made, nothing happens.
void QVNetworkErrorDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

bool QVNetworkErrorDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName,
                                             platform::Node* node) {
    // The base box has the first try, so a name it accepts never reaches the members below.
    if (QVMsgDlg::onAssignLayoutMember(target, memberName, node)) return true;
    if (target != this) {
        platform::log("%s", memberName.c_str());
        return false;
    }
    QV_KVT_MEMBER("lblDesc_wifi", lblDesc_wifi);
    QV_KVT_MEMBER("lblDesc_internet", lblDesc_internet);
    QV_KVT_MEMBER("lblDesc_server", lblDesc_server);
    QV_KVT_MEMBER("img_right_wifi", img_right_wifi);
    QV_KVT_MEMBER("img_wrong_wifi", img_wrong_wifi);
    QV_KVT_MEMBER("img_right_internet", img_right_internet);
    QV_KVT_MEMBER("img_wrong_internet", img_wrong_internet);
    QV_KVT_MEMBER("img_right_server", img_right_server);
    QV_KVT_MEMBER("img_wrong_server", img_wrong_server);
    platform::log("%s", memberName.c_str());
    return false;
}

void QVNetworkErrorDlg::initUIReadOver() {
    QVMsgDlg::initUIReadOver();
    QVLanguage* language = QVLanguage::shared();
    if (lblDesc_wifi) lblDesc_wifi->setString(language->get("wifi", nullptr, "game"));
    if (lblDesc_internet) lblDesc_internet->setString(language->get("internet", nullptr, "game"));
    if (lblDesc_server) lblDesc_server->setString(language->get("server", nullptr, "game"));
    const bool wifi = QVDevice::isWifiEnabled();
    const bool online = QVDevice::isConnectedToNetwork();
    if (img_right_wifi) img_right_wifi->setVisible(wifi);
    if (img_wrong_wifi) img_wrong_wifi->setVisible(!wifi);
    // The tick needs both readings: wifi true with online false gives a tick for wifi and a cross
    // here, while wifi false gives a cross on both lines.
    if (img_right_internet) img_right_internet->setVisible(wifi && online);
    if (img_wrong_internet) img_wrong_internet->setVisible(!(wifi && online));
    // The game server is the one that failed: its line always shows the cross.
    if (img_right_server) img_right_server->setVisible(false);
    if (img_wrong_server) img_wrong_server->setVisible(true);
}

void QVNetworkErrorDlg::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    QVUIElement::onTouchEnded(touch, event);
}

} // namespace Quarvel
