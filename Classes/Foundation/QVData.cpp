#include "Foundation/QVData.h"

#include <cstdint>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "Foundation/QVUtf8.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Math.h"

namespace Quarvel {

namespace {

const char kEmptyText[] = "";

// Two floating values closer than this compare equal (the float epsilon, 2^-23).
const double kFloatTolerance = 1.1920928955078125e-07;

bool isTextWord(const std::string& text, const char* lower, const char* upper) {
    return text == lower || text == upper;
}

// Texts are written between double quotes. A double quote is escaped, a carriage
// return, line feed or tab becomes one blank; the backslash and every other control
// byte are escaped as well, so that a player's text can never end the string early.
// Each ill-formed UTF-8 sequence (a text cut inside a character, say) is written as
// U+FFFD, so that the reader, which refuses such bytes, reads back whatever is written.
void appendQuoted(std::string& out, const std::string& text) {
    out.push_back('"');
    size_t plainStart = 0;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) continue;
        if (c >= 0x80) {
            size_t bad = 0;
            const size_t length =
                utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data()) + i, size - i, &bad);
            if (length > 0) {
                i += length - 1;
                continue;
            }
            out.append(text, plainStart, i - plainStart);
            out.append("\xEF\xBF\xBD");
            i += bad - 1;
            plainStart = i + 1;
            continue;
        }
        out.append(text, plainStart, i - plainStart);
        plainStart = i + 1;
        if (c == '"') {
            out.append("\\\"");
        } else if (c == '\\') {
            out.append("\\\\");
        } else if (c == '\r' || c == '\n' || c == '\t') {
            out.push_back(' ');
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
            out.append(escaped);
        }
    }
    out.append(text, plainStart, size - plainStart);
    out.push_back('"');
}

} // namespace

QVData::QVData(DATA_TYPE type) : type_(type) {
    if (type_ == DATA_TYPE_OBJECT) {
        map_ = new Dictionary(10);
        map_->max_load_factor(1.0f);
    } else if (type_ == DATA_TYPE_ARRAY) {
        list_ = new List();
    }
}

QVData::~QVData() {
    clear();
    delete map_;
    delete list_;
}

int QVData::count() const {
    if (map_) return static_cast<int>(map_->size());
    if (list_) return static_cast<int>(list_->size());
    return 1;
}

QVData* QVData::getItem(int index) const {
    if (!list_ || index < 0 || index >= static_cast<int>(list_->size())) return nullptr;
    return (*list_)[static_cast<size_t>(index)];
}

QVData* QVData::getItem(const char* key) const {
    if (!map_ || !key) return nullptr;
    auto it = map_->find(key);
    return it == map_->end() ? nullptr : it->second;
}

bool QVData::hasProperty(const char* key) const {
    return getItem(key) != nullptr;
}

bool QVData::getKeys(std::vector<std::string>& keys) const {
    if (!map_) return false;
    keys.clear();
    keys.reserve(map_->size());
    for (const auto& entry : *map_) keys.push_back(entry.first);
    return true;
}

platform::Ref* QVData::getAsEngineObject() const {
    return type_ == DATA_TYPE_ENGINE_OBJECT ? object_ : nullptr;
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
        return intValue_ != 0;
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE:
        return doubleValue_ > 0.0001 || doubleValue_ < -0.0001;
    case DATA_TYPE_STRING:
        return isTextWord(text_, "true", "TRUE");
    default:
        return false;
    }
}

int QVData::getInteger() const {
    switch (type_) {
    case DATA_TYPE_BOOL:
    case DATA_TYPE_INT:
    case DATA_TYPE_UINT:
        return intValue_;
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE:
        return platform::saturatingInt(doubleValue_);
    case DATA_TYPE_STRING: {
        if (text_.empty() || isTextWord(text_, "null", "NULL") || isTextWord(text_, "false", "FALSE")) {
            return 0;
        }
        if (isTextWord(text_, "true", "TRUE")) return 1;
        // As atoi reads it: the leading decimal integer, its low 32 bits kept, so that an
        // unsigned id sent as text still reads back through getUInteger.
        long long value = std::strtoll(text_.c_str(), nullptr, 10);
        return static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(value)));
    }
    case DATA_TYPE_LONG:
        // A 64-bit id or count that fits reads as itself; one that does not stays 0 rather
        // than a cut-off number that looks real.
        return longValue_ >= INT32_MIN && longValue_ <= INT32_MAX ? static_cast<int>(longValue_) : 0;
    default:
        return 0;
    }
}

