/*
 * Mirrors the unit list in entries_, place by place, while the cell, id, group and structure lists
 * hold indices into it. A model carries its entry's index and the generation that filed it, so its
 * entry is found without a search. A move shifts the unit to its new cell at once, and a unit
 * added at the end is filed by itself. Other changes only set stale_, and sync() then rebuilds the
 * whole index, so it has to run before any look-up.
 */
#include "Engine/Unit/RTSUnitGrid.h"

#include <algorithm>

#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

RTSUnitGrid* RTSUnitGrid::s_live = nullptr;
unsigned long RTSUnitGrid::s_lives = 0;

namespace {
// Generations count across every grid, so that a model filed by an earlier grid is never
// taken for one of the current grid's.
unsigned s_generations = 0;
// Beyond this many units filed one by one, the ids are sorted again.
constexpr size_t kRecentIds = 64;
} // namespace

RTSUnitGrid::RTSUnitGrid() : layers_(kLayers) {
    layers_.back().mixed = true;
    s_live = this;
}

RTSUnitGrid::~RTSUnitGrid() {
    // A grid made later may have taken the place already, and it must stay registered.
    if (s_live == this) s_live = nullptr;
}

void RTSUnitGrid::touch(const IRTSUnitModel* model) {
    if (s_live && s_live->files(model)) s_live->stale_ = true;
}

void RTSUnitGrid::touch(const IRTSUnit* unit) {
    if (s_live && s_live->files(unit)) s_live->stale_ = true;
}

void RTSUnitGrid::moved(IRTSUnitModel* model) {
    if (s_live) s_live->onMoved(model);
}

bool RTSUnitGrid::files(const IRTSUnitModel* model) const {
    // An index already out of date answers false too: it is filed whole anyway, so there is
    // nothing left to mark or move.
    if (stale_ || !model || model->gridGeneration_ != generation_) return false;
    const int index = model->gridSlot_;
    return index >= 0 && index < static_cast<int>(entries_.size()) &&
           entries_[static_cast<size_t>(index)].model == model;
}

bool RTSUnitGrid::files(const IRTSUnit* unit) const {
    if (stale_ || !unit) return false;
    // The entry is found through the model the unit has now. A change of model is therefore
    // noticed here only while the filed model is still in place, or while a unit filed without a
    // model still has none.
    const IRTSUnitModel* model = unit->getModel();
    if (!model) return std::find(unfiled_.begin(), unfiled_.end(), unit) != unfiled_.end();
    return files(model) && entries_[static_cast<size_t>(model->gridSlot_)].unit == unit;
}

void RTSUnitGrid::sync(const std::vector<IRTSUnit*>& units) {
    if (stale_) rebuild(units);
}

void RTSUnitGrid::appended(const std::vector<IRTSUnit*>& units) {
    if (stale_) return;
    // Exactly one more unit than entries is expected: with 10 entries a list of 11 files the last
    // unit, and a list of 12 has everything filed again.
    if (units.size() != entries_.size() + 1) {
        stale_ = true;
        return;
    }
    Entry entry;
    entry.unit = units.back();
    entry.model = entry.unit ? entry.unit->getModel() : nullptr;
    entries_.push_back(entry);
    file(static_cast<int>(entries_.size()) - 1);
    // Recent entries stand later in the list than all the sorted ones, so anyWithId() keeps list
    // order by reading them second. The 65th recent entry brings the next sort.
    if (recent_.size() > kRecentIds) sortIds();
}

