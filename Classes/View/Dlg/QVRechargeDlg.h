#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The credit-pack purchase dialog.
class QVRechargeDlg : public platform::Ref {
public:
    static QVRechargeDlg* shared();   // created on first use
    static void purge();

    void openDialog() { ++openCount_; }
    unsigned getOpenCount() const { return openCount_; }

private:
    QVRechargeDlg() = default;
    unsigned openCount_ = 0;
};

} // namespace Quarvel
