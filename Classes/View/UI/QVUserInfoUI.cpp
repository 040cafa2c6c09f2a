/*
 * Shows the player's id, name, level and experience in a small pop-up panel and turns taps on its
 * entries into other dialogs. The constructor registers the member pointers under their layout
 * names, so it has to run before createDialog() reads the layout. Once that is read,
 * initUIReadOver() hooks the touches, fills the texts through update() and plays a short pop.
 * onTouchBegan() then decides whether a touch belongs to the panel, and onTouchClick() picks the
 * dialog by the tapped node. The shared panel lives in a file-level pointer that holds its own
 * reference until purge().
 */
#include "View/UI/QVUserInfoUI.h"

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGameWorld.h"
#include "Model/QVTalkingDataModel.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/IQVSceneDialogs.h"
#include "View/UI/QVHeaderUI.h"

namespace Quarvel {

namespace {
QVUserInfoUI* instance = nullptr;
const platform::Color3B kOutline{0, 0, 0};
constexpr float kPopScale = 1.1f;
constexpr float kPopSeconds = 0.1f;

// The cast makes a null node, or one that is not a label, a silent no-op, so update() needs no
// check per label.
void setStroked(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) QVUIFacade::setTextAndStroke(label, text.c_str(), 1, kOutline);
}

// Accepts null, so an image that the layout did not supply yields null instead of a crash.
platform::Node* parentOf(platform::Node* node) {
    return node ? node->getParent() : nullptr;
}
}

QVUserInfoUI* QVUserInfoUI::create() {
    auto* panel = new QVUserInfoUI();
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    // Handed to the pool only after init() succeeded; the failure path above deletes the panel
    // directly, which would be a double free if it were already autoreleased.
    panel->autorelease();
    return panel;
}

QVUserInfoUI* QVUserInfoUI::share() {
    if (!instance) {
        instance = create();
        // create() returns an autoreleased panel; without this reference the static pointer would
        // dangle once the pool drains.
        instance->retain();
    }
    return instance;
}

// Takes the panel off its parent before dropping the static reference. The pointer is null
// afterwards, so a later share() builds a new panel.
void QVUserInfoUI::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVUserInfoUI::QVUserInfoUI() {
    addMemberVariable("lbl_id", &lblId_);
    addMemberVariable("lblName", &lblName_);
    addMemberVariable("lblLevel", &lblLevel_);
    addMemberVariable("lblExp", &lblExp_);
    addMemberVariable("nodeContainer", &nodeContainer_);
    addMemberVariable("btn_edit_name", &btnEditName_);
    addMemberVariable("imgProposal", &imgProposal_);
    addMemberVariable("imgSetting", &imgSetting_);
    addMemberVariable("imgBackpack", &imgBackpack_);
    addMemberVariable("imgAnnouncement", &imgAnnouncement_);
}

bool QVUserInfoUI::init() {
    return QVUIDialog::init();
}

platform::Node* QVUserInfoUI::createDialog() {
    return read(kLayoutFile, this, this, 0, 0, false);
}

void QVUserInfoUI::initDialog() {
    if (!root_) return;
    const platform::Size& win = platform::Director::shared().getWinSize();
    const int boxHeight = static_cast<int>(QVHeaderUI::shared()->getHeadBackRect().size.height);
    // Places the panel under the header box: with a window 640 high, a panel of 200 and a box of
    // 90, y becomes 350.
    root_->setPosition(2, win.height - root_->getContentSize().height - boxHeight);
}

void QVUserInfoUI::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    // The panel answers the edit button's taps itself.
    if (auto* button = dynamic_cast<platform::ControlButton*>(btnEditName_)) button->setTouchEnabled(false);
    addTouchEventListener(btnEditName_);
    // For the image entries the listener sits on the parent node, so onTouchClick() has to compare
    // with parentOf() too.
    addTouchEventListener(parentOf(imgProposal_));
    addTouchEventListener(parentOf(imgSetting_));
    addTouchEventListener(parentOf(imgAnnouncement_));
    if (imgBackpack_) imgBackpack_->setVisible(false);
    update();
    if (nodeContainer_) {
        // Ends a pop still running, so that a repeated call does not mix two scalings. The new one
        // grows to 1.1 in 0.1 s and returns to 1.0 in another 0.1 s.
        nodeContainer_->stopAllActions();
        nodeContainer_->runAction(platform::Sequence::create(
            {platform::ScaleTo::create(kPopSeconds, kPopScale), platform::ScaleTo::create(kPopSeconds, 1.0f)}));
    }
}

