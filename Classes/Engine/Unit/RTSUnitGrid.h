#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "Platform/Core/Math.h"

namespace Quarvel {

class IRTSPlayer;
class IRTSUnit;
class IRTSUnitModel;

// The battle's spatial index of the unit list: every unit in square cells of the battle
// layer by its position, moved from cell to cell as its model moves, and looked up by id
// and by group. The searches that used to walk the whole list for each unit (targets,
// attack positions, a group's life) ask it for the few units near a point, then decide
// among them in list order exactly as the walk did.
//
// It files the list as it stands: a unit joining the list at its end is filed at once; a
// unit leaving it, or a change to what a listed unit is filed by (its id, group, owner,
// attributes or model: the models and units say so through touch()), has the next
// look-up file the whole list again. Positions move units between cells at once.
class RTSUnitGrid {
public:
    // 64 layer units a cell, 128 cells a side around the layer's origin: the base, its
    // surroundings and the deploy points. Units beyond (or at no number) are kept aside
    // and looked at by every search.
    static constexpr float kCell = 64.0f;
    static constexpr int kSide = 128;
    static constexpr float kOrigin = -kCell * kSide / 2;

    struct Entry {
        IRTSUnit* unit = nullptr;
        IRTSUnitModel* model = nullptr;   // null: filed nowhere (no search finds it)
        IRTSPlayer* owner = nullptr;
        uint32_t id = 0;
        bool structure = false;
        int layer = 0;   // the owner's cells
        int cell = -1;   // -1: aside
        int slot = 0;    // place in its cell's list (or the aside list)
    };

    // A cell's column or row for a layer coordinate: -1 below the grid (or no number),
    // kSide above it.
    static int cellOf(float v) {
        const float c = std::floor((v - kOrigin) / kCell);
        if (!(c >= 0)) return -1;
        return c < kSide ? static_cast<int>(c) : kSide;
    }
    // A cell's column or row without the grid's bounds, for points far outside (clamped
    // to +-2^20 cells, no number to the lowest).
    static int virtualCellOf(float v) {
        const float c = std::floor((v - kOrigin) / kCell);
        if (!(c > -1048576.0f)) return -1048576;
        return c < 1048576.0f ? static_cast<int>(c) : 1048576;
    }

    // A model's id, group or attributes changed; a unit's owner or model changed.
    static void touch(const IRTSUnitModel* model);
    static void touch(const IRTSUnit* unit);
    // A model's position changed: its unit moves to its new cell.
    static void moved(IRTSUnitModel* model);
    // A unit died or came back; lives() counts such changes, for answers kept across
    // look-ups that depend on who is alive.
    static void lifeChanged() { ++s_lives; }
    static unsigned long lives() { return s_lives; }

    RTSUnitGrid();
    ~RTSUnitGrid();
    RTSUnitGrid(const RTSUnitGrid&) = delete;
    RTSUnitGrid& operator=(const RTSUnitGrid&) = delete;

    // The unit list changed other than at its end.
    void listChanged() { stale_ = true; }
    // The list gained its last unit.
    void appended(const std::vector<IRTSUnit*>& units);
    // Brings the index up to the list when it is out of date.
    void sync(const std::vector<IRTSUnit*>& units);

    // Changes whenever the list is filed whole again.
    unsigned generation() const { return generation_; }
    // In list order; an entry's index is its place in the list.
    const std::vector<Entry>& entries() const { return entries_; }
    // Calls f with the entry index of each unit with the id, in list order, until f answers
    // true; answers whether one did.
    template <typename F>
    bool anyWithId(uint32_t id, const F& f) const {
        const int* begin = nullptr;
        const int* end = nullptr;
        sortedWithId(id, &begin, &end);
        for (const int* i = begin; i != end; ++i) {
            if (f(*i)) return true;
        }
        for (int i : recent_) {
            if (entries_[static_cast<size_t>(i)].id == id && f(i)) return true;
        }
        return false;
    }
    // The entry index of the first unit of the list with the id, or -1.
    int firstWithId(uint32_t id) const;
    // Entry indices of a group's units, in list order; null when it has none.
    const std::vector<int>* inContainer(unsigned container) const;
    // Entry indices of the structures, in list order.
    const std::vector<int>& structures() const { return structures_; }
    // Entry indices of the units outside the grid's cells, of every owner.
    const std::vector<int>& aside() const { return aside_; }

