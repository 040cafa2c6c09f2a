/*
 * Holds a tree of typed values, as JSON has them, with conversions between kinds, deep copy,
 * comparison and a JSON writer. The kind given at construction decides whether a map, a list or a
 * scalar lives in the record; objects and arrays keep their kind, while scalars take the kind of
 * the last value set. A parent owns one reference to each child and releases it when the child is
 * replaced, removed or cleared, and getItem lends children without retaining them. Texts are
 * handed out from buffers inside the record, so a later conversion of the same record can
 * overwrite them.
 */
#include "Foundation/QVData.h"

#include <cstdint>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "Foundation/QVUtf8.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Math.h"

namespace Quarvel {

namespace {

// Missing items answer with this text, so callers of the index and key forms of getString get a
// valid pointer instead of null.
const char kEmptyText[] = "";

// Two floating values closer than this compare equal (the float epsilon, 2^-23).
const double kFloatTolerance = 1.1920928955078125e-07;

// Matches the two spellings only; "True" is neither, so getInteger treats it as a number text and
// gets 0.
bool isTextWord(const std::string& text, const char* lower, const char* upper) {
    return text == lower || text == upper;
}

// Texts are written between double quotes. A double quote is escaped, a carriage
// return, line feed or tab becomes one blank; the backslash and every other control
// byte are escaped as well, so that a player's text can never end the string early.
// Each ill-formed UTF-8 sequence (a text cut inside a character, say) is written as
// U+FFFD, so that the reader, which refuses such bytes, reads back whatever is written.
//
// What each byte asks of the writer: 0 nothing, 1 an escape or a blank, 2 a check that
// it begins a whole UTF-8 character.
struct QuoteTable {
    unsigned char kind[256];
    constexpr QuoteTable() : kind() {
        // "A" (0x41) gets 0, a line feed 1 and 0xE4 a 2. Byte 0x7F lies outside the tested ranges,
        // gets 0 and is written as it is.
        for (int c = 0; c < 256; ++c) kind[c] = c < 0x20 || c == '"' || c == '\\' ? 1 : c >= 0x80 ? 2 : 0;
    }
};
constexpr QuoteTable kQuote;

// Copies in runs: plainStart marks the first byte not yet written, and a run goes out when a byte
// needs replacing or the text ends. For a"b the loop writes a, then the escaped quote, and the
// last append writes b.
void appendQuoted(std::string& out, const char* data, size_t size) {
    static const char kHex[] = "0123456789abcdef";
    const unsigned char* text = reinterpret_cast<const unsigned char*>(data);
    out.push_back('"');
    size_t plainStart = 0;
    size_t i = 0;
    while (i < size) {
        const unsigned char c = text[i];
        const unsigned char kind = kQuote.kind[c];
        if (kind == 0) {
            ++i;
            continue;
        }
        if (kind == 2) {
            size_t bad = 0;
            // A length of 0 means the bytes are ill-formed, and bad then says how many to replace.
            // It must be at least 1 in that case, or the loop would not move on.
            const size_t length = utf8SequenceLength(text + i, size - i, &bad);
            if (length > 0) {
                // A whole character just joins the current run and is copied with it later.
                i += length;
                continue;
            }
            out.append(data + plainStart, i - plainStart);
            out.append("\xEF\xBF\xBD", 3);
            i += bad;
            plainStart = i;
            continue;
        }
        out.append(data + plainStart, i - plainStart);
        ++i;
        plainStart = i;
        if (c == '"') {
            out.append("\\\"", 2);
        } else if (c == '\\') {
            out.append("\\\\", 2);
        } else if (c == '\r' || c == '\n' || c == '\t') {
            out.push_back(' ');
        } else {
            const char escaped[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
            out.append(escaped, 6);
        }
    }
    out.append(data + plainStart, size - plainStart);
    out.push_back('"');
}

template <class Integer>
void appendInteger(std::string& out, Integer value) {
    // The longest 64-bit number has 20 characters with its sign, so the buffer is large enough.
    // to_chars writes no terminator, hence the length is taken from the end pointer.
    char buffer[24];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, static_cast<size_t>(result.ptr - buffer));
}

// A finite value with a fixed number of decimals, as printf's "%.Nf" writes it.
void appendFixed(std::string& out, double value, int decimals) {
    // The largest double has 309 digits before the point.
    char buffer[400];
    // With a sign, the point and the 5 decimals asked for at most, the text reaches 316
    // characters, so the conversion cannot run out of room and its error code is not examined.
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
    out.append(buffer, static_cast<size_t>(result.ptr - buffer));
}

} // namespace

// The map, the list and the scalar are built in place, and just the one that fits the kind comes
// to life. Any code that touches one of them must check type_ first.
QVData::QVData(DATA_TYPE type) : type_(type) {
    if (type_ == DATA_TYPE_OBJECT) {
        new (&map_) Dictionary();
    } else if (type_ == DATA_TYPE_ARRAY) {
        new (&list_) List();
    } else {
        new (&scalar_) Scalar();
        if (type_ == DATA_TYPE_FLOAT || type_ == DATA_TYPE_DOUBLE) {
            scalar_.doubleValue = 0.0;
        } else if (type_ != DATA_TYPE_LONG) {
            scalar_.intValue = 0;
        }
    }
}

QVData::~QVData() {
    // Children and the wrapped object are released while the container is still alive; afterwards
    // the destructor of exactly the member that the constructor built is called by hand.
    clear();
    if (type_ == DATA_TYPE_OBJECT) {
        map_.~Dictionary();
    } else if (type_ == DATA_TYPE_ARRAY) {
        list_.~List();
    } else {
        scalar_.~Scalar();
    }
    delete output_;
}

// A scalar counts as 1, so a loop over count() needs its own check that the record is an array.
int QVData::count() const {
    if (const Dictionary* map = members()) return static_cast<int>(map->size());
    if (const List* list = elements()) return static_cast<int>(list->size());
    return 1;
}

QVData* QVData::getItem(int index) const {
    const List* list = elements();
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return (*list)[static_cast<size_t>(index)];
}

QVData* QVData::getItem(const char* key) const {
    const Dictionary* map = members();
    if (!map || !key) return nullptr;
    auto it = map->find(key, std::strlen(key));
    return it == map->end() ? nullptr : it->second;
}

bool QVData::hasProperty(const char* key) const {
    // Looks for the member and not at its value, so a 0, a false or an empty text counts as
    // present.
    return getItem(key) != nullptr;
}

bool QVData::getKeys(std::vector<std::string>& keys) const {
    const Dictionary* map = members();
    if (!map) return false;
    // The list is emptied only for an object; for other kinds it stays as passed in. The keys are
    // copies, so the caller may remove members while walking through them.
    keys.clear();
    keys.reserve(map->size());
    for (const auto& entry : *map) keys.push_back(entry.first);
    return true;
}

platform::Ref* QVData::getAsEngineObject() const {
    return type_ == DATA_TYPE_ENGINE_OBJECT ? scalar_.object : nullptr;
}

platform::Ref* QVData::getAsEngineObject(int index) const {
    QVData* item = getItem(index);
    return item ? item->getAsEngineObject() : nullptr;
}

platform::Ref* QVData::getAsEngineObject(const char* key) const {
    QVData* item = getItem(key);
    return item ? item->getAsEngineObject() : nullptr;
}

// --- converting getters ---------------------------------------------------------------

bool QVData::getBoolean() const {
    switch (type_) {
    case DATA_TYPE_BOOL:
    case DATA_TYPE_INT:
    case DATA_TYPE_UINT:
        return scalar_.intValue != 0;
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE:
        // Values from -0.0001 to 0.0001, both ends included, read as false, so rounding remains of
        // a zero do not turn true.
        return scalar_.doubleValue > 0.0001 || scalar_.doubleValue < -0.0001;
    case DATA_TYPE_STRING:
        return isTextWord(scalar_.text, "true", "TRUE");
    default:
        return false;
    }
}

int QVData::getInteger() const {
    switch (type_) {
    case DATA_TYPE_BOOL:
    case DATA_TYPE_INT:
    case DATA_TYPE_UINT:
        return scalar_.intValue;
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE:
        // A value outside the int range ends at the nearest limit instead of being an undefined
        // conversion.
        return platform::saturatingInt(scalar_.doubleValue);
    case DATA_TYPE_STRING: {
        const std::string& text = scalar_.text;
        if (text.empty() || isTextWord(text, "null", "NULL") || isTextWord(text, "false", "FALSE")) return 0;
        if (isTextWord(text, "true", "TRUE")) return 1;
        // As atoi reads it: the leading decimal integer, its low 32 bits kept, so that an
        // unsigned id sent as text still reads back through getUInteger.
        long long value = std::strtoll(text.c_str(), nullptr, 10);
        // "4294967295" keeps its 32 low bits, all ones, and reads as -1 here; getUInteger turns
        // that back into 4294967295.
        return static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(value)));
    }
    case DATA_TYPE_LONG:
        // A 64-bit id or count that fits reads as itself; one that does not stays 0 rather
        // than a cut-off number that looks real.
        return scalar_.longValue >= INT32_MIN && scalar_.longValue <= INT32_MAX ? static_cast<int>(scalar_.longValue)
                                                                                 : 0;
    default:
        return 0;
    }
}

