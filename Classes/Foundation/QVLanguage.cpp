/*
 * Loads the game's texts from a table of quoted cells and looks them up by bundle and key. init()
 * reads the file and load() sorts its rows into two trees, one for the device language and one for
 * English, which get() searches in that order. The named getters go through get() with a fixed
 * bundle, while getText() also fills placeholders from a printf-like argument list and returns C
 * strings that keep() holds for a while. shared() only creates the object, so init() must run
 * before texts can be found.
 */
#include "Foundation/QVLanguage.h"

#include <cmath>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVLocalFile.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVStringUtil.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"

namespace Quarvel {

namespace {

// Holds the one reference that purge() gives up; a later shared() then starts with a new object
// whose tables need init() again.
QVLanguage* s_instance = nullptr;

// The names of the printf-like placeholders, in the order the arguments fill them.
const char* const kPlaceholders[] = {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9"};
// Must equal the length of kPlaceholders, because getSkill() and getTextV() use it as the bound
// when they index that array.
const int kPlaceholderCount = 9;

// The closing quote of one cell, the comma and the opening quote of the next. With the outer
// quotes gone, "a","b" is a","b and splits into a and b; a comma alone inside a cell does not
// split it.
const char* const kCellSeparator = "\",\"";

// Lines end in LF or CRLF; a trailing CR is part of the line ending, not of the last cell.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    QVCommUtil::splitStr(text, "\n", lines);
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    return lines;
}

// A row without its outer quotes, cut into cells.
std::vector<std::string> cellsOf(const std::string& line) {
    // A line of fewer than two characters cannot hold both outer quotes, and the length check
    // keeps size() - 2 from wrapping around.
    const std::string inner = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
    std::vector<std::string> cells;
    QVCommUtil::splitStr(inner, kCellSeparator, cells);
    return cells;
}

// The index of the column with this name, or -1. When the name is repeated, last chooses between
// the final and the first match.
int columnOf(const std::vector<std::string>& columns, const std::string& name, bool last) {
    int found = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == name) {
            found = static_cast<int>(i);
            if (!last) return found;
        }
    }
    return found;
}

// The returned bundle is borrowed from the table, so callers do not release it. An entry that is
// not an object counts as missing.
QVData* bundleIn(QVData* table, const std::string& bundle) {
    if (!table) return nullptr;
    QVData* found = table->getItem(bundle.c_str());
    return found && found->getType() == QVData::DATA_TYPE_OBJECT ? found : nullptr;
}

} // namespace

QVLanguage* QVLanguage::shared() {
    if (!s_instance) s_instance = new QVLanguage();
    return s_instance;
}

void QVLanguage::purge() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

QVLanguage::~QVLanguage() {
    if (languageTable_) languageTable_->release();
    if (englishTable_) englishTable_->release();
    if (ownRandom_) ownRandom_->release();
}

void QVLanguage::init() {
    // Once both tables exist a further call does nothing, so a changed device language is not
    // picked up here.
    if (languageTable_ && englishTable_) return;
    if (languageTable_) languageTable_->release();
    if (englishTable_) englishTable_->release();
    languageTable_ = new QVData(QVData::DATA_TYPE_OBJECT);
    englishTable_ = new QVData(QVData::DATA_TYPE_OBJECT);

    std::string text;
    const std::string path = platform::FileUtils::shared().fullPathForFilename(kFileName);
    // When the file cannot be read the tables stay empty but present, and lookups give empty
    // strings.
    if (QVLocalFile::shared()->readAllText(path, text)) load(text);
    QVDevice::log("init QVLanguage finish");
}

