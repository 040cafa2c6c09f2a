#include "Foundation/QVJson.h"

#include <cjson/cJSON.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <system_error>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVUtf8.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {

// Whole numbers within the signed 32-bit range keep an integer kind: uint above 0,
// int at 0 and below; everything else is a double.
void storeNumber(QVData* record, const char* name, double value) {
    if (value >= -2147483648.0 && value <= 2147483647.0) {
        const int integer = static_cast<int>(value);
        if (static_cast<double>(integer) == value) {
            if (integer > 0) {
                record->set(name, static_cast<unsigned int>(integer));
            } else {
                record->set(name, integer);
            }
            return;
        }
    }
    record->set(name, value);
}

} // namespace

// The reader's stacks and scratch text. Each thread keeps one from a text to the next, so
// that reading a text allocates little more than its records.
struct QVJsonWorkspace {
    std::string scratch;
    std::vector<QVData*> elements;
    std::vector<QVData::Dictionary::Member> members;
    std::deque<std::string> escapedNames;   // stay where they are while the stack holds them

    // What a huge text grew is not kept for the next.
    void trim() {
        escapedNames.clear();
        if (scratch.capacity() > (64u << 10)) std::string().swap(scratch);
        if (elements.capacity() > 16384) std::vector<QVData*>().swap(elements);
        if (members.capacity() > 8192) std::vector<QVData::Dictionary::Member>().swap(members);
    }
};

// Reads JSON text straight into records in one pass. It takes exactly what RFC 8259
// allows and turns away everything else rather than guessing: numbers with leading zeros
// or a bare point, raw control bytes in strings, white space other than blank, tab, line
// feed and carriage return, escapes that are not four hex digits or name a lone
// surrogate, ill-formed UTF-8, and nesting deeper than kMaxDepth. The text ends with a
// zero byte, which no rule accepts except the end of the document, so no look-ahead reads
// past it.
class QVJsonReader {
public:
    QVJsonReader(const char* text, size_t length, QVJsonWorkspace& workspace)
        : p_(reinterpret_cast<const unsigned char*>(text)),
          end_(p_ + length),
          scratch_(workspace.scratch),
          elements_(workspace.elements),
          members_(workspace.members),
          escapedNames_(workspace.escapedNames),
          workspace_(workspace) {}

    ~QVJsonReader() {
        // What a failed text left on the stacks.
        for (QVData* element : elements_) element->release();
        for (const QVData::Dictionary::Member& member : members_) member.value->release();
        elements_.clear();
        members_.clear();
        workspace_.trim();
    }

    // The record of the whole text, or null when it is not one JSON object or array.
    QVData* readDocument() {
        skipSpace();
        QVData* record = nullptr;
        if (*p_ == '{') {
            record = readObject();
        } else if (*p_ == '[') {
            record = readArray();
        }
        if (!record) return nullptr;
        skipSpace();
        if (*p_ != '\0') {
            record->release();
            return nullptr;
        }
        return record;
    }

private:
    // Deep enough for any answer the server sends, shallow enough for the stack.
    static constexpr int kMaxDepth = 1000;
    // The zero byte at the end stops a sequence before this, so no read passes it.
    static constexpr size_t kLongestSequence = 4;

    // What one value turned out to be: a record, a JSON null, or an error.
    enum class Read { VALUE, NULL_VALUE, FAILED };

