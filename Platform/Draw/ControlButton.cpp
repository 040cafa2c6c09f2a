/*
 * Keeps titles, colours, label nodes and background nodes by state, and shows the entries that fit
 * the current state. A setter records its value and then runs needsLayout, which reads the tables
 * back through the getters and their fallback to NORMAL. Labels and backgrounds enter and leave
 * through replaceNode, which keeps retain counts and the child list in step with the tables. No
 * layout happens until init has filled the NORMAL entries and set initialised_.
 */
#include "Platform/Draw/ControlButton.h"

#include <algorithm>

#include "Platform/Draw/Label.h"

namespace platform {

namespace {
// The result points into the table, so it is good only until that entry is erased. Null means that
// neither the state nor NORMAL has an entry.
template <class T>
const T* lookup(const std::map<int, T>& table, int state) {
    auto it = table.find(state);
    if (it == table.end()) it = table.find(ControlButton::NORMAL);
    return it == table.end() ? nullptr : &it->second;
}
} // namespace

ControlButton* ControlButton::create() {
    return createAutoreleased<ControlButton>();
}

ControlButton* ControlButton::create(Node* backgroundSprite) {
    return createAutoreleased<ControlButton>(Label::create(), backgroundSprite);
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    return createAutoreleased<ControlButton>(Label::createWithSystemFont(title, fontName, fontSize), nullptr);
}

ControlButton* ControlButton::create(Node* titleLabel, Node* backgroundSprite) {
    return createAutoreleased<ControlButton>(titleLabel, backgroundSprite);
}

// One release for each table entry, matching the retain in replaceNode: a node serving two states
// was retained twice and is released twice here.
ControlButton::~ControlButton() {
    for (auto& entry : titleLabels_) entry.second->release();
    for (auto& entry : backgrounds_) entry.second->release();
}

bool ControlButton::init() {
    return init(Label::createWithSystemFont("", "Helvetica", 12), nullptr);
}

bool ControlButton::init(Node* titleLabel, Node* backgroundSprite) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The label's own string and colour become the NORMAL entries, because needsLayout writes the
    // table's values into the label. Without this, a label created with "Play" would be blanked
    // and turned white by the first layout.
    if (Label* label = dynamic_cast<Label*>(titleLabel)) {
        titles_[NORMAL] = label->getString();
        titleColors_[NORMAL] = label->getColor();
    }
    if (titleLabel) replaceNode(titleLabels_, titleLabel, NORMAL, 1);
    if (backgroundSprite) replaceNode(backgrounds_, backgroundSprite, NORMAL, 0);
    initialised_ = true;
    needsLayout();
    return true;
}

bool ControlButton::isUsed(const Node* node) const {
    for (const auto& entry : titleLabels_) {
        if (entry.second == node) return true;
    }
    for (const auto& entry : backgrounds_) {
        if (entry.second == node) return true;
    }
    return false;
}

// Puts a new node in one table slot, or empties the slot when node is null. The order matters when
// the same node is set again: its old entry is erased, the new one retains it, isUsed then finds
// it and it stays a child, and the last release drops the old entry's count, leaving the total
// unchanged.
void ControlButton::replaceNode(std::map<int, Node*>& table, Node* node, State state, int zOrder) {
    Node* old = nullptr;
    auto it = table.find(state);
    if (it != table.end()) {
        old = it->second;
        table.erase(it);
    }
    if (node) {
        node->retain();
        table[state] = node;
        if (node->getParent() != this) {
            node->removeFromParentAndCleanup(true);
            addChild(node, zOrder);
        }
    }
    if (old) {
        // The slot was erased above, so isUsed reports only the uses that remain. A background
        // held for both NORMAL and SELECTED stays a child when just one of them is replaced.
        if (!isUsed(old) && old->getParent() == this) old->removeFromParentAndCleanup(true);
        old->release();
    }
}

void ControlButton::setTitleForState(const std::string& title, State state) {
    titles_[state] = title;
    needsLayout();
}

