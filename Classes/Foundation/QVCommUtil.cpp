/*
 * Gathers static helpers for time and duration texts, number and string conversion, segment
 * geometry, mirrored frame tables and small pieces of UI. Apart from the texts cached for itoa,
 * the helpers keep no state of their own. What depends on language, zoom, time zone or battle mode
 * is asked from shared objects on each call, so results follow the current settings. The helpers
 * that fill a node first remove its children, so they can be called again on the same node to
 * refresh it.
 */
#include "Foundation/QVCommUtil.h"

#include <regex.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <unordered_map>

#include "Foundation/IQVBattleClock.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVGameWorld.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLabelUtil.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStringUtil.h"
#include "Foundation/RTSDirector.h"
#include "Foundation/QVTextureController.h"
#include "Foundation/IQVMap.h"
#include "Foundation/QVMapManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/Node.h"

namespace Quarvel {

// lineIntersectRect compares with this exact value, so a missing crossing has to be returned as
// this constant and not as some other far point.
const platform::Vec2 QVCommUtil::NO_INTERSECTION(1000000, 1000000);

namespace {

// Float zero of the battle geometry.
constexpr float kEpsilon = 1.1920929e-7f;

// The integer texts handed out by itoa. The first kKeptNumbers distinct numbers are kept
// for the life of the process, so their pointers stay valid for ever and a number asked
// twice gives the same pointer. Numbers beyond that (a long session meets many, such as
// countdowns and amounts) go into a small ring, valid until kRingSize later such calls:
// the cache no longer grows without end.
constexpr size_t kKeptNumbers = 4096;
constexpr size_t kRingSize = 256;

struct IntegerTexts {
    std::unordered_map<int32_t, std::string> kept;   // nodes never move
    std::array<std::string, kRingSize> ring;
    // The ring slot that the next uncached number overwrites; after 255 it returns to 0.
    size_t next = 0;
};

// A function-local static is built on first use, so itoa also works when called while other files'
// static objects are being set up.
IntegerTexts& integerTexts() {
    static IntegerTexts texts;
    return texts;
}

std::string decimal(int32_t n) {
    // The longest text, "-2147483648", takes 11 characters and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", n);
    return buffer;
}

// A pattern that does not compile counts as no match. Without ^ and $ a pattern may match a part
// of the text, which is why isPassword has both.
bool matchesExtended(const char* pattern, const std::string& text) {
    regex_t expression;
    if (regcomp(&expression, pattern, REG_EXTENDED | REG_NOSUB) != 0) return false;
    bool matched = regexec(&expression, text.c_str(), 0, nullptr, 0) == 0;
    regfree(&expression);
    return matched;
}

// Left squared: comparing squares orders distances the same way and saves the square roots.
float squaredDistance(const platform::Vec2& a, const platform::Vec2& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

struct tm localTime(int32_t t) {
    time_t seconds = t;
    struct tm result;
    // Zeroed first, so that a failed conversion gives zero fields rather than uninitialised ones.
    std::memset(&result, 0, sizeof result);
    localtime_r(&seconds, &result);
    return result;
}

} // namespace

// --- clocks and dates ---------------------------------------------------------------

int32_t QVCommUtil::secondNow() {
    return static_cast<int32_t>(platform::Clock::epochSeconds());
}

int64_t QVCommUtil::millSecondNow() {
    // A replay is tested before a recording. secondNow and microSecondNow do not look at the
    // battle and read the platform clock even during a replay.
    const IQVBattleClock* battle = IQVBattleClock::shared();
    if (battle->isReplaying()) return battle->getReplayClock();
    if (battle->isRecording()) return battle->getRecordClock();
    return static_cast<int64_t>(microSecondNow() / 1000);
}

uint64_t QVCommUtil::microSecondNow() {
    // Rounded, because a product such as 1234566.9999 would lose a microsecond if it were
    // truncated.
    return static_cast<uint64_t>(std::llround(platform::Clock::nowSeconds() * 1e6));
}

int32_t QVCommUtil::getTimeByArea() {
    struct tm today = localTime(secondNow());
    // tm_gmtoff is seconds east of Greenwich; the game counts minutes west.
    long minutesWest = -today.tm_gmtoff / 60;
    // At two hours east of Greenwich, tm_gmtoff is 7200 and minutesWest is -120; with a timeZone
    // of 8 the hour becomes 8 - 2 = 6. A negative or too large hour is allowed, since mktime
    // carries it into the neighbouring day.
    today.tm_hour = QVGlobals::shared()->timeZone + static_cast<int>(minutesWest / 60);
    today.tm_min = 0;
    today.tm_sec = 0;
    return static_cast<int32_t>(mktime(&today));
}

std::string QVCommUtil::getTime(int32_t t) {
    struct tm local = localTime(t);
    char buffer[64];
    // tm_year counts from 1900 and tm_mon from 0. Fields are not padded, so five past nine reads
    // 9:5:0, and the three trailing spaces belong to the text.
    std::snprintf(buffer, sizeof buffer, "%d-%d-%d  %d:%d:%d   ", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buffer;
}

std::string QVCommUtil::getTimeDate(int32_t t) {
    struct tm local = localTime(t);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d-%d-%d ", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return buffer;
}

namespace {

// Appends the written parts of a duration: number then unit, at most maxParts of them;
// parts that are zero are skipped without counting.
std::string durationText(int32_t seconds, int maxParts, const std::string units[4]) {
    // Zero needs its own text: the loop below would skip all four parts and leave nothing.
    if (seconds == 0) return "0";
    if (seconds < 0 || maxParts <= 0) return "";
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds.
    const int32_t parts[4] = {seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60,
                              seconds % 60};
    std::string text;
    int written = 0;
    for (int i = 0; i < 4; ++i) {
        // Skipped before the count is tested, so 86405 seconds with maxParts 2 give 1 day and 5
        // seconds, not the day alone.
        if (parts[i] <= 0) continue;
        if (written >= maxParts) break;
        text += decimal(parts[i]) + units[i];
        ++written;
    }
    return text;
}

std::string gameText(const char* key) {
    return QVLanguage::shared()->get(key, nullptr, "game");
}

} // namespace

std::string QVCommUtil::getTimeAgo(int32_t t) {
    // Shifted by the server offset before t is subtracted, and widened so that the sum cannot
    // overflow 32 bits.
    int64_t now = static_cast<int64_t>(secondNow()) + IQVGameWorld::shared()->getServerTimeOffset();
    // A time that lies ahead of the adjusted clock counts as just now instead of giving negative
    // parts.
    int64_t elapsed = std::max<int64_t>(0, now - t);
    int days = static_cast<int>(elapsed / 86400);
    int hours = static_cast<int>(elapsed % 86400 / 3600);
    int minutes = static_cast<int>(elapsed % 3600 / 60);
    // Less than a minute has no part to show, as seconds are left out. For 90000 seconds the day
    // text and the hour text are joined, and the zero minutes are dropped.
    if (days == 0 && hours == 0 && minutes == 0) return gameText("chatui_time_now");
    QVLanguage* language = QVLanguage::shared();
    std::string text;
    if (days != 0) text += language->getText("chatui_time_d", "%d", days);
    if (hours != 0) text += language->getText("chatui_time_h", "%d", hours);
    if (minutes > 0) text += language->getText("chatui_time_m", "%d", minutes);
    return text;
}

std::string QVCommUtil::getClockTimeString(int32_t seconds, int maxParts, bool isShort) {
    // durationText gives the same answers, but returning here saves the four language lookups.
    if (seconds == 0) return "0";
    if (seconds < 0 || maxParts <= 0) return "";
    const std::string units[4] = {
        gameText(isShort ? "global_days_short" : "global_days"),
        gameText(isShort ? "global_hours_short" : "global_hours"),
        gameText(isShort ? "global_minutes_short" : "global_minutes"),
        gameText(isShort ? "global_seconds_short" : "global_seconds"),
    };
    return durationText(seconds, maxParts, units);
}

std::string QVCommUtil::getClockTimeString2(int32_t seconds, int maxParts) {
    std::string language = getLanguage();
    // The codes are compared whole, so a longer code such as "en-US" would get the plain letters
    // below.
    if (language == "zh-CN" || language == "zh-TW" || language == "en") {
        return getClockTimeString(seconds, maxParts, true);
    }
    const std::string units[4] = {"D", "H", "M", "S"};
    return durationText(seconds, maxParts, units);
}

std::string QVCommUtil::getLanguage() {
    return QVDevice::getLanguage();
}

std::string QVCommUtil::getClockTimeString3(int32_t seconds, int maxParts) {
    if (seconds == 0) return "0";
    if (seconds < 0 || maxParts <= 0) return "";
    const int32_t parts[4] = {seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60,
                              seconds % 60};
    std::string text;
    int written = 0;
    for (int i = 0; i < 4; ++i) {
        // Days and hours only when there are some; minutes and seconds always.
        if (i < 2 && parts[i] <= 0) continue;
        if (written >= maxParts) break;
        char buffer[16];
        // Only the seconds are padded, and they take no colon: with maxParts 4, 3725 seconds read
        // 1:2:05 and 45 seconds read 0:45.
        std::snprintf(buffer, sizeof buffer, i == 3 ? "%02d" : "%d:", parts[i]);
        text += buffer;
        ++written;
    }
    return text;
}

// --- numbers and texts --------------------------------------------------------------

const char* QVCommUtil::itoa(int32_t n) {
    // The cache is shared and has no lock, so calls are expected from one thread.
    IntegerTexts& texts = integerTexts();
    auto found = texts.kept.find(n);
    if (found != texts.kept.end()) return found->second.c_str();
    if (texts.kept.size() < kKeptNumbers) {
        // The pointer comes from the stored string, not from the temporary, and stays valid
        // because kept entries are neither changed nor erased.
        return texts.kept.emplace(n, decimal(n)).first->second.c_str();
    }
    // Ring texts are not looked up again, so asking twice for such a number uses two slots and
    // gives two pointers.
    std::string& slot = texts.ring[texts.next];
    texts.next = (texts.next + 1) % kRingSize;
    slot = decimal(n);
    return slot.c_str();
}

std::string QVCommUtil::int2String(int32_t n) {
    return decimal(n);
}

std::string QVCommUtil::float2String(float x) {
    std::ostringstream stream;
    // The stream's default of six significant digits applies: 0.1 stays 0.1, but 1234567 becomes
    // 1.23457e+06.
    stream << x;
    return stream.str();
}

int32_t QVCommUtil::float2int(float x) {
    // Adding 2^52 + 2^31 leaves the rounded value (plus 2^31) in the low mantissa bits;
    // the double addition rounds halves to even.
    double shifted = static_cast<double>(x) + 4503601774854144.0;   // 2^52 + 2^31
    uint64_t bits;
    // Copying the bytes is the defined way to see a double's bits; reading it through a cast
    // pointer is not.
    std::memcpy(&bits, &shifted, sizeof bits);
    uint32_t low = static_cast<uint32_t>(bits);
    // For -1 the low word is 0x7FFFFFFF, and the unsigned subtraction wraps to 0xFFFFFFFF, which
    // is -1 again. Of the halves, 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int32_t>(low - 2147483648u);
}

bool QVCommUtil::isNumber(const char* s) {
    // Accepts decimal digits after an optional sign, without spaces or a decimal point. The size
    // is not checked, so a long text can pass and still not fit an integer.
    if (!s || !*s) return false;
    if (*s != '+' && *s != '-' && !(*s >= '0' && *s <= '9')) return false;
    for (const char* c = s + 1; *c; ++c) {
        if (!(*c >= '0' && *c <= '9')) return false;
    }
    return true;
}

std::string& QVCommUtil::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;   // would never end
    size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Stepping over the inserted text keeps it from being searched again: replacing "a" by
        // "aa" in "aba" gives "aabaa" and ends.
        position += to.size();
    }
    return text;
}

std::string QVCommUtil::replaceEdit(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        if (c == '&' || c == '+') c = '*';
    }
    return result;
}

