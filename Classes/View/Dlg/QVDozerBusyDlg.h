#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// Tells the player that the builder is busy and offers to finish its work for credits.
class QVDozerBusyDlg : public platform::Ref {
public:
    typedef void (platform::Ref::*Handler)(void*);

    static QVDozerBusyDlg* share();   // created on first use
    static void purge();

    void showDialog(platform::Ref* target, const std::string& text, Handler handler);
    // The player pays to free the builder: the waiting command goes on once the store
    // has charged.
    void confirm();

    platform::Ref* getTarget() const { return target_; }
    Handler getHandler() const { return handler_; }
    const std::string& getText() const { return text_; }
    unsigned getShowCount() const { return showCount_; }

private:
    QVDozerBusyDlg() = default;

    platform::Ref* target_ = nullptr;   // not retained
    Handler handler_ = nullptr;
    std::string text_;
    unsigned showCount_ = 0;
};

} // namespace Quarvel
