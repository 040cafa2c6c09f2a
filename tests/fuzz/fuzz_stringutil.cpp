// The text helpers over texts from outside (names, chat, server messages, form values),
// the word filter and the URL encoding.
// The input is cut at its first two NUL bytes into a text, a second text and a third one.

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStringUtil.h"
#include "Foundation/QVWordFilter.h"
#include "Platform/Text/UrlCodec.h"
#include "fuzz/FuzzSupport.h"

using Quarvel::QVCommUtil;
using Quarvel::QVData;
using Quarvel::QVStringUtil;

namespace {

std::string piece(const std::string& input, size_t& at) {
    if (at > input.size()) return std::string();
    size_t end = input.find('\0', at);
    if (end == std::string::npos) end = input.size();
    std::string out = input.substr(at, end - at);
    at = end + 1;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    const std::string input = fuzzsupport::text(data, size);
    size_t at = 0;
    const std::string text = piece(input, at);
    const std::string from = piece(input, at);
    const std::string to = at <= input.size() ? input.substr(at) : std::string();

    QVStringUtil::equal(text.c_str(), from.c_str());
    QVStringUtil::indexOf(text, from.c_str());
    QVStringUtil::replace(text, from, to);
    // The length forms take lengths from the caller; any length up to the text's own.
    const int fromLength = from.empty() ? static_cast<int>(size % 4) : static_cast<int>(from.size());
    QVStringUtil::replace(text, from.c_str(), fromLength, to.c_str(), static_cast<int>(to.size()));
    QVStringUtil::replace(text, nullptr, fromLength, to.c_str(), static_cast<int>(to.size()));
    QVStringUtil::calcHashKey(text);
    std::string lower = text;
    QVStringUtil::toLower(lower);
    QVStringUtil::getComplexLength(text.c_str());
    QVStringUtil::split(text, from.c_str());
    QVStringUtil::split(text, from.c_str(), static_cast<int>(size % 5));
    QVStringUtil::format("%s|%s", text.c_str(), to.c_str());

    QVData* record = Quarvel::QVJson::decode(to.c_str());
    if (record) {
        QVStringUtil::replace(text, record);
        record->release();
    }

    std::string edited = text;
    if (!from.empty()) QVCommUtil::replaceAll(edited, from, to);
    QVCommUtil::replaceEdit(text);
    QVCommUtil::isNumber(text.c_str());
    QVCommUtil::isEmail(text);
    QVCommUtil::isPassword(text);
    std::vector<std::string> pieces;
    if (!from.empty()) QVCommUtil::splitStr(text, from, pieces);

    // The word filter over a player's name, with the pattern as one more unwanted word.
    Quarvel::QVWordFilter* filter = Quarvel::QVWordFilter::shared();
    filter->clear();
    filter->addWord("darn", "****");
    filter->addWord(from, to);
    filter->filterWord(text);

    Quarvel::QVDevice::URLEncode(text);
    const std::string escaped = platform::UrlCodec::escape(text);
    if (platform::UrlCodec::unescape(escaped) != text) {
        std::fprintf(stderr, "escaped text does not read back\n");
        std::abort();
    }
    platform::UrlCodec::unescape(text);

    fuzzsupport::endInput();
    return 0;
}
