#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"

namespace platform {
class ControlButton;
class Node;
}

namespace Quarvel {

// Static helpers shared by the whole game: the wall clock and the battle clock that
// makes replays repeat, duration and date texts, e-mail and password checks, number
// texts, text splitting, the battle's angle, line and direction-frame geometry.
class QVCommUtil {
public:
    // The point that lineIntersectLine answers when the segments do not cross.
    static const platform::Vec2 NO_INTERSECTION;

    // --- clocks and dates ---
    static int32_t secondNow();          // wall clock, whole seconds since 1970
    // Milliseconds: the replay's battle time while a recording plays, else the
    // recording's battle time while a battle is recorded, else the wall clock.
    static int64_t millSecondNow();
    static uint64_t microSecondNow();    // wall clock
    static int32_t getTimeByArea();      // today at the game's time-zone hour, local time
    static std::string getTime(int32_t t);       // "2026-1-5  3:04:05   " style, no zeros
    static std::string getTimeDate(int32_t t);   // "2026-1-5 "
    // The time since t on the server's clock in days, hours and minutes, or "now".
    static std::string getTimeAgo(int32_t t);
    // A duration in words, at most maxParts of days, hours, minutes and seconds; parts
    // that are zero are skipped and not counted.
    static std::string getClockTimeString(int32_t seconds, int maxParts, bool isShort);
    // The same with short units, or with D, H, M and S outside Chinese and English.
    static std::string getClockTimeString2(int32_t seconds, int maxParts);
    // A duration as colon-separated parts: 3725 seconds in at most 3 parts give "1:2:05".
    static std::string getClockTimeString3(int32_t seconds, int maxParts);

    // --- numbers and texts ---
    // The decimal text of n; the same number gives the same pointer, which stays valid
    // for the numbers kept (see the cache bound in the source).
    static const char* itoa(int32_t n);
    static std::string int2String(int32_t n);
    static std::string float2String(float x);
    static int32_t float2int(float x);   // nearest integer, halves to even
    static bool isNumber(const char* s);
    static std::string& replaceAll(std::string& text, const std::string& from, const std::string& to);
    static std::string replaceEdit(const std::string& text);
    static void splitStr(const std::string& text, const std::string& separator,
                         std::vector<std::string>& list);
    static std::string getLanguage();   // the device language
    static bool isEmail(const std::string& text);
    static bool isPassword(const std::string& text);

    // --- geometry of the battle ---
    static float normalizeAngle(float degrees);   // [0, 360) to 0.01 degree
    static platform::Vec2 layer2Grid(const platform::Vec2& point);
    static platform::Vec2 grid2Layer(const platform::Vec2& point);
    static platform::Vec2 lineIntersectLine(const platform::Vec2& p1, const platform::Vec2& p2,
                                            const platform::Vec2& p3, const platform::Vec2& p4);
    // Crossings with the left, top, right and bottom edges, in that order.
    static std::vector<platform::Vec2> lineIntersectRect(const platform::Vec2& p1, const platform::Vec2& p2,
                                                         const platform::Rect& rect);
    // Direction index to stored frame (>= 0) or mirrored stored frame (< 0) for 8, 16
    // or 32 direction frames; empty for a count that does not divide 32.
    static std::map<int, int> getXFlipFrameIdxMap(int frameCount);

    // --- UI helpers ---
    static void getRGB(uint32_t colour, int out[3]);
    // Fits the title into 90 % of the button's preferred width and 75 % of its height.
    static void setButtonTitle(platform::ControlButton* button, const std::string& text);
    // Whether a screen point (origin top left) falls on the node's content rectangle,
    // seen through the battle camera; false for a null node or one without a parent.
    static bool hitTest(const platform::Node* node, const platform::Vec2& point);
    // Scales a node with the map zoom: scaleAtMin at the smallest zoom, scaleAtMax at
    // the largest, in between linearly, times the UI scale.
    static void adjustUIScale(platform::Node* node, float scaleAtMax, float scaleAtMin);
    // Fills the node with a resource icon shown 50 x 50 and the amount beside it; the
    // icon is iconFile when given, else the type's (0 metal, 1 oil, 2 uranium, 6
    // credits, 7 rank).
    static void setUpResourceGet(platform::Node* node, int type, const std::string& amountText,
                                 const char* iconFile, bool withBackground);
    // Draws a short text of digits and time signs as a row of sprite-sheet glyphs named
    // "s<style>_<size>_<glyph>.png"; the node's content width becomes the row's width.
    static void setText(platform::Node* node, const std::string& text, int style, int size);
};

} // namespace Quarvel
