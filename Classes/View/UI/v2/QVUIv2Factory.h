/*
 * Declares a single shared factory that hands out ready-made interface nodes. Callers reach it
 * through shared(), ask for a basic part such as a label or sprite, or for a whole button or
 * element built from such parts. Several results can be null when a picture cannot be made or an
 * id is out of range, so they need checking. The text helpers take a plain node and find out its
 * type at run time.
 */
#pragma once

#include <string>

#include "Platform/Core/Math.h"

namespace platform {
// Forward declarations are enough here, as these classes appear as pointers only; a caller that
// uses a result includes its header.
class Label;
class Node;
class Scale9Sprite;
class Sprite;
}

namespace Quarvel {

class QVAbstractButton;
class QVCommonProgress;
class QVLabelElement;

// The factory's font styles: 1 is 20 points, 2 is 24 points, any other 16 points.
enum QV_UI2_FONT_STYLES {
    QV_UI2_FONT_SMALL = 0,
    QV_UI2_FONT_MIDDLE = 1,
    QV_UI2_FONT_LARGE = 2,
};

// The one place where the code-built screens get their texts, sprites, house-style
// buttons, resource labels, item boxes, progress bars, number boxes and alliance flags,
// so that they all look alike.
class QVUIv2Factory {
public:
    static QVUIv2Factory* shared();   // created on first use
    // Pointers from an earlier shared() are invalid afterwards.
    static void purge();
    virtual ~QVUIv2Factory() = default;

    // The font of the labels made by createText.
    static constexpr const char* kFontName = "Helvetica-Bold";
    static float fontSizeOf(int style);

    // hAlign runs 0 left, 1 centre, 2 right and vAlign 0 top, 1 centre, 2 bottom; other numbers
    // count as 0.
    virtual platform::Label* createText(int style, const std::string& text,
                                        const platform::Size& size = platform::Size::ZERO, int hAlign = 0,
                                        int vAlign = 0);
    // Ignores nodes that are not labels, null included.
    virtual void setText(platform::Node* node, const std::string& text);
    virtual std::string getText(platform::Node* node);
    virtual void setTextColor(platform::Node* node, const platform::Color3B& colour);
    // Gives null for every id unless a subclass overrides it.
    virtual platform::Node* getIcon(int) { return nullptr; }
    virtual platform::Sprite* getSprite(const std::string& imageName);
    // capRectangle is handed on to the texture controller together with the name.
    virtual platform::Scale9Sprite* getScale9Sprite(const std::string& imageName, const platform::Rect& capRectangle);

    // An empty image name leaves that state without a background, and an empty title leaves out
    // the text.
    QVAbstractButton* createButton(const std::string& title, const std::string& normalImage,
                                   const std::string& pressedImage, const std::string& disabledImage,
                                   const platform::Size& size);
    QVAbstractButton* createButton(const std::string& title, const platform::Size& size);
    // align places the icon part relative to the title; iconText is written beside the icon.
    QVAbstractButton* createButton(const std::string& title, const std::string& iconImage, const std::string& iconText,
                                   int align, const platform::Size& size);
    QVAbstractButton* createBlueButton(const std::string& title, const std::string& iconImage,
                                       const std::string& iconText, int align, const platform::Size& size);
    // A blue button of that size with the title in light cyan, grey when disabled.
    QVAbstractButton* createBuleButton(const std::string& title, const platform::Size& size);
    QVAbstractButton* createGreenCommonButton(const std::string& title, const platform::Size& size);
    // oldPriceText is drawn with a line through it at the upper right of the icon and price.
    QVAbstractButton* createDiscountButtton(const std::string& title, const std::string& iconImage,
                                            const std::string& priceText, const std::string& oldPriceText, int align,
                                            const platform::Size& size);
    // Icons exist for resource types 0, 1, 2, 5 and 6.
    QVLabelElement* createResourceLabel(const std::string& text, int resourceType, int labelStyle, int iconAlign);
    // A size with a zero side is replaced by the default of the chosen background. Null when the
    // background picture cannot be made.
    QVLabelElement* createItem(const std::string& text, const std::string& iconImage, const platform::Size& size,
                               int hAlign, int background);
    QVCommonProgress* createCommonProgress(float value, float maximum, const std::string& barImage,
                                           const platform::Rect& barCap, const platform::Size& barSize,
                                           const std::string& bgImage, const platform::Rect& bgCap,
                                           const platform::Size& size, int hAlign, int vAlign);
    // The rectangle has no effect; the cap is taken from the centre of size.
    QVLabelElement* createNumUI(const std::string& bgImage, const platform::Size& size, const platform::Rect& rectangle,
                                int style);
    QVLabelElement* creatUnionFlag(int flagId, const std::string& name);
    // Does nothing for a null element, an id below 1 or a missing flag picture.
    void updateUnionFlag(QVLabelElement* element, int flagId, const std::string& name);

private:
    // Private, so that outside code goes through shared().
    QVUIv2Factory() = default;
    QVUIv2Factory(const QVUIv2Factory&) = delete;
    QVUIv2Factory& operator=(const QVUIv2Factory&) = delete;

    QVAbstractButton* makeButton(const std::string& title, int align, const platform::Size& size,
                                 const std::string& normal, const std::string& pressed, const std::string& disabled,
                                 const platform::Rect& cap);
    // A width of 0 is what the plain icon buttons pass; the discount button gives a real one.
    QVLabelElement* makeIconPart(const std::string& iconImage, float box, const std::string& iconText, int align,
                                 int textHAlign, int textVAlign, float width);
};

} // namespace Quarvel
