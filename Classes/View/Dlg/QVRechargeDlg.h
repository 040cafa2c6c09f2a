#pragma once

#include <string>

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Core/QVUIDialog.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

// One credit pack of the shop: its price, its credits and its bonus in digit pictures,
// the pack's own picture and, for the last pack, the "hot" mark.
class QVRechargeCell : public QVTableViewCell {
public:
    static constexpr const char* kLayoutFile = "kvti/chongzhi_item_new.kvti";
    static QVRechargeCell* create();
    bool init() override;
    void onEnter() override;
    void drawCell(int row) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    // Shows the digit picture of the character: red or green when coloured (by the
    // cell's pack), white credits otherwise.
    void setNumberImage(platform::Sprite* sprite, char character, bool coloured);
    int getIndex() const { return index_; }

    static int getDistence(int i);
    static int getHight(int i);

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    platform::Node* member(const std::string& name) const { return memberNamed(name); }
    int index_ = 0;
    platform::Node* slots_[24] = {};
};

// The shop of credit packs: six packs slide up from the bottom of the screen; a tap on
// one starts its real-money purchase.
class QVRechargeDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/chongzhi_new.kvti";
    static constexpr int kPackCount = 6;

    static QVRechargeDlg* shared();   // created on first use
    static QVRechargeDlg* create();
    static void purge();
    ~QVRechargeDlg() override;

    void openDialog() override;
    platform::Node* createDialog() override;
    // Spreads the panel over the window's width along its bottom edge.
    void initDialog() override;
    void onEnter() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    void showTable();
    // A pack was tapped.
    void onItemClick(int index);

    int getChosen() const { return chosen_; }
    unsigned getOpenCount() const { return openCount_; }
    QVTableTemplate<QVRechargeCell>* getTable() const { return table_; }

private:
    QVRechargeDlg();
    // Slides the panel and the packs down, then closes.
    void slideDown();

    QVTableTemplate<QVRechargeCell>* table_ = nullptr;   // retained once made
    int chosen_ = 1;
    unsigned openCount_ = 0;
    bool closing_ = false;
    platform::Node* sprBgL_ = nullptr;
    platform::Node* sprBgR_ = nullptr;
    platform::Node* BgBorderR_ = nullptr;
    platform::Node* nodeContainer_ = nullptr;
};

} // namespace Quarvel
