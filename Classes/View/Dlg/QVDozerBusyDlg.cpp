#include "View/Dlg/QVDozerBusyDlg.h"

#include "View/Core/QVDialogCallbackFuns.h"

namespace Quarvel {

namespace {
QVDozerBusyDlg* instance = nullptr;
}

QVDozerBusyDlg* QVDozerBusyDlg::share() {
    if (!instance) instance = new QVDozerBusyDlg();
    return instance;
}

void QVDozerBusyDlg::purge() {
    platform::releaseAndNull(instance);
}

void QVDozerBusyDlg::showDialog(platform::Ref* target, const std::string& text, Handler handler) {
    target_ = target;
    text_ = text;
    handler_ = handler;
    ++showCount_;
}

void QVDozerBusyDlg::confirm() {
    QVDialogCallbackFuns::shared()->showDozerBusy_CallBackAdapter(target_, handler_);
}

} // namespace Quarvel
