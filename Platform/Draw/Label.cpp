/*
 * Lays out and measures text with a fixed metric instead of real glyphs. layoutLines splits the
 * text at newlines and hands each paragraph to one of two breakers, at blanks or at any character;
 * measure turns the resulting lines into a size. Each setter here that can change the layout goes
 * through updateContent, which refreshes the stored lines and the content size together. All
 * counting is done in UTF-8 characters, not bytes, so a multi-byte character is not split and
 * takes one advance.
 */
#include "Platform/Draw/Label.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The text cut into characters: whole UTF-8 sequences, or single stray bytes.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        // The lead byte gives the length: F0 to F7 four bytes, E0 to EF three, C2 to DF two.
        // Continuation bytes (80 to BF), C0, C1 and F8 upwards start no sequence and stay single.
        if (lead >= 0xF0 && lead < 0xF8) length = 4;
        else if (lead >= 0xE0) length = lead < 0xF0 ? 3 : 1;
        else if (lead >= 0xC2) length = 2;
        if (length > 1) {
            // A sequence cut off by the end of the text counts as stray bytes, which also keeps
            // the loop below within the string.
            if (i + length > text.size()) {
                length = 1;
            } else {
                for (size_t k = 1; k < length; ++k) {
                    // Each following byte must have the form 10xxxxxx. If one does not, only the
                    // lead is taken and the scan resumes at the next byte, so no byte is lost.
                    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                        length = 1;
                        break;
                    }
                }
            }
        }
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// Joins the half-open range [from, to); an empty range gives an empty string.
std::string join(const std::vector<std::string>& chars, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += chars[i];
    return out;
}

// One paragraph (no "\n") wrapped at most maxChars characters a line.
void wrapParagraph(const std::string& paragraph, size_t maxChars, std::vector<std::string>* lines) {
    std::vector<std::string> chars = characters(paragraph);
    // Starting with one empty word makes an empty paragraph come out as one empty line, so blank
    // lines in the text count towards the height.
    std::vector<std::vector<std::string>> words(1);
    for (const std::string& c : chars) {
        // Two blanks in a row leave an empty word between them, so the blanks survive when the
        // line is joined again.
        if (c == " ") words.emplace_back();
        else words.back().push_back(c);
    }

    std::vector<std::string> line;   // characters of the line being filled
    bool started = false;
    for (const auto& word : words) {
        // The 1 is the joining blank. With maxChars 6, "ab cde fgh" gives "ab cde" (2 + 1 + 3 =
        // 6), and "fgh" opens the next line because 6 + 1 + 3 is too long.
        if (started && line.size() + 1 + word.size() <= maxChars) {
            line.push_back(" ");
            line.insert(line.end(), word.begin(), word.end());
            continue;
        }
        if (started) lines->push_back(join(line, 0, line.size()));
        line.clear();
        started = true;
        size_t at = 0;
        // maxChars must be at least 1 or this loop would not advance; layoutLines calls in only
        // with a positive limit. With 4, a word of 10 characters gives pieces of 4 and 4, and the
        // last 2 begin a line that later words may join.
        while (word.size() - at > maxChars) {   // a word longer than a line is cut
            lines->push_back(join(word, at, at + maxChars));
            at += maxChars;
        }
        line.assign(word.begin() + static_cast<std::ptrdiff_t>(at), word.end());
    }
    lines->push_back(join(line, 0, line.size()));
}

// One paragraph cut every maxChars characters; a blank that would open a line goes.
void cutParagraph(const std::string& paragraph, size_t maxChars, std::vector<std::string>* lines) {
    std::vector<std::string> line;
    bool cut = false;
    for (const std::string& c : characters(paragraph)) {
        // The full line is pushed only when another character arrives, so text that fits exactly
        // does not gain an empty line.
        if (line.size() == maxChars) {
            lines->push_back(join(line, 0, line.size()));
            line.clear();
            cut = true;
        }
        // The line stays empty while blanks are skipped, so a whole run of them goes. Blanks that
        // open the paragraph are kept, because cut is still false then.
        if (cut && line.empty() && c == " ") continue;
        line.push_back(c);
    }
    lines->push_back(join(line, 0, line.size()));
}

} // namespace

Label* Label::create() {
    return createAutoreleased<Label>();
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, font, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init() {
    return init("", "", 12, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

bool Label::init(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontName_ = font;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateContent();
    return true;
}

std::vector<std::string> Label::layoutLines(const std::string& text, float fontSize, float width,
                                            bool breakInsideWords) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    // 0 means no wrapping: the paragraphs are taken as they are.
    size_t maxChars = 0;
    if (width > 0) {
        float advance = advanceFor(fontSize);
        // A small tolerance keeps exact fits (100 wide at advance 10) from losing a character.
        double fit = advance > 0 ? std::floor(static_cast<double>(width) / advance + 1e-4) : 1e9;
        // The lower bound keeps the breakers advancing when the width is less than one character;
        // the upper one keeps the cast in range. Width 95 at font size 20 gives 95 / 10, so 9
        // characters.
        maxChars = static_cast<size_t>(std::max(1.0, std::min(fit, 1e9)));
    }
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxChars > 0 && breakInsideWords) cutParagraph(paragraph, maxChars, &lines);
        else if (maxChars > 0) wrapParagraph(paragraph, maxChars, &lines);
        else lines.push_back(paragraph);
        // The check comes after the paragraph is added, so a text ending in a newline yields a
        // last empty line.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

Size Label::measure(const std::string& text, float fontSize, const Size& dimensions, bool breakInsideWords) {
    std::vector<std::string> lines = layoutLines(text, fontSize, dimensions.width, breakInsideWords);
    size_t longest = 0;
    // Counts the characters of the wrapped lines. Without dimensions, two lines of at most 7
    // characters at size 20 measure 70 by 48.
    for (const std::string& line : lines) longest = std::max(longest, characters(line).size());
    float width = dimensions.width > 0 ? dimensions.width : static_cast<float>(static_cast<double>(longest) * fontSize * 0.5);
    float height = dimensions.height > 0
                       ? dimensions.height
                       : static_cast<float>(static_cast<double>(lines.size()) * fontSize * 1.2);
    return Size(width, height);
}

// Must run after the text, font size, dimensions or break mode change, otherwise getLines and the
// content size describe the old text.
void Label::updateContent() {
    lines_ = layoutLines(text_, fontSize_, dimensions_.width, breakInsideWords_);
    setContentSize(measure(text_, fontSize_, dimensions_, breakInsideWords_));
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContent();
}

void Label::setSystemFontSize(float size) {
    fontSize_ = size;
    updateContent();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateContent();
}

void Label::setLineBreakWithoutSpace(bool breakInsideWords) {
    if (breakInsideWords == breakInsideWords_) return;
    breakInsideWords_ = breakInsideWords;
    updateContent();
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    outlineWidth_ = width > 0 ? width : 0;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlurRadius_ = blurRadius;
}

void Label::disableEffect() {
    // The colours, shadow offset and blur radius keep their values and can still be read back.
    outlineWidth_ = 0;
    shadowEnabled_ = false;
}

int Label::getStringLength() const {
    // Counts the source text, including newlines and the blanks that wrapping drops.
    return static_cast<int>(characters(text_).size());
}

} // namespace platform
