#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The alliance information dialog of a player in an alliance.
class QVUnionInfoDlg : public platform::Ref {
public:
    static QVUnionInfoDlg* shared();   // created on first use
    static void purge();

    void openDialog() { ++openCount_; }
    unsigned getOpenCount() const { return openCount_; }

private:
    QVUnionInfoDlg() = default;

    unsigned openCount_ = 0;
};

} // namespace Quarvel
