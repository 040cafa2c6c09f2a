#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Platform/Scene/Node.h"

namespace Quarvel {

class QVUIDialog;

// Keeps the dialogs that an opening dialog hid, to show them again one by one as the
// dialogs above close, and answers which dialog is current.
class QVDialogManager : public platform::Node {
public:
    static QVDialogManager* shared();   // created on first use
    static void purge();
    ~QVDialogManager() override;

    // The first visible dialog of the dialog layer, or null.
    QVUIDialog* currentDialog() const;
    // Hides every dialog of the dialog layer and keeps it to show again.
    void bakup();
    // Shows again the dialog kept last.
    void restore();
    bool dialogEmpty() const { return backup_.empty(); }
    size_t count() const;
    bool empty() const { return count() == 0; }
    // Forgets every kept dialog and removes all children of the dialog layer.
    void clear();
    const std::vector<QVUIDialog*>& getBackup() const { return backup_; }

    void setDlgByKey(const std::string& key, QVUIDialog* dialog);
    QVUIDialog* dialogForKey(const std::string& key) const;

private:
    QVDialogManager() = default;

    std::vector<QVUIDialog*> backup_;                           // each retained
    std::vector<std::pair<std::string, QVUIDialog*>> byKey_;    // each retained
};

} // namespace Quarvel
