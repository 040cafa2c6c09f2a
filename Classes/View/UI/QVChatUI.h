#pragma once

#include <string>

#include "Platform/Scene/Node.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

class QVLabelElement;
class QVMenuBtn;

// Two tall buttons at the left edge of the home screen: the chat button with its badge of
// unread messages, and the battle-report button, which takes its place while the world
// map is shown. Each slides its side panel in and steps aside while the panel is open.
class QVChatUI : public platform::Node {
public:
    static QVChatUI* shared();   // created on first use, kept
    static void purge();
    ~QVChatUI() override;

    bool init() override;
    void onEnter() override;
    // Every second: back once no panel is open; which button shows follows the world map.
    void update();
    using platform::Node::update;   // the frame update stays beside it
    void setUIVisible(bool visible);
    // Channel type 0 for an empty channel, 1 for "w", 2 for anything else; the count is
    // capped at 99 and shown on the badge when above 0.
    void setChatInfo(const std::string& channel, int count);
    virtual int getshowType() const { return showType_; }
    virtual int getchatNum() const { return chatNum_; }
    void onMenuClick(int data);

    QVMenuBtn* getChatBtn() const { return chatBtn_; }
    QVMenuBtn* getReportBtn() const { return reportBtn_; }
    platform::Sprite* getChatFrame() const { return chatFrame_; }
    platform::Sprite* getReportFrame() const { return reportFrame_; }
    QVLabelElement* getBadge() const { return badge_; }

private:
    QVMenuBtn* chatBtn_ = nullptr;     // children
    QVMenuBtn* reportBtn_ = nullptr;
    platform::Sprite* chatFrame_ = nullptr;
    platform::Sprite* reportFrame_ = nullptr;
    QVLabelElement* badge_ = nullptr;  // a child of the chat button
    int showType_ = 1;
    int chatNum_ = 0;
};

} // namespace Quarvel
