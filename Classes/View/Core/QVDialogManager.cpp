/*
 * Keeps a stack of hidden dialogs beside the dialog layer: bakup() hides and pushes the layer's
 * dialogs, restore() pops and shows one at a time, and clear() drops both. Dialogs registered by
 * key are a separate set, which clear() leaves alone and the destructor releases.
 */
#include "View/Core/QVDialogManager.h"

#include "View/Core/QVUIDialog.h"
#include "View/Core/QVUILayers.h"

namespace Quarvel {

namespace {
QVDialogManager* instance = nullptr;
}

QVDialogManager* QVDialogManager::shared() {
    if (!instance) instance = new QVDialogManager();
    return instance;
}

void QVDialogManager::purge() {
    if (!instance) return;
    instance->clear();
    platform::releaseAndNull(instance);
}

QVDialogManager::~QVDialogManager() {
    for (QVUIDialog* dialog : backup_) dialog->release();
    for (auto& entry : byKey_) entry.second->release();
}

QVUIDialog* QVDialogManager::currentDialog() const {
    for (platform::Node* child : QVUILayers::shared()->dialogLayer()->getChildren()) {
        auto* dialog = dynamic_cast<QVUIDialog*>(child);
        if (dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

void QVDialogManager::bakup() {
    std::vector<platform::Node*> children = QVUILayers::shared()->dialogLayer()->getChildren();
    for (platform::Node* child : children) {
        auto* dialog = dynamic_cast<QVUIDialog*>(child);
        if (!dialog) continue;
        dialog->retain();
        // Pushed in child order, so restore() brings back the last child first. A dialog that is
        // already hidden is pushed too, with a reference of its own.
        backup_.push_back(dialog);
        dialog->setVisible(false);
    }
}

void QVDialogManager::restore() {
    if (backup_.empty()) return;
    QVUIDialog* dialog = backup_.back();
    backup_.pop_back();
    dialog->setVisible(true);
    // Released last, since this may be the final reference.
    dialog->release();
}

size_t QVDialogManager::count() const {
    // A kept dialog that is still a child counts in both terms: one hidden below one open gives 1
    // + 2 = 3.
    return backup_.size() + QVUILayers::shared()->dialogLayer()->getChildrenCount();
}

void QVDialogManager::clear() {
    std::vector<QVUIDialog*> old;
    // Swapped out first, so that backup_ is already empty if a release destroys a dialog.
    old.swap(backup_);
    for (QVUIDialog* dialog : old) dialog->release();
    QVUILayers::shared()->dialogLayer()->removeAllChildren();
}

void QVDialogManager::setDlgByKey(const std::string& key, QVUIDialog* dialog) {
    // The first dialog under a key stays; later ones are ignored and not retained.
    if (key.empty() || !dialog || dialogForKey(key)) return;
    dialog->retain();
    byKey_.emplace_back(key, dialog);
}

QVUIDialog* QVDialogManager::dialogForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const auto& entry : byKey_) {
        if (entry.first == key) return entry.second;
    }
    return nullptr;
}

} // namespace Quarvel
