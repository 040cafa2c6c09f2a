#pragma once

#include "Platform/Scene/Node.h"

namespace Quarvel {

// The settings dialog. So far it only hears that it is asked to open, to show the support
// FAQ and to open the notice page; the pages themselves come with the dialog's own screen.
class QVGameSettingDlg : public platform::Node {
public:
    static QVGameSettingDlg* shared();   // created and retained on first use
    static void purge();

    void openDialog() { ++openCount_; }
    // Opens the notice page (callers pass no sender).
    void onBtnAnnounce() { ++announceCount_; }
    // Opens the support FAQ; class-wide, it needs no panel.
    static void showFAQ();

    // The page on show: 1 the settings page, 11 to 15 the link pages.
    void setPage(int page) { page_ = page; }
    int getPage() const { return page_; }
    // Shows the page of the current page number.
    void changeContent() { ++changeCount_; }
    unsigned getChangeContentCount() const { return changeCount_; }

    unsigned getOpenCount() const { return openCount_; }
    unsigned getAnnounceCount() const { return announceCount_; }
    static unsigned getFAQCount();

private:
    QVGameSettingDlg() = default;

    unsigned openCount_ = 0;
    unsigned announceCount_ = 0;
    unsigned changeCount_ = 0;
    int page_ = 1;
};

} // namespace Quarvel
