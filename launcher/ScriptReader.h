#pragma once

#include <string>
#include <vector>

namespace quarvel_launcher {

// One event of a script: its line number, its name and its arguments (a JSON argument
// is one whole argument, braces and all; a quoted one loses its quotes).
struct ScriptLine {
    int number = 0;
    std::string event;
    std::vector<std::string> args;
    std::string text;   // the line as written, without its comment
    std::string folder;   // the folder of the script file it came from; empty for a text
};

// The whole contents of the file at PATH into TEXT; false when it cannot be opened or is
// a folder.
bool readTextFile(const std::string& path, std::string& text);
// Whether PATH names a folder.
bool isFolder(const std::string& path);
// A number as the script and the launcher's options write it: decimal, with an optional
// sign, point and exponent ("2", "0.5", "-1", "1e3") and finite; no hexadecimal, "inf" or blanks.
bool isDecimalNumber(const std::string& text);

// Reads a script: one event per line, blank lines and "#" comments skipped. Every event
// must be one the launcher knows, with a fitting number of arguments; otherwise the
// script is refused and the error names the line ("line 3: ...").
class ScriptReader {
public:
    // True when the whole text reads; the lines go to out, the first error to error.
    static bool read(const std::string& text, std::vector<ScriptLine>& out, std::string& error);
    static bool readFile(const std::string& path, std::vector<ScriptLine>& out, std::string& error);
    // Splits a line into words, keeping a JSON object or array and a quoted text whole and
    // dropping a comment; false (with the reason) for an unclosed bracket or quote.
    static bool split(const std::string& line, std::vector<std::string>& words, std::string& error);
};

} // namespace quarvel_launcher