unsigned int QVData::getUInteger() const {
    // Unsigned values are stored in the int with the same bits: 4000000000 is held as -294967296,
    // and this cast restores it.
    return static_cast<unsigned int>(getInteger());
}

long long QVData::getLongLong() const {
    if (type_ == DATA_TYPE_LONG) return scalar_.longValue;
    return getInteger();
}

double QVData::getDouble() const {
    switch (type_) {
    case DATA_TYPE_BOOL:
    case DATA_TYPE_INT:
    case DATA_TYPE_UINT:
        return static_cast<double>(scalar_.intValue);
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE:
        return scalar_.doubleValue;
    case DATA_TYPE_STRING:
        if (isTextWord(scalar_.text, "null", "NULL") || isTextWord(scalar_.text, "false", "FALSE")) return 0.0;
        if (isTextWord(scalar_.text, "true", "TRUE")) return 1.0;
        // Reads the leading number and ignores what follows, so "3.5x" gives 3.5 and a text
        // without a number gives 0.
        return std::strtod(scalar_.text.c_str(), nullptr);
    default:
        return 0.0;
    }
}

float QVData::getFloat() const {
    return static_cast<float>(getDouble());
}

// Converts the value into the record's own text buffer and returns a pointer to it, although the
// method is const. The pointer holds until the record is converted or set again; copy the text to
// keep it. The record's kind and number do not change.
const char* QVData::getString(int* length) const {
    char buffer[64];
    // Stays -1 when the text is already in scalar_.text; a value of 0 or more tells the end of the
    // method to copy that many bytes from buffer.
    int written = -1;
    switch (type_) {
    case DATA_TYPE_BOOL:
        scalar_.text = scalar_.intValue != 0 ? "true" : "false";
        break;
    case DATA_TYPE_INT:
        written = std::snprintf(buffer, sizeof(buffer), "%d", scalar_.intValue);
        break;
    case DATA_TYPE_UINT:
        written = std::snprintf(buffer, sizeof(buffer), "%u", static_cast<unsigned int>(scalar_.intValue));
        break;
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE: {
        const char* format = type_ == DATA_TYPE_FLOAT ? "%.3f" : "%.5f";
        written = std::snprintf(buffer, sizeof(buffer), format, scalar_.doubleValue);
        // snprintf returns the full length even when it had to cut the text, so the string is
        // sized from it and the value printed again. The extra byte passed is for the terminator,
        // which falls on the string's own.
        if (written >= static_cast<int>(sizeof(buffer))) {
            // Very large values print with hundreds of digits.
            scalar_.text.resize(static_cast<size_t>(written));
            std::snprintf(&scalar_.text[0], scalar_.text.size() + 1, format, scalar_.doubleValue);
            written = -1;
        }
        break;
    }
    case DATA_TYPE_LONG:
        written = std::snprintf(buffer, sizeof(buffer), "%lld", scalar_.longValue);
        break;
    case DATA_TYPE_ENGINE_OBJECT:
        scalar_.text = "[OBJECT]";
        break;
    case DATA_TYPE_OBJECT:
    case DATA_TYPE_ARRAY: {
        // Returns at once because an object or array has no living scalar_, which the lines after
        // the switch would touch. The text lies in the buffer that toString refills on its next
        // call.
        const std::string& json = toString();
        if (length) *length = static_cast<int>(json.size());
        return json.c_str();
    }
    case DATA_TYPE_STRING:
        break;
    }
    if (written >= 0) scalar_.text.assign(buffer, static_cast<size_t>(written));
    if (length) *length = static_cast<int>(scalar_.text.size());
    return scalar_.text.c_str();
}

