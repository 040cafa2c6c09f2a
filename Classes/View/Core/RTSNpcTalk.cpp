/*
 * Runs queued talk messages through one shared panel. show() queues a message and calls open(),
 * which takes the front one, adds the box to the tooltip layer if it has no parent and starts the
 * opening sequence. A touch or hide() leads to close(), whose sequence ends by calling open()
 * again, so the queue drains itself. isShowing_ keeps a second message from starting over the
 * first, and isClosing_ blocks touches during both sequences. Both run on nodeDlg and move or
 * toggle the other nodes from timed callbacks, so stopSequences() comes before either starts.
 */
#include "View/Core/RTSNpcTalk.h"

#include <climits>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Foundation/QVLanguage.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionRepeat.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUILayers.h"

namespace Quarvel {

namespace {

RTSNpcTalk* instance = nullptr;

// Tags of the endless effects on the static and the arrow, stopped before a new one.
constexpr int kFlickerTag = 0x4e4f4953;
constexpr int kBlinkTag = 0x424c4e4b;

const platform::Size& window() { return platform::Director::shared().getWinSize(); }

platform::ActionInterval* call(std::function<void()> function) { return platform::CallFunc::create(std::move(function)); }

platform::ActionInterval* wait(float seconds) { return platform::DelayTime::create(seconds); }

} // namespace

RTSNpcTalk* RTSNpcTalk::shared() {
    if (!instance) {
        // The pointer is set before setup() runs, so a shared() call made from there gets this box
        // instead of building a second one.
        instance = new RTSNpcTalk();
        instance->setup();
    }
    return instance;
}

void RTSNpcTalk::purge() {
    if (!instance) return;
    RTSNpcTalk* box = instance;
    // Cleared first, so that a shared() call made while the box leaves the scene builds a new box
    // and does not return the one going away.
    instance = nullptr;
    box->stopSequences();
    box->removeFromParent();
    box->release();
}

RTSNpcTalk::RTSNpcTalk() {
    // During construction the virtual call resolves to this class's onAssignLayoutMember(), which
    // binds members by name. Those still null afterwards are filled next, so the rest of the code
    // uses them without null checks.
    read(kLayoutFile, this, this, 0, 0, false);
    fillMissingMembers();
}

RTSNpcTalk::~RTSNpcTalk() {
    platform::releaseAndNull(fullLayer_);
    platform::releaseAndNull(blackBox_);
}

bool RTSNpcTalk::onAssignLayoutMember(platform::Ref*, const std::string& memberName, platform::Node* node) {
    QV_KVT_MEMBER("nodeDlg", nodeDlg);
    QV_KVT_MEMBER("nodeNPC", nodeNPC);
    QV_KVT_MEMBER("nodeNPCIcon", nodeNPCIcon);
    QV_KVT_MEMBER("nodeNoisy", nodeNoisy);
    QV_KVT_MEMBER("nodeNPCBg", nodeNPCBg);
    QV_KVT_MEMBER("nodeContent", nodeContent);
    QV_KVT_MEMBER("imgArrow", imgArrow);
    QV_KVT_MEMBER("lblTalkContent", lblTalkContent);
    QV_KVT_MEMBER("imgNpc", imgNpc);
    QV_KVT_MEMBER("nodeLayer", nodeLayer);
    QV_KVT_MEMBER("nodeBlackBg", nodeBlackBg);
    QV_KVT_MEMBER("imgNoisy", imgNoisy);
    return false;
}

void RTSNpcTalk::fillMissingMembers() {
    // The generic parameters let one lambda serve Node, Label and Sprite members. A member the
    // layout has bound is left as it is.
    auto fill = [this](auto*& member, auto* made, const char* name) {
        if (member) return;
        platform::log("RTSNpcTalk: %s has no %s, an empty one stands in", kLayoutFile, name);
        assignKVTMember(name, member, made, __FILE__, __FUNCTION__, __LINE__);
        addChild(made);
    };
    fill(nodeDlg, platform::Node::create(), "nodeDlg");
    fill(nodeNPC, platform::Node::create(), "nodeNPC");
    fill(nodeNPCIcon, platform::Node::create(), "nodeNPCIcon");
    fill(nodeNoisy, platform::Node::create(), "nodeNoisy");
    fill(nodeNPCBg, platform::Node::create(), "nodeNPCBg");
    fill(nodeContent, platform::Node::create(), "nodeContent");
    fill(imgArrow, platform::Node::create(), "imgArrow");
    fill(lblTalkContent, platform::Label::create(), "lblTalkContent");
    fill(imgNpc, platform::Node::create(), "imgNpc");
    fill(nodeLayer, platform::Node::create(), "nodeLayer");
    fill(nodeBlackBg, platform::Node::create(), "nodeBlackBg");
    fill(imgNoisy, platform::Sprite::create(), "imgNoisy");
}

void RTSNpcTalk::setup() {
    QVUIElement::init();
    const platform::Size& win = window();
    // Parked 200 above the top edge: in a window 640 high the panel waits at y 840, and
    // startNpcTalk() brings it down to 440.
    startPosition_ = platform::Vec2(20, win.height + 200);
    platform::assignRetained(fullLayer_, platform::LayerColor::create(platform::Color4B(0, 0, 0, 0), win.width, win.height));
    fullLayer_->setPosition(0, 0);
    nodeLayer->addChild(fullLayer_);
    nodeBlackBg->removeAllChildren();
    platform::assignRetained(blackBox_, platform::LayerColor::create(platform::Color4B(0, 0, 0, 255), 170, 170));
    blackBox_->setAnchorPoint(platform::Vec2(0, 0));
    // With the anchor respected and set to the lower left corner, the 170 by 170 box covers x from
    // -85 to 85 and y from -75 to 95 in its parent.
    blackBox_->setIgnoreAnchorPointForPosition(false);
    blackBox_->setPosition(-85, -75);
    nodeBlackBg->addChild(blackBox_);
    nodeBlackBg->setVisible(true);
    nodeContent->setPosition(nodeContent->getPosition().x, win.height - 100);
    // Before every other listener, and never taking the touch from them.
    setElementTouchPriority(INT_MIN);
    setElementTouchBlock(false);
}

void RTSNpcTalk::show(RTS_NPC speaker, const std::string& key) {
    speakerQueue_.push_back(speaker);
    textQueue_.push_back(key);
    open();
}

void RTSNpcTalk::open() {
    // A message queued meanwhile waits until the closing sequence clears the flag and calls back
    // here.
    if (isShowing_) return;
    if (speakerQueue_.empty() || textQueue_.empty()) {
        RTSTriggers::notify("onNpcTalkClose");
        return;
    }
    currentKey_ = textQueue_.front();
    lblTalkContent->setString(QVLanguage::shared()->getTutorials(currentKey_));
    textQueue_.pop_front();
    speakerQueue_.pop_front();
    retain();   // entering the scene may run handlers that look the box up again
    if (!getParent()) QVUILayers::shared()->tooltipLayer()->addChild(this);
    setVisible(true);
    isShowing_ = true;
    // If addChild() ran onEnter(), an opening sequence is already under way; it is stopped so that
    // a single one runs.
    stopSequences();
    startNpcTalk();
    RTSAudio::shared()->play("snd_open");
    release();
}

void RTSNpcTalk::close() {
    if (!isShowing_) return;
    stopSequences();
    endNpcTalk();
    RTSAudio::shared()->play("snd_close");
}

void RTSNpcTalk::hide() {
    if (isShowing_) close();
}

// The flicker and the blink run on imgNoisy and imgArrow and are not stopped here; startNpcTalk()
// replaces them by tag.
void RTSNpcTalk::stopSequences() {
    nodeDlg->stopAllActions();
    nodeNPC->stopAllActions();
    nodeBlackBg->stopAllActions();
    nodeNoisy->stopAllActions();
}

void RTSNpcTalk::startNpcTalk() {
    // Set while opening too: onTouchBegan() ignores touches until the last step below clears it.
    isClosing_ = true;
    imgNpc->setVisible(false);
    nodeNoisy->setVisible(false);
    nodeContent->setVisible(false);
    nodeNPCBg->setVisible(false);
    nodeNPC->setPosition(startPosition_);
    nodeNPCBg->setVisible(true);
    const float arrived = window().height - 200;
    nodeDlg->runAction(platform::Sequence::create({
        call([this, arrived] {
            // The 0.6 s slide fits in the 0.7 s wait that follows, so the static shows once the
            // panel has arrived.
            nodeNPC->runAction(platform::MoveTo::create(0.6f, platform::Vec2(20, arrived)));
            platform::Sprite* noisy = imgNoisy;
            imgNoisy->stopActionByTag(kFlickerTag);
            platform::ActionInterval* flicker = platform::RepeatForever::create(platform::Sequence::create({
                call([noisy] { noisy->setFlippedX(true); }),
                wait(0.015f),
                call([noisy] { noisy->setFlippedX(false); }),
                wait(0.015f),
            }));
            flicker->setTag(kFlickerTag);
            imgNoisy->runAction(flicker);
        }),
        wait(0.7f),
        call([this] {
            nodeBlackBg->setVisible(false);
            nodeNoisy->setVisible(true);
        }),
        wait(0.3f),
        call([this] {
            nodeBlackBg->setVisible(true);
            nodeNoisy->setVisible(false);
            imgNpc->setVisible(true);
        }),
        wait(0.2f),
        call([this] {
            nodeContent->setVisible(true);
            if (!currentKey_.empty()) RTSAudio::shared()->play("snd_" + currentKey_);
            imgArrow->stopActionByTag(kBlinkTag);
            platform::ActionInterval* blink = platform::RepeatForever::create(
                platform::Sequence::create({platform::FadeTo::create(0.5f, 128), platform::FadeTo::create(0.5f, 255)}));
            blink->setTag(kBlinkTag);
            imgArrow->runAction(blink);
            isClosing_ = false;
        }),
    }));
}

void RTSNpcTalk::endNpcTalk() {
    isClosing_ = true;
    imgNpc->setVisible(false);
    nodeContent->setVisible(false);
    nodeDlg->runAction(platform::Sequence::create({
        call([this] {
            nodeBlackBg->setVisible(false);
            nodeNoisy->setVisible(true);
        }),
        wait(0.3f),
        call([this] {
            nodeBlackBg->setVisible(true);
            nodeNoisy->setVisible(false);
            // This slide takes 0.5 s of the 0.8 s wait, so the panel is back above the screen
            // before the next message starts.
            nodeNPC->runAction(platform::MoveTo::create(0.5f, startPosition_));
        }),
        wait(0.8f),
        call([this] {
            // Must come before open(), which returns at once while the flag is set.
            isShowing_ = false;
            open();
        }),
    }));
}

// Replays the opening with the text the label already holds, without taking anything from the
// queues.
void RTSNpcTalk::onEnter() {
    QVUIElement::onEnter();
    isShowing_ = true;
    stopSequences();
    startNpcTalk();
}

void RTSNpcTalk::onExit() {
    QVUIElement::onExit();
    isShowing_ = false;
}

bool RTSNpcTalk::onTouchBegan(platform::Touch*, platform::EventTouch*) {
    if (!isVisible()) return false;
    if (!isLocked_ && !isClosing_) close();
    return false;
}

} // namespace Quarvel
