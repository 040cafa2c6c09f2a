#pragma once

#include <string>

#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

// The members a hero card reads from its layout, by the names of its table: each
// name's node in its own slot. The slots are a plain array: the layout binding clears
// them from the owner's base destructor, after the owner's own members are gone.
class QVHeroMembers {
public:
    static constexpr int kMaxMembers = 40;
    // NAMES (COUNT of them, at most kMaxMembers) live as long as the owner.
    QVHeroMembers(const char* const* names, int count);
    int count() const { return count_; }
    const char* name(int i) const { return names_[i]; }
    platform::Node** slot(int i) { return &slots_[i]; }
    // The node bound to NAME; CLOSE stands for "btnClose", which a dialog binds itself.
    platform::Node* get(const std::string& name, platform::Node* close = nullptr) const;
    // Each listed member the layout lacked is logged with the binding assertion, naming WHO
    // and the LAYOUT: such a layout is broken.
    void check(const char* who, const char* layout, platform::Node* close = nullptr) const;

private:
    const char* const* names_;
    int count_;
    platform::Node* slots_[kMaxMembers] = {};
};

// What the hero windows share: the layout read with every listed member bound (a missing
// one raises the binding assertion), the corner buttons, "onBtnClose" closing every dialog
// and "onBtnReturn" this one.
class QVHeroWindow : public QVUIDialog {
public:
    platform::Node* createDialog() override;
    void onBtnClose(platform::Ref* sender, int event);
    void onBtnReturn(platform::Ref* sender, int event);

protected:
    // NAMES (COUNT of them) are read from LAYOUT; "btnClose" stays the base dialog's own
    // member. WHO names the window in the log.
    QVHeroWindow(const char* who, const char* layout, const char* const* names, int count);
    platform::Node* member(const char* name) const { return memberNamed(name); }
    // Registers "btnClose" and "btnReturn" for touches and sizes them 66 x 66 with their
    // backgrounds centred; "btnReturn" shows only while hidden dialogs wait behind this one.
    void setUpCornerButtons();
    using QVUIDialog::setUpCornerButtons;

private:
    const char* who_;
    const char* layout_;
};

namespace QVHeroViews {
// The text of KEY in the bundle "game".
std::string game(const char* key);
void setText(platform::Node* node, const std::string& text);   // when the node is a label
void show(platform::Node* node, bool visible);                 // when there is a node
void enable(platform::Node* node, bool enabled);               // when the node is a button
// The button's title: the text of KEY in "game", fitted to 0.9 of its width and 0.75 of
// its height.
void title(platform::Node* node, const char* key);
} // namespace QVHeroViews

} // namespace Quarvel