void QVData::getString(std::string& out) const {
    int length = 0;
    const char* text = getString(&length);
    // Copied by length, so a text with zero bytes inside arrives whole.
    out.assign(text, static_cast<size_t>(length));
}

// Writes the index and key forms of each converting getter: both look up the item, convert it with
// the plain form, and answer with the given fallback when there is no such item.
#define QV_DATA_ITEM_GETTER(ResultType, name, missing)                  \
    ResultType QVData::name(int index) const {                          \
        QVData* item = getItem(index);                                  \
        return item ? item->name() : (missing);                         \
    }                                                                   \
    ResultType QVData::name(const char* key) const {                    \
        QVData* item = getItem(key);                                    \
        return item ? item->name() : (missing);                         \
    }

QV_DATA_ITEM_GETTER(bool, getBoolean, false)
QV_DATA_ITEM_GETTER(int, getInteger, 0)
QV_DATA_ITEM_GETTER(unsigned int, getUInteger, 0u)
QV_DATA_ITEM_GETTER(long long, getLongLong, 0ll)
QV_DATA_ITEM_GETTER(double, getDouble, 0.0)
QV_DATA_ITEM_GETTER(float, getFloat, 0.0f)

#undef QV_DATA_ITEM_GETTER

const char* QVData::getString(int index, int* length) const {
    QVData* item = getItem(index);
    if (item) return item->getString(length);
    // The length is set for a missing item too, so that a caller does not go on with an old value.
    if (length) *length = 0;
    return kEmptyText;
}

