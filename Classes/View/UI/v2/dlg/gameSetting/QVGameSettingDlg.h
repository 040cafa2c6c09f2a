#pragma once

#include <string>
#include <vector>

#include "View/Core/QVEditBox.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class QVData;
class QVGameSettingDlg;

// The link code field of the settings panel: every change of its text goes to the panel,
// which regroups the code and enables its OK button.
class QVCodeInputEditBox : public QVEditBox {
public:
    static QVCodeInputEditBox* create(QVGameSettingDlg* owner);
    void editBoxTextChanged(platform::EditBox* box, const std::string& text) override;

private:
    QVGameSettingDlg* owner_ = nullptr;   // not retained: the panel owns the field
};

// The settings panel: music and sound switches, the account information, the notice page
// and the support FAQ. The same panel hosts the pages that move an account from one device
// to another by a link code; `page` tells which page is on show.
class QVGameSettingDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/GameSettingsV2.kvti";
    // A link code stays valid this long after it arrived, in seconds.
    static constexpr int kCodeLifetime = 120;

    static QVGameSettingDlg* shared();   // created and retained on first use
    static QVGameSettingDlg* create();
    static void purge();
    ~QVGameSettingDlg() override;

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    void onExit() override;
    void openDialog(bool withOverlay) override;
    using QVUIDialog::openDialog;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;

    // Shows the page of `page`: 1 the settings, 11 to 15 the link pages (and the pages
    // the link flow reaches on its own); any other value changes nothing.
    void changeContent();
    // Makes the page node visible and every other page node invisible.
    void setNodeVisible(platform::Node* node);
    // The support service's FAQ screen with the player's metadata; needs no panel.
    static void showFAQ();
    // The notice page in the game's web view.
    void onBtnAnnounce();

    void onBtnReturn(platform::Ref* sender, int event);
    void onBtnClose(platform::Ref* sender, int event);
    void onBtnMusic();
    void onBtnEffects();
    void onBtnAccount();
    void onBtnSuggestion();
    void onBtnBind();
    void onBtn1();
    void onBtn2();
    void onBtnDetermine();
    void onBtnCIOK();
    void onBtnConfirmOK();
    void onBtnConfirmCancel();
    // The code field's text changed: regrouped in fours, cut to 16 characters.
    void onCodeEditBoxChanged(platform::EditBox* box, const std::string& text);
    // Once a second while the code page counts down.
    void tickGenerate(float dt);

    void setPage(int value) { page = value; }
    int getPage() const { return page; }

    int page = 1;
    std::string platform;        // the stored account's platform when the panel was made
    std::string generatedCode;   // the last link code, grouped in fours
    int secondsLeft = 0;
    static int m_tBeg;               // epoch seconds when the last code arrived; 0 at start
    static std::string checkedCode;  // the code last sent for checking, without spaces

    QVCodeInputEditBox* getCodeEditBox() const { return codeBox_; }
    const std::vector<platform::Node*>& getPages() const { return pages_; }

    // How often the panel was asked to open, the notice page opened and the FAQ shown.
    unsigned getOpenCount() const { return openCount_; }
    unsigned getAnnounceCount() const { return announceCount_; }
    static unsigned getFAQCount();

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVGameSettingDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }

    void changeToSettingDlg();
    // An information page without its button, or with it under that title.
    void showInfoPage(const std::string& tipTitle, const std::string& content);
    void showInfoPage(const std::string& tipTitle, const std::string& content, const std::string& buttonTitle);
    void showTwoChoicePage();
    void showCodeInput();
    void showGenerate();
    void showGeneratedCode();
    void showConfirm();
    void returnPage();
    void sendGencode();
    void onGencode(QVData* answer);
    void onCodecheck(QVData* answer);
    void openComplaint();
    void openSupport();
    std::string withPlatform(const char* prefix) const;

    std::vector<platform::Node*> pages_;
    QVCodeInputEditBox* codeBox_ = nullptr;   // retained, made once
    unsigned openCount_ = 0;
    unsigned announceCount_ = 0;
};

} // namespace Quarvel
