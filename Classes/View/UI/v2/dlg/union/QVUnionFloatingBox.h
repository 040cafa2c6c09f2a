#pragma once

#include "Model/QVUnionModel.h"
#include "View/Core/QVUIElement.h"

namespace platform {
class Scale9Sprite;
class Sprite;
}

namespace Quarvel {

class QVAbstractButton;
class QVData;

// The small box next to a member row of the union information dialog: the actions the
// viewer's rank allows on that member (impeach the leader, kick, hand over the
// leadership, promote or demote), each confirmed before it is sent.
class QVUnionFloatingBox : public QVUIElement {
public:
    static constexpr const char* kArrowImage = "kvtResources/ui_new/kvtpng_ui_user_arrows.png";
    static constexpr const char* kBackgroundImage = "kvtResources/ui_new/kvtpng_ui_user_bg.png";
    static constexpr int kMaxOfficers = 3;

    static QVUnionFloatingBox* shared();   // created on first use, kept
    static void purge();
    ~QVUnionFloatingBox() override;

    bool init() override;
    // Takes the member record {"permission", "uid", "baseid", "name"} (null keeps the
    // last one) and lays the buttons out for the viewer's rank against the member's.
    void init(QVData* record);
    void show(int mode);
    void hide();
    void onEnter() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    void kickPlayer(void*);
    void transferLeader(void*);
    void adjustLevel(void*);
    void onKickPlayerCallBack(QV_UNION_ERROR result);
    void onTransferCallBack(QV_UNION_ERROR result);
    void onAdjustCallBack(QV_UNION_ERROR result);

    QVData* getRecord() const { return record_; }
    QVAbstractButton* getImpeachButton() const { return impeach_; }
    QVAbstractButton* getKickButton() const { return kick_; }
    QVAbstractButton* getTransferButton() const { return transfer_; }
    QVAbstractButton* getRankButton() const { return rank_; }
    platform::Scale9Sprite* getBackground() const { return background_; }
    platform::Sprite* getArrow() const { return arrow_; }
    // The buttons by name ("btnImpeach", "btnKick", "btnTransfer", "btnRank"), for whoever
    // finds the box's members as a layout dialog's.
    platform::Node* memberNamed(const std::string& name) const override;
    std::vector<std::string> boundMemberNames() const override;

private:
    QVUnionFloatingBox() = default;
    void build();
    void registerButtons();
    int targetRank() const;
    std::string targetName() const;
    int targetBaseId() const;

    QVData* record_ = nullptr;   // retained
    bool demoting_ = false;      // the rank request in flight demotes
    // Children, made once.
    platform::Sprite* arrow_ = nullptr;
    platform::Scale9Sprite* background_ = nullptr;
    QVAbstractButton* impeach_ = nullptr;
    QVAbstractButton* kick_ = nullptr;
    QVAbstractButton* transfer_ = nullptr;
    QVAbstractButton* rank_ = nullptr;
};

} // namespace Quarvel
