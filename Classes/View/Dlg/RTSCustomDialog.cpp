/*
 * Keeps one shared dialog whose title and button visibility may be set before or after its layout
 * exists. The setters remember each value and apply it at once when the node is bound;
 * initUIReadOver replays the remembered values once the layout has been read. A click on the
 * return button closes the dialog, and other clicks go to the base class.
 */
#include "View/Dlg/RTSCustomDialog.h"

#include "Platform/Draw/Label.h"

namespace Quarvel {

namespace {
RTSCustomDialog* instance = nullptr;
}

RTSCustomDialog* RTSCustomDialog::shared() {
    if (!instance) {
        instance = new RTSCustomDialog();
        instance->init();
    }
    return instance;
}

void RTSCustomDialog::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

RTSCustomDialog::RTSCustomDialog() {
    setDialogType(kDialogType);
}

bool RTSCustomDialog::onAssignLayoutMember(platform::Ref* target, const std::string& memberName,
                                           platform::Node* node) {
    // Names not bound here, such as btnClose, go on to the base class.
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("btnReturn", btnReturn);
    return QVUIDialog::onAssignLayoutMember(target, memberName, node);
}

platform::Node* RTSCustomDialog::createDialog() {
    return read(kLayoutFile, this, this, 0, 0, false);
}

void RTSCustomDialog::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    if (btnReturn) addTouchEventListener(btnReturn, -1);
    // A title or a button set before the layout was read shows now.
    setDialogTitle(title_);
    setButtonReturnVisible(returnVisible_);
    setButtonCloseVisible(closeVisible_);
}

void RTSCustomDialog::onTouchClick(platform::Node* node, platform::Touch* touch) {
    // The null test matters when the layout has no return button: a null node would equal the null
    // btnReturn and close the dialog.
    if (node && node == btnReturn) {
        closeDialog();
        return;
    }
    QVUIDialog::onTouchClick(node, touch);
}

const char* const RTSCustomDialog::kMemberNames[] = {"lblTitle", "btnReturn", "btnClose"};
const int RTSCustomDialog::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

void RTSCustomDialog::setDialogTitle(const std::string& title) {
    // initUIReadOver passes title_ itself, which is harmless because std::string allows
    // self-assignment.
    title_ = title;
    if (lblTitle) lblTitle->setString(title);
}

void RTSCustomDialog::setButtonReturnVisible(bool visible) {
    returnVisible_ = visible;
    if (btnReturn) btnReturn->setVisible(visible);
}

void RTSCustomDialog::setButtonCloseVisible(bool visible) {
    closeVisible_ = visible;
    if (btnClose_) btnClose_->setVisible(visible);
}

} // namespace Quarvel
