#pragma once

#include <string>

#include "View/Dlg/QVMiniTalksDlg.h"

namespace Quarvel {

// The short credits offer: a title, a text and a price that its caller gives, and a
// button that hands control back to the caller, which does the paying.
class QVGetResourceDlgSmall : public QVMiniTalksDlg {
public:
    typedef void (platform::Ref::*Handler)();

    static QVGetResourceDlgSmall* shared();   // created on first use, kept for the process
    static void purge();

    // Opens the box with the texts and the price and keeps the caller; the extra text is
    // not used.
    void setup(int credits, const std::string& title, const std::string& text, platform::Ref* target,
               Handler callback, const std::string& extra = "");

    void initUIReadOver() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;

    int getPrice() const { return price_; }
    platform::Ref* getTarget() const { return target_; }

private:
    QVGetResourceDlgSmall() = default;

    platform::Ref* target_ = nullptr;   // not retained: the callers are singletons that outlive the box
    Handler callback_ = nullptr;
    int price_ = 0;
};

} // namespace Quarvel