// Entry level - 1 is the total at which the level ends, entry level - 2 the total at which it
// starts. With entries 100, 250, 450, level 3 and 300 points give 300 - 250 and 450 - 250, so
// "EXP: 50/200". Without a table both bounds are 0 and the line shows the raw points over 0.
std::string QVUserInfoUI::experienceLine(int level, int points) {
    QVData* table = QVConfigs::shared()->getUserExpConfig();
    const int lower = level <= 1 || !table ? 0 : table->getInteger(level - 2);
    const int upper = table ? table->getInteger(level - 1) : 0;
    // Built as a string: the numbers come from the server and the table, so no fixed
    // buffer can be known to hold them.
    return "EXP: " + std::to_string(points - lower) + "/" + std::to_string(upper - lower);
}

void QVUserInfoUI::update() {
    QVGameWorld* world = QVGameWorld::shared();
    // Runs before the getters below, so the texts show the values as they stand after the world's
    // update.
    world->update(nullptr);
    QVLanguage* language = QVLanguage::shared();
    const int level = world->getLevel();
    setStroked(lblId_, language->getGame("baseId_lable") + " " + std::to_string(world->getBaseId()));
    setStroked(lblName_, language->getGame("man_name") + ": " + world->getPlayerName());
    setStroked(lblLevel_, language->getGame("man_level") + ": " + std::to_string(level));
    setStroked(lblExp_, experienceLine(level, world->getPoints()));
}

void QVUserInfoUI::onTouchClick(platform::Node* node, platform::Touch* touch) {
    // closeDialog() may drop the last outside reference; this one keeps the object alive until the
    // end of the method.
    retain();
    QVUIDialog::onTouchClick(node, touch);
    bool handled = true;
    // Must come first: parentOf() returns null for a missing image, and a null node would
    // otherwise match that entry.
    if (!node) {
        handled = false;
    } else if (node == btnEditName_) {
        IQVSceneDialogs::shared()->showAccountInfo();
    } else if (node == parentOf(imgProposal_)) {
        IQVSceneDialogs::shared()->showFAQ();
    } else if (node == parentOf(imgSetting_)) {
        IQVSceneDialogs::shared()->showGameSettings();
    } else if (node == parentOf(imgAnnouncement_)) {
        IQVSceneDialogs::shared()->showAnnouncements();
        QVTalkingDataModel::shared()->noticeClickRecord();
    } else if (node != parentOf(imgBackpack_)) {
        // Reached by a node that is none of the entries, which leaves the panel open. A tap on the
        // backpack entry skips this branch, so it opens nothing but still closes the panel.
        handled = false;
    }
    // The base handler or the dialog just opened may already have taken the panel off the stage;
    // then it is not closed again.
    if (handled && isRunning()) closeDialog();
    release();
}

// The order matters: the registered nodes get the touch first, then the body swallows what falls
// between them, edges included, and what is left closes the panel. That last touch returns false
// and so is not claimed here.
bool QVUserInfoUI::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    if (!isVisible() || !touch) return false;
    if (doCCTouchBegan(touch, event)) return true;
    if (nodeContainer_) {
        const platform::Vec2 local = nodeContainer_->convertToNodeSpace(touch->getLocation());
        const platform::Size& size = nodeContainer_->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return true;
    }
    closeDialog();
    return false;
}

void QVUserInfoUI::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    // Calls the QVUIElement handler by name, which passes over any override in QVUIDialog.
    QVUIElement::onTouchEnded(touch, event);
}

// The table is rebuilt on each call because it copies the current pointers. Null means either an
// unknown name or a node the layout did not bind.
platform::Node* QVUserInfoUI::getMember(const std::string& name) const {
    const struct {
        const char* name;
        platform::Node* node;
    } members[] = {{"lbl_id", lblId_},         {"lblName", lblName_},       {"lblLevel", lblLevel_},
                   {"lblExp", lblExp_},        {"nodeContainer", nodeContainer_},
                   {"btn_edit_name", btnEditName_}, {"imgProposal", imgProposal_},
                   {"imgSetting", imgSetting_}, {"imgBackpack", imgBackpack_},
                   {"imgAnnouncement", imgAnnouncement_}};
    for (const auto& member : members)
        if (name == member.name) return member.node;
    return nullptr;
}

} // namespace Quarvel