std::string ControlButton::getTitleForState(State state) const {
    const std::string* title = lookup(titles_, state);
    return title ? *title : std::string();
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
    titleColors_[state] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(State state) const {
    const Color3B* color = lookup(titleColors_, state);
    return color ? *color : Color3B::WHITE;
}

void ControlButton::setTitleLabelForState(Node* label, State state) {
    replaceNode(titleLabels_, label, state, 1);
    needsLayout();
}

Node* ControlButton::getTitleLabelForState(State state) const {
    Node* const* label = lookup(titleLabels_, state);
    return label ? *label : nullptr;
}

void ControlButton::setTitleTTFForState(const std::string& fontName, State state) {
    if (Label* label = dynamic_cast<Label*>(getTitleLabelForState(state))) {
        label->setSystemFontName(fontName);
        needsLayout();
    }
}

std::string ControlButton::getTitleTTFForState(State state) const {
    Label* label = dynamic_cast<Label*>(getTitleLabelForState(state));
    return label ? label->getSystemFontName() : std::string();
}

void ControlButton::setTitleTTFSizeForState(float size, State state) {
    if (Label* label = dynamic_cast<Label*>(getTitleLabelForState(state))) {
        label->setSystemFontSize(size);
        needsLayout();
    }
}

float ControlButton::getTitleTTFSizeForState(State state) const {
    Label* label = dynamic_cast<Label*>(getTitleLabelForState(state));
    return label ? label->getSystemFontSize() : 0;
}

void ControlButton::setTitleAnchorPoint(const Vec2& anchor) {
    titleAnchorPoint_ = anchor;
    needsLayout();
}

void ControlButton::setBackgroundSpriteForState(Node* sprite, State state) {
    replaceNode(backgrounds_, sprite, state, 0);
    needsLayout();
}

Node* ControlButton::getBackgroundSpriteForState(State state) const {
    Node* const* sprite = lookup(backgrounds_, state);
    return sprite ? *sprite : nullptr;
}

void ControlButton::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    needsLayout();
}

void ControlButton::setMargins(int horizontal, int vertical) {
    marginH_ = horizontal;
    marginV_ = vertical;
    needsLayout();
}

// The flags are kept apart, so a button disabled while highlighted reports DISABLED and goes back
// to HIGH_LIGHTED once it is enabled again.
ControlButton::State ControlButton::getState() const {
    if (!enabled_) return DISABLED;
    if (highlighted_) return HIGH_LIGHTED;
    if (selected_) return SELECTED;
    return NORMAL;
}

void ControlButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
}

void ControlButton::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

void ControlButton::needsLayout() {
    if (!initialised_) return;
    const State state = getState();
    Node* label = getTitleLabelForState(state);
    Node* background = getBackgroundSpriteForState(state);
    for (auto& entry : titleLabels_) entry.second->setVisible(false);
    for (auto& entry : backgrounds_) entry.second->setVisible(false);

    Size titleBox;
    if (label) {
        // The text has to be in place before the content size is read below, as the title box is
        // measured from it.
        if (Label* text = dynamic_cast<Label*>(label)) text->setString(getTitleForState(state));
        label->setColor(getTitleColorForState(state));
        label->setAnchorPoint(titleAnchorPoint_);
        label->setVisible(true);
        const Size& size = label->getContentSize();
        titleBox = Size(size.width + 2.0f * marginH_, size.height + 2.0f * marginV_);
    }
    Size base = preferredSize_;
    // The background's size counts only when neither preferred dimension is positive; a preferred
    // size of 200 x 0 leaves the height to the title box.
    if (base.width <= 0 && base.height <= 0 && background) base = background->getContentSize();
    // With the default margins a 100 x 20 title needs a box of 148 x 44; a preferred size of 120 x
    // 60 then gives 148 x 60, and both nodes are centred at (74, 30).
    Size content(std::max(base.width, titleBox.width), std::max(base.height, titleBox.height));
    setContentSize(content);

    if (label) label->setPosition(content.width / 2, content.height / 2);
    if (background) {
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        background->setPosition(content.width / 2, content.height / 2);
        background->setVisible(true);
    }
}

void ControlButton::addTargetWithActionForControlEvents(Ref* target, Handler handler, int events) {
    actionTarget_ = target;
    actionHandler_ = handler;
    actionEvents_ = events;
}

void ControlButton::sendActionsForControlEvents(int events) {
    // The handler gets the whole mask that was sent, not just the bits that matched.
    if (actionTarget_ && actionHandler_ && (events & actionEvents_)) (actionTarget_->*actionHandler_)(this, events);
}

} // namespace platform
