// The record layer against the parser it stands beside, shape by shape: reading a text
// into records (QVJson::decode, the records released) against cJSON's parse of the same
// bytes (cJSON_Parse, the tree deleted), and writing the records (QVData::toString)
// against cJSON's print of its tree of the same text (cJSON_PrintUnformatted, the text
// freed). Goals: reading at most 1.5 times cJSON's time, writing at most 1.0 times.
//
// Each case is a number of rounds; in each round both sides run alone, one after the
// other, the same number of times over the same bytes (each after one untimed run of its
// own), and the side that goes first alternates from round to round. A round gives one ratio (ours / cJSON); a case reports
// the median of its rounds' ratios, and the closing table lists every case's medians.
//
// Shapes: game records (stored bases as the server keeps them) of 1 MB and 20 MB, 300
// objects nested 500 deep, tweet-like records, texts dense with escapes, many doubles,
// the game's configuration files (Resources/config/*.json) and answers of the loopback
// game server (bench/data/answers, written by bench/data/capture_answers.py).

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdarg>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "RatioReporter.h"

namespace {

using Quarvel::QVData;
using Quarvel::QVJson;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 11;
// Each side of a round runs at least this long, so that the clock's grain does not count.
constexpr double kSideSeconds = 0.02;
constexpr double kReadGoal = 1.5;
constexpr double kWriteGoal = 1.0;

// A small fixed generator, so that every run reads the same texts.
class Lcg {
public:
    explicit Lcg(uint64_t seed) : state_(seed) {}
    uint32_t next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state_ >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
    double unit() { return next() / 2147483648.0; }

private:
    uint64_t state_;
};

void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(needed) + 1);
    std::vsnprintf(&out[start], static_cast<size_t>(needed) + 1, format, args);
    va_end(args);
    out.resize(start + static_cast<size_t>(needed));
}

// Stored bases as the game server keeps and answers them: resources, buildings with
// their timers, the army, heroes, research and the store, until the text reaches bytes.
std::string gameRecords(size_t bytes) {
    Lcg random(61);
    std::string s = "{\"code\":0,\"currenttime\":1798497598,\"bases\":[";
    for (int base = 0; s.size() < bytes; ++base) {
        if (base) s += ",";
        const int user = 100000 + base;
        appendf(s, "{\"userid\":%d,\"baseid\":%d,\"name\":\"Player%d\",\"level\":%d,\"honor\":%d,"
                   "\"hero_honor\":%d,\"basepoints\":%d,\"protected\":%d,\"lastuserbasesave\":%d,",
                user, user, user, 1 + random.below(40), random.below(5000), random.below(900),
                random.below(100000), random.below(2), 1798490000 + random.below(9000));
        appendf(s, "\"resources\":{\"r1\":%d,\"r2\":%d,\"r3\":%d,\"r4\":%d,\"r5\":%d},", random.below(2000000),
                random.below(2000000), random.below(50000), random.below(300), random.below(20));
        s += "\"buildingdata\":[";
        const int buildings = 30 + random.below(40);
        for (int b = 0; b < buildings; ++b) {
            appendf(s, "%s{\"id\":%d,\"t\":%d,\"l\":%d,\"x\":%d,\"y\":%d,\"s\":%d,\"ut\":%d,\"hp\":%d,\"r\":%d}",
                    b ? "," : "", b + 1, 1 + random.below(60), 1 + random.below(12), 4 + random.below(40),
                    4 + random.below(40), random.below(3), random.below(3) ? 0 : 1798490000 + random.below(90000),
                    100 + random.below(5000), random.below(4000));
        }
        s += "],\"monsters\":[";
        const int units = 10 + random.below(50);
        for (int u = 0; u < units; ++u) {
            appendf(s, "%s{\"id\":%d,\"t\":%d,\"c\":%d}", u ? "," : "", 500 + u, 300 + random.below(20),
                    random.below(6));
        }
        appendf(s, "],\"heroes\":[{\"id\":900,\"t\":%d,\"c\":1,\"q\":%d,\"l\":%d,\"sexp\":%d,\"skill\":\"%s\"}],",
                6000 + random.below(20), random.below(5), 1 + random.below(30), random.below(100000),
                random.below(2) ? "barrage" : "heal");
        appendf(s, "\"academy\":{\"302\":{\"l\":%d,\"t\":0},\"303\":{\"l\":%d,\"t\":%d},\"310\":{\"l\":%d,\"t\":0}},",
                random.below(10), random.below(10), random.below(2) ? 0 : 1798490000 + random.below(9000),
                random.below(10));
        appendf(s, "\"storedata\":{\"shield\":%d,\"builders\":%d,\"vip\":%s},\"inventory\":[%d,%d,%d]}",
                random.below(86400), 2 + random.below(4), random.below(2) ? "true" : "false", random.below(9),
                random.below(9), random.below(9));
    }
    return s + "]}";
}

