#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The gold-mine dialog, where friends from the social network send each other credits.
class QVGoldMineDlg : public platform::Ref {
public:
    static QVGoldMineDlg* shared();
    static void purge();

    // Opens the dialog on a page; -1 is the page it chooses itself.
    static void openDialog(int page);

    bool isOpen() const { return open_; }
    int getPage() const { return page_; }

private:
    QVGoldMineDlg() = default;

    bool open_ = false;
    int page_ = 0;
};

} // namespace Quarvel