void RTSUnitGrid::rebuild(const std::vector<IRTSUnit*>& units) {
    for (Layer& layer : layers_) {
        // Only the cells noted as used are cleared, which spares a walk over all 16384 cells of
        // each layer.
        for (int c : layer.used) {
            layer.cells[static_cast<size_t>(c)].clear();
            layer.marked[static_cast<size_t>(c)] = 0;
        }
        layer.used.clear();
        layer.owner = nullptr;
        layer.inUse = false;
        // An empty box has its low corner above its high one, which makes searches skip the layer.
        // A first unit in column 70 turns 128 and -1 into 70 and 70; after that the box only grows
        // until the next rebuild.
        layer.x0 = layer.y0 = kSide;
        layer.x1 = layer.y1 = -1;
    }
    aside_.clear();
    structures_.clear();
    unfiled_.clear();
    ids_.clear();
    recent_.clear();
    containers_.clear();
    entries_.clear();
    // The new number makes the indices kept in all models invalid in one step.
    generation_ = ++s_generations;
    entries_.reserve(units.size());
    for (IRTSUnit* unit : units) {
        Entry entry;
        entry.unit = unit;
        entry.model = unit ? unit->getModel() : nullptr;
        entries_.push_back(entry);
    }
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) file(i);
    sortIds();
    stale_ = false;
}

void RTSUnitGrid::file(int index) {
    Entry& entry = entries_[static_cast<size_t>(index)];
    if (!entry.model) {
        // Remembered so that touch() still recognises the unit, although it is in no cell and no
        // id list.
        if (entry.unit) unfiled_.push_back(entry.unit);
        return;
    }
    entry.owner = entry.unit->getOwnerPlayer();
    entry.id = entry.model->getId();
    entry.structure = entry.unit->isStructure();
    entry.layer = layerOf(entry.owner);
    entry.model->gridSlot_ = index;
    entry.model->gridGeneration_ = generation_;
    recent_.push_back(index);
    containers_[entry.model->getContainer()].push_back(index);
    if (entry.structure) structures_.push_back(index);
    place(index);
}

int RTSUnitGrid::layerOf(IRTSPlayer* owner) {
    const int mixed = kLayers - 1;
    for (int k = 0; k < mixed; ++k) {
        Layer& layer = layers_[static_cast<size_t>(k)];
        if (layer.inUse && layer.owner == owner) return k;
        // Layers are taken in order, so the first free one proves that the owner has none yet.
        if (!layer.inUse) {
            layer.inUse = true;
            layer.owner = owner;
            return k;
        }
    }
    // The fourth and later owners share this layer, and near() and rings() visit it whatever
    // owners() answers. Callers can thus get units of owners they did not ask for.
    layers_[static_cast<size_t>(mixed)].inUse = true;
    return mixed;
}

void RTSUnitGrid::sortIds() {
    for (int index : recent_) ids_.emplace_back(entries_[static_cast<size_t>(index)].id, index);
    recent_.clear();
    // Pairs sort by id and then by index, so units with the same id stay in list order.
    std::sort(ids_.begin(), ids_.end());
    idOrder_.clear();
    idOrder_.reserve(ids_.size());
    for (const auto& id : ids_) idOrder_.push_back(id.second);
    direct_.clear();
    // Sorted pairs (3, 0), (3, 4), (7, 1) give run (0, 2) for id 3 and (2, 1) for id 7: start and
    // length within idOrder_. The ids ascend, so the first one too large for the table ends the
    // loop.
    for (size_t k = 0; k < ids_.size(); ++k) {
        const uint32_t id = ids_[k].first;
        if (id >= kDirectIds) break;
        if (direct_.size() <= id) direct_.resize(id + 1, std::make_pair(0, 0));
        if (direct_[id].second == 0) direct_[id].first = static_cast<int>(k);
        ++direct_[id].second;
    }
}