// 300 objects, each a chain of 500 objects nested one in the other.
std::string deepNesting() {
    std::string s = "[";
    for (int object = 0; object < 300; ++object) {
        if (object) s += ",";
        for (int depth = 1; depth < 500; ++depth) appendf(s, "{\"d\":%d,\"c\":", depth);
        s += "{\"d\":500}";
        s.append(499, '}');
    }
    return s + "]";
}

// Statuses as a social network's timeline answers them: UTF-8 texts, escaped slashes in
// addresses, 64-bit ids as numbers and as texts, nulls, flags and nested users.
std::string tweets() {
    Lcg random(7);
    const char* texts[] = {
        "@aym0566x \\n\\n\xE5\x90\x8D\xE5\x89\x8D:\xE5\x89\x8D\xE7\x94\xB0\xE3\x81\x82\xE3\x82\x86\xE3\x81\xBF\\n"
        "\xE7\xAC\xAC\xE4\xB8\x80\xE5\x8D\xB0\xE8\xB1\xA1:"
        "\xE3\x81\xAA\xE3\x82\x93\xE3\x81\x8B\xE6\x80\x96\xEF\xBC\x81\xEF\xBC\x9F",
        "RT @KATANA77: \xE3\x81\x88\xE3\x81\xA3\xE3\x81\xA8\xE2\x80\xA6 http:\\/\\/t.co\\/PkCJAcSuYK",
        "Attack at dawn, bring the \\\"big guns\\\" \\u2014 and snacks \\ud83c\\udf55",
        "plain status text with a few words and nothing else in it at all",
    };
    std::string s = "{\"statuses\":[";
    for (int status = 0; status < 1000; ++status) {
        if (status) s += ",";
        const long long id = 505874924095815681ll + status * 7919ll;
        const int user = 1186275104 + random.below(100000);
        appendf(s, "{\"metadata\":{\"result_type\":\"recent\",\"iso_language_code\":\"ja\"},"
                   "\"created_at\":\"Sun Aug 31 00:%02d:%02d +0000 2014\",\"id\":%lld,\"id_str\":\"%lld\",",
                random.below(60), random.below(60), id, id);
        appendf(s, "\"text\":\"%s\",\"source\":\"<a href=\\\"http:\\/\\/twitter.com\\/download\\/iphone\\\" "
                   "rel=\\\"nofollow\\\">Twitter for iPhone<\\/a>\",\"truncated\":false,",
                texts[random.below(4)]);
        appendf(s, "\"in_reply_to_status_id\":null,\"in_reply_to_status_id_str\":null,\"in_reply_to_user_id\":%s,"
                   "\"in_reply_to_screen_name\":null,",
                random.below(2) ? "null" : "866260188");
        appendf(s, "\"user\":{\"id\":%d,\"id_str\":\"%d\",\"name\":\"\xE2\x98\x86Raider%d\xE2\x98\x86\","
                   "\"screen_name\":\"raider_%d\",\"location\":\"\",\"description\":\"%s\",\"url\":null,"
                   "\"entities\":{\"description\":{\"urls\":[]}},\"protected\":false,\"followers_count\":%d,"
                   "\"friends_count\":%d,\"listed_count\":%d,\"created_at\":\"Mon Feb 04 10:%02d:06 +0000 2013\","
                   "\"favourites_count\":%d,\"utc_offset\":null,\"time_zone\":null,\"geo_enabled\":false,"
                   "\"verified\":false,\"statuses_count\":%d,\"lang\":\"ja\",\"profile_background_color\":\"C0DEED\","
                   "\"profile_image_url\":\"http:\\/\\/pbs.twimg.com\\/profile_images\\/%d\\/a_normal.jpeg\","
                   "\"default_profile\":true,\"following\":false,\"notifications\":false},",
                user, user, status, status, texts[random.below(4)], random.below(5000), random.below(5000),
                random.below(50), random.below(60), random.below(9000), random.below(90000), user);
        appendf(s, "\"geo\":null,\"coordinates\":null,\"place\":null,\"contributors\":null,\"retweet_count\":%d,"
                   "\"favorite_count\":%d,\"entities\":{\"hashtags\":[],\"symbols\":[],\"urls\":[],"
                   "\"user_mentions\":[{\"screen_name\":\"aym0566x\",\"name\":\"\xE5\x89\x8D\xE7\x94\xB0\","
                   "\"id\":866260188,\"id_str\":\"866260188\",\"indices\":[0,9]}]},\"favorited\":false,"
                   "\"retweeted\":false,\"lang\":\"ja\"}",
                random.below(100), random.below(100));
    }
    return s + "],\"search_metadata\":{\"completed_in\":0.087,\"max_id\":505874924095815681,\"count\":1000}}";
}