void QVLanguage::load(const std::string& text) {
    const std::vector<std::string> lines = splitLines(text);
    if (lines.empty()) return;
    const std::vector<std::string> columns = cellsOf(lines[0]);
    const int typeColumn = columnOf(columns, "type", false);
    const int bundleColumn = columnOf(columns, "bundle", false);
    const int keyColumn = columnOf(columns, "key", false);
    const int enColumn = columnOf(columns, "en", false);
    if (typeColumn < 0 || bundleColumn < 0 || keyColumn < 0 || enColumn < 0) {
        platform::log("QVLanguage: %s lacks the type, bundle, key or en column", kFileName);
        return;
    }
    int languageColumn = columnOf(columns, QVDevice::getLanguage(), true);
    // A device language without its own column reads the English one, so both trees then get the
    // same texts.
    if (languageColumn < 0) languageColumn = enColumn;
    int needed = 0;
    // A row must reach the rightmost column used. With type, bundle, key, en and de at 0 to 4 and
    // "de" as the language, needed is 5, and shorter rows are skipped before any cell is indexed.
    for (int column : {typeColumn, bundleColumn, keyColumn, enColumn, languageColumn}) {
        if (column + 1 > needed) needed = column + 1;
    }

    // The header row passes through here too, but its type cell reads "type", so it stores no
    // text.
    for (const std::string& rawLine : lines) {
        if (rawLine.empty()) continue;
        // "[br]" becomes a line feed only now, after the text was cut into lines; done earlier, it
        // would break the row apart.
        const std::vector<std::string> cells =
            cellsOf(QVStringUtil::replace(rawLine, std::string("[br]"), std::string("\n")));
        if (static_cast<int>(cells.size()) < needed) continue;
        const std::string& bundle = cells[static_cast<size_t>(bundleColumn)];
        const std::string& key = cells[static_cast<size_t>(keyColumn)];
        QVData* languageBundle = bundleIn(languageTable_, bundle);
        QVData* englishBundle = bundleIn(englishTable_, bundle);
        if (!languageBundle) {
            languageBundle = new QVData(QVData::DATA_TYPE_OBJECT);
            languageTable_->set(bundle.c_str(), languageBundle);
            // The pointer is still used below, so it relies on the reference the table took in
            // set().
            languageBundle->release();
        }
        if (!englishBundle) {
            englishBundle = new QVData(QVData::DATA_TYPE_OBJECT);
            englishTable_->set(bundle.c_str(), englishBundle);
            englishBundle->release();
        }
        if (cells[static_cast<size_t>(typeColumn)] != "string") continue;
        const std::string& languageText = cells[static_cast<size_t>(languageColumn)];
        // An empty translation is left out so that get() finds no entry for it and falls back to
        // English.
        if (!languageText.empty()) languageBundle->set(key.c_str(), languageText);
        englishBundle->set(key.c_str(), cells[static_cast<size_t>(enColumn)]);
    }
}

std::string QVLanguage::get(const std::string& key, QVData* parameters, const std::string& bundle) {
    std::string lowerKey = key;
    // Keys are stored as the file spells them, so only those written in lower case there can be
    // found.
    QVStringUtil::toLower(lowerKey);
    QVData* languageBundle = bundleIn(languageTable_, bundle);
    // An unknown bundle ends the search at once; the fallback to "game" is only for a missing key
    // in a known bundle.
    if (!languageBundle) return std::string();
    QVData* entry = languageBundle->getItem(lowerKey.c_str());
    if (!entry) {
        QVData* englishBundle = bundleIn(englishTable_, bundle);
        if (englishBundle) entry = englishBundle->getItem(lowerKey.c_str());
    }
    if (!entry) {
        // Bundles whose name starts with "game" have no further fallback. This also ends the
        // recursion, which goes at most one level deep.
        if (bundle.compare(0, 4, "game") == 0) return std::string();
        return get(lowerKey, parameters, "game");
    }
    const std::string text = entry->getString();
    // Without parameters the text is returned with its placeholders still in it.
    if (!parameters || parameters->count() == 0) return text;
    return QVStringUtil::replace(text, parameters);
}

std::string QVLanguage::getActivityCenter(const std::string& key, QVData* p) { return get(key, p, "activityCenter"); }
std::string QVLanguage::getBuildings(const std::string& key, QVData* p) { return get(key, p, "buildings"); }
std::string QVLanguage::getGame(const std::string& key, QVData* p) { return get(key, p, "game"); }
std::string QVLanguage::getManual(const std::string& key, QVData* p) { return get(key, p, "manual"); }
std::string QVLanguage::getMessages(const std::string& key, QVData* p) { return get(key, p, "messages"); }
std::string QVLanguage::getMine(const std::string& key, QVData* p) { return get(key, p, "mine"); }
std::string QVLanguage::getNotice(const std::string& key, QVData* p) { return get(key, p, "notice"); }
std::string QVLanguage::getNpc(const std::string& key, QVData* p) { return get(key, p, "npc"); }
std::string QVLanguage::getRanks(const std::string& key, QVData* p) { return get(key, p, "ranks"); }
std::string QVLanguage::getStore(const std::string& key, QVData* p) { return get(key, p, "store"); }
std::string QVLanguage::getTutorials(const std::string& key, QVData* p) { return get(key, p, "tutorials"); }
std::string QVLanguage::getUnits(const std::string& key, QVData* p) { return get(key, p, "units"); }
std::string QVLanguage::getWmbasesinfo(const std::string& key, QVData* p) { return get(key, p, "wmbasesinfo"); }
std::string QVLanguage::getSkill(const std::string& key, QVData* p) { return get(key, p, "skill"); }

