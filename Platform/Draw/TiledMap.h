#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Scene/Node.h"

namespace platform {

// One layer of a tiled map: a gid per tile (0: no tile), kept in memory.
class TMXLayer : public Node {
public:
    static TMXLayer* create(const std::string& name, const Size& layerSize, std::vector<uint32_t> gids);
    const std::string& getLayerName() const { return name_; }
    const Size& getLayerSize() const { return layerSize_; }
    // Tile (column, row); 0 outside the layer.
    uint32_t getTileGIDAt(const Vec2& tile) const;
    // Outside the layer nothing changes.
    void setTileGID(uint32_t gid, const Vec2& tile);

private:
    bool index(const Vec2& tile, size_t& out) const;

    std::string name_;
    Size layerSize_;
    std::vector<uint32_t> gids_;   // row by row from the top
};

// A tiled map read from a ".tmx" file (XML with its layers' data as comma-separated
// gids): its size in tiles, the size of a tile and its named layers. Drawing is not
// done here.
class TMXTiledMap : public Node {
public:
    // Null when the file is missing or is not a map this reader understands; the reason
    // is logged.
    static TMXTiledMap* create(const std::string& file);
    const Size& getMapSize() const { return mapSize_; }
    const Size& getTileSize() const { return tileSize_; }
    TMXLayer* getLayer(const std::string& name) const;   // null when absent

private:
    bool initWithText(const std::string& file, const std::string& text);

    Size mapSize_;
    Size tileSize_;
    std::vector<TMXLayer*> layers_;   // children
};

} // namespace platform