// Chat lines and names dense with escapes: quotes, backslashes, line breaks, tabs,
// escaped slashes and \u escapes of accented, CJK and astral characters.
std::string escapes() {
    Lcg random(3);
    const char* pieces[] = {"\\\"", "\\\\", "\\n", "\\t", "\\/", "\\r", "\\u00e9", "\\u4e2d", "\\ud83d\\ude00",
                            "\\b", "\\f", "ab", "\\u0001"};
    std::string s = "[";
    for (int line = 0; line < 12000; ++line) {
        if (line) s += ",";
        s += "\"";
        const int length = 8 + random.below(24);
        for (int i = 0; i < length; ++i) s += pieces[random.below(13)];
        s += "\"";
    }
    return s + "]";
}

// Outlines of a map as coordinate pairs with 15 to 17 significant digits.
std::string doubles() {
    Lcg random(11);
    std::string s = "{\"type\":\"FeatureCollection\",\"features\":[";
    for (int feature = 0; feature < 40; ++feature) {
        if (feature) s += ",";
        s += "{\"type\":\"Feature\",\"properties\":{\"name\":\"Region\"},\"geometry\":{\"type\":\"Polygon\","
             "\"coordinates\":[[";
        for (int point = 0; point < 1200; ++point) {
            appendf(s, "%s[%.15f,%.15f]", point ? "," : "", -141.0 + random.unit() * 80.0,
                    41.5 + random.unit() * 40.0);
        }
        s += "]]}}";
    }
    return s + "]}";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file of the folder whose name ends in ".json", in name order.
std::vector<std::string> jsonFiles(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> texts;
    for (const std::string& name : names) texts.push_back(readFile(folder + "/" + name));
    return texts;
}

struct Shape {
    std::string name;
    std::vector<std::string> texts;   // one operation reads (or writes) each of them
    size_t bytes() const {
        size_t total = 0;
        for (const std::string& text : texts) total += text.size();
        return total;
    }
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"records_1MB", {gameRecords(1u << 20)}},
        {"records_20MB", {gameRecords(20u << 20)}},
        {"deep_300x500", {deepNesting()}},
        {"tweets", {tweets()}},
        {"escapes", {escapes()}},
        {"doubles", {doubles()}},
        {"config", jsonFiles(QV_SOURCE_ASSETS "/config")},
        {"answers", jsonFiles(QV_TOOLS_DIR "/../bench/data/answers")},
    };
    return all;
}

struct Figures {
    double ratio = 0;       // median of the rounds' ratios
    double oursMs = 0;      // median time of one operation
    double cjsonMs = 0;
};

std::map<std::string, Figures>& readFigures() {
    static std::map<std::string, Figures> figures;
    return figures;
}