unsigned int QVData::getUInteger() const {
    return static_cast<unsigned int>(getInteger());
}

long long QVData::getLongLong() const {
    if (type_ == DATA_TYPE_LONG) return longValue_;
    return getInteger();
}

double QVData::getDouble() const {
    switch (type_) {
    case DATA_TYPE_BOOL:
    case DATA_TYPE_INT:
    case DATA_TYPE_UINT:
        return static_cast<double>(intValue_);
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE:
        return doubleValue_;
    case DATA_TYPE_STRING:
        if (isTextWord(text_, "null", "NULL") || isTextWord(text_, "false", "FALSE")) return 0.0;
        if (isTextWord(text_, "true", "TRUE")) return 1.0;
        return std::strtod(text_.c_str(), nullptr);
    default:
        return 0.0;
    }
}

float QVData::getFloat() const {
    return static_cast<float>(getDouble());
}

const char* QVData::getString(int* length) const {
    char buffer[64];
    int written = -1;
    switch (type_) {
    case DATA_TYPE_BOOL:
        text_ = intValue_ != 0 ? "true" : "false";
        break;
    case DATA_TYPE_INT:
        written = std::snprintf(buffer, sizeof(buffer), "%d", intValue_);
        break;
    case DATA_TYPE_UINT:
        written = std::snprintf(buffer, sizeof(buffer), "%u", static_cast<unsigned int>(intValue_));
        break;
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE: {
        const char* format = type_ == DATA_TYPE_FLOAT ? "%.3f" : "%.5f";
        written = std::snprintf(buffer, sizeof(buffer), format, doubleValue_);
        if (written >= static_cast<int>(sizeof(buffer))) {
            // Very large values print with hundreds of digits.
            text_.resize(static_cast<size_t>(written));
            std::snprintf(&text_[0], text_.size() + 1, format, doubleValue_);
            written = -1;
        }
        break;
    }
    case DATA_TYPE_LONG:
        written = std::snprintf(buffer, sizeof(buffer), "%lld", longValue_);
        break;
    case DATA_TYPE_ENGINE_OBJECT:
        text_ = "[OBJECT]";
        break;
    case DATA_TYPE_OBJECT:
    case DATA_TYPE_ARRAY: {
        const std::string& json = toString();
        if (length) *length = static_cast<int>(json.size());
        return json.c_str();
    }
    case DATA_TYPE_STRING:
        break;
    }
    if (written >= 0) text_.assign(buffer, static_cast<size_t>(written));
    if (length) *length = static_cast<int>(text_.size());
    return text_.c_str();
}

void QVData::getString(std::string& out) const {
    int length = 0;
    const char* text = getString(&length);
    out.assign(text, static_cast<size_t>(length));
}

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
        platform::releaseAndNull(object_);
    }
    type_ = type;
}

void QVData::assignBoolean(bool value) {
    setScalarKind(DATA_TYPE_BOOL);
    intValue_ = value ? 1 : 0;
}

void QVData::assignInteger(DATA_TYPE type, int value) {
    setScalarKind(type);
    intValue_ = value;
}

void QVData::assignDouble(DATA_TYPE type, double value) {
    setScalarKind(type);
    doubleValue_ = value;
}

void QVData::assignLong(long long value) {
    setScalarKind(DATA_TYPE_LONG);
    longValue_ = value;
}

void QVData::assignText(const char* text, size_t length) {
    setScalarKind(DATA_TYPE_STRING);
    text_.assign(text, length);
}

QVData* QVData::scalarMemberFor(const char* key) {
    auto it = map_->find(key);
    if (it == map_->end()) return nullptr;
    QVData* member = it->second;
    if (member->map_ || member->list_) {
        // Objects and arrays keep their kind for life, so a scalar takes the key from
        // them as a new record instead of turning them into values.
        map_->erase(it);
        member->release();
        return nullptr;
    }
    return member;
}

