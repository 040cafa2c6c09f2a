#pragma once

#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// Offers to buy the resources a command is missing for credits, then lets the command
// go on through its handler.
class QVGetResourceDlg : public platform::Ref {
public:
    typedef void (platform::Ref::*Handler)(int, void*);

    // The dialog for the missing amounts ("r1".."r4", "total") and the caller's context.
    static QVGetResourceDlg* getResource(QVData* missing, QVData* context, platform::Ref* target, Handler handler);
    ~QVGetResourceDlg() override;

    void openDialog(bool withOverlay);
    // Confirms at once on the player's behalf when that was chosen for today; answers
    // whether the dialog stays.
    bool skipDlg();

    QVData* getMissing() const { return missing_; }
    QVData* getContext() const { return context_; }
    platform::Ref* getTarget() const { return target_; }
    Handler getHandler() const { return handler_; }
    bool getOverlay() const { return overlay_; }
    unsigned getSkipAsked() const { return skipAsked_; }
    static const std::vector<QVGetResourceDlg*>& getOpened();
    static void clearOpened();

private:
    QVGetResourceDlg() = default;

    QVData* missing_ = nullptr;   // retained
    QVData* context_ = nullptr;   // retained
    platform::Ref* target_ = nullptr;   // not retained
    Handler handler_ = nullptr;
    bool overlay_ = false;
    unsigned skipAsked_ = 0;
};

} // namespace Quarvel
