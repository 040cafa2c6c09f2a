#include "View/Core/QVTableViewCell.h"

#include "Game/QVTextureController.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Layout/LayoutReader.h"
#include "View/Core/IQVTableViewModel.h"

namespace Quarvel {

namespace {
constexpr int kCellTouchPriority = -600;
}

QVTableViewCell::QVTableViewCell() {
    initQVTouchElement();
}

QVTableViewCell::~QVTableViewCell() {
    if (listener_) {
        platform::TouchDispatcher::shared().removeEventListener(listener_);
        platform::releaseAndNull(listener_);
    }
    cleanQVTouchElement();
    platform::releaseAndNull(root_);
}

bool QVTableViewCell::init() {
    if (!platform::TableViewCell::init()) return false;
    setElementTouchPriority(kCellTouchPriority);
    setElementTouchBlock(true);
    return true;
}

void QVTableViewCell::onEnter() {
    platform::TableViewCell::onEnter();
    if (listener_) platform::TouchDispatcher::shared().removeEventListener(listener_);
    platform::assignRetained(listener_, platform::EventListenerTouchOneByOne::create());
    listener_->setSwallowTouches(true);
    // The cell is held through each callback: a click may rebuild the list.
    listener_->onTouchBegan = [this](platform::Touch* t, platform::EventTouch* e) {
        retain();
        const bool claimed = ccTouchBegan(t, e);
        release();
        return claimed;
    };
    listener_->onTouchMoved = [this](platform::Touch* t, platform::EventTouch* e) {
        retain();
        ccTouchMoved(t, e);
        release();
    };
    listener_->onTouchEnded = [this](platform::Touch* t, platform::EventTouch* e) {
        retain();
        ccTouchEnded(t, e);
        release();
    };
    listener_->onTouchCancelled = [this](platform::Touch* t, platform::EventTouch* e) {
        retain();
        ccTouchCancelled(t, e);
        release();
    };
    const int priority = getElementTouchPriority() == 0 ? -1 : getElementTouchPriority();
    platform::TouchDispatcher::shared().addEventListenerWithFixedPriority(listener_, priority);
}

void QVTableViewCell::onExit() {
    if (listener_) {
        platform::TouchDispatcher::shared().removeEventListener(listener_);
        platform::releaseAndNull(listener_);
    }
    platform::TableViewCell::onExit();
}

bool QVTableViewCell::ccTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    return doCCTouchBegan(touch, event);
}

void QVTableViewCell::ccTouchMoved(platform::Touch* touch, platform::EventTouch* event) {
    doCCTouchMoved(touch, event);
}

void QVTableViewCell::ccTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    doCCTouchEnded(touch, event);
}

void QVTableViewCell::ccTouchCancelled(platform::Touch* touch, platform::EventTouch* event) {
    doCCTouchCancelled(touch, event);
}

void QVTableViewCell::addMemberVariable(const std::string& name, platform::Node** slot) {
    for (const auto& member : members_)
        if (member.first == name) return;
    members_.emplace_back(name, slot);
}

bool QVTableViewCell::onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) {
    if (target != this) return false;
    for (const auto& member : members_) {
        if (member.first == name) {
            *member.second = node;
            return true;
        }
    }
    return false;
}

void QVTableViewCell::replaceSpriteImage(platform::Sprite* sprite, const std::string& imageName) {
    if (sprite) QVTextureController::shared()->setTexture(sprite, imageName);
}

platform::Node* QVTableViewCell::read(const std::string& file, platform::Node* parent, platform::Ref* owner, int tag,
                                      int zOrder) {
    if (root_) {
        root_->removeFromParent();
        platform::releaseAndNull(root_);
    }
    platform::LayoutReader* reader = platform::LayoutReader::create();
    reader->retain();
    reader->setResourceRoot("kvtResources/");
    platform::Node* root = reader->readNodeGraphFromFile(file, owner, this, this, nullptr);
    reader->release();
    if (!root) return nullptr;
    platform::assignRetained(root_, root);
    if (parent) parent->addChild(root, zOrder, tag);
    return root;
}

platform::Node* QVTableViewCell::readKVTIFile(const std::string& file) {
    platform::Node* root = read(file, this, this, 0, 0);
    if (root) initUIReadOver();
    return root;
}

void QVTableViewItem::drawCell(int row) {
    rowIndex_ = row;
    vo_ = model_ ? model_->getVoByIndex(row) : nullptr;
    onUpdate();
}

void QVTableViewItem::sendClick(int action) {
    if (model_) model_->onTableViewItemClick(vo_, action);
}

} // namespace Quarvel