void QVData::putMember(const char* key, QVData* child) {
    auto result = map_->emplace(key, child);
    if (!result.second) {
        QVData* old = result.first->second;
        result.first->second = child;
        old->release();
    }
}

// Routes a scalar value: an object's member (changed in place or added), an array's new
// element, or this record itself.
#define QV_DATA_SCALAR_SET(assignCall, newRecordKind)                          \
    do {                                                                       \
        if (map_) {                                                            \
            if (!key) return;                                                  \
            QVData* target = scalarMemberFor(key);                             \
            if (!target) {                                                     \
                target = new QVData(newRecordKind);                            \
                map_->emplace(key, target);                                    \
            }                                                                  \
            target->assignCall;                                                \
        } else if (list_) {                                                    \
            QVData* target = new QVData(newRecordKind);                        \
            target->assignCall;                                                \
            list_->push_back(target);                                          \
        } else {                                                               \
            assignCall;                                                        \
        }                                                                      \
    } while (0)

void QVData::set(const char* key, bool value) {
    QV_DATA_SCALAR_SET(assignBoolean(value), DATA_TYPE_BOOL);
}

void QVData::set(const char* key, int value) {
    QV_DATA_SCALAR_SET(assignInteger(DATA_TYPE_INT, value), DATA_TYPE_INT);
}

void QVData::set(const char* key, unsigned int value) {
    QV_DATA_SCALAR_SET(assignInteger(DATA_TYPE_UINT, static_cast<int>(value)), DATA_TYPE_UINT);
}

void QVData::set(const char* key, float value) {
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
    const size_t size = length >= 1 ? static_cast<size_t>(length) : std::strlen(text);
    QV_DATA_SCALAR_SET(assignText(text, size), DATA_TYPE_STRING);
}

void QVData::set(const char* key, const std::string& text) {
    QV_DATA_SCALAR_SET(assignText(text.data(), text.size()), DATA_TYPE_STRING);
}

#undef QV_DATA_SCALAR_SET

void QVData::set(const char* key, QVData* child) {
    if (!child) {
        removeItem(key);
        return;
    }
    if (map_) {
        if (!key) return;
        child->retain();   // before the old member goes: it may be the same record
        putMember(key, child);
    } else if (list_) {
        child->retain();
        list_->push_back(child);
    }
}

void QVData::set(const char* key, platform::Ref* object) {
    if (!object) return;
    if (map_) {
        if (!key) return;
        QVData* wrapper = new QVData(DATA_TYPE_ENGINE_OBJECT);
        wrapper->wrap(object);
        putMember(key, wrapper);
    } else {
        add(object);
    }
}

void QVData::add(QVData* child) {
    if (!child || !list_) return;
    child->retain();
    list_->push_back(child);
}

void QVData::replaceItem(int index, QVData* child) {
    if (!child || !list_ || index < 0 || index >= static_cast<int>(list_->size())) return;
    child->retain();
    QVData*& slot = (*list_)[static_cast<size_t>(index)];
    slot->release();
    slot = child;
}

void QVData::add(platform::Ref* object) {
    if (!object) return;
    if (list_) {
        QVData* wrapper = new QVData(DATA_TYPE_ENGINE_OBJECT);
        wrapper->wrap(object);
        list_->push_back(wrapper);
    } else if (type_ == DATA_TYPE_ENGINE_OBJECT) {
        wrap(object);
    }
}

void QVData::wrap(platform::Ref* object) {
    platform::assignRetained(object_, object);
}

// --- other operations -----------------------------------------------------------------

void QVData::removeItem(const char* key) {
    if (!key || !map_) return;
    try {
        auto it = map_->find(key);
        if (it == map_->end()) return;
        QVData* member = it->second;
        map_->erase(it);
        member->release();
    } catch (...) {
        platform::log("Data::removeItem fail [%s]", key);
    }
}

void QVData::removeItem(int index) {
    if (!list_ || index < 0 || index >= static_cast<int>(list_->size())) return;
    QVData* element = (*list_)[static_cast<size_t>(index)];
    list_->erase(list_->begin() + index);
    element->release();
}

