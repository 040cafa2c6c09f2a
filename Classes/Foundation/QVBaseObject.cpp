/*
 * Unpacks one record of a base into plain members, all in the constructor. Some fields have
 * alternative keys, and some are read only when present so that their initial values survive. The
 * hero list arrives as text, which readHeroes() splits into one QVData per hero type, owned by
 * this object until its destructor.
 */
#include "Foundation/QVBaseObject.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Foundation/QVData.h"

namespace Quarvel {

namespace {
// The whole numbers of a ":"-separated group; false when a part is not one.
bool readNumbers(const std::string& group, std::vector<int>& numbers) {
    std::stringstream parts(group);
    std::string part;
    // A trailing colon adds no part, so "1:2:" gives 1 and 2, while "1::2" fails. An empty group
    // succeeds with no numbers, so the caller must check the count.
    while (std::getline(parts, part, ':')) {
        if (part.empty()) return false;
        char* end = nullptr;
        const long value = std::strtol(part.c_str(), &end, 10);
        // Parsing stops at the first character that is no digit: "7x" leaves end at the x and the
        // group is refused.
        if (*end != '\0') return false;
        numbers.push_back(static_cast<int>(value));
    }
    return true;
}
} // namespace

QVBaseObject::QVBaseObject(QVData* record) {
    if (!record) return;
    baseId_ = record->getInteger("id");
    name_ = record->getString("n");
    unionName_ = record->getString("un");
    userId_ = record->getInteger("u");
    level_ = record->getInteger("l");
    lt_ = record->getInteger("lt");
    // The lootable amounts ("rr") stand in for the stocks ("r") where the server sends them.
    for (int type = 0; type < 5; ++type) {
        // Type 0 reads "rr1" if the record has it, else "r1"; each resource chooses separately.
        const std::string stock = "r" + std::to_string(type + 1);
        const std::string loot = "r" + stock;
        *resources_.stock(type) = record->getInteger(record->hasProperty(loot.c_str()) ? loot.c_str() : stock.c_str());
    }
    lid_ = record->getInteger("lid");
    flag_ = record->getInteger("f");
    honour_ = record->getInteger(record->hasProperty("h") ? "h" : "hn");
    unionIcon_ = record->getString("ui");
    hr_ = record->getInteger("hr") == 1;
    r_ = record->getBoolean("r");
    if (record->hasProperty("ir")) ir_ = record->getInteger("ir");
    if (record->hasProperty("al")) readHeroes(record->getString("al"));
    // Without "r" the initial value stays; the integer 1 gives false, anything else true.
    if (QVData* r = record->getItem("r")) rNotOne_ = !(r->isInteger() && r->getInteger() == 1);
    ahn_ = record->getInteger("ahn");
    a_ = record->getInteger("a");
    st_ = record->getInteger("st");
    d_ = record->getInteger("d");
    if (record->hasProperty("bt")) battleType_ = record->getInteger("bt");
    ld_ = record->getInteger("ld");
}

QVBaseObject::~QVBaseObject() {
    for (auto& entry : heroes_) entry.second->release();
}

void QVBaseObject::readHeroes(const std::string& text) {
    std::stringstream groups(text);
    std::string group;
    while (std::getline(groups, group, ',')) {
        std::vector<int> numbers;
        // "12:3:40:5" passes as hero type 12; a wrong count, a non-number or a type below 1 drops
        // that group alone.
        if (!readNumbers(group, numbers) || numbers.size() != 4 || numbers[0] <= 0) continue;
        if (heroes_.count(numbers[0])) continue;   // the first group of a hero type holds
        QVData* hero = new QVData(QVData::DATA_TYPE_OBJECT);
        hero->set("heroType", numbers[0]);
        hero->set("unitType", numbers[1]);
        hero->set("deployCount", numbers[2]);
        hero->set("deadCount", numbers[3]);
        // The map takes over the reference from new, so no retain is needed; the destructor
        // releases it.
        heroes_[numbers[0]] = hero;
    }
}

} // namespace Quarvel
