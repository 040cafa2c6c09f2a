#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace platform {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A text in a system font, as every caption, number and message of the game is shown.
// Headless, no glyph is drawn; the label measures its text with one fixed metric that
// layout code (and its tests) can count on:
//
//   advance      = 0.5 x font size for every character (one UTF-8 code point; a stray
//                  byte that starts no valid sequence counts as one character)
//   line height  = 1.2 x font size
//   lines        = the text split at "\n"; with a dimensions width above 0 each line is
//                  also wrapped greedily at blanks so that it holds at most
//                  floor(width / advance) characters (at least one): words are joined by
//                  single blanks while they fit, the blank at a break is dropped, and a
//                  word longer than a whole line is cut at the character that does not fit;
//                  with breaking inside words on (setLineBreakWithoutSpace) every line is
//                  filled to floor(width / advance) characters wherever that falls, and a
//                  blank that would begin a wrapped line is dropped
//   content size = width:  the dimensions width when above 0, else the longest line's
//                          characters x advance;
//                  height: the dimensions height when above 0, else lines x line height
//                  (an empty text has no lines).
//
// Products are taken in double and rounded to float once, so round sizes give round
// results (3 lines at size 25 are 90 high).
// Font name, alignment, colours, outline and shadow never change the size.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;
    bool init(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& font) { fontName_ = font; }
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }

    // 0 in either direction leaves it unbounded; a width above 0 wraps the text.
    void setDimensions(float width, float height);
    void setDimensions(const Size& dimensions) { setDimensions(dimensions.width, dimensions.height); }
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }

    // On: a wrapped line breaks at the character that does not fit, inside a word or not.
    void setLineBreakWithoutSpace(bool breakInsideWords);
    bool isLineBreakWithoutSpace() const { return breakInsideWords_; }

    void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setAlignment(TextHAlignment h) { hAlignment_ = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v) { hAlignment_ = h; vAlignment_ = v; }

    // The colour of the glyphs; the node colour (setColor) tints it as for any node.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    // A width of 0 or less keeps the outline off.
    void enableOutline(const Color4B& color, int width = 1);
    bool isOutlineEnabled() const { return outlineWidth_ > 0; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineWidth_; }   // 0 when off

    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    int getShadowBlurRadius() const { return shadowBlurRadius_; }

    void disableEffect();   // outline and shadow off

    // The text as the metric lays it out, one entry a line.
    const std::vector<std::string>& getLines() const { return lines_; }
    int getStringNumLines() const { return static_cast<int>(lines_.size()); }
    int getStringLength() const;   // characters (code points)

    // The metric, for layout code that measures before it makes a label.
    static float advanceFor(float fontSize) { return fontSize * 0.5f; }
    static float lineHeightFor(float fontSize) { return static_cast<float>(fontSize * 1.2); }
    static std::vector<std::string> layoutLines(const std::string& text, float fontSize, float width,
                                                bool breakInsideWords = false);
    static Size measure(const std::string& text, float fontSize, const Size& dimensions,
                        bool breakInsideWords = false);

private:
    void updateContent();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    bool breakInsideWords_ = false;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_;
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    bool shadowEnabled_ = false;
    Color4B shadowColor_{0, 0, 0, 128};
    Size shadowOffset_{2, -2};
    int shadowBlurRadius_ = 0;
    std::vector<std::string> lines_;
};

} // namespace platform