const char* QVData::getString(const char* key, int* length) const {
    QVData* item = getItem(key);
    if (item) return item->getString(length);
    if (length) *length = 0;
    return kEmptyText;
}

// --- setters ----------------------------------------------------------------------------

void QVData::setScalarKind(DATA_TYPE type) {
    // Only scalars change kind; a wrapped object goes when the record becomes a value.
    if (type_ == DATA_TYPE_ENGINE_OBJECT && type != DATA_TYPE_ENGINE_OBJECT) {
        platform::releaseAndNull(scalar_.object);
    }
    // Must run on scalar records only. Marking an object or array as a value would make the
    // destructor end the wrong member.
    type_ = type;
}

void QVData::assignBoolean(bool value) {
    setScalarKind(DATA_TYPE_BOOL);
    // Stored as exactly 1 or 0, so that a boolean also reads as a number through getInteger and
    // getDouble.
    scalar_.intValue = value ? 1 : 0;
}

void QVData::assignInteger(DATA_TYPE type, int value) {
    setScalarKind(type);
    // Signed and unsigned values share this field; the kind tells getString and appendJson which
    // way to print the bits.
    scalar_.intValue = value;
}

void QVData::assignDouble(DATA_TYPE type, double value) {
    setScalarKind(type);
    scalar_.doubleValue = value;
}

void QVData::assignLong(long long value) {
    setScalarKind(DATA_TYPE_LONG);
    scalar_.longValue = value;
}

void QVData::assignText(const char* text, size_t length) {
    setScalarKind(DATA_TYPE_STRING);
    scalar_.text.assign(text, length);
}

// Returns the member to change in place, so that pointers already held to it see the new value, or
// null when the caller must add a new record. A wrapped object is returned as well, and
// setScalarKind then releases it.
QVData* QVData::scalarMemberFor(const char* key) {
    auto it = map_.find(key, std::strlen(key));
    if (it == map_.end()) return nullptr;
    QVData* member = it->second;
    if (member->members() || member->elements()) {
        // Objects and arrays keep their kind for life, so a scalar takes the key from
        // them as a new record instead of turning them into values.
        map_.erase(it);
        member->release();
        return nullptr;
    }
    return member;
}

// Takes over the caller's reference to child: either one just retained or the one from new. When
// the key exists, emplace leaves the old member there and the two are swapped by hand, with the
// old one released last, after the map points to the new one.
void QVData::putMember(const char* key, QVData* child) {
    bool inserted = false;
    Dictionary::value_type* member = map_.emplace(key, std::strlen(key), child, &inserted);
    if (!inserted) {
        QVData* old = member->second;
        member->second = child;
        old->release();
    }
}

