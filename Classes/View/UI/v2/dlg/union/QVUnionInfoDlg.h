#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The alliance information dialog of a player in an alliance.
class QVUnionInfoDlg : public platform::Ref {
public:
    static QVUnionInfoDlg* shared();   // created on first use
    static void purge();

    // Counts the opening and asks for the union's members, as the dialog's set-up does.
    void openDialog();
    unsigned getOpenCount() const { return openCount_; }
    // Sends a change of the own union (deal type 1 the announcement, 2 the needed level,
    // 3 the flag); the model keeps the value once the server confirms it.
    void modifyUnion(int dealType, const std::string& text, int needLevel, int flag);
    int getLastModifyResult() const { return lastModifyResult_; }

private:
    QVUnionInfoDlg() = default;

    unsigned openCount_ = 0;
    int lastModifyResult_ = -1;
};

} // namespace Quarvel
