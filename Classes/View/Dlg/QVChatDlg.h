#pragma once

#include <string>

#include "Model/QVVoChatMessage.h"
#include "Platform/Core/Math.h"
#include "View/Core/IQVButtonAutoEffect.h"
#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Core/QVUIDialog.h"

namespace platform {
class LayerColor;
}

namespace Quarvel {

class QVChatUIModel;
class QVData;
class QVEditBox;

// One chat message row: sender, time, the sender's union line, the text wrapped at the
// row's width, and backgrounds that alternate by row. A row grows with its text and
// reports its height to its channel's table.
class QVChatItem : public QVTableViewItem, public IQVButtonAutoEffect {
public:
    static constexpr const char* kLayoutFile = "kvti/liaotianshi_item3.kvti";

    bool init() override;
    void onEnter() override;
    void initUIReadOver() override;
    void onUpdate() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    // Whether the row's sender is another player.
    bool isShowImg() const;

    bool autoEffectEnabled() const override { return true; }
    void notifyTouchPress(platform::Touch*) override {}
    void notifyTouchRelease(platform::Touch*) override {}

    platform::Node* getMember(const std::string& name) const;
    platform::LayerColor* getTouchLayer() const { return touchLayer_; }
    // The size the row last reported.
    const platform::Size& getReportedSize() const { return reported_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

protected:
    // Tells the row's own table the height the row needs.
    virtual void reportSize(int row, const platform::Size& size) = 0;

private:
    QVVoChatMessage* message() const;
    void layOut(QVVoChatMessage* message);

    platform::Node* slots_[16] = {};
    platform::LayerColor* touchLayer_ = nullptr;   // a child
    bool remembered_ = false;
    platform::Size rootSize_;
    platform::Vec2 rootPosition_;
    float contentHeight_ = 0;
    float contentY_ = 0;
    float bottomY_ = 0;
    platform::Size reported_;
};

// A row of the world channel.
class QVChatWorldItem : public QVChatItem {
public:
    static QVChatWorldItem* create();

protected:
    void reportSize(int row, const platform::Size& size) override;
};

// A row of the union channel.
class QVChatUnionItem : public QVChatItem {
public:
    static QVChatUnionItem* create();

protected:
    void reportSize(int row, const platform::Size& size) override;
};

// The chat side panel: slides in from the left edge over the home screen with the world
// or the union channel, newest message on top, an input row and a send button. While it
// is open it asks for new messages every 5 s.
class QVChatDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/liaotianxitong_2.kvti";
    static constexpr const char* kEdgeImage = "kvtResources/kvtpng_ui_chat_kuang2.png";
    static constexpr float kPollSeconds = 5.0f;
    // A send whose answer never comes back stops the poll no longer than this.
    static constexpr float kSendWatchSeconds = 20.0f;
    static constexpr float kClosedX = -336;
    static constexpr float kSlideSeconds = 0.1f;

    // The channel on show and whether the poll runs: one panel, one of each.
    static QV_CHAT_CHANNEL currentChannel;
    static bool isSchedulerRunning;

    static QVChatDlg* shared();   // created on first use, kept for the process
    static void purge();
    ~QVChatDlg() override;

    bool init() override;
    platform::Node* createDialog() override;
    void initDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    void onCloseDialog() override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;
    platform::ControlButton::Handler onResolveControlSelector(platform::Ref*, const std::string&) override {
        return nullptr;
    }

    void changeTab();
    void changeContent();
    void showTable();
    void setChatScheduler(bool running);
    void autoUpdateHandler(float seconds);
    void onLoad(QVData* answer);
    void onSend(QVData* answer);
    void showFloatBox(QV_CHAT_CHANNEL channel, QVVoChatMessage* message, const platform::Vec2& point);
    void hideFloatBox();
    // The outside touch and "btnChat": the panel slides out and closes.
    void slideOut();

    QVEditBox* getEditBox() const { return editBox_; }
    QVTableTemplate<QVChatWorldItem>* getWorldTable() const { return worldTable_; }
    QVTableTemplate<QVChatUnionItem>* getUnionTable() const { return unionTable_; }
    QVChatUIModel* getModel(QV_CHAT_CHANNEL channel) const {
        return channel == QV_CHAT_CHANNEL_WORLD ? worldModel_ : unionModel_;
    }
    // The row shown for that row index of the channel's table, null when off screen.
    QVChatItem* rowAt(QV_CHAT_CHANNEL channel, int row) const;
    bool isSendWatchRunning() const { return sendWatch_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVChatDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    void send();
    void sendWatchHandler(float seconds);
    void stopSendWatch();
    template <class Item>
    void fillTable(QVTableTemplate<Item>*& table, QVChatUIModel*& model, QVChatItem*& measure);
    // Shows the cached messages, or loads the history when there is no table yet or the
    // HUD counts unread messages.
    void loadOrShow(bool tableExists);

    QVEditBox* editBox_ = nullptr;                         // retained, made once
    QVTableTemplate<QVChatWorldItem>* worldTable_ = nullptr;   // retained, made once
    QVTableTemplate<QVChatUnionItem>* unionTable_ = nullptr;
    QVChatUIModel* worldModel_ = nullptr;                  // retained, made once
    QVChatUIModel* unionModel_ = nullptr;
    // Rows off the table that measure every message once per rebuild.
    QVChatItem* worldMeasure_ = nullptr;                   // retained
    QVChatItem* unionMeasure_ = nullptr;
    bool sendWatch_ = false;
    bool closing_ = false;
};

} // namespace Quarvel
