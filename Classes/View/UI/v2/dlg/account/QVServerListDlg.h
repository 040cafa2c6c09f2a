#pragma once

#include <string>
#include <vector>

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class QVData;
class QVServerListDlg;

// One server of the list: its name, the player's character there and its state. A click
// on another server than the current one asks to move the account there; the pending
// changes of the base are saved first, and only a good save lets the move go out.
class QVServerListItem : public QVTableViewCell {
public:
    static constexpr const char* kLayoutFile = "kvti/SeverListItem.kvti";
    // How long the move waits for the save's answer before it gives up.
    static constexpr float kSaveWaitSeconds = 30;

    static QVServerListItem* create();
    ~QVServerListItem() override;
    bool init() override;
    void onEnter() override;
    void drawCell(int row) override;
    void update(int row);
    using QVTableViewCell::update;   // the frame update stays beside it
    void setData(QVData* record);
    QVData* getData() const { return record_; }
    void onCellHighlight(int row) override;
    void onCellUnHighlight(int row) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    void okCallBack(void* ignored);
    void cancelCallBack(void* ignored);
    void sendCallBack(QVData* answer);
    platform::Node* getMember(const std::string& name) const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVServerListItem();
    QVServerListDlg* dialog() const;
    void waitForSave(float dt);
    void sendChange();

    QVData* record_ = nullptr;   // retained
    int failuresBefore_ = 0;
    float waited_ = 0;
    bool savedAgain_ = false;
    bool waiting_ = false;
    platform::Node* slots_[4] = {};
};

// The game servers with the player's character on each; choosing another one moves the
// account there and restarts the game.
class QVServerListDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/ServerListDlg.kvti";

    static QVServerListDlg* create();
    static QVServerListDlg* shared();   // created and kept on first use
    static void purge();
    // The list whose rows are being shown; null when none is open.
    static QVServerListDlg* showing();
    ~QVServerListDlg() override;

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    void onCloseDialog() override;
    void onExit() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    // The record at that position of the ordered list; null outside it.
    QVData* getDataByIndex(int index) const;
    size_t getServerCount() const { return servers_.size(); }
    void onQueryFinish(QVData* answer);
    void prepareDatas();
    void addContent();
    void onBtnClose(platform::Ref* sender, int event);
    void onBtnReturn(platform::Ref* sender, int event);
    QVTableTemplate<QVServerListItem>* getTable() const { return table_; }
    QVServerListItem* cellAt(int row) const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVServerListDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    void dropAnswer();

    QVData* answer_ = nullptr;              // retained: the last good list answer
    std::vector<QVData*> servers_;           // borrowed from the answer
    platform::Node* container_ = nullptr;    // retained, made once
    QVTableTemplate<QVServerListItem>* table_ = nullptr;   // retained
};

} // namespace Quarvel
