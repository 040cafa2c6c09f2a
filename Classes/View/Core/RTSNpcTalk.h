#pragma once

#include <deque>
#include <string>

#include "Platform/Core/Math.h"
#include "View/Core/QVUIElement.h"

namespace platform {
class LayerColor;
class Label;
class Sprite;
}

namespace Quarvel {

// The speaker of a talk-box message; queued with the text, it does not change what shows.
typedef int RTS_NPC;

// The battle's talk box: a speaker panel slides down from above the screen, static
// crackles, the portrait and the message appear and a blinking arrow asks for a touch,
// which sends the panel back up. Messages queue and show one after the other; when the
// last has gone the box raises "onNpcTalkClose". It lives in the tooltip layer, above
// the dialogs, and sees every touch first without ever taking one.
//
// Opening takes 1.2 s and closing 1.1 s of sequence; touches do nothing meanwhile, nor
// while the box is locked.
class RTSNpcTalk : public QVUIElement {
public:
    static constexpr const char* kLayoutFile = "kvti/duihuakuang/NpcTalkDlg.kvti";

    static RTSNpcTalk* shared();   // created and set up on first use
    static void purge();
    ~RTSNpcTalk() override;

    void onEnter() override;
    void onExit() override;
    // Runs once, from shared(): the full-window layer, the black box, the text's place
    // and the lowest touch priority.
    virtual void setup();
    virtual bool getIsLocked() const { return isLocked_; }
    virtual void setIsLocked(bool locked) { isLocked_ = locked; }
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) override;

    // Queues a message and opens the box.
    void show(RTS_NPC speaker, const std::string& key);
    // Shows the next waiting message unless one is on screen; with none waiting it
    // raises "onNpcTalkClose".
    void open();
    // Sends the message on screen away; nothing when none is.
    void close();
    void hide();

    bool isShowing() const { return isShowing_; }
    bool isClosing() const { return isClosing_; }
    const std::string& getCurrentKey() const { return currentKey_; }
    size_t getWaitingCount() const { return textQueue_.size(); }
    const platform::Vec2& getStartPosition() const { return startPosition_; }

    // The layout members.
    platform::Node* nodeDlg = nullptr;
    platform::Node* nodeNPC = nullptr;
    platform::Node* nodeNPCIcon = nullptr;
    platform::Node* nodeNoisy = nullptr;
    platform::Node* nodeNPCBg = nullptr;
    platform::Node* nodeContent = nullptr;
    platform::Node* imgArrow = nullptr;
    platform::Label* lblTalkContent = nullptr;
    platform::Node* imgNpc = nullptr;
    platform::Node* nodeLayer = nullptr;
    platform::Node* nodeBlackBg = nullptr;
    platform::Sprite* imgNoisy = nullptr;

private:
    RTSNpcTalk();
    RTSNpcTalk(const RTSNpcTalk&) = delete;
    RTSNpcTalk& operator=(const RTSNpcTalk&) = delete;

    // A member the layout file lacks gets an empty node of its kind, so that the box
    // works (without its pictures) and the lack is logged once.
    void fillMissingMembers();
    void stopSequences();
    void startNpcTalk();
    void endNpcTalk();

    bool isLocked_ = false;
    std::deque<RTS_NPC> speakerQueue_;
    std::deque<std::string> textQueue_;
    bool isShowing_ = false;
    bool isClosing_ = true;
    platform::Vec2 startPosition_;
    std::string currentKey_;
    platform::LayerColor* fullLayer_ = nullptr;   // retained
    platform::LayerColor* blackBox_ = nullptr;    // retained
};

} // namespace Quarvel
