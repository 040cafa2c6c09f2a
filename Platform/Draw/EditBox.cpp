/*
 * Holds the text of an input field and reports the player's edits to an optional delegate. setText
 * and setMaxLength change the text silently, while typeText reports a change; all three pass
 * through cut, so the stored text keeps to the limit in force.
 */
#include "Platform/Draw/EditBox.h"

#include "Platform/Draw/Scale9Sprite.h"

namespace platform {

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    EditBox* box = new EditBox();
    if (box->initWithSizeAndBackgroundSprite(size, background)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

EditBox::~EditBox() {
    releaseAndNull(background_);
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (!Node::init()) return false;
    setContentSize(size);
    if (background) {
        assignRetained(background_, background);
        background_->setContentSize(size);
        background_->setAnchorPoint(Vec2::ZERO);
        background_->setPosition(Vec2::ZERO);
        addChild(background_);
    }
    return true;
}

namespace {
// The limit counts bytes. "aé" takes three, so with a limit of 2 the byte at index 2 is a
// continuation byte, end steps back to 1 and "a" is left.
std::string cut(const std::string& text, int maxLength) {
    if (maxLength <= 0 || static_cast<int>(text.size()) <= maxLength) return text;
    // Cut on a character boundary: never leave half of a UTF-8 sequence behind.
    size_t end = static_cast<size_t>(maxLength);
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}
} // namespace

void EditBox::setText(const std::string& text) {
    text_ = cut(text, maxLength_);
}

void EditBox::setMaxLength(int length) {
    maxLength_ = length;
    text_ = cut(text_, maxLength_);
}

void EditBox::beginEditing() {
    if (editing_) return;
    editing_ = true;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::typeText(const std::string& text) {
    const std::string next = cut(text, maxLength_);
    if (next == text_) return;
    text_ = next;
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::pressReturn() {
    if (delegate_) delegate_->editBoxReturn(this);
    endEditing();
}

void EditBox::endEditing() {
    if (!editing_) return;
    // Cleared before the call, so a delegate that itself ends editing, from editBoxReturn or from
    // here, gets only one end notice.
    editing_ = false;
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

} // namespace platform
