#pragma once

#include "View/Dlg/QVMsgDlg.h"

namespace Quarvel {

// The message box shown when a request failed for lack of network, with a check line
// each for wifi, internet and the game server.
class QVNetworkErrorDlg : public QVMsgDlg {
public:
    static QVNetworkErrorDlg* shared();   // created on first use, kept for the process
    static void purge();

    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;
    // The message box's entry, then the three check lines.
    void initUIReadOver() override;
    static const char* const kMemberNames[];
    static const int kMemberCount;
    // Taps outside the box do nothing here, whatever the box's flags.
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event) override;

    platform::Label* lblDesc_wifi = nullptr;
    platform::Label* lblDesc_internet = nullptr;
    platform::Label* lblDesc_server = nullptr;
    platform::Node* img_right_wifi = nullptr;
    platform::Node* img_wrong_wifi = nullptr;
    platform::Node* img_right_internet = nullptr;
    platform::Node* img_wrong_internet = nullptr;
    platform::Node* img_right_server = nullptr;
    platform::Node* img_wrong_server = nullptr;

protected:
    const char* layoutFile() const override { return "kvti/NetworkErrorDlg.kvti"; }
};

} // namespace Quarvel
