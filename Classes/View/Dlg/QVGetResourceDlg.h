#pragma once

#include <vector>

#include "View/Dlg/QVMiniTalksDlg.h"

namespace Quarvel {

class QVData;

// Offers to buy the metal, oil and uranium a command is missing for credits, then lets
// the command go on through its handler. Each offer is a new box that lives until it
// closes.
class QVGetResourceDlg : public QVMiniTalksDlg {
public:
    typedef void (platform::Ref::*Handler)(int, void*);

    // The box for the missing amounts ("r1".."r3") and the waiting action's purchase
    // record, which the store fills with what it bought; null when it cannot be made.
    static QVGetResourceDlg* getResource(QVData* missing, QVData* purchase, platform::Ref* target, Handler handler);
    static QVGetResourceDlg* create(QVData* missing);
    ~QVGetResourceDlg() override;

    // Pays at once on a day the player chose not to be asked when the price is at most
    // 1000: 0 (the box is gone); otherwise 1, the box waits for the player.
    int skipDlg();
    // The credits button: buys the missing amounts, or opens the get-credits box.
    void onBtnCredits();
    void doBuyStore();

    void initUIReadOver() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;
    void onExit() override;

    // The price of the missing amounts in credits.
    int getPrice() const;
    QVData* getMissing() const { return missing_; }
    QVData* getContext() const { return purchase_; }
    platform::Ref* getTarget() const { return target_; }
    Handler getHandler() const { return handler_; }
    // The offers on screen or waiting beneath another dialog, oldest first.
    static const std::vector<QVGetResourceDlg*>& getOpened();
    static void clearOpened();

private:
    QVGetResourceDlg() = default;

    QVData* missing_ = nullptr;    // retained
    QVData* purchase_ = nullptr;   // retained
    platform::Ref* target_ = nullptr;   // not retained: the waiting commands' owners outlive the box
    Handler handler_ = nullptr;
    int price_ = 0;
};

} // namespace Quarvel