    void skipSpace() {
        while (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t') ++p_;
    }

    bool literal(const char* word) {
        const unsigned char* q = p_;
        for (; *word; ++word, ++q) {
            if (*q != static_cast<unsigned char>(*word)) return false;
        }
        p_ = q;
        return true;
    }

    Read readValue(QVData** out) {
        switch (*p_) {
        case '{':
            *out = readObject();
            return *out ? Read::VALUE : Read::FAILED;
        case '[':
            *out = readArray();
            return *out ? Read::VALUE : Read::FAILED;
        case '"': {
            const char* text;
            size_t length;
            if (!readString(&text, &length)) return Read::FAILED;
            QVData* record = new QVData(QVData::DATA_TYPE_STRING);
            record->scalar_.text.assign(text, length);
            *out = record;
            return Read::VALUE;
        }
        case 't':
        case 'f': {
            const bool value = *p_ == 't';
            if (!literal(value ? "true" : "false")) return Read::FAILED;
            QVData* record = new QVData(QVData::DATA_TYPE_BOOL);
            record->scalar_.intValue = value ? 1 : 0;
            *out = record;
            return Read::VALUE;
        }
        case 'n':
            return literal("null") ? Read::NULL_VALUE : Read::FAILED;
        default:
            return readNumber(out) ? Read::VALUE : Read::FAILED;
        }
    }

    QVData* readObject() {
        if (++depth_ > kMaxDepth) return nullptr;
        ++p_;   // '{'
        // Members wait on one shared stack, so that each object's map is built once, in
        // one block, when its last member is read.
        const size_t first = members_.size();
        skipSpace();
        bool closed = *p_ == '}';
        if (closed) ++p_;
        while (!closed) {
            const char* name;
            size_t nameLength;
            QVData* value = nullptr;
            if (*p_ != '"' || !readString(&name, &nameLength)) break;
            if (name == scratch_.data()) {
                // An escaped name sits in the scratch text, which the value's own strings reuse.
                escapedNames_.emplace_back(name, nameLength);
                name = escapedNames_.back().data();
            }
            skipSpace();
            if (*p_ != ':') break;
            ++p_;
            skipSpace();
            const Read read = readValue(&value);
            if (read == Read::FAILED) break;
            if (read == Read::VALUE) members_.push_back({name, nameLength, value});
            skipSpace();
            if (*p_ == ',') {
                ++p_;
                skipSpace();
            } else if (*p_ == '}') {
                ++p_;
                closed = true;
            } else {
                break;
            }
        }
        if (!closed) {
            for (size_t i = first; i < members_.size(); ++i) members_[i].value->release();
            members_.resize(first);
            return nullptr;
        }
        QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
        // A repeated name keeps the later value in the place of the first.
        record->map_.assign(members_.data() + first, members_.size() - first);
        members_.resize(first);
        --depth_;
        return record;
    }

    QVData* readArray() {
        if (++depth_ > kMaxDepth) return nullptr;
        ++p_;   // '['
        // Elements wait on one shared stack so that each list is sized once.
        const size_t first = elements_.size();
        skipSpace();
        bool closed = *p_ == ']';
        if (closed) ++p_;
        while (!closed) {
            QVData* value = nullptr;
            const Read read = readValue(&value);
            if (read == Read::FAILED) break;
            if (read == Read::VALUE) elements_.push_back(value);
            skipSpace();
            if (*p_ == ',') {
                ++p_;
                skipSpace();
            } else if (*p_ == ']') {
                ++p_;
                closed = true;
            } else {
                break;
            }
        }
        if (!closed) {
            for (size_t i = first; i < elements_.size(); ++i) elements_[i]->release();
            elements_.resize(first);
            return nullptr;
        }
        QVData* record = new QVData(QVData::DATA_TYPE_ARRAY);
        record->list_.assign(elements_.begin() + static_cast<std::ptrdiff_t>(first), elements_.end());
        elements_.resize(first);
        --depth_;
        return record;
    }

    static bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

    // Whole numbers within 32 bits keep an integer kind (uint above 0, int at 0 and
    // below); every other number is a double.
    bool readNumber(QVData** out) {
        const unsigned char* start = p_;
        const unsigned char* q = p_;
        const bool negative = *q == '-';
        if (negative) ++q;
        if (*q == '0') {
            ++q;
        } else if (*q >= '1' && *q <= '9') {
            while (isDigit(*q)) ++q;
        } else {
            return false;
        }
        const size_t integerDigits = static_cast<size_t>(q - start) - (negative ? 1 : 0);
        bool plainInteger = true;
        if (*q == '.') {
            ++q;
            if (!isDigit(*q)) return false;
            while (isDigit(*q)) ++q;
            plainInteger = false;
        }
        if (*q == 'e' || *q == 'E') {
            ++q;
            if (*q == '+' || *q == '-') ++q;
            if (!isDigit(*q)) return false;
            while (isDigit(*q)) ++q;
            plainInteger = false;
        }
        p_ = q;

        double value;
        if (plainInteger && integerDigits <= 18) {
            // Exact in 64 bits and, below 2^53, in a double: no need for the slow path.
            long long magnitude = 0;
            for (const unsigned char* d = start + (negative ? 1 : 0); d < q; ++d) magnitude = magnitude * 10 + (*d - '0');
            const long long integer = negative ? -magnitude : magnitude;
            if (integer >= -2147483648LL && integer <= 2147483647LL) {
                *out = integerRecord(static_cast<int>(integer));
                return true;
            }
            value = static_cast<double>(integer);
        } else {
            const char* first = reinterpret_cast<const char*>(start);
            const char* last = reinterpret_cast<const char*>(q);
            const std::from_chars_result result = std::from_chars(first, last, value);
            if (result.ec != std::errc() || result.ptr != last) {
                // Out of the double range: strtod gives the infinity or the zero it
                // rounds to, and the grammar above already ends it where the number does.
                value = std::strtod(first, nullptr);
            }
            if (value >= -2147483648.0 && value <= 2147483647.0) {
                const int integer = static_cast<int>(value);
                if (static_cast<double>(integer) == value) {
                    *out = integerRecord(integer);
                    return true;
                }
            }
        }
        QVData* record = new QVData(QVData::DATA_TYPE_DOUBLE);
        record->scalar_.doubleValue = value;
        *out = record;
        return true;
    }

    static QVData* integerRecord(int value) {
        QVData* record = new QVData(value > 0 ? QVData::DATA_TYPE_UINT : QVData::DATA_TYPE_INT);
        record->scalar_.intValue = value;
        return record;
    }

    static int hexValue(unsigned char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u"; -1 when they are not.
    int readHex4() {
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(p_[i]);
            if (digit < 0) return -1;
            code = code * 16 + digit;
        }
        p_ += 4;
        return code;
    }

    void appendUtf8(unsigned int code) {
        if (code < 0x80) {
            scratch_.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            scratch_.push_back(static_cast<char>(0xC0 | (code >> 6)));
            scratch_.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            scratch_.push_back(static_cast<char>(0xE0 | (code >> 12)));
            scratch_.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            scratch_.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            scratch_.push_back(static_cast<char>(0xF0 | (code >> 18)));
            scratch_.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            scratch_.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            scratch_.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // Passes eight bytes at a time while none of them is a quote, a backslash, a control
    // byte or part of a UTF-8 character, which the byte loop takes.
    void skipPlainWords() {
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        constexpr uint64_t kHighs = 0x8080808080808080ull;
        while (end_ - p_ >= 8) {
            uint64_t word;
            std::memcpy(&word, p_, sizeof(word));
            // A byte below 0x20, a byte equal to the quote or the backslash (a zero after
            // the exclusive or), or one with the high bit: each test may also flag a byte
            // above a flagged one, never miss one.
            const uint64_t control = (word - kOnes * 0x20) & ~word;
            const uint64_t quote = word ^ (kOnes * '"');
            const uint64_t backslash = word ^ (kOnes * '\\');
            const uint64_t quotes = (quote - kOnes) & ~quote;
            const uint64_t backslashes = (backslash - kOnes) & ~backslash;
            if ((control | quotes | backslashes | word) & kHighs) return;
            p_ += 8;
        }
    }

    // Reads the string at p_ (on its opening quote). A string without escapes is handed
    // out where it lies in the text; one with escapes is resolved into the scratch text,
    // valid until the next string.
    bool readString(const char** text, size_t* length) {
        ++p_;   // '"'
        const unsigned char* start = p_;
        for (;;) {
            skipPlainWords();
            const unsigned char c = *p_;
            if (c == '"') {
                *text = reinterpret_cast<const char*>(start);
                *length = static_cast<size_t>(p_ - start);
                ++p_;
                return true;
            }
            if (c == '\\') break;
            if (c < 0x20) return false;   // raw control bytes, and the end of the text
            if (c < 0x80) {
                ++p_;
            } else {
                const size_t sequence = utf8SequenceLength(p_, kLongestSequence);
                if (sequence == 0) return false;
                p_ += sequence;
            }
        }
        scratch_.assign(reinterpret_cast<const char*>(start), static_cast<size_t>(p_ - start));
        for (;;) {
            const unsigned char c = *p_;
            if (c == '"') {
                ++p_;
                *text = scratch_.data();
                *length = scratch_.size();
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const size_t sequence = utf8SequenceLength(p_, kLongestSequence);
                if (sequence == 0) return false;
                scratch_.append(reinterpret_cast<const char*>(p_), sequence);
                p_ += sequence;
                continue;
            }
            ++p_;
            if (c != '\\') {
                scratch_.push_back(static_cast<char>(c));
                continue;
            }
            const unsigned char escape = *p_++;
            switch (escape) {
            case '"': scratch_.push_back('"'); break;
            case '\\': scratch_.push_back('\\'); break;
            case '/': scratch_.push_back('/'); break;
            case 'b': scratch_.push_back('\b'); break;
            case 'f': scratch_.push_back('\f'); break;
            case 'n': scratch_.push_back('\n'); break;
            case 'r': scratch_.push_back('\r'); break;
            case 't': scratch_.push_back('\t'); break;
            case 'u': {
                int code = readHex4();
                if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    // A high surrogate needs its low half right after it.
                    if (p_[0] != '\\' || p_[1] != 'u') return false;
                    p_ += 2;
                    const int low = readHex4();
                    if (low < 0xDC00 || low > 0xDFFF) return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(static_cast<unsigned int>(code));
                break;
            }
            default:
                return false;
            }
        }
    }

    const unsigned char* p_;
    const unsigned char* end_;   // the zero byte after the text
    int depth_ = 0;
    std::string& scratch_;
    std::vector<QVData*>& elements_;
    std::vector<QVData::Dictionary::Member>& members_;
    std::deque<std::string>& escapedNames_;
    QVJsonWorkspace& workspace_;
};

QVData* QVJson::decode(const char* text) {
    if (!text) return nullptr;
    if (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0) {
        platform::log("remove utf8 prefix");
        text += 3;
    }
    // The text must end after the value: trailing bytes make it a failure, not a prefix.
    thread_local QVJsonWorkspace kept;
    thread_local bool keptInUse = false;
    if (keptInUse) {
        // A text read while another is (a record's release reading one): its own stacks.
        QVJsonWorkspace own;
        QVJsonReader reader(text, std::strlen(text), own);
        return reader.readDocument();
    }
    keptInUse = true;
    QVData* record;
    {
        QVJsonReader reader(text, std::strlen(text), kept);
        record = reader.readDocument();
    }
    keptInUse = false;
    return record;
}

QVData* QVJson::decode(const std::string& text) {
    // A zero byte inside the text would end the C text early and hide what follows.
    QVData* record = text.find('\0') == std::string::npos ? decode(text.c_str()) : nullptr;
    if (!record) {
        record = new QVData(QVData::DATA_TYPE_STRING);
        record->set(nullptr, text);
    }
    return record;
}

QVData* QVJson::decode(const cJSON* node) {
    if (!node) return nullptr;
    QVData* record;
    if (cJSON_IsArray(node)) {
        record = new QVData(QVData::DATA_TYPE_ARRAY);
    } else if (cJSON_IsObject(node)) {
        record = new QVData(QVData::DATA_TYPE_OBJECT);
    } else {
        return nullptr;
    }
    const bool isArray = record->isArray();
    for (const cJSON* child = node->child; child; child = child->next) {
        const char* name = isArray ? nullptr : child->string;
        if (!isArray && !name) name = "";
        if (cJSON_IsNull(child)) {
            // a null member is absent, a null element skipped
        } else if (cJSON_IsString(child)) {
            record->set(name, child->valuestring ? child->valuestring : "");
        } else if (cJSON_IsNumber(child)) {
            storeNumber(record, name, child->valuedouble);
        } else if (cJSON_IsBool(child)) {
            record->set(name, cJSON_IsTrue(child) != 0);
        } else if (cJSON_IsArray(child) || cJSON_IsObject(child)) {
            QVData* inner = decode(child);
            if (!inner) {
                record->release();
                return nullptr;
            }
            record->set(name, inner);
            inner->release();
        } else {
            // A node kind the reader does not know: the whole text counts as unreadable.
            platform::log("QVJson::decode Error! unknown node kind %d", child->type);
            record->release();
            return nullptr;
        }
    }
    return record;
}

} // namespace Quarvel