void RTSUnitGrid::place(int index) {
    Entry& entry = entries_[static_cast<size_t>(index)];
    const platform::Vec2& p = entry.model->getPosition();
    const int x = cellOf(p.x);
    const int y = cellOf(p.y);
    // The cells cover -4096 up to, but not including, 4096 on both axes.
    if (x < 0 || x >= kSide || y < 0 || y >= kSide) {
        entry.cell = -1;
        entry.slot = static_cast<int>(aside_.size());
        aside_.push_back(index);
        return;
    }
    Layer& layer = layers_[static_cast<size_t>(entry.layer)];
    if (layer.cells.empty()) {
        layer.cells.resize(static_cast<size_t>(kSide) * kSide);
        layer.marked.assign(static_cast<size_t>(kSide) * kSide, 0);
    }
    // A unit at (100, -50) is in column 65 and row 63, so its cell is 63 * 128 + 65 = 8129.
    entry.cell = y * kSide + x;
    std::vector<int>& list = layer.cells[static_cast<size_t>(entry.cell)];
    if (!layer.marked[static_cast<size_t>(entry.cell)]) {
        layer.marked[static_cast<size_t>(entry.cell)] = 1;
        layer.used.push_back(entry.cell);
    }
    entry.slot = static_cast<int>(list.size());
    list.push_back(index);
    layer.x0 = std::min(layer.x0, x);
    layer.y0 = std::min(layer.y0, y);
    layer.x1 = std::max(layer.x1, x);
    layer.y1 = std::max(layer.y1, y);
}

void RTSUnitGrid::onMoved(IRTSUnitModel* model) {
    // An index out of date is filed whole by its next look-up.
    if (!files(model)) return;
    const int index = model->gridSlot_;
    Entry& entry = entries_[static_cast<size_t>(index)];
    const platform::Vec2& p = model->getPosition();
    const int x = cellOf(p.x);
    const int y = cellOf(p.y);
    const bool inside = x >= 0 && x < kSide && y >= 0 && y < kSide;
    // A unit still in its cell, or still outside the grid, needs no change.
    if (inside ? entry.cell == y * kSide + x : entry.cell < 0) return;
    std::vector<int>& from =
        entry.cell < 0 ? aside_ : layers_[static_cast<size_t>(entry.layer)].cells[static_cast<size_t>(entry.cell)];
    // The last index fills the gap, so nothing has to be shifted: when 4 leaves the list 4, 9, 7
    // it becomes 7, 9 and entry 7 gets slot 0. Cell lists therefore lose list order. If the unit
    // is itself the last, place() sets its slot anew anyway.
    const int last = from.back();
    from[static_cast<size_t>(entry.slot)] = last;
    entries_[static_cast<size_t>(last)].slot = entry.slot;
    from.pop_back();
    place(index);
}

void RTSUnitGrid::sortedWithId(uint32_t id, const int** begin, const int** end) const {
    if (id < kDirectIds) {
        // An id past the table's end, or one that no sorted entry has, gives a run of length 0, so
        // begin equals end.
        const std::pair<int, int> run = id < direct_.size() ? direct_[id] : std::make_pair(0, 0);
        *begin = idOrder_.data() + run.first;
        *end = *begin + run.second;
        return;
    }
    struct ById {
        bool operator()(const std::pair<uint32_t, int>& a, uint32_t b) const { return a.first < b; }
        bool operator()(uint32_t a, const std::pair<uint32_t, int>& b) const { return a < b.first; }
    };
    // ids_ and idOrder_ have the same order, so a position found in one is valid in the other.
    const auto range = std::equal_range(ids_.begin(), ids_.end(), id, ById{});
    *begin = idOrder_.data() + (range.first - ids_.begin());
    *end = idOrder_.data() + (range.second - ids_.begin());
}

int RTSUnitGrid::firstWithId(uint32_t id) const {
    int first = -1;
    anyWithId(id, [&](int index) {
        // Answering true ends the walk at the first match, which is the earliest in the list.
        first = index;
        return true;
    });
    return first;
}

const std::vector<int>* RTSUnitGrid::inContainer(unsigned container) const {
    // Looked up with find() because operator[] would add an empty group for an unknown number.
    auto found = containers_.find(container);
    return found == containers_.end() ? nullptr : &found->second;
}

} // namespace Quarvel
