#include "Foundation/QVStringUtil.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Foundation/QVData.h"

namespace Quarvel {

std::string QVStringUtil::format(const char* format, ...) {
    if (!format) return std::string();
    // Each call formats into its own buffer; the bound stays that of the shared one.
    char buffer[FORMAT_LIMIT + 1];
    va_list arguments;
    va_start(arguments, format);
    int written = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    if (written < 0) return std::string();
    return std::string(buffer, written > FORMAT_LIMIT ? FORMAT_LIMIT : static_cast<size_t>(written));
}

bool QVStringUtil::equal(const char* a, const char* b) {
    if (!a || !b) return !a && !b;
    return std::strcmp(a, b) == 0;
}

int QVStringUtil::indexOf(const std::string& text, const char* what) {
    if (!what) return -1;
    size_t found = text.find(what);
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

std::string QVStringUtil::replace(const std::string& text, const std::string& from, const std::string& to) {
    std::string result(text);
    if (result.empty() || from.empty()) return result;
    size_t position = 0;
    while ((position = result.find(from, position)) != std::string::npos) {
        result.replace(position, from.size(), to);
        position += to.size();
    }
    return result;
}

std::string QVStringUtil::replace(const std::string& text, const char* from, int fromLength,
                                  const char* to, int toLength) {
    std::string result(text);
    if (result.empty() || fromLength <= 0 || toLength <= 0 || !from || !to) return result;
    // The lengths never reach past the end of their texts.
    const std::string pattern(from, strnlen(from, static_cast<size_t>(fromLength)));
    const std::string replacement(to);
    // An empty pattern would match at every position and, with a replacement that keeps
    // adding text, never reach the end; an empty replacement is never made by this form.
    if (pattern.empty() || replacement.empty()) return result;
    // A length shorter than the text to would search the inserted text again, and a
    // replacement holding the pattern would then grow the result without end.
    const size_t step = std::max(static_cast<size_t>(toLength), replacement.size());
    size_t position = 0;
    while ((position = result.find(pattern, position)) != std::string::npos) {
        result.replace(position, pattern.size(), replacement);
        position += step;
        if (position > result.size()) break;
    }
    return result;
}

std::string QVStringUtil::replace(const std::string& text, QVData* record) {
    std::string result(text);
    std::vector<std::string> keys;
    if (result.empty() || !record || !record->getKeys(keys)) return result;
    for (const std::string& key : keys) {
        const std::string placeholder = "#" + key + "#";
        int valueLength = 0;
        const char* value = record->getString(key.c_str(), &valueLength);
        result = replace(result, placeholder.c_str(), static_cast<int>(placeholder.size()), value, valueLength);
    }
    return result;
}

int QVStringUtil::calcHashKey(const std::string& text) {
    if (text.empty()) return 0;
    unsigned int hash = 2166136261u;
    for (char c : text) {
        hash *= 16777619u;
        hash ^= static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(c)));
    }
    int signedHash = static_cast<int>(hash);
    if (signedHash < 0 && hash != 0x80000000u) signedHash = -signedHash;
    return signedHash;
}

void QVStringUtil::toLower(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

int QVStringUtil::getComplexLength(const char* text) {
    if (!text) return 0;
    const size_t size = std::strlen(text);
    int length = 0;
    size_t i = 0;
    while (i < size) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            length += 1;
            i += 1;
        } else {
            // A wide character is taken to be three bytes; one cut short at the end of
            // the text ends the walk there.
            length += 2;
            i += 3;
        }
    }
    return length;
}

std::vector<std::string> QVStringUtil::split(const std::string& text, const char* separators, int maximum) {
    std::vector<std::string> pieces;
    size_t position = 0;
    if (separators && *separators) {
        for (;;) {
            size_t found = text.find_first_of(separators, position);
            bool room = maximum <= 0 || static_cast<int>(pieces.size()) + 1 < maximum;
            if (found == std::string::npos || !room) break;
            pieces.push_back(text.substr(position, found - position));
            position = found + 1;
        }
    }
    pieces.push_back(text.substr(position));
    return pieces;
}

} // namespace Quarvel