std::map<std::string, Figures>& writeFigures() {
    static std::map<std::string, Figures> figures;
    return figures;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One side's time for repeats operations, after one untimed operation of its own: the
// heap the side meets is the one its own work leaves, not the other library's.
template <class Operation>
double secondsFor(int repeats, const Operation& operation) {
    operation();
    const auto start = Clock::now();
    for (int i = 0; i < repeats; ++i) operation();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The rounds of one case: each side alone, first side alternating, per-round ratios.
template <class Ours, class Theirs>
Figures race(benchmark::State& state, const Ours& ours, const Theirs& theirs) {
    // Warm both sides once and size the repeats on the slower of them.
    const double once = std::max(secondsFor(1, ours), secondsFor(1, theirs));
    const int repeats = std::max(1, static_cast<int>(kSideSeconds / std::max(once, 1e-9)));
    std::vector<double> ratios, oursTimes, theirTimes;
    int round = 0;
    for (auto _ : state) {
        double oursSeconds, theirSeconds;
        if (round % 2 == 0) {
            oursSeconds = secondsFor(repeats, ours);
            theirSeconds = secondsFor(repeats, theirs);
        } else {
            theirSeconds = secondsFor(repeats, theirs);
            oursSeconds = secondsFor(repeats, ours);
        }
        ratios.push_back(oursSeconds / theirSeconds);
        oursTimes.push_back(oursSeconds / repeats);
        theirTimes.push_back(theirSeconds / repeats);
        ++round;
    }
    Figures figures;
    figures.ratio = median(ratios);
    figures.oursMs = median(oursTimes) * 1e3;
    figures.cjsonMs = median(theirTimes) * 1e3;
    state.counters["ratio"] = figures.ratio;
    state.counters["ours_ms"] = figures.oursMs;
    state.counters["cjson_ms"] = figures.cjsonMs;
    state.counters["repeats"] = repeats;
    return figures;
}

void BM_Read(benchmark::State& state, const Shape* shape) {
    // Both readers must take every text, and the records must be those of cJSON's tree.
    for (const std::string& text : shape->texts) {
        cJSON* tree = cJSON_Parse(text.c_str());
        QVData* record = QVJson::decode(text.c_str());
        QVData* fromTree = tree ? QVJson::decode(static_cast<const cJSON*>(tree)) : nullptr;
        const bool same = record && fromTree && record->equals(fromTree) && fromTree->equals(record) &&
                          record->toString() == fromTree->toString();
        cJSON_Delete(tree);
        if (record) record->release();
        if (fromTree) fromTree->release();
        if (!same) {
            state.SkipWithError("the readers disagree on a text");
            return;
        }
    }
    const auto ours = [shape] {
        for (const std::string& text : shape->texts) {
            QVData* record = QVJson::decode(text.c_str());
            benchmark::DoNotOptimize(record);
            record->release();
        }
    };
    const auto theirs = [shape] {
        for (const std::string& text : shape->texts) {
            cJSON* tree = cJSON_Parse(text.c_str());
            benchmark::DoNotOptimize(tree);
            cJSON_Delete(tree);
        }
    };
    readFigures()[shape->name] = race(state, ours, theirs);
    state.SetBytesProcessed(static_cast<int64_t>(shape->bytes()) * state.iterations());
}

void BM_Write(benchmark::State& state, const Shape* shape) {
    std::vector<QVData*> records;
    std::vector<cJSON*> trees;
    for (const std::string& text : shape->texts) {
        records.push_back(QVJson::decode(text.c_str()));
        trees.push_back(cJSON_Parse(text.c_str()));
    }
    // Each write starts on an empty text, as cJSON's print does: the records are written
    // through a new array that holds them, whose text buffer is new every time.
    const auto ours = [&records] {
        for (QVData* record : records) {
            QVData* holder = new QVData(QVData::DATA_TYPE_ARRAY);
            holder->add(record);
            benchmark::DoNotOptimize(holder->toString().data());
            holder->release();
        }
    };
    const auto theirs = [&trees] {
        for (cJSON* tree : trees) {
            char* text = cJSON_PrintUnformatted(tree);
            benchmark::DoNotOptimize(text);
            cJSON_free(text);
        }
    };
    writeFigures()[shape->name] = race(state, ours, theirs);
    for (QVData* record : records) record->release();
    for (cJSON* tree : trees) cJSON_Delete(tree);
}

void printTable(const Quarvel::bench::RatioReporter&) {
    std::printf("\n%-14s %9s %12s %12s %11s %12s %12s\n", "shape", "KB", "read ratio", "read ms", "write ratio",
                "write ms", "");
    std::printf("%-14s %9s %12s %12s %11s %12s\n", "", "", "(goal 1.5)", "ours/cJSON", "(goal 1.0)", "ours/cJSON");
    bool met = true;
    for (const Shape& shape : shapes()) {
        const auto read = readFigures().find(shape.name);
        const auto write = writeFigures().find(shape.name);
        if (read == readFigures().end() && write == writeFigures().end()) continue;
        char readText[64] = "-", readMs[64] = "-", writeText[64] = "-", writeMs[64] = "-";
        if (read != readFigures().end()) {
            std::snprintf(readText, sizeof(readText), "%.2f", read->second.ratio);
            std::snprintf(readMs, sizeof(readMs), "%.3f/%.3f", read->second.oursMs, read->second.cjsonMs);
            met = met && read->second.ratio <= kReadGoal;
        }
        if (write != writeFigures().end()) {
            std::snprintf(writeText, sizeof(writeText), "%.2f", write->second.ratio);
            std::snprintf(writeMs, sizeof(writeMs), "%.3f/%.3f", write->second.oursMs, write->second.cjsonMs);
            met = met && write->second.ratio <= kWriteGoal;
        }
        std::printf("%-14s %9.0f %12s %12s %11s %12s\n", shape.name.c_str(), shape.bytes() / 1024.0, readText,
                    readMs, writeText, writeMs);
    }
    std::printf("median ratios of %d rounds; goals %s\n", kRounds, met ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv) {
    for (const Shape& shape : shapes()) {
        benchmark::RegisterBenchmark(("BM_Read/" + shape.name).c_str(), BM_Read, &shape)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kRounds);
        benchmark::RegisterBenchmark(("BM_Write/" + shape.name).c_str(), BM_Write, &shape)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kRounds);
    }
    return Quarvel::bench::runWithSummary(argc, argv, printTable);
}
