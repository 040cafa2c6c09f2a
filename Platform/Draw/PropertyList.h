#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// Reads the XML property-list text that sprite sheets (and particle files) come in:
// <plist> around one value, values being <dict> (<key> then value, in order), <array>,
// <string>, <integer>, <real>, <true/>, <false/>, <date> and <data> (kept as text).
// Strict enough to refuse damaged files, small enough to trust: no external entities,
// a bounded nesting depth, and every failure answered as a message, never a crash.
class PropertyList {
public:
    struct Value {
        enum class Type { STRING, INTEGER, REAL, BOOLEAN, DATE, DATA, ARRAY, DICT };
        Type type = Type::STRING;
        std::string text;        // STRING, INTEGER, REAL, DATE, DATA: the element's text
        bool boolean = false;    // BOOLEAN
        std::vector<Value> array;                              // ARRAY
        std::vector<std::pair<std::string, Value>> entries;    // DICT, in file order

        bool isDict() const { return type == Type::DICT; }
        bool isArray() const { return type == Type::ARRAY; }
        bool isNumber() const { return type == Type::INTEGER || type == Type::REAL; }
        // The entry under the key in a dictionary (the first one), or null.
        const Value* find(const std::string& key) const;
        // Numbers as written; true for true; other values give false.
        bool asNumber(double* out) const;
    };

    // Parses the whole text into the root value. False with a message naming the
    // problem and its byte offset when the text is not a well-formed property list.
    static bool parse(const std::string& text, Value* root, std::string* error);

    static constexpr int MAX_DEPTH = 64;
};

} // namespace platform
