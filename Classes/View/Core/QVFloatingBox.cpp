/*
 * Shows one shared popup for a player record. The caller passes the record to init(record, flag),
 * which builds the children on first use and picks buttons and frame size, then calls show() to
 * put the box in the tooltip layer. Touches go to the buttons first; a click hides the box and may
 * start a visit to the player's base from the record held. Hiding only makes the box invisible, so
 * it stays in the layer with its record for the next use.
 */
#include "View/Core/QVFloatingBox.h"

#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVModeManager.h"
#include "View/UI/v2/QVAbstractButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Input/Touch.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/v2/QVUIv2Factory.h"

namespace Quarvel {

namespace {

QVFloatingBox* instance = nullptr;
constexpr int kTouchPriority = -601;   // ahead of the tables it pops up from
constexpr int kViewMode = 2;
constexpr float kColumnX = 13;

std::string game(const char* key) {
    return QVLanguage::shared()->get(key, nullptr, "game");
}

} // namespace

QVFloatingBox* QVFloatingBox::shared() {
    if (!instance) {
        instance = new QVFloatingBox();
        if (!instance->init()) {
            // A failed init leaves no half-made instance, so the next call tries again.
            platform::releaseAndNull(instance);
            return nullptr;
        }
    }
    return instance;
}

void QVFloatingBox::purge() {
    if (!instance) return;
    // The parent holds a reference as well, so the box has to leave it before the release here can
    // be the last.
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVFloatingBox::~QVFloatingBox() {
    platform::releaseAndNull(record_);
}

bool QVFloatingBox::init() {
    if (!QVUIElement::init()) return false;
    setElementTouchPriority(kTouchPriority);
    setElementTouchBlock(true);
    return true;
}

void QVFloatingBox::build() {
    // The background doubles as the sign that all children exist, which is why it is given a
    // fallback and never stays null after this.
    if (background_) return;
    background_ = platform::Scale9Sprite::create("images/icon/contentBack.png", platform::Rect(40, 20, 1, 125));
    if (!background_) background_ = platform::Scale9Sprite::create();   // the picture is missing: an empty frame
    background_->setPosition(0, 0);
    addChild(background_);
    title_ = platform::Label::createWithSystemFont("", "Helvetica-Bold", 16, platform::Size(125, 25),
                                                   platform::TextHAlignment::CENTER,
                                                   platform::TextVAlignment::CENTER);
    addChild(title_);
    const platform::Size size(125, 65);
    moreInfo_ = QVUIv2Factory::shared()->createBuleButton(game("btn_moreInfo"), size);
    view_ = QVUIv2Factory::shared()->createBuleButton(game("btn_view"), size);
    viewUnion_ = QVUIv2Factory::shared()->createBuleButton(game("btn_viewUnion"), size);
    for (QVAbstractButton* button : {moreInfo_, view_, viewUnion_}) addChild(button);
}

void QVFloatingBox::init(QVData* record, bool flag) {
    flag_ = flag;
    // A null record keeps the earlier one, and the layout below is then made from that. The title
    // changes only when a record is given.
    if (record) platform::assignRetained(record_, record);
    // Has to come before any use of the title, buttons or background, which are null until the
    // first build.
    build();
    QVData* shown = record ? record : record_;
    if (record) {
        const char* name = record->getString("title");
        title_->setString(name ? name : "");
    }
    // All are hidden first, because the same buttons served the previous record.
    for (QVAbstractButton* button : {moreInfo_, view_, viewUnion_}) button->setVisible(false);
    // An id of 0 counts as none: union_id 7 with base_id 0 shows the union button alone.
    const bool union_ = shown && shown->getInteger("union_id") >= 1;
    const bool base = shown && shown->getInteger("base_id") >= 1;
    viewUnion_->setVisible(union_);
    moreInfo_->setVisible(base);
    view_->setVisible(base);
    auto place = [](platform::Node* node, float y) { node->setPosition(kColumnX, y); };
    // The frame grows with the number of buttons: 100 high for one, 150 for two, 202 for three.
    // With neither id, size and positions stay as they were.
    if (union_ && !base) {
        background_->setPreferredSize(platform::Size(160, 100));
        place(title_, 25);
        place(viewUnion_, -15);
    } else if (base && !union_) {
        background_->setPreferredSize(platform::Size(160, 150));
        place(title_, 55);
        place(moreInfo_, 15);
        place(view_, -35);
    } else if (base && union_) {
        background_->setPreferredSize(platform::Size(160, 202));
        place(title_, 80);
        place(moreInfo_, 40);
        place(view_, -10);
        place(viewUnion_, -60);
    }
    registerButtons();
}

void QVFloatingBox::registerButtons() {
    for (QVAbstractButton* button : {moreInfo_, view_, viewUnion_}) {
        // Buttons are null if the box enters the scene before its first layout.
        if (button) addTouchEventListener(button);
    }
}

void QVFloatingBox::onEnter() {
    QVUIElement::onEnter();
    // Registered again on entry, as the box can leave the scene and come back with the same
    // buttons.
    registerButtons();
}

void QVFloatingBox::show(int mode) {
    // A box that was only hidden still has its parent, and a node must not be added twice.
    if (!getParent()) QVUILayers::shared()->tooltipLayer()->addChild(this);
    setVisible(true);
    mode_ = mode;
}

void QVFloatingBox::hide() {
    setVisible(false);
}

bool QVFloatingBox::claimOrHideOutside(QVUIElement* box, platform::Node* frame, platform::Touch* touch,
                                       platform::EventTouch* event) {
    if (!box || !box->isVisible()) return false;
    // Buttons get the touch before the outside test, so one that reaches beyond the frame still
    // works.
    const bool claimed = box->doCCTouchBegan(touch, event);
    if (claimed || !touch || !frame) return claimed;
    const platform::Vec2 at = box->convertToNodeSpace(touch->getLocation());
    // The frame is a child of the box, so its bounds and the converted point share the box's
    // space. If the frame spans -80 to 80 across, a touch at x = 90 hides the box.
    if (!frame->getBoundingBox().containsPoint(at)) box->setVisible(false);
    // Not claimed even when the box was just hidden, so the same touch still reaches what lies
    // beneath.
    return false;
}

bool QVFloatingBox::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    return claimOrHideOutside(this, background_, touch, event);
}

void QVFloatingBox::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == moreInfo_) {
        // This button does nothing beyond closing the box.
        hide();
    } else if (node == view_) {
        hide();
        viewUser();
    } else if (node == viewUnion_) {
        hide();
        viewUnion();
    }
}

void QVFloatingBox::viewUser() {
    if (!record_) return;
    QVData* target = new QVData(QVData::DATA_TYPE_OBJECT);
    // The record's fields are copied under the short keys that the base object is built from.
    target->set("bt", -1);
    target->set("l", record_->getInteger("level"));
    target->set("id", record_->getInteger("base_id"));
    target->set("u", record_->getInteger("user_id"));
    const char* unionName = record_->getString("union_name");
    target->set("un", unionName ? unionName : "");
    auto* base = new QVBaseObject(target);
    // The target must be set before the mode manager is called below. The two objects made here
    // each start with a reference owned by this method, given up once the target has been handed
    // over.
    QVAttack::shared()->setTarget(base);
    base->release();
    target->release();
    QVModeManager::shared()->onAttackPlayer(kViewMode);
}

} // namespace Quarvel
