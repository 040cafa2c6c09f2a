/*
 * Binds the nodes of a hero layout to a fixed table of names and gives the hero windows their
 * shared behaviour. The constructor declares the names, createDialog then reads the layout and
 * logs the names left without a node, and after that a window finds its nodes by name. The helpers
 * in QVHeroViews do nothing for null or for a node of another type, so a looked-up node can be
 * passed on unchecked.
 */
#include "View/Dlg/hero/QVHeroWindow.h"

#include "Foundation/QVLanguage.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace QVHeroViews {

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void enable(platform::Node* node, bool enabled) {
    if (auto* button = dynamic_cast<platform::ControlButton*>(node)) button->setEnabled(enabled);
}

void title(platform::Node* node, const char* key) {
    if (auto* button = dynamic_cast<platform::ControlButton*>(node)) {
        QVUIFacade::setButtonTitle(button, game(key), 0.9f, 0.75f, false);
    }
}

} // namespace QVHeroViews

// Names past kMaxMembers are dropped: of 45 names the first 40 get a slot, and get() finds nothing
// for the last five.
QVHeroMembers::QVHeroMembers(const char* const* names, int count)
    : names_(names), count_(count < kMaxMembers ? count : kMaxMembers) {}

platform::Node* QVHeroMembers::get(const std::string& name, platform::Node* close) const {
    // Without a close node the name falls through to the table, where it is found only if it is
    // listed.
    if (close && name == "btnClose") return close;
    for (int i = 0; i < count_; ++i) {
        if (name == names_[i]) return slots_[i];
    }
    return nullptr;
}

void QVHeroMembers::check(const char* who, const char* layout, platform::Node* close) const {
    for (int i = 0; i < count_; ++i) {
        if (!get(names_[i], close)) {
            platform::log("%s: %s: no member %s", who, layout, names_[i]);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
}

QVHeroWindow::QVHeroWindow(const char* who, const char* layout, const char* const* names, int count)
    : who_(who), layout_(layout) {
    declareMembers(names, count);
    addCornerSelectors<QVHeroWindow>();
}

platform::Node* QVHeroWindow::createDialog() {
    platform::Node* root = read(layout_, this, this, 0, 0, false);
    logMissingMembers(who_, layout_);
    return root;
}

void QVHeroWindow::onBtnClose(platform::Ref*, int) { QVUIFacade::shared()->closeAllDialogs(); }

void QVHeroWindow::onBtnReturn(platform::Ref*, int) { closeDialog(); }

// The base class cannot know the return button by itself, so the node bound from the layout is
// handed to it; createDialog must have run before.
void QVHeroWindow::setUpCornerButtons() { QVUIDialog::setUpCornerButtons(member("btnReturn")); }

} // namespace Quarvel