void QVData::clear() {
    if (map_) {
        Dictionary members;
        members.swap(*map_);
        for (auto& entry : members) entry.second->release();
    }
    if (list_) {
        List elements;
        elements.swap(*list_);
        for (QVData* element : elements) element->release();
    }
    platform::releaseAndNull(object_);
}

QVData* QVData::clone() const {
    QVData* copy = new QVData(type_);
    switch (type_) {
    case DATA_TYPE_OBJECT:
        for (const auto& entry : *map_) copy->map_->emplace(entry.first, entry.second->clone());
        break;
    case DATA_TYPE_ARRAY:
        copy->list_->reserve(list_->size());
        for (QVData* element : *list_) copy->list_->push_back(element->clone());
        break;
    case DATA_TYPE_ENGINE_OBJECT:
        copy->wrap(object_);
        break;
    default:
        copy->intValue_ = intValue_;
        copy->doubleValue_ = doubleValue_;
        copy->longValue_ = longValue_;
        if (type_ == DATA_TYPE_STRING) copy->text_ = text_;
        break;
    }
    return copy;
}

bool QVData::equals(const QVData* other) const {
    if (!other) return (map_ || list_) && count() == 0;
    switch (type_) {
    case DATA_TYPE_BOOL:
    case DATA_TYPE_INT:
    case DATA_TYPE_UINT:
        return getInteger() == other->getInteger();
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE:
        return std::fabs(getDouble() - other->getDouble()) <= kFloatTolerance;
    case DATA_TYPE_STRING: {
        int otherLength = 0;
        const char* otherText = other->getString(&otherLength);
        return text_.size() == static_cast<size_t>(otherLength) &&
               std::memcmp(text_.data(), otherText, text_.size()) == 0;
    }
    case DATA_TYPE_OBJECT: {
        // Member by member, so that a change deep inside a nested object is seen.
        if (!other->map_ || other->map_->size() != map_->size()) return false;
        for (const auto& entry : *map_) {
            auto it = other->map_->find(entry.first);
            if (it == other->map_->end() || !entry.second->equals(it->second)) return false;
        }
        return true;
    }
    case DATA_TYPE_ARRAY: {
        if (!other->list_ || other->list_->size() != list_->size()) return false;
        for (size_t i = 0; i < list_->size(); ++i) {
            if (!(*list_)[i]->equals((*other->list_)[i])) return false;
        }
        return true;
    }
    case DATA_TYPE_ENGINE_OBJECT:
        return other->type_ == DATA_TYPE_ENGINE_OBJECT && other->object_ == object_;
    case DATA_TYPE_LONG:
        return getLongLong() == other->getLongLong();
    }
    return false;
}

const std::string& QVData::toString() const {
    output_.clear();
    appendJson(output_);
    return output_;
}

// Children write straight into the parent's text, which is what copying each child's
// own output would give, without the copies.
void QVData::appendJson(std::string& out) const {
    switch (type_) {
    case DATA_TYPE_OBJECT: {
        out.push_back('{');
        bool first = true;
        for (const auto& entry : *map_) {
            if (!first) out.push_back(',');
            first = false;
            appendQuoted(out, entry.first);
            out.push_back(':');
            entry.second->appendJson(out);
        }
        out.push_back('}');
        break;
    }
    case DATA_TYPE_ARRAY: {
        out.push_back('[');
        for (size_t i = 0; i < list_->size(); ++i) {
            if (i > 0) out.push_back(',');
            (*list_)[i]->appendJson(out);
        }
        out.push_back(']');
        break;
    }
    case DATA_TYPE_STRING:
        if (text_ == "null") {
            out.append("null");
        } else {
            appendQuoted(out, text_);
        }
        break;
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_DOUBLE:
        // JSON has no infinity or NaN; such a value is written as null rather than as a
        // word that makes the whole text unreadable.
        if (!std::isfinite(doubleValue_)) {
            out.append("null");
            break;
        }
        out.append(getString());
        break;
    default: {
        int length = 0;
        const char* text = getString(&length);
        out.append(text, static_cast<size_t>(length));
        break;
    }
    }
}

} // namespace Quarvel
