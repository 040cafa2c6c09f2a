#include "Foundation/QVJson.h"

#include <cjson/cJSON.h>

#include <cstring>

#include "Foundation/QVData.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {

// True when the bytes are well-formed UTF-8 (no stray continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF, no sequence cut short). The parser takes
// string bytes as they come, so this is where a damaged answer is turned away.
bool isValidUtf8(const unsigned char* text, size_t size) {
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = text[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        unsigned char low = 0x80, high = 0xBF;   // bounds of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (size - i <= extra) return false;
        if (text[i + 1] < low || text[i + 1] > high) return false;
        for (size_t k = 2; k <= extra; ++k) {
            if ((text[i + k] & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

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

QVData* QVJson::decode(const char* text) {
    if (!text) return nullptr;
    if (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0) {
        platform::log("remove utf8 prefix");
        text += 3;
    }
    if (!isValidUtf8(reinterpret_cast<const unsigned char*>(text), std::strlen(text))) return nullptr;
    // The text must end after the value: trailing bytes make it a failure, not a prefix.
    cJSON* tree = cJSON_ParseWithOpts(text, nullptr, 1);
    if (!tree) return nullptr;
    QVData* record = decode(tree);
    cJSON_Delete(tree);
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
