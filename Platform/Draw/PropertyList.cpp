/*
 * Parses an XML property list into a tree of values with a recursive-descent reader. parse runs a
 * Reader over the text: document handles the optional plist wrapper, and value reads one element
 * and calls itself for the contents of dicts and arrays. All the reading steps share one byte
 * position and return false on failure, with the first error kept for the caller. Scalars keep
 * their text, which asNumber converts on request.
 */
#include "Platform/Draw/PropertyList.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

// Holds a reference to the text, which must outlive the reader. The position never passes the end
// of the text; startsWith depends on this, since compare throws for a start beyond the end.
class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    bool document(PropertyList::Value* root) {
        skipMisc();
        std::string name;
        bool selfClosing = false;
        size_t start = pos_;
        if (!openTag(&name, &selfClosing)) return false;
        if (name == "plist") {
            if (selfClosing) return fail("empty plist");
            if (!value(root, 1)) return false;
            skipMisc();
            if (!closeTag("plist")) return false;
        } else {
            // The opening tag was consumed to look at its name, but value reads that tag itself,
            // so the position goes back.
            pos_ = start;   // a bare value without the <plist> wrapper
            if (!value(root, 1)) return false;
        }
        skipMisc();
        if (pos_ != text_.size()) return fail("text after the end of the property list");
        return true;
    }

    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& what) {
        // Only the first failure is recorded: it is the innermost one, and its byte position is
        // where reading stopped.
        if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
        return false;
    }

    bool startsWith(const char* s) const { return text_.compare(pos_, std::char_traits<char>::length(s), s) == 0; }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) ++pos_;
    }

    // Whitespace, the XML declaration, processing instructions, comments and DOCTYPE.
    void skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                size_t end = text_.find("?>", pos_ + 2);
                // An unterminated declaration or comment swallows the rest of the text, so the
                // next tag that is expected reports the error.
                pos_ = end == std::string::npos ? text_.size() : end + 2;
            } else if (startsWith("<!--")) {
                size_t end = text_.find("-->", pos_ + 4);
                pos_ = end == std::string::npos ? text_.size() : end + 3;
            } else if (startsWith("<!DOCTYPE")) {
                // A DOCTYPE may hold declarations in brackets, each with its own ">". In <!DOCTYPE
                // plist [<!ENTITY a "b">]> the first ">" is met at bracket depth 1 and passed
                // over; the second ends the DOCTYPE.
                int bracket = 0;
                while (pos_ < text_.size()) {
                    char c = text_[pos_++];
                    if (c == '[') ++bracket;
                    else if (c == ']') --bracket;
                    else if (c == '>' && bracket <= 0) break;
                }
            } else {
                return;
            }
        }
    }

    // "<name attributes>" or "<name attributes/>"; attributes are skipped.
    bool openTag(std::string* name, bool* selfClosing) {
        if (pos_ >= text_.size() || text_[pos_] != '<') return fail("expected an element");
        ++pos_;
        size_t start = pos_;
        while (pos_ < text_.size() && (isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' || text_[pos_] == '-')) ++pos_;
        if (pos_ == start) return fail("expected an element name");
        *name = text_.substr(start, pos_ - start);
        // Tracks the open quote so that a ">" or "/" inside an attribute value does not end the
        // tag.
        char quote = 0;
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '<') {
                return fail("unterminated tag <" + *name + ">");
            } else if (c == '>') {
                *selfClosing = pos_ > start && text_[pos_ - 1] == '/';
                ++pos_;
                return true;
            }
            ++pos_;
        }
        return fail("unterminated tag <" + *name + ">");
    }

    // Blanks are allowed before the tag and before its ">". A longer name such as </dictx> fails,
    // because the "x" stands where ">" must be.
    bool closeTag(const std::string& name) {
        skipSpace();
        std::string expected = "</" + name;
        if (!startsWith(expected.c_str())) return fail("expected </" + name + ">");
        pos_ += expected.size();
        skipSpace();
        if (pos_ >= text_.size() || text_[pos_] != '>') return fail("expected </" + name + ">");
        ++pos_;
        return true;
    }

    // Encodes one code point in 1 to 4 bytes, six bits in each byte after the first. 0xE9 becomes
    // C3 A9 and 0x20AC becomes E2 82 AC. The caller has already limited the code to 0x10FFFF.
    static void appendUtf8(std::string* out, unsigned long code) {
        if (code < 0x80) {
            out->push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out->push_back(static_cast<char>(0xC0 | (code >> 6)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out->push_back(static_cast<char>(0xE0 | (code >> 12)));
            out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out->push_back(static_cast<char>(0xF0 | (code >> 18)));
            out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // Character data up to the next tag, with the predefined and numeric entities and
    // CDATA sections resolved.
    bool characters(std::string* out) {
        while (pos_ < text_.size()) {
            if (startsWith("<![CDATA[")) {
                size_t end = text_.find("]]>", pos_ + 9);
                if (end == std::string::npos) return fail("unterminated CDATA");
                // CDATA content is copied as it is, so "&" and "<" have no special meaning there.
                out->append(text_, pos_ + 9, end - pos_ - 9);
                pos_ = end + 3;
                continue;
            }
            char c = text_[pos_];
            // Stops in front of the tag without consuming it; the caller checks it with closeTag.
            if (c == '<') return true;
            if (c != '&') {
                out->push_back(c);
                ++pos_;
                continue;
            }
            size_t end = text_.find(';', pos_);
            // The length limit keeps a lone "&" from pairing with a semicolon far away: at most 11
            // characters may stand between them.
            if (end == std::string::npos || end - pos_ > 12) return fail("bad entity");
            std::string entity = text_.substr(pos_ + 1, end - pos_ - 1);
            if (entity == "amp") out->push_back('&');
            else if (entity == "lt") out->push_back('<');
            else if (entity == "gt") out->push_back('>');
            else if (entity == "quot") out->push_back('"');
            else if (entity == "apos") out->push_back('\'');
            else if (entity.size() > 1 && entity[0] == '#') {
                bool hex = entity[1] == 'x' || entity[1] == 'X';
                // Skips "#x" or "#", so &#x41; is read as hexadecimal 41 and &#65; as decimal 65,
                // both giving "A".
                const char* digits = entity.c_str() + (hex ? 2 : 1);
                char* stop = nullptr;
                errno = 0;
                unsigned long code = std::strtoul(digits, &stop, hex ? 16 : 10);
                // Refuses missing digits, trailing characters, overflow, code 0 and anything above
                // the last Unicode code point.
                if (*digits == '\0' || *stop != '\0' || errno != 0 || code == 0 || code > 0x10FFFF) return fail("bad entity");
                appendUtf8(out, code);
            } else {
                return fail("unknown entity &" + entity + ";");
            }
            pos_ = end + 1;
        }
        return fail("unexpected end of text");
    }

    // Reads one whole element, from its opening to its closing tag. The output must be a fresh
    // value, because entries, items and text are appended to it.
    bool value(PropertyList::Value* out, int depth) {
        using Type = PropertyList::Value::Type;
        // Bounds the recursion, so a deeply nested file fails with an error and does not exhaust
        // the stack. The root has depth 1, and each dict entry or array item is one deeper than
        // its container.
        if (depth > PropertyList::MAX_DEPTH) return fail("nesting too deep");
        skipMisc();
        std::string name;
        bool selfClosing = false;
        if (!openTag(&name, &selfClosing)) return false;

        if (name == "true" || name == "false") {
            out->type = Type::BOOLEAN;
            out->boolean = name == "true";
            // Both <true/> and <true></true> are accepted.
            return selfClosing || closeTag(name);
        }
        if (name == "dict") {
            out->type = Type::DICT;
            if (selfClosing) return true;
            for (;;) {
                skipMisc();
                if (startsWith("</")) return closeTag("dict");
                std::string keyName;
                bool keyEmpty = false;
                if (!openTag(&keyName, &keyEmpty)) return false;
                if (keyName != "key") return fail("expected <key> in a dict");
                std::string key;
                if (!keyEmpty && (!characters(&key) || !closeTag("key"))) return false;
                PropertyList::Value entry;
                if (!value(&entry, depth + 1)) return false;
                // Entries keep the order of the file, and repeated keys are all stored; find
                // returns the first.
                out->entries.emplace_back(std::move(key), std::move(entry));
            }
        }
        if (name == "array") {
            out->type = Type::ARRAY;
            if (selfClosing) return true;
            for (;;) {
                skipMisc();
                if (startsWith("</")) return closeTag("array");
                PropertyList::Value item;
                if (!value(&item, depth + 1)) return false;
                out->array.push_back(std::move(item));
            }
        }
        if (name == "string") out->type = Type::STRING;
        else if (name == "integer") out->type = Type::INTEGER;
        else if (name == "real") out->type = Type::REAL;
        else if (name == "date") out->type = Type::DATE;
        else if (name == "data") out->type = Type::DATA;
        else return fail("unknown element <" + name + ">");
        // An empty string or data element is a valid value with empty text, while an empty number
        // or date is an error.
        if (selfClosing) return out->type == Type::STRING || out->type == Type::DATA || fail("empty <" + name + ">");
        if (!characters(&out->text) || !closeTag(name)) return false;
        // The converted number is dropped here; the check makes a malformed one fail the whole
        // parse. Dates and data are stored as written, unchecked.
        if (out->isNumber()) {
            double number = 0;
            if (!out->asNumber(&number)) return fail("bad number in <" + name + ">");
        }
        return true;
    }

    const std::string& text_;
    size_t pos_ = 0;
    std::string error_;
};

} // namespace

// Returns a pointer into this value's own entries, so it holds only while they are unchanged. Null
// means an absent key or a value that is not a dict.
const PropertyList::Value* PropertyList::Value::find(const std::string& key) const {
    if (type != Type::DICT) return nullptr;
    for (const auto& entry : entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

bool PropertyList::Value::asNumber(double* out) const {
    if (type == Type::BOOLEAN) {
        *out = boolean ? 1 : 0;
        return true;
    }
    if (!isNumber()) return false;
    size_t first = text.find_first_not_of(" \t\r\n");
    size_t last = text.find_last_not_of(" \t\r\n");
    // Text of blanks alone must leave here, as substr would throw for a start of npos.
    if (first == std::string::npos) return false;
    std::string trimmed = text.substr(first, last - first + 1);
    char* stop = nullptr;
    errno = 0;
    double number = std::strtod(trimmed.c_str(), &stop);
    // strtod has to consume everything: "12px" stops at "p" and fails, and the trimming above lets
    // " 12 " pass. ERANGE refuses numbers a double cannot hold, such as 1e999, and out is then
    // left untouched.
    if (*stop != '\0' || errno == ERANGE) return false;
    *out = number;
    return true;
}

bool PropertyList::parse(const std::string& text, Value* root, std::string* error) {
    Reader reader(text);
    // Parsing fills a local value, so the caller's root changes only on success.
    Value parsed;
    if (!reader.document(&parsed)) {
        if (error) *error = reader.error();
        return false;
    }
    *root = std::move(parsed);
    return true;
}

} // namespace platform
