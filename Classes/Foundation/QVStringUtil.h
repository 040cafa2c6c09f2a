#pragma once

#include <string>
#include <vector>

namespace Quarvel {

class QVData;

// The text operations shared by the whole game: bounded formatting, comparison, search,
// placeholder replacement, the 32-bit hash key of names, lower-casing, the display
// length of mixed Latin and Chinese text, and splitting. Texts are byte strings; UTF-8
// passes through unchanged unless an operation says otherwise.
class QVStringUtil {
public:
    // Longest result of format, in bytes.
    static const int FORMAT_LIMIT = 10239;

    static std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // True when both are null or both hold the same bytes; false when only one is null.
    static bool equal(const char* a, const char* b);
    // Byte position of the first occurrence, -1 when absent.
    static int indexOf(const std::string& text, const char* what);

    // Replaces every occurrence, never searching an inserted text again; an empty to
    // deletes the occurrences.
    static std::string replace(const std::string& text, const std::string& from, const std::string& to);
    // As above with lengths; an empty or null text on either side leaves the copy unchanged.
    static std::string replace(const std::string& text, const char* from, int fromLength,
                               const char* to, int toLength);
    // Fills every "#key#" with the record member's text; an empty value leaves the
    // placeholder in place.
    static std::string replace(const std::string& text, QVData* record);

    // Magnitude of the 32-bit FNV-1 hash, bytes taken as signed; 0 for the empty text.
    static int calcHashKey(const std::string& text);
    // ASCII letters only; bytes of 0x80 and above stay.
    static void toLower(std::string& text);
    // Display width: 1 per ASCII byte, 2 per character of three UTF-8 bytes.
    static int getComplexLength(const char* text);
    // Pieces between any of the separator characters; a maximum above 0 bounds the
    // number of pieces (the last holds the rest). Always at least one piece.
    static std::vector<std::string> split(const std::string& text, const char* separators, int maximum = 0);
};

} // namespace Quarvel
