#pragma once

#include <cstdarg>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;
class QVRandom;

// Every text the player reads, by bundle ("game" for most of the interface, "units",
// "buildings", "tips"...) and lower-case key, from the language table "config/language.txt"
// in the device's language. A key missing there comes from the English column, then from
// bundle "game". Texts may hold placeholders "#name#" filled from a record's members;
// getText fills v1..v9 from printf-like arguments.
//
// The file: one row per line (LF or CRLF), every cell in double quotes, cells separated by
// a comma; "[br]" in a cell is a line break. The header row names the columns "type",
// "bundle", "key", "en" and one column per further language code; only rows of type
// "string" carry texts.
class QVLanguage : public platform::Ref {
public:
    static constexpr const char* kFileName = "config/language.txt";

    static QVLanguage* shared();   // empty tables until init()
    static void purge();

    // Loads the file; does nothing once both tables are there.
    void init();

    // The text of the key in the bundle, placeholders filled from the record's members;
    // the empty text when there is none.
    std::string get(const std::string& key, QVData* parameters, const std::string& bundle);

    std::string getActivityCenter(const std::string& key, QVData* parameters = nullptr);
    std::string getBuildings(const std::string& key, QVData* parameters = nullptr);
    std::string getGame(const std::string& key, QVData* parameters = nullptr);
    std::string getManual(const std::string& key, QVData* parameters = nullptr);
    std::string getMessages(const std::string& key, QVData* parameters = nullptr);
    std::string getMine(const std::string& key, QVData* parameters = nullptr);
    std::string getNotice(const std::string& key, QVData* parameters = nullptr);
    std::string getNpc(const std::string& key, QVData* parameters = nullptr);
    std::string getRanks(const std::string& key, QVData* parameters = nullptr);
    std::string getStore(const std::string& key, QVData* parameters = nullptr);
    std::string getTutorials(const std::string& key, QVData* parameters = nullptr);
    std::string getUnits(const std::string& key, QVData* parameters = nullptr);
    std::string getWmbasesinfo(const std::string& key, QVData* parameters = nullptr);
    std::string getSkill(const std::string& key, QVData* parameters = nullptr);
    // Bundle "skill" with v1..v9 taken from the values: a magnitude below 1 as a
    // percentage ("25%" for 0.25), any other as the magnitude; signs are dropped.
    std::string getSkill(const std::string& key, const std::vector<float>& values);
    std::string getTips(const std::string& key);
    // One of the tips "0" to "46", drawn from the general random generator.
    std::string getRandomTip();
    // 1 metal, 2 oil, 3 credits, 4 time; the empty text for any other type.
    std::string getResourceName(int type);

    // When bundleOrFormat is not empty and does not begin with "%", it names the bundle and
    // further arguments are ignored. Otherwise it is a row of items, each taking the next
    // argument: "%d" (int) and "%s" (C text) fill v1, v2, ... v9 in order; "%@" (C text)
    // names the bundle in place of "game". A malformed format is logged and gives "".
    // The pointer stays valid for the next kKeptTexts texts this class hands out.
    const char* getText(const char* key, const char* bundleOrFormat, ...);
    const char* getText(const std::string& key, const char* bundleOrFormat, ...);

    // The general random generator the tips are drawn from (not owned). Until one is set
    // the language draws from a generator of its own.
    void setRandom(QVRandom* random) { random_ = random; }

    static constexpr size_t kKeptTexts = 512;

    ~QVLanguage() override;

private:
    QVLanguage() = default;
    const char* getTextV(const std::string& key, const char* bundleOrFormat, va_list arguments);
    const char* keep(const std::string& text);
    void load(const std::string& text);

    QVData* languageTable_ = nullptr;
    QVData* englishTable_ = nullptr;
    // Texts handed out as C pointers; the oldest go once there are more than kKeptTexts,
    // so a long session does not grow without end.
    std::deque<std::string> kept_;
    QVRandom* random_ = nullptr;
    QVRandom* ownRandom_ = nullptr;
};

} // namespace Quarvel
