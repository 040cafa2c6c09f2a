#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The alliance join dialog of a player in no alliance.
class QVUnionJoinDlg : public platform::Ref {
public:
    static QVUnionJoinDlg* shared();   // created on first use
    static void purge();

    void openDialog() { ++openCount_; }
    unsigned getOpenCount() const { return openCount_; }

private:
    QVUnionJoinDlg() = default;

    unsigned openCount_ = 0;
};

} // namespace Quarvel
