#pragma once

#include <cstdint>
#include <string>

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/UI/v2/QVAbstractDialog.h"

namespace platform {
class ControlButton;
class Label;
class Sprite;
}

namespace Quarvel {

class QVGoldMineDataModel;
class QVGoldMineInviteModel;
class QVVoGoldMine;

// One friend who plays, as a card of the gold mine: picture, name, the credits the friend
// gifted and the time until the player may gift the friend again.
class QVGoldMineInviteCell : public QVTableViewItem {
public:
    // A friend may be gifted once a day.
    static constexpr int GIFT_PERIOD = 86400;

    static QVGoldMineInviteCell* create();
    ~QVGoldMineInviteCell() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onUpdate() override;
    void onTick(uint32_t id, void* data);
    void loadImg(platform::Ref* path);
    void removeDelayCall();
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    void onCellTouched(int row) override;

    QVVoGoldMine* getRow() const { return row_; }
    int getCountdown() const { return countdown_; }
    platform::Node* getContainer() const { return container_; }
    platform::Sprite* getPicture() const { return picture_; }
    platform::Node* getDoneMark() const { return done_; }
    platform::Label* getNameLabel() const { return name_; }
    platform::Node* getCoinIcon() const { return coin_; }
    platform::Label* getAmountLabel() const { return amount_; }
    platform::Label* getCountdownLabel() const { return countdownLabel_; }

private:
    QVGoldMineInviteCell() = default;
    void makePieces();

    QVVoGoldMine* row_ = nullptr;   // retained
    int countdown_ = 0;
    uint32_t timer_ = 0;
    platform::Node* container_ = nullptr;   // a child of the cell; the pieces are its children
    platform::Sprite* picture_ = nullptr;
    platform::Node* done_ = nullptr;
    platform::Label* name_ = nullptr;
    platform::Node* coin_ = nullptr;
    platform::Label* amount_ = nullptr;
    platform::Label* countdownLabel_ = nullptr;
};

// The gold mine's dialog: a card for every friend who plays, with buttons that collect
// the gifts waiting, gift every friend whose day is over, and invite friends who do not
// play. A player not logged in to the social network is sent to its login instead.
class QVGoldMineDlg : public QVAbstractDialog {
public:
    static QVGoldMineDlg* shared();   // created on first use and kept
    static void purge();
    static QVGoldMineDlg* create();
    ~QVGoldMineDlg() override;

    using QVUIDialog::openDialog;
    // Opens the dialog with its overlay; a page of -1 keeps the page stored before.
    void openDialog(int page);

    void initDialogSetting() override;
    platform::Node* createDialogContentElements() override;
    void initEvents() override;
    void onDialogEnter() override;
    void onDialogExit() override {}
    void onElementClick(platform::Node* node, platform::Touch* touch) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;

    void showContent();
    void showTable();
    void refreshTable();

    int getPage() const { return page_; }
    QVGoldMineDataModel* getDataModel() const { return dataModel_; }
    QVGoldMineInviteModel* getInviteModel() const { return inviteModel_; }
    QVTableTemplate<QVGoldMineInviteCell>* getTable() const { return table_; }

    static constexpr const char* kLayout = "kvti/facebook.kvti";
    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVGoldMineDlg() = default;

    int page_ = 0;
    QVTableTemplate<QVGoldMineInviteCell>* table_ = nullptr;   // retained, made once
    QVGoldMineDataModel* dataModel_ = nullptr;                 // owned
    QVGoldMineInviteModel* inviteModel_ = nullptr;             // owned
    platform::Node* contentNode_ = nullptr;                    // the layout's holder, in the frame
    platform::Label* lblTitle = nullptr;   // each bound member retained by the binding
    platform::ControlButton* btnReturn = nullptr;
    platform::Label* lblTishi = nullptr;
    platform::Label* lblTimit = nullptr;
    platform::ControlButton* btnInvite = nullptr;
    platform::ControlButton* btnComon = nullptr;
    platform::ControlButton* btnSend = nullptr;
    platform::Label* lblFacebook = nullptr;
};

} // namespace Quarvel
