#pragma once

#include <string>

#include "View/Dlg/QVMiniTalksDlg.h"

namespace Quarvel {

class QVBuilding;

// Tells the player that the builder is busy and offers to finish its work for credits,
// so that the construction or upgrade that waits for the builder can start.
class QVDozerBusyDlg : public QVMiniTalksDlg {
public:
    typedef void (platform::Ref::*Handler)(void*);

    static QVDozerBusyDlg* share();   // created on first use, kept for the process
    static void purge();

    // Keeps the waiting command and opens the box (the text is not used); on a day the
    // player chose not to be asked, an offer of at most 1000 credits pays at once.
    void showDialog(platform::Ref* target, const std::string& text, Handler handler);
    // The credits button: the box closes and the builder's job is bought; once the store
    // has charged the waiting command runs.
    void confirm();

    void initUIReadOver() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;

    // The builder's building when the box last opened (null when the builder is idle).
    QVBuilding* getBusyBuilding() const;
    platform::Ref* getTarget() const { return target_; }
    Handler getHandler() const { return handler_; }
    const std::string& getText() const { return text_; }
    int getPrice() const { return price_; }
    unsigned getShowCount() const { return showCount_; }

private:
    QVDozerBusyDlg() = default;

    platform::Ref* target_ = nullptr;   // not retained: the waiting commands' owners outlive the box
    Handler handler_ = nullptr;
    std::string text_;
    int price_ = 0;
    unsigned showCount_ = 0;
};

} // namespace Quarvel
