/*
 * Builds two buttons that share one place at the left edge and decides which of them is seen. A
 * click reaches onMenuClick, which hides the whole node and slides in a panel obtained from
 * IQVSceneDialogs. Nothing here is told when a panel closes, so update polls both panels and shows
 * the node again once neither is running.
 */
#include "View/UI/QVChatUI.h"

#include "Game/QVLoginUser.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIDialog.h"
#include "View/UI/IQVSceneDialogs.h"
#include "View/UI/QVMenuBtn.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/v2/QVLabelElement.h"
#include "View/UI/v2/QVUIv2Factory.h"

namespace Quarvel {

namespace {

constexpr int kMaxCount = 99;
// Data values by which onMenuClick tells the two buttons apart.
constexpr int kChat = 1;
constexpr int kReport = 2;
constexpr float kPanelStart = -336;
constexpr float kSlideSeconds = 0.1f;

platform::Sprite* frameAt(platform::Node* parent) {
    platform::Sprite* frame = QVUIv2Factory::shared()->getSprite("kvtResources/ui_new/kvtpng_ui_chat_btnframe.png");
    // An empty sprite replaces a missing picture, so that the positioning below and update have a
    // node to work on.
    if (!frame) frame = platform::Sprite::create();
    frame->setPosition(0, 190);
    parent->addChild(frame);
    return frame;
}

bool onScreen(const QVUIDialog* panel) { return panel && panel->isRunning(); }

// The panel slides in from the left edge.
void slideIn(QVUIDialog* panel) {
    // Without installed dialogs the panel is null: nothing opens, and the next update brings the
    // buttons back.
    if (!panel) return;
    panel->openDialog(false);
    // The panel starts left of its place and reaches x 0 in a tenth of a second.
    panel->setPosition(kPanelStart, 0);
    panel->runAction(platform::MoveTo::create(kSlideSeconds, platform::Vec2(0, 0)));
}

} // namespace

QVChatUI* QVChatUI::shared() { return QVDialogSingleton<QVChatUI>::sharedNode(); }

void QVChatUI::purge() { QVDialogSingleton<QVChatUI>::purge(); }

QVChatUI::~QVChatUI() = default;

bool QVChatUI::init() {
    if (!platform::Node::init()) return false;
    chatFrame_ = frameAt(this);
    chatBtn_ = QVMenuBtn::create(41, 88);
    chatBtn_->setPositionY(145);
    chatBtn_->setBG("kvtResources/ui_new/kvtpng_ui_chat_btn.png");
    chatBtn_->setData(kChat);
    chatBtn_->setCallBack(this, &QVChatUI::onMenuClick);
    addChild(chatBtn_);
    badge_ = QVUIv2Factory::shared()->createNumUI("images/icon/icon_tishi.png", platform::Size(34, 34),
                                                  platform::Rect(), 2);
    // The badge is optional, which is why setChatInfo tests it again.
    if (badge_) {
        badge_->setScale(0.8f);
        badge_->setPosition(15, 215);
        badge_->setVisible(false);
        chatBtn_->addChild(badge_, 600);
    }
    reportFrame_ = frameAt(this);
    reportBtn_ = QVMenuBtn::create(41, 88);
    reportBtn_->setPositionY(145);
    reportBtn_->setBG("kvtResources/ui_new/kvtpng_ui_report_btn.png");
    reportBtn_->setData(kReport);
    reportBtn_->setCallBack(this, &QVChatUI::onMenuClick);
    addChild(reportBtn_);
    return true;
}

void QVChatUI::onEnter() {
    platform::Node::onEnter();
    setUIVisible(!QVLoginUser::shared()->isInTutorial());
}

void QVChatUI::setUIVisible(bool visible) {
    setVisible(visible);
    setAnchorPoint(platform::Vec2(0, 0));
    // The place is worked out anew on each call from the window height: 640 gives y = 320 - 60 =
    // 260.
    setPosition(0, platform::Director::shared().getWinSize().height / 2 - 60);
}

void QVChatUI::onMenuClick(int data) {
    if (data == kChat) {
        setUIVisible(false);
        slideIn(IQVSceneDialogs::shared()->getChatDialog());
    } else if (data == kReport) {
        setUIVisible(false);
        slideIn(IQVSceneDialogs::shared()->getBattleReportDialog());
    }
}

void QVChatUI::setChatInfo(const std::string& channel, int count) {
    showType_ = channel.empty() ? 0 : (channel == "w" ? 1 : 2);
    // 250 becomes 99. A negative count is kept as it is and hides the badge, like 0.
    chatNum_ = count > kMaxCount ? kMaxCount : count;
    if (!badge_) return;
    if (chatNum_ > 0) badge_->setTextContent(std::to_string(chatNum_));
    badge_->setVisible(chatNum_ > 0);
}

void QVChatUI::update() {
    IQVSceneDialogs* dialogs = IQVSceneDialogs::shared();
    // This line only ever shows the node; hiding it is left to setUIVisible.
    if (!onScreen(dialogs->getChatDialog()) && !onScreen(dialogs->getBattleReportDialog())) setVisible(true);
    QVWorldMap* map = QVWorldMap::shared();
    // A missing map counts as not shown, which leaves the chat button in view.
    const bool mapShown = map && map->isVisible();
    reportBtn_->setVisible(mapShown);
    reportFrame_->setVisible(mapShown);
    chatBtn_->setVisible(!mapShown);
    chatFrame_->setVisible(!mapShown);
}

} // namespace Quarvel