    // Appends the entry indices of every unit aside and of every unit whose cell meets the
    // square of half side reach about the point (unsorted), of the owners that owners(owner)
    // lets in.
    template <typename Owners>
    void near(const platform::Vec2& point, float reach, const Owners& owners, std::vector<int>& out) const {
        out.insert(out.end(), aside_.begin(), aside_.end());
        for (const Layer& layer : layers_) {
            if (!layer.inUse || layer.x1 < layer.x0 || (!layer.mixed && !owners(layer.owner))) continue;
            const int xa = std::max(layer.x0, virtualCellOf(point.x - reach));
            const int xb = std::min(layer.x1, virtualCellOf(point.x + reach));
            const int ya = std::max(layer.y0, virtualCellOf(point.y - reach));
            const int yb = std::min(layer.y1, virtualCellOf(point.y + reach));
            for (int y = ya; y <= yb; ++y) {
                for (int x = xa; x <= xb; ++x) {
                    const std::vector<int>& list = layer.cells[static_cast<size_t>(y * kSide + x)];
                    out.insert(out.end(), list.begin(), list.end());
                }
            }
        }
    }

    // Visits the cells about the point of the owners that owners(owner) lets in, ring by
    // ring (each ring one cell farther in both directions), with visit(entry indices);
    // before each ring, stop(lower) may end the walk, lower being less than the distance
    // from the point of any unit in that ring or beyond. The units aside are not visited.
    template <typename Owners, typename Visit, typename Stop>
    void rings(const platform::Vec2& point, const Owners& owners, const Visit& visit, const Stop& stop) const {
        const Layer* chosen[kLayers];
        int count = 0;
        int x0 = kSide, y0 = kSide, x1 = -1, y1 = -1;
        for (const Layer& layer : layers_) {
            if (!layer.inUse || layer.x1 < layer.x0 || (!layer.mixed && !owners(layer.owner))) continue;
            chosen[count++] = &layer;
            x0 = std::min(x0, layer.x0);
            y0 = std::min(y0, layer.y0);
            x1 = std::max(x1, layer.x1);
            y1 = std::max(y1, layer.y1);
        }
        if (count == 0) return;
        const int cx = virtualCellOf(point.x);
        const int cy = virtualCellOf(point.y);
        // The rings that meet the box of the occupied cells.
        const int first = std::max(std::max(0, std::max(x0 - cx, cx - x1)), std::max(y0 - cy, cy - y1));
        const int last = std::max(std::max(cx - x0, x1 - cx), std::max(cy - y0, y1 - cy));
        auto cell = [&](int x, int y) {
            for (int k = 0; k < count; ++k) {
                const std::vector<int>& list = chosen[k]->cells[static_cast<size_t>(y * kSide + x)];
                if (!list.empty()) visit(list);
            }
        };
        for (int r = first; r <= last; ++r) {
            // A cell r rings out lies at least r - 1 cells away; a unit's cell is reckoned
            // from its rounded position, a unit of the layer less.
            if (r >= 1 && stop(static_cast<double>(r - 1) * kCell - 1)) return;
            const int ya = std::max(y0, cy - r);
            const int yb = std::min(y1, cy + r);
            for (int y = ya; y <= yb; ++y) {
                if (y == cy - r || y == cy + r) {
                    const int xb = std::min(x1, cx + r);
                    for (int x = std::max(x0, cx - r); x <= xb; ++x) cell(x, y);
                } else {
                    if (cx - r >= x0 && cx - r <= x1) cell(cx - r, y);
                    if (r > 0 && cx + r >= x0 && cx + r <= x1) cell(cx + r, y);
                }
            }
        }
    }

private:
    // The cells of one owner's units; the last layer takes the owners beyond the others.
    static constexpr int kLayers = 4;
    struct Layer {
        IRTSPlayer* owner = nullptr;
        bool inUse = false;
        bool mixed = false;   // every owner beyond the other layers'
        std::vector<std::vector<int>> cells;   // kSide * kSide, row by row, once in use
        std::vector<int> used;                 // cells holding entries since the last rebuild
        std::vector<char> marked;              // the cells in used
        int x0 = kSide, y0 = kSide, x1 = -1, y1 = -1;
    };

    void rebuild(const std::vector<IRTSUnit*>& units);
    void file(int index);
    int layerOf(IRTSPlayer* owner);
    void place(int index);
    void sortIds();
    void sortedWithId(uint32_t id, const int** begin, const int** end) const;
    bool files(const IRTSUnitModel* model) const;
    bool files(const IRTSUnit* unit) const;
    void onMoved(IRTSUnitModel* model);

    static RTSUnitGrid* s_live;   // the unit manager's
    static unsigned long s_lives;

    std::vector<Entry> entries_;
    std::vector<Layer> layers_;
    std::vector<int> aside_;
    std::vector<int> structures_;
    std::vector<IRTSUnit*> unfiled_;        // listed units without a model
    std::vector<std::pair<uint32_t, int>> ids_;   // by id, then list order
    std::vector<int> idOrder_;                    // ids_' entry indices
    std::vector<int> recent_;                     // entries filed since ids_ was sorted
    // For the small ids a battle hands out, where their run starts in ids_ and its length.
    static constexpr uint32_t kDirectIds = 4096;
    std::vector<std::pair<int, int>> direct_;
    std::map<unsigned, std::vector<int>> containers_;
    unsigned generation_ = 0;
    bool stale_ = true;
};

} // namespace Quarvel
