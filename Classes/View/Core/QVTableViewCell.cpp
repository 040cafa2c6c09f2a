/*
 * Gives a list row its layout, its named nodes and its touch handling. read() replaces the layout
 * root and records each named node on the way to the member table, so memberNamed() also finds
 * nodes that no field is bound to. From onEnter() to onExit() a listener passes touches through
 * the virtual ccTouch methods to the shared touch element code. QVTableViewItem adds the data
 * side: drawCell() fetches the row object, and sendClick() hands that same object back to the
 * model.
 */
#include "View/Core/QVTableViewCell.h"

#include "Foundation/QVTextureController.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Layout/LayoutReader.h"
#include "View/Core/IQVTableViewModel.h"

namespace Quarvel {

namespace {
constexpr int kCellTouchPriority = -600;

// Hears every named node of a layout for the cell, then lets the cell bind it.
class NameRecorder : public platform::LayoutMemberAssigner {
public:
    NameRecorder(platform::LayoutMemberAssigner* cell, std::vector<std::pair<std::string, platform::Node*>>& named)
        : cell_(cell), named_(named) {}
    // Recording comes before binding and does not depend on it, so a name the cell refuses is
    // still found later. The retain keeps the node valid even if it is taken out of the layout;
    // releaseNamed() balances it.
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override {
        if (node) {
            node->retain();
            named_.emplace_back(name, node);
        }
        return cell_->onAssignLayoutMember(target, name, node);
    }

private:
    platform::LayoutMemberAssigner* cell_;
    std::vector<std::pair<std::string, platform::Node*>>& named_;
};

void releaseNamed(std::vector<std::pair<std::string, platform::Node*>>& named) {
    // No null check is needed, as the recorder stores only non-null nodes, each with one retain.
    for (auto& entry : named) entry.second->release();
    named.clear();
}
} // namespace

QVTableViewCell::QVTableViewCell() {
    initQVTouchElement();
}

QVTableViewCell::~QVTableViewCell() {
    // The callbacks hold a raw this, so the listener goes first; the touch element is then cleaned
    // while the named nodes and the root are still retained.
    if (listener_) {
        platform::TouchDispatcher::shared().removeEventListener(listener_);
        platform::releaseAndNull(listener_);
    }
    cleanQVTouchElement();
    releaseNamed(named_);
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
        // The result is kept in a local because release() may destroy the cell; nothing after it
        // may use a member.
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
    // A priority of 0 is registered as -1. The value is read only here, so a priority changed
    // while the cell is in the scene takes effect the next time it enters.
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
    members_.add(name, slot);
}

bool QVTableViewCell::onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) {
    // Names meant for another owner are refused before the member table is asked.
    return target == this && members_.bind(name, node);
}

platform::Node* QVTableViewCell::memberNamed(const std::string& name) const {
    // If a layout uses a name twice, the first node recorded wins.
    for (const auto& entry : named_) {
        if (entry.first == name) return entry.second;
    }
    return nullptr;
}

void QVTableViewCell::replaceSpriteImage(platform::Sprite* sprite, const std::string& imageName) {
    if (sprite) QVTextureController::shared()->setTexture(sprite, imageName);
}

platform::Node* QVTableViewCell::read(const std::string& file, platform::Node* parent, platform::Ref* owner, int tag,
                                      int zOrder) {
    // The old layout goes before the new file is tried, so after a failed read the cell has no
    // root.
    if (root_) {
        root_->removeFromParent();
        platform::releaseAndNull(root_);
    }
    platform::LayoutReader* reader = platform::LayoutReader::create();
    reader->retain();
    reader->setResourceRoot("kvtResources/");
    // Emptied before the read, so names from the previous layout cannot answer for the new one.
    releaseNamed(named_);
    NameRecorder recorder(this, named_);
    platform::Node* root = reader->readNodeGraphFromFile(file, owner, &recorder, this, nullptr);
    reader->release();
    if (!root) return nullptr;
    platform::assignRetained(root_, root);
    if (parent) parent->addChild(root, zOrder, tag);
    return root;
}

platform::Node* QVTableViewCell::readKVTIFile(const std::string& file) {
    // The cell is passed as owner as well as parent, since onAssignLayoutMember() binds only for
    // the cell itself.
    platform::Node* root = read(file, this, this, 0, 0);
    if (root) initUIReadOver();
    return root;
}

void QVTableViewItem::drawCell(int row) {
    rowIndex_ = row;
    // Without a model the row object is null and onUpdate() still runs, so subclasses must cope
    // with a null vo_. The index is stored first so that onUpdate() can read it.
    vo_ = model_ ? model_->getVoByIndex(row) : nullptr;
    onUpdate();
}

void QVTableViewItem::sendClick(int action) {
    // A recycled cell reports the object of its latest draw, not of the row it showed before.
    if (model_) model_->onTableViewItemClick(vo_, action);
}

} // namespace Quarvel
