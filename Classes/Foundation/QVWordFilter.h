#pragma once

#include <map>
#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// Replaces unwanted words in text the player typed (a new player name, before it goes to
// the server) by the replacements listed in "config/keywords.json".
class QVWordFilter : public platform::Ref {
public:
    static constexpr const char* KEYWORD_FILE = "config/keywords.json";

    static QVWordFilter* shared();
    static void purge();

    ~QVWordFilter() override;

    // Loads the table from the keyword file; a missing or unreadable file leaves it as it is.
    void setup();
    // Enters one word; a word entered again takes the new replacement.
    void addWord(const std::string& word, const std::string& replacement);
    void clear();
    size_t wordCount() const { return words_.size(); }

    // The text with every word of the table replaced; loads the table first when it is
    // empty. The empty text is answered at once.
    std::string filterWord(const std::string& text);

private:
    QVWordFilter();

    // Longer words go first, so a short word never breaks up a longer one that contains
    // it; words of one length in byte order.
    struct LongestFirst {
        bool operator()(const std::string& a, const std::string& b) const {
            return a.size() != b.size() ? a.size() > b.size() : a < b;
        }
    };
    std::map<std::string, std::string, LongestFirst> words_;
};

} // namespace Quarvel
