#pragma once

#include <string>

#include "View/Dlg/QVMiniTalksDlg.h"

namespace Quarvel {

// The short credits offer: a title, a text and a price chosen by the caller, whose credits
// button hands control back to the caller, which does the paying. The building
// information, research, quick-refill and union dialogs ask through it.
class QVGetResourceDlgSmall : public QVMiniTalksDlg {
public:
    typedef void (platform::Ref::*Handler)();

    static QVGetResourceDlgSmall* shared();   // created on first use, kept for the process
    static void purge();

    // Opens the box with the texts and the price; the credits button closes it and runs the
    // handler on the target. The extra text is not shown.
    void setup(int credits, const std::string& title, const std::string& text, platform::Ref* target,
               Handler handler, const std::string& extra = "");
    // The credits button: keeps the do-not-show choice, closes the box, runs the handler.
    void confirm();

    void initUIReadOver() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;

    int getCredits() const { return credits_; }
    platform::Ref* getTarget() const { return target_; }
    Handler getHandler() const { return handler_; }

private:
    QVGetResourceDlgSmall() = default;
    ~QVGetResourceDlgSmall() override;

    // Retained until the next offer replaces it, so a caller that goes away while the box
    // waits is never called on freed memory.
    platform::Ref* target_ = nullptr;
    Handler handler_ = nullptr;
    int credits_ = 0;
};

} // namespace Quarvel
