#pragma once

#include <string>

#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class QVData;
class QVEditBox;

// Posts a battle report with its replay into the union chat, with a comment of up to 60
// characters. The message is the report's nine fields between "[" and "]", separated by
// "δ", followed by the comment.
class QVShareVideoDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/zhanbao/zhanbao2.kvti";
    static constexpr int kCommentLength = 60;

    static QVShareVideoDlg* shared();   // created on first use
    static QVShareVideoDlg* create();
    static void purge();
    ~QVShareVideoDlg() override;

    // Keeps the report (a battle report's base record) and the share type, then opens.
    void openDialog(platform::Ref* record, int type);
    using QVUIDialog::openDialog;
    platform::Node* createDialog() override;
    void onEnter() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    // Sends the message; nothing without a base record.
    void send();
    // The chat model's answer to a successful send.
    void onSend();
    // The message for the record, the type and the comment, as it is sent.
    static std::string message(platform::Ref* record, int type, const std::string& comment);

    QVEditBox* getEditBox() const { return editBox_; }
    int getShareType() const { return type_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVShareVideoDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }

    int type_ = 0;
    platform::Ref* record_ = nullptr;   // retained
    QVEditBox* editBox_ = nullptr;      // retained once made
};

} // namespace Quarvel