void QVCommUtil::splitStr(const std::string& text, const std::string& separator,
                          std::vector<std::string>& list) {
    // Pieces are appended and the list is not cleared. An empty text adds nothing, while empty
    // pieces are kept: "a,,b" gives "a", "" and "b", and "a," gives "a" and "".
    if (text.empty()) return;
    if (separator.empty()) {
        list.push_back(text);
        return;
    }
    size_t start = 0;
    size_t found;
    while ((found = text.find(separator, start)) != std::string::npos) {
        list.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    list.push_back(text.substr(start));
}

bool QVCommUtil::isEmail(const std::string& text) {
    return matchesExtended("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}", text);
}

bool QVCommUtil::isPassword(const std::string& text) {
    return matchesExtended("^[a-zA-Z0-9_]{8,16}$", text);
}

// --- geometry -----------------------------------------------------------------------

float QVCommUtil::normalizeAngle(float degrees) {
    // The angle is cut to hundredths of a degree and reduced to 0 up to 359.99. For example, -45
    // becomes -4500, then 31500, and returns 315.
    float hundredths = degrees * 100.0f;
    if (!std::isfinite(hundredths)) return 0;   // no angle to reduce
    double r = std::fmod(std::trunc(static_cast<double>(hundredths)), 36000.0);
    if (r < 0) r += 36000.0;
    return static_cast<float>(r * 0.01);
}

platform::Vec2 QVCommUtil::layer2Grid(const platform::Vec2& point) {
    return RTSDirector::getInstance()->layerToGrid(point, 1);
}

platform::Vec2 QVCommUtil::grid2Layer(const platform::Vec2& point) {
    return RTSDirector::getInstance()->gridToLayer(point, 1);
}

platform::Vec2 QVCommUtil::lineIntersectLine(const platform::Vec2& p1, const platform::Vec2& p2,
                                             const platform::Vec2& p3, const platform::Vec2& p4) {
    // Each segment's line is written as a * x + b * y + c = 0 and the pair is solved by
    // determinants. For (0,0)-(4,4) and (0,4)-(4,0), det is -32, c1 is 0 and c2 is 16, which gives
    // the crossing (2, 2).
    float a1 = p2.y - p1.y;
    float b1 = p1.x - p2.x;
    float a2 = p4.y - p3.y;
    float b2 = p3.x - p4.x;
    float det = a1 * b2 - a2 * b1;
    // A segment of no length and two segments on the same line also end here, the latter even when
    // they overlap.
    if (std::fabs(det) < kEpsilon) return NO_INTERSECTION;   // parallel
    float c1 = p2.x * p1.y - p1.x * p2.y;
    float c2 = p4.x * p3.y - p3.x * p4.y;
    platform::Vec2 crossing((b1 * c2 - b2 * c1) / det, (a2 * c1 - a1 * c2) / det);
    // On both segments only when no end point is farther than the segment is long.
    float length1 = squaredDistance(p1, p2);
    float length2 = squaredDistance(p3, p4);
    // The comparisons are strict, so a crossing exactly on an end point still counts.
    if (squaredDistance(crossing, p1) > length1 || squaredDistance(crossing, p2) > length1 ||
        squaredDistance(crossing, p3) > length2 || squaredDistance(crossing, p4) > length2) {
        return NO_INTERSECTION;
    }
    return crossing;
}

std::vector<platform::Vec2> QVCommUtil::lineIntersectRect(const platform::Vec2& p1, const platform::Vec2& p2,
                                                          const platform::Rect& rect) {
    float x = rect.origin.x;
    float y = rect.origin.y;
    float w = rect.size.width;
    float h = rect.size.height;
    // The first corner is repeated at the end, so that the fourth edge closes the rectangle.
    const platform::Vec2 corners[5] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
    std::vector<platform::Vec2> crossings;
    for (int edge = 0; edge < 4; ++edge) {
        // Crossings come in edge order, not by distance from p1. A segment through a corner can
        // list that point twice, and one wholly inside the rectangle gives an empty list.
        platform::Vec2 crossing = lineIntersectLine(p1, p2, corners[edge], corners[edge + 1]);
        if (crossing != NO_INTERSECTION) crossings.push_back(crossing);
    }
    return crossings;
}

std::map<int, int> QVCommUtil::getXFlipFrameIdxMap(int frameCount) {
    std::map<int, int> result;
    // The table is built for the divisors of 32; others would divide by zero below.
    if (frameCount <= 0 || frameCount > 32 || 32 % frameCount != 0) return result;
    const int n = frameCount;
    const int per = 32 / n;
    const float step = static_cast<float>(360.0 / n);
    // Turns an angle into a direction number from 0 to n - 1. With 8 frames, 0 degrees normalizes
    // to 315 and gives 7, while 45 degrees gives 6.
    auto direction = [n](float angle) {
        return static_cast<int>(normalizeAngle(-angle - 45.0f) * static_cast<float>(n) / 360.0f);
    };

    std::map<int, int> mirror;
    for (int i = 0; i < n; ++i) {
        float a = static_cast<float>(i) * step;
        // Pairs the angles strictly between 90 and 270 with their mirror image across the vertical
        // axis: 135 goes with 45 and 225 with 315. The map leads from the image's direction to
        // that of the original angle.
        if (!(a > 90.0f && a < 270.0f)) continue;
        float m = a <= 180.0f ? 180.0f - a : 540.0f - a;
        mirror.emplace(direction(m), direction(a));
    }

    int stored = 0;
    // The descending order decides the frame numbers: with 8, 16 or 32 frames the walk starts at
    // 315 degrees, which becomes frame 0. With 32 frames k ends at -3, and the negative angles
    // stand for those just below 360.
    for (int k = 28 / per; k >= -4 / per + 1; --k) {
        float c = static_cast<float>(k) * step;
        bool isStored = (c >= 0.0f && c <= 90.0f) || (c >= 270.0f && c < 360.0f) || c < 0.0f;
        if (!isStored) continue;
        int j = stored++;
        int d = direction(c);
        result.emplace(d, j);
        auto mirrored = mirror.find(d);
        // A negative index marks a direction that reuses a mirrored frame. Zero has no negative,
        // so frame 0 is marked with -n. For 8 frames, directions 0 to 7 get 0, 1, -8, -4, -3, 2, 3
        // and 4.
        if (mirrored != mirror.end()) result.emplace(mirrored->second, j == 0 ? -n : -j);
    }
    return result;
}

// --- UI helpers ---------------------------------------------------------------------

void QVCommUtil::getRGB(uint32_t colour, int out[3]) {
    // 0xFF8040 gives 255, 128 and 64; bits above the lowest 24 are ignored.
    out[0] = static_cast<int>((colour >> 16) & 0xff);
    out[1] = static_cast<int>((colour >> 8) & 0xff);
    out[2] = static_cast<int>(colour & 0xff);
}

void QVCommUtil::setButtonTitle(platform::ControlButton* button, const std::string& text) {
    QVLabelUtil::setButtonTitle(button, text, 0.9f, 0.75f);
}

bool QVCommUtil::hitTest(const platform::Node* node, const platform::Vec2& point) {
    // A node without a parent is never hit. Visibility and children are not looked at.
    if (!node || !node->getParent()) return false;
    const platform::Vec2 local = RTSDirector::getInstance()->convertToNodeSpace(node, point);
    const platform::Size& size = node->getContentSize();
    return platform::Rect(0, 0, size.width, size.height).containsPoint(local);
}

void QVCommUtil::adjustUIScale(platform::Node* node, float scaleAtMax, float scaleAtMin) {
    if (!node) return;
    IQVMap* map = QVMapManager::shared()->currentMap();
    IQVGameLayer* layer = IQVGameLayer::shared();
    // Without a map or a game layer the node keeps the scale it has.
    if (!map || !layer) return;
    float minZoom = map->getScaleMin();
    float maxZoom = map->getScaleMax();
    if (maxZoom == minZoom) return;   // no zoom range to follow
    float zoom = layer->getScale();
    // Linear between the two ends: with scales 0.5 and 1 and a zoom of 1 in the range 0.5 to 1.5,
    // the result is 0.75. The zoom is not clamped, so a value outside the range extends the line.
    float scale = (scaleAtMax - scaleAtMin) * (zoom - minZoom) / (maxZoom - minZoom) + scaleAtMin;
    node->setScale(scale * QVGlobals::shared()->getUIScale());
}

void QVCommUtil::setUpResourceGet(platform::Node* node, int type, const std::string& amountText,
                                  const char* iconFile, bool withBackground) {
    if (!node) return;
    node->removeAllChildren();
    std::string icon = iconFile ? iconFile : "";
    // The type matters only when no icon file is named. A type without an entry shows no icon, and
    // the label then starts at x = 0.
    if (icon.empty()) {
        switch (type) {
            case 0: icon = "icon_coin.png"; break;
            case 1: icon = "icon_oil.png"; break;
            case 2: icon = "icon_uranium.png"; break;
            case 6: icon = "images/icon/money.png"; break;
            case 7: icon = "images/icon/rank_1.png"; break;
            default: break;
        }
    }
    if (withBackground) {
        platform::Sprite* background = platform::Sprite::create("images/icon/bg_icon_01.png");
        if (background) {
            background->setAnchorPoint(platform::Vec2(0, 0));
            node->addChild(background);
        }
    }
    float iconWidth = 0;
    platform::Sprite* sprite = icon.empty() ? nullptr : QVTextureController::shared()->createSprite(icon);
    if (sprite) {
        const platform::Size& size = sprite->getContentSize();
        iconWidth = size.width;
        // Every icon is shown 50 x 50 points, whatever its image size.
        if (size.width > 0 && size.height > 0) {
            sprite->setScaleX(50.0f / size.width);
            sprite->setScaleY(50.0f / size.height);
        }
        sprite->setAnchorPoint(platform::Vec2(0, 0));
        sprite->setPosition(platform::Vec2(0, 0));
        node->addChild(sprite);
    }
    platform::Label* label = platform::Label::createWithSystemFont(amountText, "Helvetica-Bold", 25);
    if (label) {
        label->setAnchorPoint(platform::Vec2(0, 0));
        label->setPosition(platform::Vec2(iconWidth, 10));
        node->addChild(label);
    }
}

namespace {

// The glyph frame name part of one character of a sprite-sheet number, or empty when
// the character has no glyph.
std::string glyphName(const std::string& character) {
    // The escaped keys are three-byte UTF-8 characters, the length that setText cuts out for them,
    // so a new key has to keep to one or three bytes.
    static const std::map<std::string, std::string> names = {
        {"/", "backslash"}, {":", "colon"}, {"+", "plus"}, {"-", "minus"},
        {"\xE5\xA4\xA9", "D_zh"},   // day
        {"\xE6\x97\xB6", "H_zh"},   // hour, simplified
        {"\xE6\x99\x82", "H_tw"},   // hour, traditional
        {"\xE5\x88\x86", "M_zh"},   // minute
        {"\xE7\xA7\x92", "S_zh"},   // second
        {"\xEC\x9D\xBC", "D"},      // Korean day
        {"\xEC\x8B\x9C", "H"},      // Korean hour
        {"\xEB\xB6\x84", "M"},      // Korean minute
        {"\xEC\xB4\x88", "S"},      // Korean second
    };
    auto found = names.find(character);
    if (found != names.end()) return found->second;
    // A single unlisted character names its own glyph, as "7" does; a longer one has none and is
    // skipped by setText.
    return character.size() == 1 ? character : std::string();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void QVCommUtil::setText(platform::Node* node, const std::string& text, int style, int size) {
    // An empty text returns before the children are removed, so the old glyphs stay.
    if (!node || text.empty()) return;
    node->removeAllChildren();
    float x = 0;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == ' ') {
            x += 2;
            ++i;
            continue;
        }
        // "+" to "S" covers the digits and the signs; anything else is a three-byte
        // character, cut short at the end of a malformed text.
        size_t length = (byte >= 0x2B && byte <= 0x53) ? 1 : std::min<size_t>(3, text.size() - i);
        std::string character = text.substr(i, length);
        // Advanced before the skips below; otherwise a character without a glyph or sprite would
        // repeat for ever.
        i += length;
        std::string glyph = glyphName(character);
        if (glyph.empty()) continue;
        // Style 1, size 2 and the character "7" ask for the frame s1_2_7.png.
        platform::Sprite* sprite = QVTextureController::shared()->createSpriteWiteFrameName(
            QVStringUtil::format("s%d_%d_%s.png", style, size, glyph.c_str()));
        if (!sprite) continue;
        float width;
        float gap;
        // Digits advance by a fixed 10 whatever their image width, so numbers keep their spacing
        // as they change. By now i points at the next character: in "12" the first digit takes 10
        // + 1 and the last 10 + 7, 28 in total.
        if (length == 1 && isDigit(character[0])) {
            width = 10;
            gap = (i < text.size() && isDigit(text[i])) ? 1 : 7;
        } else {
            width = sprite->getContentSize().width * (QVDevice::isLowEnd() ? 2 : 1);
            gap = 1;
        }
        sprite->setPosition(platform::Vec2(x, 0));
        node->addChild(sprite);
        x += width + gap;
    }
    // The width includes the gap after the last glyph, and the height is left at 0.
    node->setContentSize(platform::Size(x, 0));
}

} // namespace Quarvel
