#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The confirmation before credits are spent: a title, a text, the price and one button.
class QVCreditsCostDlg : public platform::Ref {
public:
    typedef void (platform::Ref::*Handler)(void*);

    static QVCreditsCostDlg* create();

    void setup(const std::string& title, const std::string& text, int credits, platform::Ref* target, Handler handler);
    void setBtnLabel(const std::string& text) { buttonLabel_ = text; }
    void openDialog();

    const std::string& getTitle() const { return title_; }
    const std::string& getText() const { return text_; }
    int getCredits() const { return credits_; }
    const std::string& getButtonLabel() const { return buttonLabel_; }
    platform::Ref* getTarget() const { return target_; }
    Handler getHandler() const { return handler_; }

    // The dialogs opened so far in the process, oldest first; kept until clearOpened().
    static const std::vector<QVCreditsCostDlg*>& getOpened();
    static void clearOpened();

private:
    QVCreditsCostDlg() = default;

    std::string title_;
    std::string text_;
    int credits_ = 0;
    std::string buttonLabel_;
    platform::Ref* target_ = nullptr;   // not retained
    Handler handler_ = nullptr;
};

} // namespace Quarvel
