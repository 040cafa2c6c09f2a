#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The award dialog of the map rewards: told whether the base answer carries rewards, it
// lists and claims them when opened.
class QVAwardDlg : public platform::Ref {
public:
    static QVAwardDlg* shared();   // created on first use
    static void purge();

    // Whether the last base answer carried rewards ("rw").
    void setIsShow(bool show) { isShow_ = show; }
    bool getIsShow() const { return isShow_; }
    void openDialog() { ++openCount_; }
    unsigned getOpenCount() const { return openCount_; }

private:
    QVAwardDlg() = default;

    bool isShow_ = false;
    unsigned openCount_ = 0;
};

} // namespace Quarvel
