/*
 * Turns a battle report into one line of union chat and sends it with the player's comment.
 * openDialog keeps the report, createDialog reads the layout and lays an edit box over it, and
 * onEnter fills in the texts and clears the field. A tap on the send node runs send, which builds
 * the line through message and hands it to the chat model. The dialog closes through onSend once
 * the answer carries code 0. One retained instance serves all shares, so the record, type and edit
 * box carry over between openings.
 */
#include "View/Dlg/QVShareVideoDlg.h"

#include <cstdio>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVGameWorld.h"
#include "Model/QVChatModel.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {

QVShareVideoDlg* instance = nullptr;

constexpr int kTipStyle = 1003;
// Two bytes in UTF-8, so code that skips or erases it must work with the byte length, not with one
// character.
const char kSeparator[] = "\xCE\xB4";   // δ

std::string gameText(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

// The text without any separator, so that a name cannot add fields.
std::string withoutSeparator(std::string text) {
    for (size_t at = text.find(kSeparator); at != std::string::npos; at = text.find(kSeparator, at)) {
        // sizeof counts the terminating zero, hence 3 - 1 = 2 bytes erased. The search goes on at
        // the same index because the following text has moved there.
        text.erase(at, sizeof kSeparator - 1);
    }
    return text;
}

void title(platform::Node* node, const char* key) {
    // A node that is missing or is no button is passed over, so a changed layout costs a title but
    // does not crash.
    if (auto* button = dynamic_cast<platform::ControlButton*>(node)) {
        QVUIFacade::setButtonTitle(button, gameText(key), 0.9f, 0.75f, false);
    }
}

} // namespace

// These names are looked up with member() and have to match the node names in the layout; the
// count below follows the array by itself.
const char* const QVShareVideoDlg::kMemberNames[] = {"lblTitle", "lblContent", "imgBack",    "btnCancel",
                                                    "btnSend",  "nodeBtnCancel", "nodeBtnSend"};
const int QVShareVideoDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVShareVideoDlg* QVShareVideoDlg::shared() {
    if (!instance) {
        instance = create();
        // create() returns an autoreleased object, so the singleton needs this reference of its
        // own; purge gives it back.
        instance->retain();
    }
    return instance;
}

QVShareVideoDlg* QVShareVideoDlg::create() {
    auto* dialog = new QVShareVideoDlg();
    dialog->init();
    dialog->autorelease();
    return dialog;
}

void QVShareVideoDlg::purge() {
    if (!instance) return;
    QVShareVideoDlg* old = instance;
    // Cleared before the release, so that a call to shared() during the teardown makes a new
    // dialog instead of returning the dying one.
    instance = nullptr;
    old->removeFromParent();
    old->release();
}

QVShareVideoDlg::QVShareVideoDlg() {
    declareMembers(kMemberNames, kMemberCount);
}

QVShareVideoDlg::~QVShareVideoDlg() {
    if (record_) record_->release();
    platform::releaseAndNull(editBox_);
    if (instance == this) instance = nullptr;
}

void QVShareVideoDlg::openDialog(platform::Ref* record, int type) {
    type_ = type;
    // The new record is retained before the old one is released, because both may be the same
    // object.
    if (record) record->retain();
    if (record_) record_->release();
    record_ = record;
    QVUIDialog::openDialog();
}

platform::Node* QVShareVideoDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVShareVideoDlg", kLayoutFile);
    auto* content = dynamic_cast<platform::Label*>(member("lblContent"));
    // The label serves as a pattern for the edit field's font and stays hidden behind it.
    if (content) content->setVisible(false);
    platform::assignRetained(editBox_, QVEditBox::create());
    editBox_->arrangeToNode(member("imgBack"), 8, 28, 0, 0);
    if (platform::EditBox* field = editBox_->editField) {
        if (content) {
            field->setFontName(content->getSystemFontName());
            field->setFontSize(static_cast<int>(content->getSystemFontSize()));
        }
        field->setMaxLength(kCommentLength);
    }
    return root;
}

void QVShareVideoDlg::onEnter() {
    // The element's entry only: the share box takes no dimming overlay.
    QVUIElement::onEnter();
    addTouchEventListener(member("nodeBtnCancel"), -1);
    addTouchEventListener(member("nodeBtnSend"), -1);
    if (auto* label = dynamic_cast<platform::Label*>(member("lblTitle"))) label->setString(gameText("battle_shareTitle"));
    title(member("btnCancel"), "btn_cancel");
    title(member("btnSend"), "btn_send");
    // The edit box outlives a closing, so a comment typed but not sent last time is removed here.
    if (editBox_ && editBox_->editField) editBox_->editField->setText("");
}

void QVShareVideoDlg::onTouchClick(platform::Node* node, platform::Touch* touch) {
    QVUIDialog::onTouchClick(node, touch);
    if (!node) return;
    if (node == member("nodeBtnSend")) {
        send();
    } else if (node == member("nodeBtnCancel")) {
        closeDialog();
    }
}

// Gives an empty string when the record is no QVBaseObject. Both names lose their separators
// first, which keeps the field count at nine; the comment needs no such step because it follows
// the closing bracket.
std::string QVShareVideoDlg::message(platform::Ref* record, int type, const std::string& comment) {
    auto* report = dynamic_cast<QVBaseObject*>(record);
    if (!report) return "";
    const std::string name = withoutSeparator(report->getName());
    const std::string unionName = withoutSeparator(report->getUnionName());
    const std::string d = kSeparator;
    // With type 2, name Rex, flag 1 and union Wolves the text starts "[2δRexδ1δWolvesδ", then come
    // the five remaining numbers, "]" and the comment.
    std::string text = "[" + std::to_string(type) + d + name + d + std::to_string(report->getFlag()) + d + unionName +
                       d + std::to_string(report->getD()) + d + std::to_string(report->getSt()) + d +
                       std::to_string(report->getHonor()) + d + std::to_string(report->getLid()) + d +
                       std::to_string(report->getLt()) + "]" + comment;
    return QVCommUtil::replaceEdit(text);
}

void QVShareVideoDlg::send() {
    if (!dynamic_cast<QVBaseObject*>(record_)) return;
    const std::string comment = editBox_ && editBox_->editField ? editBox_->editField->getText() : "";
    const std::string text = message(record_, type_, comment);
    if (text.empty()) {
        QVUIFacade::shared()->addScrollTip(gameText("chat_null").c_str(), kTipStyle);
        return;
    }
    // The dialog hears of the send only when the server took it.
    const int accepted = QVChatModel::shared()->send(text, QV_CHAT_CHANNEL_UNION, this, [this](QVData* answer) {
        // A null answer or another code leaves the dialog open, so the player can try again.
        if (answer && answer->getInteger("code") == 0) onSend();
    });
    // Clearing the field and storing the time depend on the model taking the message, not on the
    // code checked in the callback above.
    if (accepted) {
        if (editBox_ && editBox_->editField) editBox_->editField->setText("");
        // The stored time is the local clock plus the server offset, so it follows server time.
        const int64_t now = static_cast<int64_t>(QVCommUtil::secondNow()) + QVGameWorld::shared()->getServerTimeOffset();
        QVStorage::shared()->setValue("share_video", std::to_string(now));
    } else {
        QVUIFacade::shared()->addScrollTip(gameText("chat_loading").c_str(), kTipStyle);
    }
}

void QVShareVideoDlg::onSend() {
    closeDialog();
    QVUIFacade::shared()->addScrollTip(gameText("battle_share").c_str(), kTipStyle);
}

} // namespace Quarvel
