/*
 * Turns a script's text into checked ScriptLine records, and holds the file and number helpers
 * that go with it. Reading a file loads its text, splits each line into words, finds the event
 * named by the first word and tests the arguments before anything is run. The first bad line ends
 * the reading with its number in the error. The script's folder is filled in last, once every line
 * has passed.
 */
#include "ScriptReader.h"

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ScriptEvents.h"

namespace quarvel_launcher {

namespace {
// Events that took another name when the script language became one: a script written
// with the old name is told the new one.
const char* const kRenamed[][2] = {{"answer", "server"}, {"relaunch", "restart"}, {"payment", "pay"}};
}

// Cuts one line into words by their first character: a quote, a bracket or anything else. For
// example, pay "a b" {"n": 1} # x gives three words: pay, a b without its quotes, and {"n": 1}
// with its brackets and inner blank.
bool ScriptReader::split(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Seen only where a word would begin, so a#b stays one word, as does a # inside quotes or
        // JSON.
        if (c == '#') break;   // a comment runs to the end of the line
        if (c == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quoted text is not closed";
                return false;
            }
            // There is no escape here: the next quote ends the text. Two quotes side by side give
            // an empty word, which still counts as an argument.
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '{' || c == '[') {
            // JSON: up to the matching bracket, strings and their escapes skipped.
            int depth = 0;
            bool inString = false;
            size_t j = i;
            for (; j < line.size(); ++j) {
                const char d = line[j];
                if (inString) {
                    // Steps over the escaped character, so an escaped quote does not end the
                    // string.
                    if (d == '\\') ++j;
                    else if (d == '"') inString = false;
                    continue;
                }
                if (d == '"') inString = true;
                else if (d == '{' || d == '[') ++depth;
                else if ((d == '}' || d == ']') && --depth == 0) break;
            }
            // The matching bracket breaks out with j on it, so reaching the end means it was not
            // found. A backslash as the last character can carry j one past the size, hence >= and
            // not ==.
            if (j >= line.size()) {
                error = "a JSON argument is not closed";
                return false;
            }
            words.push_back(line.substr(i, j - i + 1));
            i = j + 1;
            continue;
        }
        size_t end = i;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return true;
}

// On failure, out keeps the lines accepted before the bad one, so a caller must go by the result
// and not by out.
bool ScriptReader::read(const std::string& text, std::vector<ScriptLine>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number matches the one an
        // editor shows.
        ++number;
        // getline leaves the carriage return of a CRLF ending in place.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::vector<std::string> words;
        std::string why;
        if (!split(raw, words, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        if (words.empty()) continue;
        ScriptLine line;
        line.number = number;
        line.event = words[0];
        line.args.assign(words.begin() + 1, words.end());
        const size_t comment = raw.find(" #");
        line.text = raw.substr(0, comment);
        while (!line.text.empty() && std::isspace(static_cast<unsigned char>(line.text.back()))) line.text.pop_back();
        const ScriptEvent* event = findScriptEvent(line.event);
        if (!event) {
            error = "line " + std::to_string(number) + ": unknown event '" + line.event + "'";
            for (const auto& renamed : kRenamed) {
                if (line.event == renamed[0]) error += " (now '" + std::string(renamed[1]) + "')";
            }
            return false;
        }
        const int count = static_cast<int>(line.args.size());
        // A negative maxArgs means there is no upper limit.
        if (count < event->minArgs || (event->maxArgs >= 0 && count > event->maxArgs)) {
            error = "line " + std::to_string(number) + ": " + line.event + " takes " + event->usage;
            return false;
        }
        // Runs after the count test, so a check may index as many arguments as minArgs demands. An
        // empty answer means accepted.
        if (event->check) {
            const std::string refused = event->check(line.args);
            if (!refused.empty()) {
                error = "line " + std::to_string(number) + ": " + line.event + ": " + refused;
                return false;
            }
        }
        out.push_back(line);
    }
    return true;
}

bool isDecimalNumber(const std::string& text) {
    // [+-] digits [. digits] [e [+-] digits], with a digit before or after the point: no
    // hexadecimal, no "inf" or "nan", no blanks, as strtod alone would take them.
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts the digits on both sides of the point together: "5." and ".5" pass, "." and "+" do
    // not.
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++exponent;
        // An exponent mark needs digits of its own, so "1e" and "1e+" are refused.
        if (exponent == 0) return false;
    }
    // Too large for a double ("1e999") is no number either.
    return i == text.size() && std::isfinite(std::strtod(text.c_str(), nullptr));
}

// False also when nothing exists at the path or stat fails.
bool isFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// On failure text is left as it was. An empty file succeeds with an empty text.
bool readTextFile(const std::string& path, std::string& text) {
    // A folder opens as a stream that reads nothing: it is no file.
    if (isFolder(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    return true;
}

bool ScriptReader::readFile(const std::string& path, std::vector<ScriptLine>& out, std::string& error) {
    std::string text;
    // Tested here as well, to give a folder its own message, since readTextFile would only answer
    // false.
    if (isFolder(path)) {
        error = "a folder, not a script file";
        return false;
    }
    if (!readTextFile(path, text)) {
        error = "cannot read the script " + path;
        return false;
    }
    if (!read(text, out, error)) return false;
    // Files a line names (a seed) are found beside the script.
    const size_t slash = path.rfind('/');
    // "scripts/a.txt" gives "scripts", and a bare "a.txt" gives ".".
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    for (ScriptLine& line : out) line.folder = folder;
    return true;
}

} // namespace quarvel_launcher
