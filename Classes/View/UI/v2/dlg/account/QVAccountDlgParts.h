#pragma once

#include <string>

#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {
namespace accountdlg {

// What the account dialogs share: texts of bundle "game", tips, outlines and their input
// fields laid over layout placeholders.
inline std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

inline void tip(const char* key) { QVUIFacade::shared()->addScrollTip(game(key).c_str(), 1003); }

inline void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

inline void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

inline void outline(platform::Node* node) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
}

// The device's e-mail address, cut before its first ";" when it holds several.
inline std::string deviceEmail() {
    const std::string mail = QVDevice::getEmailAddress();
    return mail.substr(0, mail.find(';'));
}

inline std::string fieldText(QVEditBox* field) { return field && field->editField ? field->editField->getText() : ""; }

inline void setFieldText(QVEditBox* field, const std::string& text) {
    if (field && field->editField) field->editField->setText(text);
}

// A new field over the placeholder in "Arial-BoldMT" 22; the field takes the placeholder's
// place, so the caller keeps a reference to the placeholder.
inline QVEditBox* makeField(platform::Node* placeholder, platform::EditBox::InputMode mode, int maxLength,
                            bool hidden) {
    QVEditBox* field = QVEditBox::create();
    field->arrangeToNode(placeholder, 0, 0, 0, 0);
    if (platform::EditBox* box = field->editField) {
        box->setInputMode(mode);
        box->setReturnType(platform::EditBox::DONE);
        box->setFontName("Arial-BoldMT");
        box->setFontSize(22);
        box->setMaxLength(maxLength);
        box->setPasswordInput(hidden);
    }
    return field;
}

} // namespace accountdlg
} // namespace Quarvel
