#pragma once

#include "Platform/Scene/Node.h"

namespace Quarvel {

// The account information dialog. So far it only hears that it is asked to open and of
// the player's Google Plus sign-in, after which it shows the Google mark in colour (it
// reads the Google channel's Google Plus id).
class QVAccountInfoDlg : public platform::Node {
public:
    static QVAccountInfoDlg* shared();   // created and retained on first use
    static void purge();

    // Asked to open (from the player info panel's edit-name entry).
    void openDialog() { ++openCount_; }
    unsigned getOpenCount() const { return openCount_; }

    // A Google Plus sign-in has completed.
    void onGooglePlusLogined();
    unsigned getGooglePlusLoginCount() const { return googlePlusLogins_; }

private:
    QVAccountInfoDlg() = default;

    unsigned googlePlusLogins_ = 0;
    unsigned openCount_ = 0;
};

} // namespace Quarvel
