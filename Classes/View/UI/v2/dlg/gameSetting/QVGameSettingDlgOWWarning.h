#pragma once

#include "Platform/Scene/Node.h"

namespace Quarvel {

// The warning that the account on this device is about to be overwritten. So far it only
// hears that it is asked to open, and in which mode (2: the typed confirmation follows).
class QVGameSettingDlgOWWarning : public platform::Node {
public:
    static QVGameSettingDlgOWWarning* shared();   // created and kept on first use
    static void purge();

    void openDialog() { ++openCount_; }
    unsigned getOpenCount() const { return openCount_; }

    // Written by the opener before openDialog().
    int warningMode = 0;

private:
    QVGameSettingDlgOWWarning() = default;
    unsigned openCount_ = 0;
};

} // namespace Quarvel
