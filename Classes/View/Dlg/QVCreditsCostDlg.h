#pragma once

#include <string>
#include <vector>

#include "View/Dlg/QVCostMsgDlg.h"

namespace Quarvel {

// The confirmation before credits are spent: a title, a text, the price and one button
// whose handler does the spending. Each confirmation is a new box that lives until it
// closes.
class QVCreditsCostDlg : public QVCostMsgDlg {
public:
    typedef void (platform::Ref::*Handler)(void*);

    static QVCreditsCostDlg* create();
    ~QVCreditsCostDlg() override;

    void setup(const std::string& title, const std::string& text, int credits, platform::Ref* target, Handler handler);
    // The title of the credits button; an empty label leaves it without one.
    void setBtnLabel(const std::string& label);

    void initUIReadOver() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    void onExit() override;

    const std::string& getTitle() const { return title_; }
    const std::string& getText() const { return text_; }
    int getCredits() const { return credits_; }
    const std::string& getButtonLabel() const { return buttonLabel_; }
    platform::Ref* getTarget() const { return target_; }
    Handler getHandler() const { return handler_; }

    // The confirmations on screen or waiting beneath another dialog, oldest first.
    static const std::vector<QVCreditsCostDlg*>& getOpened();
    static void clearOpened();

private:
    QVCreditsCostDlg() = default;

    std::string title_;
    std::string text_;
    int credits_ = 0;
    std::string buttonLabel_;
    platform::Ref* target_ = nullptr;   // not retained: the spenders outlive the box
    Handler handler_ = nullptr;
};

} // namespace Quarvel
