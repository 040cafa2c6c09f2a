/*
 * Passes a text through a table of words and replacements held in words_. filterWord calls setup
 * when the table is empty, and setup decodes the keyword file and enters its members through
 * addWord.
 */
#include "Foundation/QVWordFilter.h"

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLocalFile.h"
#include "Foundation/QVStringUtil.h"
#include "Platform/Files/FileUtils.h"

namespace Quarvel {

namespace {
QVWordFilter* s_shared = nullptr;
}

QVWordFilter* QVWordFilter::shared() {
    if (!s_shared) s_shared = new QVWordFilter();
    return s_shared;
}

void QVWordFilter::purge() {
    platform::releaseAndNull(s_shared);
}

QVWordFilter::QVWordFilter() = default;

QVWordFilter::~QVWordFilter() = default;

void QVWordFilter::setup() {
    std::string text;
    const std::string path = platform::FileUtils::shared().fullPathForFilename(KEYWORD_FILE);
    if (!QVLocalFile::shared()->readAllText(path, text)) return;
    QVData* table = QVJson::decode(text.c_str());
    if (!table) return;
    if (const QVData::Dictionary* members = table->getDictionary()) {
        for (const auto& member : *members) {
            // Made anew for each member, so no replacement carries over from the one before.
            std::string replacement;
            member.second->getString(replacement);
            addWord(member.first, replacement);
        }
    }
    table->release();
}

void QVWordFilter::addWord(const std::string& word, const std::string& replacement) {
    // An empty word would match nowhere; it is not entered.
    if (word.empty()) return;
    words_[word] = replacement;
}

void QVWordFilter::clear() {
    words_.clear();
}

std::string QVWordFilter::filterWord(const std::string& text) {
    if (text.empty()) return text;
    // While the table stays empty, each call with a non-empty text tries the file again.
    if (words_.empty()) setup();
    std::string result = text;
    // Each word searches the result of the earlier ones: with "abcd" to "xab" and "ab" to "*",
    // "abcd" ends as "x*".
    for (const auto& entry : words_) result = QVStringUtil::replace(result, entry.first, entry.second);
    return result;
}

} // namespace Quarvel
