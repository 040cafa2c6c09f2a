#pragma once

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class QVBaseObject;
class QVBattlefieldModel;

// One row of the battle report panel: the report's title, icon and how long ago it was.
// A tap opens the world map's popup for the report.
class QVBattleReportCell : public QVTableViewItem {
public:
    static constexpr const char* kLayoutFile = "kvti/BattleReportCell.kvti";
    static QVBattleReportCell* create();
    bool init() override;
    void onEnter() override;
    void onUpdate() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    platform::Node* slots_[4] = {};
};

// The battle-report side panel: slides in from the left edge over the home screen and
// lists the player's defences as the server sends them; a row opens the world map's
// popup, the info button the detailed list. Closing it brings the chat buttons back.
class QVBattleReportDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/BattleReport.kvti";
    static constexpr const char* kEdgeImage = "kvtResources/kvtpng_ui_chat_kuang2.png";

    static QVBattleReportDlg* shared();   // created on first use, kept for the process
    static QVBattleReportDlg* create();
    static void purge();
    ~QVBattleReportDlg() override;

    platform::Node* createDialog() override;
    // Hangs the panel from the top-left corner and stretches it to the window's height.
    void initDialog() override;
    void onEnter() override;
    void onCloseDialog() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    // Reloads the list (after a report's reward was collected).
    void refreshView();
    // The model has applied an answer.
    void showTableview();
    void hideFloatBox();
    void showFloatBox(int, QVBaseObject*) {}
    void clear() {}

    QVBattlefieldModel* getModel() const { return model_; }
    QVTableTemplate<QVBattleReportCell>* getTable() const { return table_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVBattleReportDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    // Slides the panel out to the left and closes it.
    void slideOut();

    QVBattlefieldModel* model_ = nullptr;   // retained once made
    QVTableTemplate<QVBattleReportCell>* table_ = nullptr;   // retained once made
};

} // namespace Quarvel
