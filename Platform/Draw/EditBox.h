#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace platform {

class EditBox;
class Scale9Sprite;

// Told of what the player does in an edit box.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) = 0;
    virtual void editBoxEditingDidEnd(EditBox* box) = 0;
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) = 0;
    virtual void editBoxReturn(EditBox* box) = 0;
};

// A one-line text field over a nine-slice background. There is no keyboard here: tests
// (and the host) drive it through beginEditing, typeText, pressReturn and endEditing.
class EditBox : public Node {
public:
    enum InputMode { ANY = 0, EMAIL_ADDRESS = 1, NUMERIC = 2, PHONE_NUMBER = 3, URL = 4, DECIMAL = 5, SINGLE_LINE = 6 };
    enum ReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4 };

    // Autoreleased; the background is retained and shown behind the text.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    ~EditBox() override;
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    Scale9Sprite* getBackground() const { return background_; }
    void setText(const std::string& text);     // cut to the maximum length, no delegate call
    const std::string& getText() const { return text_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(int size) { fontSize_ = size; }
    int getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { fontColor_ = color; }
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceHolder(const std::string& text) { placeHolder_ = text; }
    const std::string& getPlaceHolder() const { return placeHolder_; }
    void setMaxLength(int length);             // a length of 0 or less leaves the text uncut
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setPasswordInput(bool password) { password_ = password; }
    bool isPasswordInput() const { return password_; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }   // not owned
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // The player's side: focus, typing (the new whole text, cut to the maximum length),
    // the return key and leaving the field.
    void beginEditing();
    void typeText(const std::string& text);
    void pressReturn();
    void endEditing();
    bool isEditing() const { return editing_; }

private:
    Scale9Sprite* background_ = nullptr;   // retained, and a child
    std::string text_;
    std::string fontName_;
    int fontSize_ = 0;
    Color3B fontColor_;
    std::string placeHolder_;
    int maxLength_ = 0;
    InputMode inputMode_ = ANY;
    bool password_ = false;
    ReturnType returnType_ = DEFAULT;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
};

} // namespace platform