// Routes a scalar value: an object's member (changed in place or added), an array's new
// element, or this record itself.
#define QV_DATA_SCALAR_SET(assignCall, newRecordKind)                          \
    do {                                                                       \
        if (type_ == DATA_TYPE_OBJECT) {                                       \
            if (!key) return;                                                  \
            QVData* target = scalarMemberFor(key);                             \
            if (!target) {                                                     \
                target = new QVData(newRecordKind);                            \
                map_.emplace(key, std::strlen(key), target, nullptr);         \
            }                                                                  \
            target->assignCall;                                                \
        } else if (type_ == DATA_TYPE_ARRAY) {                                 \
            QVData* target = new QVData(newRecordKind);                        \
            target->assignCall;                                                \
            list_.push_back(target);                                          \
        } else {                                                               \
            assignCall;                                                        \
        }                                                                      \
    } while (0)

// As in the other scalar setters, the record's kind decides what key means: an object needs it and
// ignores the call when it is null, an array appends whatever the key, and a scalar record takes
// on the value and its kind itself.
void QVData::set(const char* key, bool value) {
    QV_DATA_SCALAR_SET(assignBoolean(value), DATA_TYPE_BOOL);
}

void QVData::set(const char* key, int value) {
    QV_DATA_SCALAR_SET(assignInteger(DATA_TYPE_INT, value), DATA_TYPE_INT);
}

void QVData::set(const char* key, unsigned int value) {
    // The cast keeps the bits; the UINT kind makes them read and print as unsigned again.
    QV_DATA_SCALAR_SET(assignInteger(DATA_TYPE_UINT, static_cast<int>(value)), DATA_TYPE_UINT);
}

void QVData::set(const char* key, float value) {
    // Kept in the double field, but the FLOAT kind makes it print with 3 decimals where a DOUBLE
    // has 5: 2.5 gives 2.500 and 2.50000.
    QV_DATA_SCALAR_SET(assignDouble(DATA_TYPE_FLOAT, static_cast<double>(value)), DATA_TYPE_FLOAT);
}

void QVData::set(const char* key, double value) {
    QV_DATA_SCALAR_SET(assignDouble(DATA_TYPE_DOUBLE, value), DATA_TYPE_DOUBLE);
}

void QVData::set(const char* key, long long value) {
    QV_DATA_SCALAR_SET(assignLong(value), DATA_TYPE_LONG);
}

void QVData::set(const char* key, const char* text, int length) {
    if (!text) return;
    // A length of 0 or less means that the text ends at its terminator, so a buffer without one
    // must come with its real length.
    const size_t size = length >= 1 ? static_cast<size_t>(length) : std::strlen(text);
    QV_DATA_SCALAR_SET(assignText(text, size), DATA_TYPE_STRING);
}

void QVData::set(const char* key, const std::string& text) {
    QV_DATA_SCALAR_SET(assignText(text.data(), text.size()), DATA_TYPE_STRING);
}

#undef QV_DATA_SCALAR_SET

void QVData::set(const char* key, QVData* child) {
    // A null child removes the member from an object; on other kinds removeItem returns without
    // doing anything.
    if (!child) {
        removeItem(key);
        return;
    }
    if (type_ == DATA_TYPE_OBJECT) {
        if (!key) return;
        child->retain();   // before the old member goes: it may be the same record
        putMember(key, child);
    } else if (type_ == DATA_TYPE_ARRAY) {
        child->retain();
        list_.push_back(child);
    }
}

void QVData::set(const char* key, platform::Ref* object) {
    if (!object) return;
    if (type_ == DATA_TYPE_OBJECT) {
        if (!key) return;
        // The wrapper's first reference passes to the map through putMember, while wrap adds a
        // separate one to the engine object.
        QVData* wrapper = new QVData(DATA_TYPE_ENGINE_OBJECT);
        wrapper->wrap(object);
        putMember(key, wrapper);
    } else {
        add(object);
    }
}

// The caller keeps its own reference and still has to release it. The child must not contain this
// record, because clone, equals and the writer walk down the tree without checking for a loop.
void QVData::add(QVData* child) {
    if (!child || type_ != DATA_TYPE_ARRAY) return;
    child->retain();
    list_.push_back(child);
}

