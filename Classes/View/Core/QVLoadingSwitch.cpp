/*
 * Runs the curtain as timed actions on separate nodes; having a parent is what counts as being up.
 * init() makes the black halves and reads the layout, whose nodes are then centred. showIn()
 * attaches the kept instance and plays the closing, showOut() plays the opening, and the last
 * action on lower_ calls removeLoading(), which detaches it. The steps are matched by their delays
 * alone, so a changed duration has to be checked against the others. In the view mode the game
 * layer is also focused, once as the opening starts and once after the removal.
 */
#include "View/Core/QVLoadingSwitch.h"

#include "Foundation/IQVGameLayer.h"
#include "Game/QVModeManager.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionMotion.h"
#include "Platform/Scene/ActionRepeat.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUILayers.h"

namespace Quarvel {

namespace {

QVLoadingSwitch* instance = nullptr;
// Above everything, the busy overlay alike.
constexpr int kTouchPriority = -999999999;
constexpr int kViewMode = 2;   // another player's base, visited

bool inViewMode() {
    return QVModeManager::shared()->getCurrentModeName() == kViewMode;
}

platform::CallFunc* call(std::function<void()> function) {
    return platform::CallFunc::create(std::move(function));
}

platform::CallFunc* showNode(platform::Node* node, bool visible) {
    return call([node, visible] { node->setVisible(visible); });
}

// The settle of the circle: past the mark, back, and in.
platform::Sequence* settleTo(platform::Node* circle, float mark, float back, float over, float near,
                             bool hideAfter) {
    // The five turns take 0.6 + 0.1 + 0.08 + 0.06 + 0.04 = 0.88 s. With mark 90, back 80, over 91
    // and near 86 the circle turns to 90, 80, 91 and 86 and rests at 90. The optional hide is part
    // of the same sequence, so it waits for the last turn.
    std::vector<platform::ActionInterval*> steps{
        platform::RotateTo::create(0.6f, mark),  platform::RotateTo::create(0.1f, back),
        platform::RotateTo::create(0.08f, over), platform::RotateTo::create(0.06f, near),
        platform::RotateTo::create(0.04f, mark)};
    if (hideAfter) steps.push_back(showNode(circle, false));
    return platform::Sequence::create(steps);
}

} // namespace

QVLoadingSwitch* QVLoadingSwitch::shared() {
    if (!instance) {
        instance = new QVLoadingSwitch();
        if (!instance->init()) {
            platform::releaseAndNull(instance);
            return nullptr;
        }
    }
    return instance;
}

void QVLoadingSwitch::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVLoadingSwitch::~QVLoadingSwitch() {
    // Gives back the references init() took; as children of the curtain the halves are held
    // separately.
    platform::releaseAndNull(upper_);
    platform::releaseAndNull(lower_);
}

bool QVLoadingSwitch::init() {
    if (!QVUIElement::init()) return false;
    setElementTouchPriority(kTouchPriority);
    setElementTouchBlock(true);
    const platform::Size& window = platform::Director::shared().getWinSize();
    const platform::Color4B black(0, 0, 0, 255);
    platform::assignRetained(upper_, platform::LayerColor::create(black, window.width, window.height / 2));
    platform::assignRetained(lower_, platform::LayerColor::create(black, window.width, window.height / 2));
    // Each half is anchored at the edge where the two meet, so both share one position when
    // closed: at centre_ the upper one reaches from the middle up and the lower one from the
    // middle down.
    upper_->setAnchorPoint(platform::Vec2(0.5f, 0));
    lower_->setAnchorPoint(platform::Vec2(0.5f, 1));
    for (platform::LayerColor* half : {upper_, lower_}) {
        // A layer ignores its anchor point when positioned unless told otherwise, and the anchors
        // set above would then have no effect.
        half->setIgnoreAnchorPointForPosition(false);
        half->setUserData(-1);   // a press never shrinks the curtain
        addChild(half, 0);
    }
    // Read after the halves exist, because initUIReadOver() centres them together with the
    // layout's nodes.
    read("kvti/LoadingSwitch.kvti", this, this, 0, 0, false);
    return true;
}

bool QVLoadingSwitch::onAssignLayoutMember(platform::Ref* target, const std::string& memberName,
                                           platform::Node* node) {
    if (target != this) return false;
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("imgLine", imgLine);
    QV_KVT_MEMBER("nodeBgUp", nodeBgUp);
    QV_KVT_MEMBER("nodeBgDown", nodeBgDown);
    QV_KVT_MEMBER("nodeCircle", nodeCircle);
    QV_KVT_MEMBER("nodeMiddle", nodeMiddle);
    QV_KVT_MEMBER("imgMidlleUp", imgMidlleUp);
    QV_KVT_MEMBER("imgMidlleDown", imgMidlleDown);
    return false;
}

void QVLoadingSwitch::initUIReadOver() {
    const platform::Size& window = platform::Director::shared().getWinSize();
    centre_ = platform::Vec2(window.width / 2, window.height / 2);
    // The casts give the braced list a single element type; the null check passes over a node the
    // layout did not supply.
    for (platform::Node* node : {static_cast<platform::Node*>(lblTitle), static_cast<platform::Node*>(imgLine),
                                 nodeBgUp, nodeBgDown, nodeCircle, nodeMiddle,
                                 static_cast<platform::Node*>(upper_), static_cast<platform::Node*>(lower_)}) {
        if (node) node->setPosition(centre_);
    }
    if (lblTitle) {
        lblTitle->setString("Loading...");
        lblTitle->setOpacity(0);
    }
    if (imgLine) imgLine->setOpacity(0);
    if (nodeMiddle) nodeMiddle->setVisible(false);
    if (nodeCircle) nodeCircle->setVisible(false);
}

void QVLoadingSwitch::onEnter() {
    QVUIElement::onEnter();
    // Registered on entry and not in init(), so the kept instance does it again each time it is
    // put up.
    addTouchEventListener(upper_);
    addTouchEventListener(lower_);
}

bool QVLoadingSwitch::onTouchBegan(platform::Touch*, platform::EventTouch*) {
    return true;
}

void QVLoadingSwitch::showIn() {
    if (getParent()) return;
    if (imgLine) imgLine->setOpacity(0);
    // These parts may be left over from an earlier run; hidden here, they appear only when their
    // own delayed step comes.
    for (platform::Node* node : {nodeMiddle, nodeCircle, static_cast<platform::Node*>(lblTitle)}) {
        if (node) node->setVisible(false);
    }
    QVUILayers::shared()->loadingLayer()->addChild(this);

    // Each half starts with its meeting edge on the border of the screen, so it is out of view. In
    // a window 960 high centre_.y is 480: the upper half slides from 960 to 480 and the lower one
    // from 0 to 480 in 0.3 s, then a jump of 5 parts them for a moment during the next 0.2 s.
    const platform::Vec2 top(centre_.x, 2 * centre_.y);
    const platform::Vec2 bottom(centre_.x, 0);
    for (platform::Node* half : {nodeBgUp, static_cast<platform::Node*>(upper_)}) {
        if (!half) continue;
        half->setPosition(top);
        half->runAction(platform::Sequence::create(
            {platform::MoveTo::create(0.3f, centre_), platform::JumpTo::create(0.2f, centre_, 5, 1)}));
    }
    for (platform::Node* half : {nodeBgDown, static_cast<platform::Node*>(lower_)}) {
        if (!half) continue;
        half->setPosition(bottom);
        half->runAction(platform::Sequence::create(
            {platform::MoveTo::create(0.3f, centre_), platform::JumpTo::create(0.2f, centre_, -5, 1)}));
    }
    if (nodeCircle) {
        // The 0.5 s wait equals the 0.3 s slide plus the 0.2 s bounce, so the circle appears once
        // the halves have closed.
        nodeCircle->setRotation(0);
        nodeCircle->runAction(platform::Sequence::create(
            {platform::DelayTime::create(0.5f), showNode(nodeCircle, true),
             settleTo(nodeCircle, 90, 80, 91, 86, false)}));
    }
    // The pending steps run on their own nodes, so that opening early cancels them.
    if (nodeMiddle) {
        nodeMiddle->runAction(
            platform::Sequence::create({platform::DelayTime::create(0.5f), call([this] { showMiddle(); })}));
    }
    if (lblTitle) {
        lblTitle->runAction(
            platform::Sequence::create({platform::DelayTime::create(1.0f), call([this] { showTitle(); })}));
    }
}

void QVLoadingSwitch::showMiddle() {
    if (!nodeMiddle) return;
    nodeMiddle->setVisible(true);
    for (platform::Sprite* half : {imgMidlleUp, imgMidlleDown}) {
        if (half) half->runAction(platform::FadeIn::create(0.4f));
    }
    // One full turn every 1.5 s, repeated until hideMiddle() stops it.
    nodeMiddle->runAction(platform::RepeatForever::create(platform::RotateBy::create(1.5f, -360)));
}

void QVLoadingSwitch::hideMiddle() {
    if (!nodeMiddle) return;
    nodeMiddle->setVisible(false);
    nodeMiddle->stopAllActions();
    // The parent node is hidden by now, so this fade is not seen; it brings both halves to opacity
    // 0, from where the next showMiddle() fades them in.
    for (platform::Sprite* half : {imgMidlleUp, imgMidlleDown}) {
        if (half) half->runAction(platform::FadeOut::create(0.4f));
    }
}

void QVLoadingSwitch::showTitle() {
    if (!lblTitle) return;
    lblTitle->setVisible(true);
    // Each pulse lasts 1 s and repeats until hideTitle() stops it. Fading in comes first because
    // initUIReadOver() leaves the title at opacity 0.
    lblTitle->runAction(platform::RepeatForever::create(
        platform::Sequence::create({platform::FadeIn::create(0.5f), platform::FadeOut::create(0.5f)})));
}

void QVLoadingSwitch::hideTitle() {
    if (!lblTitle) return;
    lblTitle->setVisible(false);
    // This also cancels a showTitle() still waiting from showIn(), which would otherwise bring the
    // title back during the opening.
    lblTitle->stopAllActions();
}

void QVLoadingSwitch::showOut() {
    if (!getParent()) return;
    if (nodeCircle) {
        // The closing turn-in may still run; the opening turn replaces it.
        nodeCircle->stopAllActions();
        // Starts from 90, where the closing turn ends, even if that turn was cut short or had not
        // begun. The circle then settles at 180 and is hidden after 0.88 s.
        nodeCircle->setVisible(true);
        nodeCircle->setRotation(90);
        nodeCircle->runAction(settleTo(nodeCircle, 180, 170, 180, 176, true));
    }
    // The timer runs on the curtain itself, since hideMiddle() and hideTitle() stop all actions on
    // their own nodes.
    runAction(platform::Sequence::create({platform::DelayTime::create(0.6f), call([this] {
                                              hideMiddle();
                                              hideTitle();
                                          })}));
    if (imgLine) {
        imgLine->setOpacity(0);
        imgLine->setScale(0);
        // The line shows from 0.5 s to 1.0 s: it grows and fades in for 0.3 s, then fades out for
        // 0.2 s, and is gone as the halves begin to move.
        imgLine->runAction(platform::Sequence::create(
            {platform::DelayTime::create(0.5f),
             platform::Spawn::create({platform::FadeIn::create(0.3f), platform::ScaleTo::create(0.3f, 1)}),
             platform::FadeOut::create(0.2f)}));
    }
    const platform::Vec2 top(centre_.x, 2 * centre_.y);
    const platform::Vec2 bottom(centre_.x, 0);
    // The closing motion needs no stopping: it lasts 0.5 s and these sequences wait 1.0 s, so the
    // two do not overlap even when opening follows at once. The jumps have the opposite sign to
    // those of the closing, pressing the halves into each other twice before they part.
    for (platform::Node* half : {nodeBgUp, static_cast<platform::Node*>(upper_)}) {
        if (!half) continue;
        half->runAction(platform::Sequence::create({platform::DelayTime::create(1.0f),
                                                    platform::JumpTo::create(0.2f, centre_, -5, 2),
                                                    platform::MoveTo::create(0.3f, top)}));
    }
    if (nodeBgDown) {
        nodeBgDown->runAction(platform::Sequence::create({platform::DelayTime::create(1.0f),
                                                          platform::JumpTo::create(0.2f, centre_, 5, 2),
                                                          platform::MoveTo::create(0.3f, bottom)}));
    }
    // The last step, at 1.0 + 0.2 + 0.3 = 1.5 s, takes the curtain away. It hangs on lower_, which
    // init() creates itself, and not on nodeBgDown, which may be null and is then skipped.
    lower_->runAction(platform::Sequence::create({platform::DelayTime::create(1.0f),
                                                  platform::JumpTo::create(0.2f, centre_, 5, 2),
                                                  platform::MoveTo::create(0.3f, bottom),
                                                  call([this] { removeLoading(); })}));
    // This focus is requested at once, a full second before the halves start to part; the second
    // one waits for removeLoading().
    if (inViewMode()) {
        if (IQVGameLayer* gameLayer = IQVGameLayer::shared()) {
            gameLayer->focus(platform::Vec2(-1000, 1000), false, 1);
        }
    }
}

void QVLoadingSwitch::removeLoading() {
    // The static reference keeps the object alive for the next showIn(). The mode is asked for
    // again here, not remembered from showOut().
    removeFromParent();
    if (!inViewMode()) return;
    if (IQVGameLayer* gameLayer = IQVGameLayer::shared()) {
        gameLayer->setScale(1);
        gameLayer->focus(platform::Vec2(-600, 460), true, 1.5f);
    }
}

} // namespace Quarvel