std::string QVLanguage::getSkill(const std::string& key, const std::vector<float>& values) {
    if (values.empty()) return get(key, nullptr, "skill");
    QVData* placeholders = new QVData(QVData::DATA_TYPE_OBJECT);
    for (size_t i = 0; i < values.size() && i < static_cast<size_t>(kPlaceholderCount); ++i) {
        // The sign is dropped, and magnitudes below 1 are shown as percentages: -0.25 becomes 25
        // with a percent sign, while 1.5 stays 1.5 and exactly 1 is not a percentage.
        const float magnitude = std::fabs(values[i]);
        const std::string text = magnitude < 1.0f ? QVCommUtil::float2String(magnitude * 100.0f) + "%"
                                                  : QVCommUtil::float2String(magnitude);
        placeholders->set(kPlaceholders[i], text);
    }
    std::string text = get(key, placeholders, "skill");
    placeholders->release();
    return text;
}

std::string QVLanguage::getTips(const std::string& key) { return get(key, nullptr, "tips"); }

std::string QVLanguage::getRandomTip() {
    QVRandom* random = random_;
    // random_ is used when it is set and is not released by the destructor; otherwise a generator
    // of its own is created once and kept until then.
    if (!random) {
        if (!ownRandom_) ownRandom_ = new QVRandom("");
        random = ownRandom_;
    }
    // The remainder picks the tip's key: a draw of 100 gives 100 - 94, key "6".
    return getTips(std::to_string(random->nextInt(500) % 47));
}

std::string QVLanguage::getResourceName(int type) {
    switch (type) {
    case 1: return get("metal_label", nullptr, "game");
    case 2: return get("oil_label", nullptr, "game");
    case 3: return get("credits_label", nullptr, "game");
    case 4: return get("time_label", nullptr, "game");
    default: return std::string();
    }
}

// The pointer stays valid until the kKeptTexts-th later call drops its text, so callers that need
// it longer must copy it. kKeptTexts has to be at least 1, or back() would run on an empty
// container.
const char* QVLanguage::keep(const std::string& text) {
    kept_.push_back(text);
    while (kept_.size() > kKeptTexts) kept_.pop_front();
    return kept_.back().c_str();
}

const char* QVLanguage::getText(const char* key, const char* bundleOrFormat, ...) {
    va_list arguments;
    va_start(arguments, bundleOrFormat);
    const char* text = getTextV(key ? key : "", bundleOrFormat, arguments);
    va_end(arguments);
    return text;
}

const char* QVLanguage::getText(const std::string& key, const char* bundleOrFormat, ...) {
    va_list arguments;
    va_start(arguments, bundleOrFormat);
    const char* text = getTextV(key, bundleOrFormat, arguments);
    va_end(arguments);
    return text;
}

const char* QVLanguage::getTextV(const std::string& key, const char* bundleOrFormat, va_list arguments) {
    const char* format = bundleOrFormat ? bundleOrFormat : "";
    // A non-empty argument that does not start with '%' is a bundle name, and the variable
    // arguments are left unread.
    if (format[0] != '\0' && format[0] != '%') return keep(get(key, nullptr, format));

    std::string bundle = "game";
    QVData* placeholders = nullptr;
    int filled = 0;
    auto fill = [&](const std::string& value) {
        // The caller has already taken the argument from the list, so a tenth value is dropped
        // without shifting what a later %@ reads.
        if (filled >= kPlaceholderCount) return;   // only v1..v9 exist
        if (!placeholders) placeholders = new QVData(QVData::DATA_TYPE_OBJECT);
        placeholders->set(kPlaceholders[filled++], value);
    };
    const char* error = nullptr;
    // Takes two-character items with nothing between them: "%d%s%@" with 5, "x" and "units" sets
    // v1 to 5 and v2 to x, then looks in units. "%d %s" fails at the blank.
    for (const char* item = format; *item != '\0'; item += 2) {
        if (item[0] != '%') {
            error = "表达式错误1";
            break;
        }
        // For a lone '%' at the end this is the zero byte, which falls to the error branch and
        // leaves the loop before item can step past the end.
        const char letter = item[1];
        if (letter == 'd') {
            fill(std::to_string(va_arg(arguments, int)));
        } else if (letter == 's') {
            const char* value = va_arg(arguments, const char*);
            fill(value ? value : "");
        } else if (letter == '@') {
            const char* value = va_arg(arguments, const char*);
            // Picks the bundle without using up a placeholder number, so in "%@%d" the number is
            // still v1.
            bundle = value ? value : "";
        } else {
            error = "表达式错误2";
            break;
        }
    }
    if (error) {
        platform::log("QVLanguage::getText %s [%s] key %s", error, format, key.c_str());
        if (placeholders) placeholders->release();
        // A bad format gives an empty string, never null.
        return keep(std::string());
    }
    const char* text = keep(get(key, placeholders, bundle));
    if (placeholders) placeholders->release();
    return text;
}

} // namespace Quarvel