void QVData::replaceItem(int index, QVData* child) {
    if (!child || type_ != DATA_TYPE_ARRAY || index < 0 || index >= static_cast<int>(list_.size())) return;
    // Retaining comes first because child may be the element already in the slot, which the
    // release could otherwise destroy.
    child->retain();
    QVData*& slot = list_[static_cast<size_t>(index)];
    slot->release();
    slot = child;
}

void QVData::add(platform::Ref* object) {
    if (!object) return;
    if (type_ == DATA_TYPE_ARRAY) {
        QVData* wrapper = new QVData(DATA_TYPE_ENGINE_OBJECT);
        wrapper->wrap(object);
        list_.push_back(wrapper);
    } else if (type_ == DATA_TYPE_ENGINE_OBJECT) {
        wrap(object);
    }
}

void QVData::wrap(platform::Ref* object) {
    platform::assignRetained(scalar_.object, object);
}

// --- other operations -----------------------------------------------------------------

void QVData::removeItem(const char* key) {
    if (!key || type_ != DATA_TYPE_OBJECT) return;
    try {
        auto it = map_.find(key, std::strlen(key));
        if (it == map_.end()) return;
        QVData* member = it->second;
        // The entry leaves the map before its release, so the map does not point to a destroyed
        // record at any moment.
        map_.erase(it);
        member->release();
    } catch (...) {
        platform::log("Data::removeItem fail [%s]", key);
    }
}

void QVData::removeItem(int index) {
    if (type_ != DATA_TYPE_ARRAY || index < 0 || index >= static_cast<int>(list_.size())) return;
    QVData* element = list_[static_cast<size_t>(index)];
    // Later elements move down by one, so a loop that removes several should run from the end.
    list_.erase(list_.begin() + index);
    element->release();
}

// Empties an object or array and lets go of a wrapped object, but keeps the kind. Numbers and
// texts are left as they are.
void QVData::clear() {
    if (type_ == DATA_TYPE_OBJECT) {
        // The map is left as a new hash map is; the order of later members depends on it.
        map_.clearInto([](QVData* member) { member->release(); });
    } else if (type_ == DATA_TYPE_ARRAY) {
        // The elements are moved out first, so the list is already empty while they are being
        // released.
        List elements;
        elements.swap(list_);
        for (QVData* element : elements) element->release();
    } else if (type_ == DATA_TYPE_ENGINE_OBJECT) {
        platform::releaseAndNull(scalar_.object);
    }
}

// Copies the whole tree into new records, and the caller owns the result. A wrapped engine object
// is not copied: both records hold a reference to the same one.
QVData* QVData::clone() const {
    QVData* copy = new QVData(type_);
    switch (type_) {
    case DATA_TYPE_OBJECT:
        copy->map_.reserve(map_.size());
        for (const auto& entry : map_) {
            copy->map_.emplace(entry.first.data(), entry.first.size(), entry.second->clone(), nullptr);
        }
        break;
    case DATA_TYPE_ARRAY:
        copy->list_.reserve(list_.size());
        for (QVData* element : list_) copy->list_.push_back(element->clone());
        break;
    case DATA_TYPE_ENGINE_OBJECT:
        copy->wrap(scalar_.object);
        break;
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE:
        copy->scalar_.doubleValue = scalar_.doubleValue;
        break;
    case DATA_TYPE_LONG:
        copy->scalar_.longValue = scalar_.longValue;
        break;
    case DATA_TYPE_STRING:
        copy->scalar_.text = scalar_.text;
        break;
    default:
        copy->scalar_.intValue = scalar_.intValue;
        break;
    }
    return copy;
}

