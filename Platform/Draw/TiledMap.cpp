/*
 * Reads a tile map by plain text search instead of an XML parser. TMXTiledMap::create loads the
 * file and passes its text to initWithText, which takes the sizes from the map tag, then walks the
 * layer tags in file order and turns each one's comma-separated data into a TMXLayer child. One
 * bad layer refuses the whole map, and create then deletes the half-built object. Tile reads and
 * writes on a finished layer both go through TMXLayer::index, which does the bounds checks.
 */
#include "Platform/Draw/TiledMap.h"

#include <cstdlib>

#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"

namespace platform {

namespace {

// The value of an attribute inside one XML start tag; empty when absent.
std::string attribute(const std::string& tag, const std::string& name) {
    // The leading space keeps "width" from matching inside "tilewidth". The match is literal, so
    // the value must follow in double quotes with no space around the equals sign.
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return "";
    const size_t begin = at + key.size();
    const size_t end = tag.find('"', begin);
    return end == std::string::npos ? "" : tag.substr(begin, end - begin);
}

// The largest map this reader keeps: a side of tiles, all tiles of a layer, and a side of
// one tile in points. Each side is checked alone before the product is taken, so that no
// product can wrap.
constexpr long kMaxSide = 4096;
// 4194304 tiles, for example 4096 x 1024; two sides at their own limit would give four times as
// many.
constexpr long kMaxTiles = 1L << 22;
constexpr long kMaxTileSide = 4096;

// A whole positive number, or -1.
long number(const std::string& text) {
    // strtol stops at the first character that is no digit, so "12px" leaves end at "p" and gives
    // -1, as "0" does. A value too large for long becomes the largest long, which the size limits
    // then refuse.
    if (text.empty()) return -1;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return (end && *end == '\0' && value > 0) ? value : -1;
}

// The start tag of the first element NAME at or after FROM; empty when none.
std::string startTag(const std::string& text, const std::string& name, size_t from, size_t* tagEnd) {
    // The space after the name keeps "<layer " from matching a longer element name that merely
    // begins with it.
    const size_t at = text.find("<" + name + " ", from);
    if (at == std::string::npos) return "";
    const size_t end = text.find('>', at);
    if (end == std::string::npos) return "";
    if (tagEnd) *tagEnd = end + 1;
    return text.substr(at, end - at + 1);
}

} // namespace

TMXLayer* TMXLayer::create(const std::string& name, const Size& layerSize, std::vector<uint32_t> gids) {
    TMXLayer* layer = createAutoreleased<TMXLayer>();
    layer->name_ = name;
    layer->layerSize_ = layerSize;
    layer->gids_ = std::move(gids);
    return layer;
}

bool TMXLayer::index(const Vec2& tile, size_t& out) const {
    // Compared before any conversion: a tile far outside (or not a number) has no int.
    if (!(tile.x >= 0 && tile.y >= 0 && tile.x < layerSize_.width && tile.y < layerSize_.height)) return false;
    const long column = static_cast<long>(tile.x);
    const long row = static_cast<long>(tile.y);
    const long width = static_cast<long>(layerSize_.width);
    const long height = static_cast<long>(layerSize_.height);
    // The first test compares with fractions, this one with whole tiles. In a layer 2.5 wide, x =
    // 2.2 passes above but gives column 2 of width 2, which would land in the next row.
    if (column >= width || row >= height) return false;
    // In a layer 10 wide, tile (3, 2) is entry 23. The comparison after it covers a gid list
    // shorter than the layer size promises.
    out = static_cast<size_t>(column + row * width);
    return out < gids_.size();
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tile) const {
    size_t i = 0;
    return index(tile, i) ? gids_[i] : 0;
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& tile) {
    size_t i = 0;
    if (index(tile, i)) gids_[i] = gid;
}

TMXTiledMap* TMXTiledMap::create(const std::string& file) {
    // Starts as false, so an empty path, for which no read is made, ends in the same refusal as a
    // failed read.
    bool ok = false;
    const std::string path = FileUtils::shared().fullPathForFilename(file);
    const std::string text = path.empty() ? std::string() : FileUtils::shared().getStringFromFile(path, &ok);
    if (!ok || text.empty()) {
        log("TMXTiledMap: %s: no such map", file.c_str());
        return nullptr;
    }
    TMXTiledMap* map = new TMXTiledMap();
    if (!map->init() || !map->initWithText(file, text)) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

bool TMXTiledMap::initWithText(const std::string& file, const std::string& text) {
    size_t after = 0;
    const std::string mapTag = startTag(text, "map", 0, &after);
    const long width = number(attribute(mapTag, "width"));
    const long height = number(attribute(mapTag, "height"));
    const long tileWidth = number(attribute(mapTag, "tilewidth"));
    const long tileHeight = number(attribute(mapTag, "tileheight"));
    if (mapTag.empty() || width < 0 || height < 0 || tileWidth < 0 || tileHeight < 0) {
        log("TMXTiledMap: %s: not a map (size or tile size missing)", file.c_str());
        return false;
    }
    // The order counts: width * height is evaluated once both sides are known to be at most 4096,
    // so it stays within 16777216 and fits even a 32-bit long.
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxTiles || tileWidth > kMaxTileSide ||
        tileHeight > kMaxTileSide) {
        log("TMXTiledMap: %s: a map of %ld x %ld tiles of %ld x %ld is larger than this reader takes", file.c_str(),
            width, height, tileWidth, tileHeight);
        return false;
    }
    mapSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    tileSize_ = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
    setContentSize(Size(mapSize_.width * tileSize_.width, mapSize_.height * tileSize_.height));
    size_t from = after;
    for (;;) {
        size_t tagEnd = 0;
        const std::string layerTag = startTag(text, "layer", from, &tagEnd);
        if (layerTag.empty()) break;
        const std::string name = attribute(layerTag, "name");
        const size_t dataTagEnd = text.find('>', text.find("<data", tagEnd));
        const size_t dataEnd = text.find("</data>", tagEnd);
        // Without a "<data" the inner find gives npos, and so does the search for ">" from there.
        // Testing that first keeps substr, which throws on such a start, from being reached. The
        // tag must mention csv; other encodings are refused.
        if (dataTagEnd == std::string::npos || dataEnd == std::string::npos || dataTagEnd > dataEnd ||
            text.substr(text.find("<data", tagEnd), dataTagEnd - text.find("<data", tagEnd)).find("csv") ==
                std::string::npos) {
            log("TMXTiledMap: %s: layer %s has no comma-separated data", file.c_str(), name.c_str());
            return false;
        }
        std::vector<uint32_t> gids;
        gids.reserve(static_cast<size_t>(width * height));
        const std::string data = text.substr(dataTagEnd + 1, dataEnd - dataTagEnd - 1);
        const char* p = data.c_str();
        while (*p) {
            if (*p >= '0' && *p <= '9') {
                char* end = nullptr;
                // strtoul moves end past the digits, so p lands on the separator that follows.
                // Unsigned parsing keeps gids that use the top bit of 32.
                gids.push_back(static_cast<uint32_t>(std::strtoul(p, &end, 10)));
                p = end;
            } else if (*p == ',' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
                ++p;
            } else {
                log("TMXTiledMap: %s: layer %s holds something that is no gid", file.c_str(), name.c_str());
                return false;
            }
        }
        // Separators are skipped without being counted, so "1,,2" and a trailing comma pass the
        // scan. This count is what proves the data complete: a 3 x 2 map needs exactly 6 gids, and
        // index relies on them lying row by row.
        if (gids.size() != static_cast<size_t>(width * height)) {
            log("TMXTiledMap: %s: layer %s has %zu gids for %ld tiles", file.c_str(), name.c_str(), gids.size(),
                width * height);
            return false;
        }
        TMXLayer* layer = TMXLayer::create(name, mapSize_, std::move(gids));
        addChild(layer);
        // layers_ stores plain pointers and takes no reference of its own, so the layer depends on
        // addChild to stay alive.
        layers_.push_back(layer);
        // The next search starts behind this layer's data. A map with no layers at all is
        // accepted.
        from = dataEnd;
    }
    return true;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (TMXLayer* layer : layers_)
        if (layer->getLayerName() == name) return layer;
    return nullptr;
}

} // namespace platform
