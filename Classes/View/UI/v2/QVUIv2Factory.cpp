/*
 * Builds labels, sprites, buttons and composed elements with shared fonts, outlines and pictures.
 * Sprites come from the texture controller and texts from createText, and the create methods put
 * these into buttons, label elements or progress bars. Most buttons go through makeButton, and
 * those with an icon and a second text add a part from makeIconPart. A picture that cannot be made
 * gives null, which some methods pass on to the element and others answer with a null result or a
 * part without icon. The single instance behind shared() keeps no state of its own between calls.
 */
#include "View/UI/v2/QVUIv2Factory.h"

#include <algorithm>

#include "Foundation/QVGlobals.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Files/FileUtils.h"
#include "Foundation/QVPolygon.h"
#include "View/UI/v2/QVAbstractButton.h"
#include "View/UI/v2/QVCommonProgress.h"
#include "View/UI/v2/QVContentContainer.h"
#include "View/UI/v2/QVLabelElement.h"

namespace Quarvel {

namespace {

// Owned here: shared() creates it and purge() deletes it.
QVUIv2Factory* instance = nullptr;

// Applied by createText and again by setText, so both must use the same colour and width.
const platform::Color4B kOutline(0, 0, 0, 255);
constexpr int kOutlineWidth = 2;

// The house buttons' backgrounds.
const char* const kBtn3 = "kvtResources/v2_ui_btn3.png";
// Background for the disabled state of the icon buttons that otherwise use kBtn3.
const char* const kBtn0 = "kvtResources/v2_ui_btn0.png";
const platform::Rect kBtn3Cap(0, 0, 178, 64);
const char* const kTab1 = "kvtResources/v2_ui_tab1.png";
const char* const kTab2 = "kvtResources/v2_ui_tab2.png";
const platform::Rect kTabCap(0, 0, 189, 68);
const char* const kBlue = "kvtResources/ui_new/kvtpng_ui_btn_blue.png";
const char* const kGray = "kvtResources/ui_new/kvtpng_ui_btn_gray.png";
const platform::Rect kBlueCap(32, 25, 110, 20);

// Maps 1 to centre and 2 to right; 0 and unknown numbers fall back to left.
platform::TextHAlignment hAlignOf(int align) {
    switch (align) {
    case 1: return platform::TextHAlignment::CENTER;
    case 2: return platform::TextHAlignment::RIGHT;
    default: return platform::TextHAlignment::LEFT;
    }
}

// The same numbering downwards: 1 is centre, 2 is bottom, and the rest are top.
platform::TextVAlignment vAlignOf(int align) {
    switch (align) {
    case 1: return platform::TextVAlignment::CENTER;
    case 2: return platform::TextVAlignment::BOTTOM;
    default: return platform::TextVAlignment::TOP;
    }
}

} // namespace

// A call after purge() builds a fresh instance, so callers should fetch the pointer anew and not
// keep it across a purge.
QVUIv2Factory* QVUIv2Factory::shared() {
    if (!instance) instance = new QVUIv2Factory();
    return instance;
}

// Calling it twice, or before shared(), does nothing, as deleting null has no effect.
void QVUIv2Factory::purge() {
    delete instance;
    instance = nullptr;
}

float QVUIv2Factory::fontSizeOf(int style) {
    switch (style) {
    case QV_UI2_FONT_MIDDLE: return 20;
    case QV_UI2_FONT_LARGE: return 24;
    default: return 16;
    }
}

// A null label from the platform is returned as it is, without the outline.
platform::Label* QVUIv2Factory::createText(int style, const std::string& text, const platform::Size& size, int hAlign,
                                           int vAlign) {
    platform::Label* label =
        platform::Label::createWithSystemFont(text, kFontName, fontSizeOf(style), size, hAlignOf(hAlign), vAlignOf(vAlign));
    if (label) label->enableOutline(kOutline, kOutlineWidth);
    return label;
}

// Takes a plain node and acts just when it is a label; null and other node types are ignored. The
// outline is set again after the string so that the new text has it too.
void QVUIv2Factory::setText(platform::Node* node, const std::string& text) {
    auto* label = dynamic_cast<platform::Label*>(node);
    if (!label) return;
    label->setString(text);
    label->enableOutline(kOutline, kOutlineWidth);
}

// An empty result can mean an empty label or a node that is no label.
std::string QVUIv2Factory::getText(platform::Node* node) {
    auto* label = dynamic_cast<platform::Label*>(node);
    return label ? label->getString() : std::string();
}

// Works on a QVLabelElement, not on a bare platform::Label as setText does, so a label straight
// from createText is left unchanged.
void QVUIv2Factory::setTextColor(platform::Node* node, const platform::Color3B& colour) {
    if (auto* element = dynamic_cast<QVLabelElement*>(node)) element->setTextColor(colour);
}

platform::Sprite* QVUIv2Factory::getSprite(const std::string& imageName) {
    return QVTextureController::shared()->createSprite(imageName);
}

platform::Scale9Sprite* QVUIv2Factory::getScale9Sprite(const std::string& imageName,
                                                       const platform::Rect& capRectangle) {
    return QVTextureController::shared()->createScale9Sprite(imageName, capRectangle);
}

// Common core of the buttons: an empty title leaves out the text control, and an empty image name
// leaves out that state's background. The title is small and centred both ways.
QVAbstractButton* QVUIv2Factory::makeButton(const std::string& title, int align, const platform::Size& size,
                                            const std::string& normal, const std::string& pressed,
                                            const std::string& disabled, const platform::Rect& cap) {
    QVAbstractButton* button = QVAbstractButton::create(size, align);
    if (!title.empty()) button->createTextControl(createText(QV_UI2_FONT_SMALL, title, platform::Size::ZERO, 1, 1));
    // Each state gets a sprite of its own, even where two states name the same picture, because a
    // node can hang under one parent only.
    if (!normal.empty()) button->createBackgroundNormal(getScale9Sprite(normal, cap));
    if (!pressed.empty()) button->createBackgroundPressed(getScale9Sprite(pressed, cap));
    if (!disabled.empty()) button->createBackgroundDisabled(getScale9Sprite(disabled, cap));
    return button;
}

// Makes the icon-and-text block used inside buttons. The icon is put in a square container with
// sides of box; without a picture the block holds the text alone. Its centre anchor matters to
// createDiscountButtton, which works out a corner from it.
QVLabelElement* QVUIv2Factory::makeIconPart(const std::string& iconImage, float box, const std::string& iconText,
                                            int align, int textHAlign, int textVAlign, float width) {
    QVLabelElement* part = QVLabelElement::create(platform::Size(width, 0), align);
    part->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    if (platform::Sprite* icon = getSprite(iconImage)) part->setIcon(QVContentContainer::create(icon, box, box));
    part->setText(createText(QV_UI2_FONT_LARGE, iconText, platform::Size::ZERO, textHAlign, textVAlign));
    return part;
}

// The caller's pictures are used with an empty cap rectangle, unlike the house buttons below.
QVAbstractButton* QVUIv2Factory::createButton(const std::string& title, const std::string& normalImage,
                                              const std::string& pressedImage, const std::string& disabledImage,
                                              const platform::Size& size) {
    return makeButton(title, QV_LABEL_IMAGE_CENTER, size, normalImage, pressedImage, disabledImage,
                      platform::Rect::ZERO);
}

// The empty last name means no disabled background is created.
QVAbstractButton* QVUIv2Factory::createButton(const std::string& title, const platform::Size& size) {
    return makeButton(title, QV_LABEL_IMAGE_CENTER, size, kBtn3, kBtn3, "", kBtn3Cap);
}

// Here align arranges the button's title and its icon part; inside that part the icon is always to
// the left of its text, in a box of 30.
QVAbstractButton* QVUIv2Factory::createButton(const std::string& title, const std::string& iconImage,
                                              const std::string& iconText, int align, const platform::Size& size) {
    QVAbstractButton* button = makeButton(title, align, size, kBtn3, kBtn3, kBtn0, kBtn3Cap);
    button->createIcon(makeIconPart(iconImage, 30, iconText, QV_LABEL_IMAGE_LEFT, 0, 1, 0));
    return button;
}

// Same build with the tab pictures, a box of 60 and the icon to the right of its text.
QVAbstractButton* QVUIv2Factory::createBlueButton(const std::string& title, const std::string& iconImage,
                                                  const std::string& iconText, int align,
                                                  const platform::Size& size) {
    QVAbstractButton* button = makeButton(title, align, size, kTab1, kTab1, kTab2, kTabCap);
    button->createIcon(makeIconPart(iconImage, 60, iconText, QV_LABEL_IMAGE_RIGHT, 1, 1, 0));
    return button;
}

// Does not use makeButton, since the label is needed here to colour it before it is handed over.
QVAbstractButton* QVUIv2Factory::createBuleButton(const std::string& title, const platform::Size& size) {
    QVAbstractButton* button = QVAbstractButton::create(size, QV_LABEL_IMAGE_CENTER);
    platform::Label* text = createText(QV_UI2_FONT_SMALL, title, platform::Size::ZERO, 1, 1);
    // Set on the label directly because the factory's setTextColor ignores bare labels.
    text->setTextColor(platform::Color4B(102, 255, 255, 255));
    button->createTextControl(text);
    button->createBackgroundNormal(getScale9Sprite(kBlue, kBlueCap));
    button->createBackgroundPressed(getScale9Sprite(kBlue, kBlueCap));
    button->createBackgroundDisabled(getScale9Sprite(kGray, kBlueCap));
    return button;
}

QVAbstractButton* QVUIv2Factory::createGreenCommonButton(const std::string& title, const platform::Size& size) {
    return makeButton(title, QV_LABEL_IMAGE_CENTER, size, kBlue, kBlue, "", kBtn3Cap);
}

// A button with icon and price, plus the old price crossed out beside them. The icon part must be
// in the button before the old price is placed, as its position, size and parent are read from
// there.
QVAbstractButton* QVUIv2Factory::createDiscountButtton(const std::string& title, const std::string& iconImage,
                                                       const std::string& priceText,
                                                       const std::string& oldPriceText, int align,
                                                       const platform::Size& size) {
    const platform::Rect cap(18, 0, 29, 68);
    QVAbstractButton* button = makeButton(title, align, size, "v2_yellow_btn_normal.png",
                                          "v2_yellow_btn_highlight.png", "v2_black_btn_normal.png", cap);
    // The backgrounds are set to 320 by 70 whatever size the caller passes; size still goes to the
    // button and sets the part's width. A null background is skipped.
    for (platform::Scale9Sprite* background :
         {button->getBackgroundNormal(), button->getBackgroundPressed(), button->getBackgroundDisabled()}) {
        if (background) background->setPreferredSize(platform::Size(320, 70));
    }
    // The part takes 40 percent of the button's width: 320 gives 128.
    QVLabelElement* part =
        makeIconPart(iconImage, 40, priceText, QV_LABEL_IMAGE_LEFT, 0, 1, static_cast<float>(size.width * 0.4));
    button->createIcon(part);
    platform::Label* old = createText(QV_UI2_FONT_SMALL, oldPriceText, platform::Size::ZERO, 2, 1);
    old->setAnchorPoint(platform::Vec2(0, 0.5f));
    const platform::Size& partSize = part->getContentSize();
    // The part is anchored at its centre, so half its size on top of its position gives the
    // upper-right corner. Position (100, 35) and size 80 by 30 give (140, 50).
    const platform::Vec2 corner(part->getPositionX() + partSize.width / 2, part->getPositionY() + partSize.height / 2);
    old->setPosition(corner);
    // The label and line are added as siblings of the part, so corner is already in the right
    // coordinates. With no parent, neither is added.
    if (platform::Node* parent = part->getParent()) {
        parent->addChild(old, 100);
        const float width = old->getContentSize().width;
        QVPolygon* line = QVPolygon::create();
        if (line) {
            line->setRenderMode(QVPolygon::LINES);
            line->setLineSize(1);
            line->setColor(QVPolygon::Colour{1, 0, 0, 1});
            // The old price is anchored at the middle of its left side, so a level line at
            // corner.y runs through its centre, 2 beyond each end: with corner.x 140 and width 40,
            // from 138 to 182. Order 101 puts it above the text at 100.
            line->setLinePoint(platform::Vec2(corner.x - 2, corner.y), platform::Vec2(corner.x + width + 2, corner.y));
            parent->addChild(line, 101);
        }
    }
    return button;
}

// Resource types without a case below get no icon, just the text. Style 0 adds a background and
// spacing; other styles shrink the icon instead.
QVLabelElement* QVUIv2Factory::createResourceLabel(const std::string& text, int resourceType, int labelStyle,
                                                   int iconAlign) {
    QVLabelElement* element = QVLabelElement::create(iconAlign);
    const char* icon = nullptr;
    switch (resourceType) {
    case 0: icon = "icon_coin.png"; break;
    case 1: icon = "icon_oil.png"; break;
    case 2: icon = "icon_uranium.png"; break;
    case 5: icon = "images/icon_clock.png"; break;
    case 6: icon = "images/icon/money.png"; break;
    default: break;
    }
    platform::Sprite* sprite = icon ? getSprite(icon) : nullptr;
    if (labelStyle == 0) {
        // Tests the icon name, not the sprite, so the background is there even when the icon
        // picture could not be made.
        if (icon) element->setBackground(getScale9Sprite("xiaokuang_1.png", platform::Rect(10, 10, 10, 10)));
        element->setMargin(20, 0, 0, 0);
        element->setSpacing(5);
        element->setPadding(-8);
    } else if (sprite) {
        const bool plain = resourceType == 5 || resourceType == 6;
        // Types 5 and 6 keep a fixed half size, the others also follow the UI scale: at a scale of
        // 1.5 they get 0.75.
        sprite->setScale(plain ? 0.5f : 0.5f * QVGlobals::shared()->getUIScale());
    }
    if (sprite) element->setIcon(sprite);
    // The text box is 110 wide; icon alignment 2 pushes the text to the right, other values to the
    // left.
    element->setText(createText(QV_UI2_FONT_SMALL, text, platform::Size(110, 0), iconAlign == 2 ? 2 : 0, 1));
    return element;
}

// Makes a box with a background, an icon and a caption. Background 0 uses the default picture with
// its own cap and padding, 1 to 5 pick a numbered picture, and other values use the default
// picture with an empty cap and a zero fallback size.
QVLabelElement* QVUIv2Factory::createItem(const std::string& text, const std::string& iconImage,
                                          const platform::Size& size, int hAlign, int background) {
    std::string image = "v2_back_normal.png";
    platform::Size fallback;
    platform::Rect cap;
    int padding = 0;
    if (background == 0) {
        fallback = platform::Size(129, 123);
        cap = platform::Rect(22, 21, 8, 8);
        padding = 5;
    } else if (background >= 1 && background <= 5) {
        image = "v2_item_bg_" + std::to_string(background) + ".png";
        fallback = platform::Size(75, 75);
    }
    platform::Size box = size;
    // One zero side is enough to replace both: 200 by 0 with background 0 becomes 129 by 123.
    if (box.width == 0 || box.height == 0) box = fallback;
    platform::Scale9Sprite* bg = getScale9Sprite(image, cap);
    // Checked before the item is made, so a missing background gives null and nothing half built.
    if (!bg) return nullptr;
    QVLabelElement* item = QVLabelElement::create(box, QV_LABEL_IMAGE_TOP);
    item->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    item->setMargin(0, 0, 0, 0);
    item->setSpacing(0);
    item->setPadding(padding);
    bg->setPreferredSize(box);
    item->setBackground(bg);
    // Wraps 15 short of the box width: 129 gives 114. Height 0 leaves the height to the text,
    // which the spacing below then measures.
    platform::Label* label = createText(QV_UI2_FONT_SMALL, text, platform::Size(box.width - 15, 0), hAlign, 0);
    item->setText(label);
    // Replaces the zero spacing above by minus the caption's height, so a caption 18 high gives
    // -18. It needs the finished label.
    item->setSpacing(static_cast<int>(-label->getContentSize().height));
    if (platform::Sprite* icon = getSprite(iconImage)) {
        // The shorter side less 10 keeps the icon square within the box: 129 by 123 gives 113.
        const float side = std::min(box.width, box.height) - 10;
        item->setIcon(QVContentContainer::create(icon, side, side));
    } else {
        // A missing icon is logged, and the item is still returned with its caption.
        platform::log("loadImage 加载失败: %s", iconImage.c_str());
    }
    return item;
}

// The text starts empty in a box of the bar's size, not of the whole element. The background, bar
// and text are set before setValue, so the first value finds its parts in place.
QVCommonProgress* QVUIv2Factory::createCommonProgress(float value, float maximum, const std::string& barImage,
                                                      const platform::Rect& barCap, const platform::Size& barSize,
                                                      const std::string& bgImage, const platform::Rect& bgCap,
                                                      const platform::Size& size, int hAlign, int vAlign) {
    QVCommonProgress* progress = QVCommonProgress::create(barSize, size);
    progress->setBg(getScale9Sprite(bgImage, bgCap));
    progress->setBar(getScale9Sprite(barImage, barCap));
    progress->setText(createText(QV_UI2_FONT_SMALL, "", barSize, hAlign, vAlign));
    progress->setValue(value, maximum, true);
    return progress;
}

// The size serves three times: for the element, for the text box and, halved, for the cap. 80 by
// 40 gives a cap at (40, 20) with no extent.
QVLabelElement* QVUIv2Factory::createNumUI(const std::string& bgImage, const platform::Size& size,
                                           const platform::Rect&, int style) {
    QVLabelElement* element = QVLabelElement::create(size, QV_LABEL_IMAGE_CENTER);
    // The background stretches from its centre point whatever rectangle the caller gives.
    element->setBackground(getScale9Sprite(bgImage, platform::Rect(size.width / 2, size.height / 2, 0, 0)));
    element->setText(createText(style, "", size, 1, 1));
    return element;
}

// The id is part of the file name, so 3 loads images/union/u_f3.png. An id below 1 or a missing
// picture gives null, which callers must expect.
QVLabelElement* QVUIv2Factory::creatUnionFlag(int flagId, const std::string& name) {
    if (flagId < 1) return nullptr;
    platform::Sprite* flag = getSprite("images/union/u_f" + std::to_string(flagId) + ".png");
    if (!flag) return nullptr;
    QVLabelElement* element = QVLabelElement::create(QV_LABEL_IMAGE_LEFT);
    element->setIcon(flag);
    element->setText(createText(QV_UI2_FONT_MIDDLE, name, platform::Size::ZERO, 1, 1));
    return element;
}

// The checks come before the first change, so on a bad id or missing picture the element keeps
// both its old flag and its old name.
void QVUIv2Factory::updateUnionFlag(QVLabelElement* element, int flagId, const std::string& name) {
    if (!element || flagId < 1) return;
    platform::Sprite* flag = getSprite("images/union/u_f" + std::to_string(flagId) + ".png");
    if (!flag) return;
    element->setIcon(flag);
    element->setTextContent(name);
}

} // namespace Quarvel