bool QVData::equals(const QVData* other) const {
    // A null record equals an empty object or array; a scalar does not equal null, whatever its
    // value.
    if (!other) return (members() || elements()) && count() == 0;
    switch (type_) {
    case DATA_TYPE_BOOL:
    case DATA_TYPE_INT:
    case DATA_TYPE_UINT:
        // The left record's kind chooses the comparison and the other side is converted to it, so
        // the integer 1 equals the text "1" and the boolean true.
        return getInteger() == other->getInteger();
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE:
        // The tolerance is absolute, whatever the size of the values. A NaN, or an infinity
        // compared with itself, gives a NaN difference and so counts as different.
        return std::fabs(getDouble() - other->getDouble()) <= kFloatTolerance;
    case DATA_TYPE_STRING: {
        int otherLength = 0;
        const char* otherText = other->getString(&otherLength);
        // Lengths are compared first so that memcmp stays inside both texts. Other kinds take part
        // through their printed form: "5" equals the integer 5, and "1.500" equals the float 1.5.
        return scalar_.text.size() == static_cast<size_t>(otherLength) &&
               std::memcmp(scalar_.text.data(), otherText, scalar_.text.size()) == 0;
    }
    case DATA_TYPE_OBJECT: {
        // Member by member, so that a change deep inside a nested object is seen.
        const Dictionary* others = other->members();
        // With equal sizes, finding each key of this map in the other one proves that the key sets
        // are the same; the order of members has no influence.
        if (!others || others->size() != map_.size()) return false;
        for (const auto& entry : map_) {
            auto it = others->find(entry.first);
            if (it == others->end() || !entry.second->equals(it->second)) return false;
        }
        return true;
    }
    case DATA_TYPE_ARRAY: {
        if (!other->elements() || other->list_.size() != list_.size()) return false;
        for (size_t i = 0; i < list_.size(); ++i) {
            if (!list_[i]->equals(other->list_[i])) return false;
        }
        return true;
    }
    case DATA_TYPE_ENGINE_OBJECT:
        // Two wrappers are equal when they hold the same object, not when two objects look alike.
        return other->type_ == DATA_TYPE_ENGINE_OBJECT && other->scalar_.object == scalar_.object;
    case DATA_TYPE_LONG:
        return getLongLong() == other->getLongLong();
    }
    return false;
}

// The buffer is made on the first call and refilled on later ones, so the returned reference shows
// the new text after another call. Children write into this buffer too and need none of their own.
const std::string& QVData::toString() const {
    if (!output_) output_ = new std::string();
    output_->clear();
    appendJson(*output_);
    return *output_;
}

// One pass over the tree into the root's text: every value is written where it goes, with
// no text of its own on the way.
void QVData::appendJson(std::string& out) const {
    switch (type_) {
    case DATA_TYPE_OBJECT: {
        out.push_back('{');
        bool first = true;
        for (const auto& entry : map_) {
            if (!first) out.push_back(',');
            first = false;
            appendQuoted(out, entry.first.data(), entry.first.size());
            out.push_back(':');
            entry.second->appendJson(out);
        }
        out.push_back('}');
        break;
    }
    case DATA_TYPE_ARRAY: {
        out.push_back('[');
        const size_t size = list_.size();
        for (size_t i = 0; i < size; ++i) {
            if (i > 0) out.push_back(',');
            list_[i]->appendJson(out);
        }
        out.push_back(']');
        break;
    }
    case DATA_TYPE_STRING:
        // A text of exactly these four letters is written as a bare null, so it reads back as
        // whatever the reader makes of null; "NULL" keeps its quotes.
        if (scalar_.text.size() == 4 && std::memcmp(scalar_.text.data(), "null", 4) == 0) {
            out.append("null", 4);
        } else {
            appendQuoted(out, scalar_.text.data(), scalar_.text.size());
        }
        break;
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE:
        // JSON has no infinity or NaN; such a value is written as null rather than as a
        // word that makes the whole text unreadable. The rest as getString gives them.
        if (!std::isfinite(scalar_.doubleValue)) {
            out.append("null", 4);
        } else {
            appendFixed(out, scalar_.doubleValue, type_ == DATA_TYPE_FLOAT ? 3 : 5);
        }
        break;
    case DATA_TYPE_BOOL:
        if (scalar_.intValue != 0) {
            out.append("true", 4);
        } else {
            out.append("false", 5);
        }
        break;
    case DATA_TYPE_INT:
        appendInteger(out, scalar_.intValue);
        break;
    case DATA_TYPE_UINT:
        // Printing the stored int directly would give a negative number for values from 2147483648
        // on.
        appendInteger(out, static_cast<unsigned int>(scalar_.intValue));
        break;
    case DATA_TYPE_LONG:
        appendInteger(out, scalar_.longValue);
        break;
    case DATA_TYPE_ENGINE_OBJECT:
        out.append("[OBJECT]");
        break;
    }
}

} // namespace Quarvel
