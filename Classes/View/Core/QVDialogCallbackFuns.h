#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVBuilding;

// The shared handler behind the builder-busy confirmation: the player pays to finish
// what the builder is doing, and the command that was waiting for the builder goes on.
class QVDialogCallbackFuns : public platform::Ref {
public:
    typedef void (platform::Ref::*Handler)(void*);

    static QVDialogCallbackFuns* shared();   // created on first use
    static void purge();

    // The player confirmed: a new building that is still being placed is given up when
    // the finish would leave too few credits; then the builder's job is bought, and once
    // the store has charged the waiting command runs on its target.
    void showDozerBusy_CallBackAdapter(platform::Ref* target, Handler handler);
    // The store has charged: the waiting command runs (nothing without a target).
    void showDozerBusy_CallBack(int result, void* data);
    void showVipInstant_CallBack(int, void*) {}
    void showNewbieVip_CallBack(int, void*) {}
    void closeAllDlg() {}

    platform::Ref* getTarget() const { return target_; }
    Handler getHandler() const { return handler_; }
    // A building or research item for a pending speed-up; nothing sets it.
    platform::Ref* getSpeedupItem() const { return speedupItem_; }

private:
    QVDialogCallbackFuns() = default;

    platform::Ref* target_ = nullptr;   // not retained: the waiting commands' owners outlive the dialog
    Handler handler_ = nullptr;
    platform::Ref* speedupItem_ = nullptr;
};

} // namespace Quarvel
