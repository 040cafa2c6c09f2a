/*
 * Fills a small panel with the name and figures of the entry chosen by index, taking them from the
 * game world. The texts are written when the layout has been read, so the index has to be set
 * before that. The panel is then placed below the header, and a touch outside its box closes it
 * without being claimed.
 */
#include "View/UI/QVResourceUI.h"

#include <cmath>

#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Platform/Core/Ref.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/UI/QVHeaderUI.h"

namespace Quarvel {

namespace {


std::string game(const char* key) {
    return QVLanguage::shared()->getGame(key);
}

std::string number(int value) {
    return QVGlobals::formatNumber(value, false);
}

// Tests in the node's own space, so its place and scale on screen are accounted for. The edges
// count as inside; a missing node or touch counts as outside.
bool inside(platform::Node* node, platform::Touch* touch) {
    if (!node || !touch) return false;
    const platform::Vec2 local = node->convertToNodeSpace(touch->getLocation());
    const platform::Size& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

} // namespace

QVResourceUI* QVResourceUI::shared() { return QVDialogSingleton<QVResourceUI>::sharedNode(); }

void QVResourceUI::purge() { QVDialogSingleton<QVResourceUI>::purge(); }

bool QVResourceUI::init() {
    if (!QVUIDialog::init()) return false;
    addMemberVariable("nodeContainer", &nodeContainer_);
    addMemberVariable("lblResTitle", &lblResTitle_);
    addMemberVariable("lblResOutput", &lblResOutput_);
    addMemberVariable("lblResCapacity", &lblResCapacity_);
    return true;
}

platform::Node* QVResourceUI::createDialog() {
    return read(kLayout, this, this, 0, 0, false);
}

void QVResourceUI::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    refill();
}

// An index other than 0, 1, 2 or 6 leaves the texts as they were, though the box still pulses.
void QVResourceUI::refill() {
    QVGameWorld* world = QVGameWorld::shared();
    // This method holds the record's reference and gives it up below, after the last read.
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    world->update(record);
    const bool view = QVModeManager::shared()->getCurrentModeName() == GAME_MODE_VIEW;
    if (index_ == 6) {
        setLabelText(lblResTitle_, game("power_name"));
        setLabelText(lblResCapacity_, game("power_pro") + number(world->getPowerProduced()) + "\n" +
                                          game("power_cost") + number(world->getPowerUsed()));
    } else if (index_ >= 0 && index_ < 3) {
        const char* titles[] = {"r1_label", "r2_label", "r3_label"};
        // On a visit the capacity comes from the resources the world shows; otherwise from the
        // record filled above, where index 0 reads "r1max".
        const int capacity = view ? *const_cast<RESOURCE_DATA_2&>(world->getShownResources()).capacity(index_)
                                  : record->getInteger(("r" + std::to_string(index_ + 1) + "max").c_str());
        setLabelText(lblResTitle_, game(titles[index_]));
        setLabelText(lblResCapacity_, game("maximum_capacity") + "\n" + number(capacity));
    }
    record->release();
    if (nodeContainer_) {
        // Ends a pulse still running, so that two never work on the same scale.
        nodeContainer_->stopAllActions();
        nodeContainer_->runAction(
            platform::Sequence::create({platform::ScaleTo::create(0.1f, 1.1f), platform::ScaleTo::create(0.1f, 1.0f)}));
    }
}

void QVResourceUI::initDialog() {
    if (!root_) return;
    const float winHeight = platform::Director::shared().getWinSize().height;
    // The header height is cut to a whole number: a window of 640, a root of 120 and a header of
    // 80.5 give y = 640 - 120 - 80 = 440.
    const int boxHeight = static_cast<int>(QVHeaderUI::shared()->getHeadBackRect().size.height);
    root_->setPosition(root_->getPositionX(), winHeight - root_->getContentSize().height - static_cast<float>(boxHeight));
}

bool QVResourceUI::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    if (QVUIElement::onTouchBegan(touch, event)) return true;
    // A touch on the box is claimed and keeps the panel open. If the layout supplied no container,
    // this test fails for every touch.
    if (inside(nodeContainer_, touch)) return true;
    // A touch elsewhere closes the panel and goes on to what lies below.
    if (getParent()) onCloseDialogActionCallBack();
    return false;
}

} // namespace Quarvel
