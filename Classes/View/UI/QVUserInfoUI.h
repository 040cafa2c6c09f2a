#pragma once

#include <string>

#include "View/Core/QVUIDialog.h"

namespace Quarvel {

// The small panel that drops below the header's player box: the base id, the player's
// name, level and experience within the level, and the entries edit name, proposal,
// settings, backpack (kept hidden) and announcements. A tap outside its body closes it.
class QVUserInfoUI : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/UserInfoUI.kvti";

    static QVUserInfoUI* create();
    static QVUserInfoUI* share();   // made with create() on first use and kept referenced
    static void purge();

    bool init() override;
    platform::Node* createDialog() override;
    void initDialog() override;
    void initUIReadOver() override;
    void update() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event) override;

    // "EXP: points within the level/points the level spans", with the cumulative
    // experience table; the entry before level 1 counts as 0.
    static std::string experienceLine(int level, int points);

    platform::Node* getMember(const std::string& name) const;

private:
    QVUserInfoUI();

    platform::Node* lblId_ = nullptr;
    platform::Node* lblName_ = nullptr;
    platform::Node* lblLevel_ = nullptr;
    platform::Node* lblExp_ = nullptr;
    platform::Node* nodeContainer_ = nullptr;
    platform::Node* btnEditName_ = nullptr;
    platform::Node* imgProposal_ = nullptr;
    platform::Node* imgSetting_ = nullptr;
    platform::Node* imgBackpack_ = nullptr;
    platform::Node* imgAnnouncement_ = nullptr;
};

} // namespace Quarvel
