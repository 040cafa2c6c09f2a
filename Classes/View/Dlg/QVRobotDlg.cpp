#include "View/Dlg/QVRobotDlg.h"

#include "Foundation/QVLanguage.h"

namespace Quarvel {

namespace {
QVRobotDlg* s_robot = nullptr;
}

QVRobotDlg* QVRobotDlg::shared() {
    if (!s_robot) s_robot = new QVRobotDlg();
    return s_robot;
}

void QVRobotDlg::purge() {
    platform::releaseAndNull(s_robot);
}

void QVRobotDlg::showDialog(const std::string& title, const std::string& text, platform::Ref* target,
                            const std::string& buttonLabel, Handler handler, bool showClose) {
    title_ = title;
    text_ = text;
    buttonLabel_ = buttonLabel;
    target_ = target;
    handler_ = handler;
    showClose_ = showClose;
    running_ = true;
    ++showCount_;
}

bool QVRobotDlg::isTimeOutRun() const {
    return running_ && text_ == QVLanguage::shared()->get("reconnect_msg_des", nullptr, "messages");
}

void QVRobotDlg::pressButton() {
    running_ = false;
    if (target_ && handler_) (target_->*handler_)();
}

} // namespace Quarvel
