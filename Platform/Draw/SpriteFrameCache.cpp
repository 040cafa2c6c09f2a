/*
 * Turns sprite sheets into named frames and keeps them in one process-wide table. The file loaders
 * find the texture and the sheet's text and hand both to addSpriteFramesWithString, which parses
 * the property list, reads the frames into plain entries through the small readers at the top, and
 * only then builds the frames. Additions go through addSpriteFrame, the one place that writes to
 * the table. The readers report a bad value by returning false, and one such result refuses the
 * whole sheet. Removal by file reads the sheet again for its names, since the table doesn't record
 * which sheet a frame came from.
 */
#include "Platform/Draw/SpriteFrameCache.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "Platform/Core/Log.h"
#include "Platform/Draw/PropertyList.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Files/FileUtils.h"

namespace platform {

namespace {

// Made by the first shared() and deleted by purge(); null in between, which is how shared() knows
// to build a new table.
SpriteFrameCache* instance = nullptr;

using Value = PropertyList::Value;

// The numbers of a "{a,b}" or "{{a,b},{c,d}}" text, braces and blanks ignored.
bool parseNumbers(const std::string& text, size_t count, float* out) {
    // Dropping the braces makes both shapes one flat list: "{{2,3},{40,50}}" becomes "2,3,40,50",
    // so nesting isn't checked, only the numbers and how many there are.
    std::string flat;
    for (char c : text) {
        if (c != '{' && c != '}' && c != ' ' && c != '\t') flat.push_back(c);
    }
    size_t found = 0;
    size_t start = 0;
    // The bound is inclusive so that a trailing comma gives one more, empty piece: "1,2," is
    // refused instead of being read as two numbers. An empty text fails the same way.
    while (start <= flat.size()) {
        size_t comma = flat.find(',', start);
        std::string piece = flat.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // The count is tested before the write below, so a text with too many numbers can't run
        // past the caller's array.
        if (piece.empty() || found == count) return false;
        char* stop = nullptr;
        // strtod sets errno on a range error but doesn't clear it on success, so an older error
        // would otherwise refuse a good number.
        errno = 0;
        double number = std::strtod(piece.c_str(), &stop);
        // Text left over after the number, as in "12px", fails the first test; "inf" and "nan",
        // which strtod accepts, fail the last.
        if (*stop != '\0' || errno == ERANGE || !std::isfinite(number)) return false;
        out[found++] = static_cast<float>(number);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return found == count;
}

// Leaves the caller's rect untouched on failure. The position may be negative, the width and
// height may not.
bool readRect(const Value* value, Rect* rect) {
    float n[4];
    if (!value || value->type != Value::Type::STRING || !parseNumbers(value->text, 4, n)) return false;
    if (n[2] < 0 || n[3] < 0) return false;
    *rect = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool readPoint(const Value* value, Vec2* point) {
    float n[2];
    if (!value || value->type != Value::Type::STRING || !parseNumbers(value->text, 2, n)) return false;
    *point = Vec2(n[0], n[1]);
    return true;
}

// Sizes are written like points, "{w,h}", so this borrows readPoint and adds the refusal of
// negative sides.
bool readSize(const Value* value, Size* size) {
    Vec2 p;
    if (!readPoint(value, &p) || p.x < 0 || p.y < 0) return false;
    *size = Size(p.x, p.y);
    return true;
}

// Takes numeric values only and leaves *out as it was on failure, so a caller can keep its
// default.
bool readFloat(const Value* value, float* out) {
    double number = 0;
    if (!value || !value->isNumber() || !value->asNumber(&number) || !std::isfinite(number)) return false;
    *out = static_cast<float>(number);
    return true;
}

// An absent flag is false; a present one must be a boolean.
bool readFlag(const Value* value, bool* out) {
    if (!value) {
        *out = false;
        return true;
    }
    // A flag written as a number or as text is refused rather than converted, and so fails its
    // frame.
    if (value->type != Value::Type::BOOLEAN) return false;
    *out = value->boolean;
    return true;
}

// One frame's data as read from the sheet, held without a texture until the whole sheet has proved
// readable. The defaults stand for keys that a format lacks or a frame leaves out.
struct FrameEntry {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Fills the entry by the key names of the given format. On false the entry and the aliases may be
// partly filled, so the caller must discard them. Aliases are appended, so the list has to start
// empty for each frame.
bool readFrame(const Value& frame, int format, FrameEntry* entry, std::vector<std::string>* aliases) {
    if (!frame.isDict()) return false;
    switch (format) {
    case 0: {
        float x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0;
        if (!readFloat(frame.find("x"), &x) || !readFloat(frame.find("y"), &y) ||
            !readFloat(frame.find("width"), &w) || !readFloat(frame.find("height"), &h) || w < 0 || h < 0) {
            return false;
        }
        // Offsets are lenient here: a missing or unreadable one counts as 0, while a bad offset in
        // the later formats fails the frame.
        if (!readFloat(frame.find("offsetX"), &ox)) ox = 0;
        if (!readFloat(frame.find("offsetY"), &oy)) oy = 0;
        // Without original sizes the picture counts as untrimmed and keeps its own width and
        // height. A size that is present must be a number.
        float ow = w, oh = h;
        if (frame.find("originalWidth") && !readFloat(frame.find("originalWidth"), &ow)) return false;
        if (frame.find("originalHeight") && !readFloat(frame.find("originalHeight"), &oh)) return false;
        entry->rect = Rect(x, y, w, h);
        entry->offset = Vec2(ox, oy);
        // The sign of an original size is dropped, so -64 is stored as 64.
        entry->originalSize = Size(std::fabs(ow), std::fabs(oh));
        return true;
    }
    case 1:
    case 2:
        if (!readRect(frame.find("frame"), &entry->rect)) return false;
        if (!readFlag(frame.find("rotated"), &entry->rotated)) return false;
        if (frame.find("offset") && !readPoint(frame.find("offset"), &entry->offset)) return false;
        // Set from the rect first, so that a frame without "sourceSize" measures what it draws.
        entry->originalSize = entry->rect.size;
        if (frame.find("sourceSize") && !readSize(frame.find("sourceSize"), &entry->originalSize)) return false;
        return true;
    case 3: {
        Size size;
        if (!readRect(frame.find("textureRect"), &entry->rect)) return false;
        // A readable "spriteSize" replaces the rect's size and an unreadable one is ignored. This
        // has to come before the original size is defaulted from the rect below.
        if (frame.find("spriteSize") && readSize(frame.find("spriteSize"), &size)) entry->rect.size = size;
        if (!readFlag(frame.find("textureRotated"), &entry->rotated)) return false;
        if (frame.find("spriteOffset") && !readPoint(frame.find("spriteOffset"), &entry->offset)) return false;
        entry->originalSize = entry->rect.size;
        if (frame.find("spriteSourceSize") && !readSize(frame.find("spriteSourceSize"), &entry->originalSize)) return false;
        if (const Value* list = frame.find("aliases")) {
            if (!list->isArray()) return false;
            // A single alias that is empty or not text fails the frame, and with it the sheet.
            for (const Value& alias : list->array) {
                if (alias.type != Value::Type::STRING || alias.text.empty()) return false;
                aliases->push_back(alias.text);
            }
        }
        return true;
    }
    default:
        return false;
    }
}

// Keeps the slash so that a file name can be appended directly: "ui/main.plist" gives "ui/", and
// "main.plist" gives an empty folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

// Builds the table on first use; after a purge the next call starts an empty one.
SpriteFrameCache& SpriteFrameCache::shared() {
    if (!instance) instance = new SpriteFrameCache();
    return *instance;
}

// References obtained from shared() before this call are dangling afterwards, so ask for the table
// again instead of keeping one.
void SpriteFrameCache::purge() {
    delete instance;
    instance = nullptr;
}

// The text is read once and parsed here only to find the texture's name; addSpriteFramesWithString
// parses it again for the frames.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    bool ok = false;
    const std::string fullPath = FileUtils::shared().fullPathForFilename(plist);
    std::string text = FileUtils::shared().getStringFromFile(fullPath, &ok);
    if (!ok) {
        log("SpriteFrameCache: cannot read sheet %s", plist.c_str());
        return false;
    }
    std::string textureFile;
    Value root;
    // A parse error is passed over at this point, because addSpriteFramesWithString meets the same
    // error and logs it with its message.
    if (PropertyList::parse(text, &root, nullptr)) {
        const Value* metadata = root.find("metadata");
        const Value* name = metadata ? metadata->find("textureFileName") : nullptr;
        if (name && name->type == Value::Type::STRING && !name->text.empty()) {
            // A relative name is taken from the folder of the path as the caller gave it, not from
            // the resolved full path.
            textureFile = FileUtils::isAbsolutePath(name->text) ? name->text : folderOf(plist) + name->text;
        }
    }
    if (textureFile.empty()) {
        size_t dot = plist.find_last_of('.');
        size_t slash = plist.find_last_of('/');
        // A dot before the last slash belongs to a folder, not to an extension: "ui.v2/main"
        // becomes "ui.v2/main.png", while "ui/main.plist" becomes "ui/main.png".
        textureFile = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                          ? plist + ".png"
                          : plist.substr(0, dot) + ".png";
    }
    Texture2D* texture = TextureCache::shared().addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: no texture %s for sheet %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithString(text, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* texture = TextureCache::shared().addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: no texture %s for sheet %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    bool ok = false;
    std::string text = FileUtils::shared().getStringFromFile(plist, &ok);
    if (!ok) {
        log("SpriteFrameCache: cannot read sheet %s", plist.c_str());
        return false;
    }
    if (!addSpriteFramesWithString(text, texture)) {
        log("SpriteFrameCache: sheet %s not loaded", plist.c_str());
        return false;
    }
    return true;
}

// The other loaders end here. False means that the table is unchanged, since the first addition
// comes after the last check.
bool SpriteFrameCache::addSpriteFramesWithString(const std::string& plistText, Texture2D* texture) {
    if (!texture) {
        log("SpriteFrameCache: a sheet needs a texture");
        return false;
    }
    Value root;
    std::string error;
    if (!PropertyList::parse(plistText, &root, &error)) {
        log("SpriteFrameCache: malformed sheet: %s", error.c_str());
        return false;
    }
    const Value* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        log("SpriteFrameCache: malformed sheet: no frames dictionary");
        return false;
    }
    // A sheet without metadata, or whose metadata names no format, is read as format 0.
    int format = 0;
    if (const Value* metadata = root.find("metadata")) {
        float number = 0;
        if (metadata->find("format")) {
            // A fractional format such as 2.5 is refused here instead of being cut down to 2.
            if (!readFloat(metadata->find("format"), &number) || number != std::floor(number)) {
                log("SpriteFrameCache: malformed sheet: bad format");
                return false;
            }
            format = saturatingInt(number);   // a huge number is refused below, not wrapped
        }
    }
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: unsupported sheet format %d", format);
        return false;
    }

    // Everything is read before anything is added, so a damaged sheet leaves no half.
    std::vector<std::pair<std::string, FrameEntry>> entries;
    for (const auto& item : frames->entries) {
        FrameEntry entry;
        // Fresh for each frame, as readFrame only appends to it.
        std::vector<std::string> aliases;
        if (item.first.empty() || !readFrame(item.second, format, &entry, &aliases)) {
            log("SpriteFrameCache: malformed sheet: bad frame \"%s\"", item.first.c_str());
            return false;
        }
        entries.emplace_back(item.first, entry);
        // An alias becomes an entry of its own with the same data, and so gets its own SpriteFrame
        // under its name.
        for (const std::string& alias : aliases) entries.emplace_back(alias, entry);
    }
    // Entries are added in sheet order, so when a name occurs twice the later one stays in the
    // table.
    for (const auto& item : entries) {
        const FrameEntry& e = item.second;
        addSpriteFrame(SpriteFrame::createWithTexture(texture, e.rect, e.rotated, e.offset, e.originalSize), item.first);
    }
    return true;
}

// A null frame or an empty name is ignored without a log, and whatever the table held stays.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    frames_.setObject(frame, name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    // The cast relies on addSpriteFrame being the only writer of the table, so that every object
    // in it is a SpriteFrame.
    return static_cast<SpriteFrame*>(frames_.objectForKey(name));
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.removeObjectForKey(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.removeAllObjects();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    // The names are collected from the file before the first removal; if the file can't be read
    // the list is empty and nothing is removed.
    for (const std::string& name : getSpriteFrameNamesInFile(plist)) frames_.removeObjectForKey(name);
}

// Looks only at the file, not at the table, and doesn't check the frames themselves, so it also
// works for a sheet that was never added.
std::vector<std::string> SpriteFrameCache::getSpriteFrameNamesInFile(const std::string& plist) {
    std::vector<std::string> names;
    bool ok = false;
    const std::string text = FileUtils::shared().getStringFromFile(plist, &ok);
    Value root;
    if (!ok || !PropertyList::parse(text, &root, nullptr)) {
        log("SpriteFrameCache: cannot read sheet %s", plist.c_str());
        return names;
    }
    const Value* frames = root.find("frames");
    if (!frames || !frames->isDict()) return names;
    for (const auto& item : frames->entries) {
        if (!item.first.empty()) names.push_back(item.first);
    }
    return names;
}

std::vector<std::string> SpriteFrameCache::getSpriteFrameNames() const {
    return frames_.allKeys();
}

} // namespace platform
