/*
 * Finds ways around buildings on a square grid in which a cell holds the id of the building
 * standing there, or 0. getPath() turns two layer points into cells and files a request only when
 * a building blocks the straight line between them. tick() merges requests with similar ends under
 * one leader, searches once for that leader and gives its followers copies of the way. A request
 * is owned by the list that holds it, or by its leader once it has become a follower. The grid is
 * drawn by resetCosts(), which also files the unanswered requests again, so it has to run after
 * buildings change.
 */
#include "Engine/Move/RTSPathing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/Display/IRTSDisplay.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/RTSBattleHash.h"
#include "Foundation/RTSDirector.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVCommUtil.h"

namespace Quarvel {

// Row by row: cell (x, y) is at y * GRID + x. It holds a unit id rather than a cost; getMapData()
// turns the id into a cost when it is read.
int RTSPathing::MAP[RTSPathing::GRID * RTSPathing::GRID] = {};
// When true, a search looks building ids up in a sorted index; when false, each lookup asks the
// unit manager.
bool RTSPathing::s_mapIndex = true;

namespace {

RTSPathing* instance = nullptr;
constexpr int kClosed = 9;          // the cost of a cell the search never enters
constexpr int64_t kBudgetMs = 19;   // the path finder's share of a frame
// The start and the goal take two of them, which leaves 998 for the cells reached.
constexpr int kPoolSize = 1000;     // search nodes of one search

bool inGrid(int x, int y) {
    return x >= 0 && x < RTSPathing::GRID && y >= 0 && y < RTSPathing::GRID;
}

// The sorted ids of the units alive in the unit list during one search: building ids
// are looked up here instead of in the whole list for every neighbour.
const std::vector<uint32_t>* s_unitIds = nullptr;

// Collects the ids and sorts them, since unitExists() looks them up with a binary search.
void unitIndex(std::vector<uint32_t>& ids) {
    for (const IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        if (unit && unit->getModel()) ids.push_back(unit->getModel()->getId());
    }
    std::sort(ids.begin(), ids.end());
}

// Uses the index while a search has one set and falls back to the unit manager otherwise, so it
// may be called outside a search too.
bool unitExists(uint32_t id) {
    if (s_unitIds) return std::binary_search(s_unitIds->begin(), s_unitIds->end(), id);
    return RTSUnitManager::shared()->getUnit(id) != nullptr;
}

// One state of the search: a cell.
struct RTSMapSearchNode {
    unsigned x = 0;
    unsigned y = 0;
    int type = 0;   // RTS_ENGINE_PATHING_TYPE

    // The type is left out of the comparison: it is copied from node to node and so is the same
    // throughout one search.
    bool IsSameState(const RTSMapSearchNode& other) const { return x == other.x && y == other.y; }
    bool IsGoal(const RTSMapSearchNode& goal) const { return IsSameState(goal); }
    float GoalDistanceEstimate(const RTSMapSearchNode& goal) const {
        const float dx = std::fabs(static_cast<float>(x) - static_cast<float>(goal.x));
        const float dy = std::fabs(static_cast<float>(y) - static_cast<float>(goal.y));
        // The sum of both distances, less 0.6 of the shorter one, which favours cells lying
        // diagonally from the goal. For distances 3 and 4 this gives 7 - 1.8 = 5.2.
        return static_cast<float>(static_cast<double>(dx + dy) - 0.6 * std::min<double>(dx, dy));
    }
    // The cost of the cell being left.
    float GetCost() const {
        // 0 for a free cell. It is 9 only when the search starts inside a standing building, and
        // then all later cells carry the same 9, so the order in which cells are tried still
        // follows the estimate.
        return static_cast<float>(RTSPathing::getMapData(static_cast<int>(x), static_cast<int>(y), type));
    }
};

// A* over the grid with a fixed pool of nodes, allocated once per search.
class AStarSearch {
public:
    enum { SEARCHING = 1, SUCCEEDED = 2, FAILED = 3 };

    // The parent links are set while searching; the child links are filled in only on success,
    // along the way found. The state is the cell, and nextFree chains the unused nodes.
    struct Node {
        Node* parent = nullptr;
        Node* child = nullptr;
        float g = 0, h = 0, f = 0;
        RTSMapSearchNode state;
        Node* nextFree = nullptr;
    };

    // Chains the pool back to front, so that pool_[0] is handed out first. The pool must never be
    // resized afterwards: the lists and links hold raw pointers into it.
    AStarSearch() : pool_(kPoolSize) {
        for (int i = kPoolSize - 1; i >= 0; --i) {
            pool_[i].nextFree = free_;
            free_ = &pool_[i];
        }
    }

    Node* AllocateNode() {
        if (!free_) return nullptr;
        Node* node = free_;
        // The next free node has to be read before the node is reset, because the reset wipes
        // nextFree.
        free_ = node->nextFree;
        *node = Node();
        return node;
    }
    void FreeNode(Node* node) {
        node->nextFree = free_;
        free_ = node;
    }
    void FreeAllNodes() {
        for (Node* n : open_) FreeNode(n);
        for (Node* n : closed_) FreeNode(n);
        open_.clear();
        closed_.clear();
    }

    // To be called once on a fresh search, before the first SearchStep(). The goal node stays out
    // of the open list; it serves for comparison and becomes the end of the way on success.
    void SetStartAndGoalStates(const RTSMapSearchNode& start, const RTSMapSearchNode& goal) {
        start_ = AllocateNode();
        goal_ = AllocateNode();
        start_->state = start;
        goal_->state = goal;
        start_->g = 0;
        start_->h = start.GoalDistanceEstimate(goal);
        start_->f = start_->g + start_->h;
        open_.push_back(start_);
        std::push_heap(open_.begin(), open_.end(), byF);
        state_ = SEARCHING;
    }

    // Takes the open cell with the smallest f, finishes if it is the goal, and otherwise opens its
    // free neighbours. The answer stays SEARCHING until the goal is taken or the open list runs
    // empty; after that, further calls change nothing.
    int SearchStep() {
        if (state_ != SEARCHING) return state_;
        if (open_.empty()) {
            state_ = FAILED;
            FreeAllNodes();
            return state_;
        }
        ++steps_;
        std::pop_heap(open_.begin(), open_.end(), byF);
        Node* n = open_.back();
        open_.pop_back();
        if (n->state.IsGoal(goal_->state)) {
            // The goal node takes the place of the node that reached the goal's cell, which can
            // then go back to the pool.
            goal_->parent = n->parent;
            goal_->g = n->g;
            goal_->f = n->f;
            if (n != start_) {
                FreeNode(n);
                Node* child = goal_;
                Node* parent = goal_->parent;
                // Walks back from the goal and gives each parent its child, so that solution() can
                // read the way forwards from the start.
                while (child != start_ && parent) {
                    parent->child = child;
                    child = parent;
                    parent = parent->parent;
                }
            }
            // Start and goal are the same cell: no child links exist, and solution() answers that
            // single cell.
            reachedStart_ = n == start_;
            state_ = SUCCEEDED;
            return state_;
        }
        successors_.clear();
        // Only the four side neighbours, so a way never slips diagonally between two buildings
        // touching at a corner. The order also settles which cell is opened first, and with it the
        // choice between equally good ways.
        static const int kSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        for (const auto& step : kSteps) {
            const int x = static_cast<int>(n->state.x) + step[0];
            const int y = static_cast<int>(n->state.y) + step[1];
            // Cells outside the grid cost 9 as well, so this one test also keeps the search inside
            // the borders.
            if (RTSPathing::getMapData(x, y, n->state.type) > 8) continue;
            // Going straight back to the parent cannot improve anything; leaving it out here saves
            // a node and two list scans.
            if (n->parent && static_cast<int>(n->parent->state.x) == x && static_cast<int>(n->parent->state.y) == y) {
                continue;
            }
            Node* m = AllocateNode();
            if (!m) continue;   // pool exhausted: the neighbour is dropped
            m->state.x = static_cast<unsigned>(x);
            m->state.y = static_cast<unsigned>(y);
            m->state.type = n->state.type;
            successors_.push_back(m);
        }
        // The same for all neighbours, because the cost belongs to the cell being left and not to
        // the one entered.
        const float g = n->g + n->state.GetCost();
        for (Node* m : successors_) {
            auto sameCell = [m](const Node* other) { return other->state.IsSameState(m->state); };
            auto onOpen = std::find_if(open_.begin(), open_.end(), sameCell);
            // An equal g also drops the newcomer, so the first way to reach a cell is kept.
            // Without this, cells of cost 0 would be opened again and again.
            if (onOpen != open_.end() && (*onOpen)->g <= g) {
                FreeNode(m);
                continue;
            }
            auto onClosed = std::find_if(closed_.begin(), closed_.end(), sameCell);
            if (onClosed != closed_.end() && (*onClosed)->g <= g) {
                FreeNode(m);
                continue;
            }
            m->parent = n;
            m->g = g;
            m->h = m->state.GoalDistanceEstimate(goal_->state);
            m->f = m->g + m->h;
            // The newcomer is cheaper, so the older node of the same cell has to go: a cell is
            // kept in at most one of the two lists.
            if (onClosed != closed_.end()) {
                FreeNode(*onClosed);
                closed_.erase(onClosed);
            }
            if (onOpen != open_.end()) {
                FreeNode(*onOpen);
                open_.erase(onOpen);
                // Erasing from the middle breaks the heap order, which push_heap() below relies
                // on.
                std::make_heap(open_.begin(), open_.end(), byF);
            }
            open_.push_back(m);
            std::push_heap(open_.begin(), open_.end(), byF);
        }
        closed_.push_back(n);
        return state_;
    }

    // The cells from the start to the goal.
    void solution(std::vector<platform::Vec2>& path) const {
        // The path stays empty after a failed search; solve() passes that on as an empty list of
        // waypoints.
        if (state_ != SUCCEEDED) return;
        path.emplace_back(static_cast<float>(start_->state.x), static_cast<float>(start_->state.y));
        if (reachedStart_) return;
        for (const Node* n = start_->child; n; n = n->child) {
            path.emplace_back(static_cast<float>(n->state.x), static_cast<float>(n->state.y));
            if (n == goal_) break;
        }
    }

    int steps() const { return steps_; }

private:
    // The heap keeps the smallest f on top.
    static bool byF(const Node* a, const Node* b) { return a->f > b->f; }

    std::vector<Node> pool_;
    Node* free_ = nullptr;
    std::vector<Node*> open_;
    std::vector<Node*> closed_;
    std::vector<Node*> successors_;
    Node* start_ = nullptr;
    Node* goal_ = nullptr;
    int state_ = 0;
    int steps_ = 0;
    bool reachedStart_ = false;
};

platform::Vec2 toCell(const platform::Vec2& layerPoint) {
    return RTSDirector::getInstance()->layerToGrid(layerPoint, RTSPathing::CELL);
}

float squared(const platform::Vec2& a, const platform::Vec2& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Cuts the fraction and pulls the far border in: a crossing at exactly GRID becomes cell GRID - 1.
// Negative values are not raised here; find() does that.
float wholeCell(float v) {
    float t = std::trunc(v);
    return t >= RTSPathing::GRID ? RTSPathing::GRID - 1 : t;
}

// Lists a request before its followers, going down through followers of followers. It only reads
// the tree, so ownership stays where it was.
void collect(RTSPathingObj* request, std::vector<RTSPathingObj*>& out) {
    out.push_back(request);
    for (RTSPathingObj* follower : request->followers) collect(follower, out);
}

} // namespace

// A leader owns its followers, so deleting it frees the whole tree. Whoever wants to keep the
// followers must empty the list first, as resetCosts() does.
RTSPathingObj::~RTSPathingObj() {
    for (RTSPathingObj* follower : followers) delete follower;
}

void RTSPathingObj::hashState(RTSBattleHash& hash) const {
    hash.begin("pathRequest");
    hash.add("startX", start.x);
    hash.add("startY", start.y);
    hash.add("endX", end.x);
    hash.add("endY", end.y);
    hash.add("targetX", target.x);
    hash.add("targetY", target.y);
    hash.addUnit("unit", unit);
    // The count goes in ahead of the followers, so that the same requests nested differently feed
    // different data.
    hash.add("followers", static_cast<int32_t>(followers.size()));
    for (const RTSPathingObj* follower : followers) follower->hashState(hash);
}

RTSPathing* RTSPathing::shared() {
    if (!instance) instance = new RTSPathing();
    return instance;
}

// The waiting units are answered by clear() before the instance goes. The grid is static and
// outlives the instance, so it is emptied separately.
void RTSPathing::purge() {
    if (instance) instance->clear();
    delete instance;
    instance = nullptr;
    std::memset(MAP, 0, sizeof MAP);
    s_mapIndex = true;
}

RTSPathing::~RTSPathing() {
    for (RTSPathingObj* leader : queue_) delete leader;
    for (auto& group : groups_) {
        for (RTSPathingObj* request : group) delete request;
    }
}

// Accepts null and units without a mover or move model, which lets callers pass the unit of a
// request after forgetUnit() has blanked it.
void RTSPathing::tellNoPath(IRTSUnit* unit) {
    IRTSMove* mover = unit ? unit->getMover() : nullptr;
    if (!mover || !mover->getModel()) return;
    mover->stop();
    // A dropped request is answered too: the unit stops waiting instead of freezing.
    mover->getModel()->pathPending = false;
}

void RTSPathing::clear() {
    for (RTSPathingObj* leader : queue_) {
        // Queued leaders already have followers, and each of those units has to be answered before
        // deleting the leader frees their requests.
        std::vector<RTSPathingObj*> members;
        collect(leader, members);
        for (RTSPathingObj* member : members) tellNoPath(member->unit);
        delete leader;
    }
    queue_.clear();
    for (auto& group : groups_) {
        for (RTSPathingObj* request : group) {
            tellNoPath(request->unit);
            delete request;
        }
    }
    groups_.clear();
    tickCount_ = 0;
}

// Blanks the unit in its requests, queued ones included, but leaves the requests in place: a
// leader without a unit is still searched for the sake of its followers. Being static, it does not
// create the instance.
void RTSPathing::forgetUnit(IRTSUnit* unit) {
    if (!instance || !unit) return;
    std::vector<RTSPathingObj*> all;
    for (RTSPathingObj* leader : instance->queue_) collect(leader, all);
    for (auto& group : instance->groups_) {
        for (RTSPathingObj* request : group) collect(request, all);
    }
    for (RTSPathingObj* request : all) {
        if (request->unit == unit) request->unit = nullptr;
    }
}

void RTSPathing::resetCosts() {
    // The requests still unanswered, in their order, searched again on the new grid.
    std::vector<RTSPathingObj*> waiting;
    for (RTSPathingObj* leader : queue_) {
        collect(leader, waiting);
        // From here on each request stands alone in the waiting list. With the followers still
        // attached, deleting one request below would free others that are listed as well.
        leader->followers.clear();
    }
    queue_.clear();
    for (auto& group : groups_) {
        for (RTSPathingObj* request : group) {
            collect(request, waiting);
            request->followers.clear();
        }
    }
    groups_.clear();
    // Both lists are empty by now, so this tells no unit that its way is gone; it only resets the
    // tick count.
    clear();

    std::memset(MAP, 0, sizeof MAP);
    const std::vector<IRTSUnit*> units = RTSUnitManager::shared()->getUnits();
    for (IRTSUnit* unit : units) {
        IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
        if (!model || !unit->isStructure() || !model->isAlive() || !unit->getDisplay() || !model->getConfig()) continue;
        // Structures whose type does not pass isPathable leave no mark on the grid and so block
        // nothing.
        if (!RTSUnitAttributesUtil::isPathable(model->getType())) continue;
        const platform::Vec2 g = toCell(model->getPosition());
        // The radius loses its fraction before it is doubled. A radius of 3 gives n = 6 and marks
        // offsets 1 to 4, a block of 4 by 4 cells; a radius of 1 gives n = 2 and marks none.
        const int n = 2 * static_cast<int>(model->getConfig()->radius());
        // The footprint without its border of one cell.
        for (int i = 1; i <= n - 2; ++i) {
            for (int j = 1; j <= n - 2; ++j) {
                const int x = static_cast<int>(std::trunc(g.x + static_cast<float>(i)));
                const int y = static_cast<int>(std::trunc(g.y + static_cast<float>(j)));
                // Where footprints overlap, the unit later in the list keeps the cell.
                if (inGrid(x, y)) MAP[y * GRID + x] = static_cast<int>(model->getId());
            }
        }
    }

    for (RTSPathingObj* request : waiting) {
        IRTSUnitModel* model = request->unit ? request->unit->getModel() : nullptr;
        // Only requests of living units are filed again, with the cells they had before, and
        // grouped afresh. The others are answered and freed here, as no list holds them any more.
        if (model && model->isAlive()) {
            addRequest(request);
        } else {
            tellNoPath(request->unit);
            delete request;
        }
    }
}

// Takes ownership and joins the first group with a member whose start and end columns are both
// within one of the request's own. Matching a single member is enough, so groups can chain: with
// equal ends, start columns 3, 4 and 5 can share a group although 3 and 5 are two apart.
void RTSPathing::addRequest(RTSPathingObj* request) {
    const float sx = std::trunc(request->start.x);
    const float ex = std::trunc(request->end.x);
    for (auto& group : groups_) {
        for (RTSPathingObj* other : group) {
            if (std::fabs(std::trunc(other->start.x) - sx) <= 1 && std::fabs(std::trunc(other->end.x) - ex) <= 1) {
                group.push_back(request);
                return;
            }
        }
    }
    groups_.push_back({request});
}

// False means that no building blocks the line and nothing was filed; true means that the
// waypoints follow from a later tick(). The exact target is kept beside the cells, since cells are
// clipped to the grid and rounded.
bool RTSPathing::getPath(const platform::Vec2& from, const platform::Vec2& to, IRTSUnit* unit) {
    platform::Vec2 s = toCell(from);
    platform::Vec2 e = toCell(to);
    const std::vector<platform::Vec2> crossings =
        QVCommUtil::lineIntersectRect(s, e, platform::Rect(0, 0, GRID, GRID));
    // The line crosses the border twice, so the part inside the grid is used: the crossing nearest
    // to the start becomes the start, another one the end.
    if (crossings.size() >= 2) {
        size_t nearest = crossings.size() - 1;
        float best = squared(crossings[nearest], s);
        for (size_t i = crossings.size(); i-- > 0;) {
            const float d = squared(crossings[i], s);
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
        const platform::Vec2 chosen = crossings[nearest];
        e = nearest == 0 ? crossings[1] : crossings[0];
        s = chosen;
    } else if (crossings.size() == 1) {
        // With one crossing, the end that lies outside the grid is moved to the border.
        if (s.x < 0 || s.x >= GRID || s.y < 0 || s.y >= GRID) {
            s = crossings[0];
        } else if (e.x < 0 || e.x >= GRID || e.y < 0 || e.y >= GRID) {
            e = crossings[0];
        }
    }
    s = platform::Vec2(wholeCell(s.x), wholeCell(s.y));
    e = platform::Vec2(wholeCell(e.x), wholeCell(e.y));
    for (platform::Vec2* cell : {&s, &e}) {
        if (!isInPathableArea(*cell)) continue;
        IRTSUnit* building = RTSUnitManager::shared()->getUnit(getUnit(*cell));
        // An end inside a building could not be entered by the search, so it is moved to a free
        // cell nearby if there is one.
        if (building) adjustEndPoint(building, *cell);
    }
    if (isGridInsight(s, e)) return false;
    addRequest(new RTSPathingObj(s, e, to, unit));
    return true;
}

// Drops the unit's requests that are still in groups. Those already queued are left, because their
// followers may depend on them.
void RTSPathing::clearPath(IRTSUnit* unit) {
    for (auto& group : groups_) {
        for (size_t i = 0; i < group.size();) {
            if (group[i]->unit == unit) {
                delete group[i];
                group.erase(group.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
    groups_.erase(std::remove_if(groups_.begin(), groups_.end(), [](const auto& g) { return g.empty(); }),
                  groups_.end());
}

// Tries cells in the same row and column at growing distance, up to half the radius: for a radius
// of 5 that is 2 cells. Within a distance the row comes before the column and the lower side
// before the higher. If none is free, the cell stays as it was.
void RTSPathing::adjustEndPoint(IRTSUnit* unit, platform::Vec2& cell) const {
    if (!unit || !unit->getModel() || !unit->getModel()->getConfig()) return;
    const int rings = static_cast<int>(unit->getModel()->getConfig()->radius()) / 2;
    const int x = static_cast<int>(cell.x);
    const int y = static_cast<int>(cell.y);
    for (int i = 1; i <= rings; ++i) {
        for (int k = -i; k <= i; ++k) {
            if (k != 0 && inGrid(x + k, y) && MAP[y * GRID + x + k] == 0) {
                cell = platform::Vec2(static_cast<float>(x + k), static_cast<float>(y));
                return;
            }
        }
        for (int k = -i; k <= i; ++k) {
            if (k != 0 && inGrid(x, y + k) && MAP[(y + k) * GRID + x] == 0) {
                cell = platform::Vec2(static_cast<float>(x), static_cast<float>(y + k));
                return;
            }
        }
    }
}

// First turns each group into one queued leader with followers, then solves leaders, oldest first,
// until the frame's share is used up. The rest stay queued for the next call, ahead of newer ones.
void RTSPathing::tick() {
    QVCallLog::note("RTSPathing::tick");
    ++tickCount_;
    const int64_t t0 = QVCommUtil::millSecondNow();
    for (auto& group : groups_) {
        if (group.empty()) continue;
        RTSPathingObj* leader = group.front();
        if (group.size() > 1) {
            int minX = 999999999, minY = 999999999, maxX = -999999999, maxY = -999999999;
            for (const RTSPathingObj* r : group) {
                const int ex = static_cast<int>(r->end.x);
                const int ey = static_cast<int>(r->end.y);
                if (ex < minX) minX = ex;
                if (ex > maxX) maxX = ex;
                if (ey < minY) minY = ey;
                if (ey > maxY) maxY = ey;
            }
            // The middle of the box around the end cells: ends at columns 10 and 13 give 11.5. The
            // member starting nearest to it leads, and on a tie the earlier request wins.
            const platform::Vec2 centre(static_cast<float>(minX + (maxX - minX) * 0.5),
                                        static_cast<float>(minY + (maxY - minY) * 0.5));
            float best = 1000000000.0f;
            for (RTSPathingObj* r : group) {
                const float d = squared(r->start, centre);
                if (d < best) {
                    best = d;
                    leader = r;
                }
            }
            for (RTSPathingObj* r : group) {
                if (r != leader) leader->followers.push_back(r);
            }
        }
        // The queue owns the requests now; the group lets go of its pointers without deleting
        // them.
        group.clear();
        queue_.push_back(leader);
    }
    groups_.clear();

    std::vector<uint32_t> ids;
    // With nothing queued the sorting is saved.
    if (s_mapIndex && !queue_.empty()) {
        unitIndex(ids);
        s_unitIds = &ids;
    }
    while (!queue_.empty()) {
        // Measured before each search, never inside one; a recorded or replayed battle's
        // clock stands still within a frame, so there every leader is solved at once.
        if (QVCommUtil::millSecondNow() - t0 > kBudgetMs) break;
        RTSPathingObj* leader = queue_.front();
        queue_.erase(queue_.begin());
        solve(leader);
        delete leader;
    }
    // The index lives on this call's stack, so the pointer must not outlast it.
    s_unitIds = nullptr;
}

// Searches once, from the leader's start to its end, and shares the result. A failed search still
// sets empty waypoints, so that the units get an answer.
void RTSPathing::solve(RTSPathingObj* leader) {
    std::vector<platform::Vec2> cells;
    find(cells, leader->start, leader->end, 0);
    makePathStraight(cells);
    std::vector<platform::Vec2> path;
    path.reserve(cells.size() + 1);
    for (const platform::Vec2& c : cells) {
        // The half moves the waypoint from the cell's corner to its middle: cell (3, 4) becomes
        // grid point (3.5, 4.5).
        path.push_back(RTSDirector::getInstance()->gridToLayer(platform::Vec2(c.x + 0.5f, c.y + 0.5f), CELL));
    }
    for (RTSPathingObj* follower : leader->followers) {
        std::vector<platform::Vec2> own;
        if (!path.empty()) {
            // Each follower amends a copy of its own. The leader amends the shared path itself,
            // which is why it has to come after all followers.
            own = path;
            follower->amendTarget(own);
        }
        if (follower->unit && follower->unit->getMover() && follower->unit->getMover()->getModel()) {
            follower->unit->getMover()->getModel()->setWaypoints(own);
        }
    }
    if (!path.empty()) leader->amendTarget(path);
    if (leader->unit && leader->unit->getMover() && leader->unit->getMover()->getModel()) {
        leader->unit->getMover()->getModel()->setWaypoints(path);
    }
}

void RTSPathing::find(std::vector<platform::Vec2>& path, const platform::Vec2& start, const platform::Vec2& end,
                      int type) {
    // The unit list does not change during the searches of a frame: one index serves them.
    std::vector<uint32_t> ids;
    // Only the call that set the index clears it again; an index set by tick() stays for the
    // searches after this one.
    const bool ownIndex = s_mapIndex && !s_unitIds;
    if (ownIndex) {
        unitIndex(ids);
        s_unitIds = &ids;
    }
    AStarSearch search;
    RTSMapSearchNode from;
    // A negative coordinate must be raised to 0 first, since converting it to an unsigned number
    // is undefined.
    from.x = static_cast<unsigned>(std::max(0.0f, start.x));
    from.y = static_cast<unsigned>(std::max(0.0f, start.y));
    from.type = type;
    RTSMapSearchNode to;
    to.x = static_cast<unsigned>(std::max(0.0f, end.x));
    to.y = static_cast<unsigned>(std::max(0.0f, end.y));
    to.type = type;
    search.SetStartAndGoalStates(from, to);
    while (search.SearchStep() == AStarSearch::SEARCHING) {
    }
    search.solution(path);
    if (ownIndex) s_unitIds = nullptr;
}

// Drops cells that can be skipped in a straight line. With cells 0 to 4, where 0 sees 2 but not 3,
// and 2 sees 4: cell 1 goes, 2 becomes the anchor, 3 goes, and 0, 2 and 4 remain before the end is
// taken off. Paths of one or two cells are left whole, end included.
void RTSPathing::makePathStraight(std::vector<platform::Vec2>& path) {
    if (path.size() < 3) return;
    std::vector<bool> removed(path.size(), false);
    platform::Vec2 anchor = path[0];
    int anchorIndex = 0;
    const int n = static_cast<int>(path.size());
    for (int a = 1; a <= n; ++a) {
        if (a - 2 <= anchorIndex) continue;
        if (isGridInsight(anchor, path[a - 1])) {
            removed[a - 2] = true;
        } else {
            // The cell before the blocked one was the last in sight, so it is kept as a corner and
            // the view continues from there.
            anchor = path[a - 2];
            anchorIndex = a - 2;
        }
    }
    std::vector<platform::Vec2> kept;
    for (int i = 0; i < n; ++i) {
        if (!removed[i]) kept.push_back(path[i]);
    }
    // The end cell goes: the unit's exact point replaces it.
    kept.pop_back();
    path.swap(kept);
}

bool RTSPathing::isInsight(const platform::Vec2& a, const platform::Vec2& b) {
    return isGridInsight(toCell(a), toCell(b));
}

// Samples the line in steps of one cell length, beginning one step after a, so a's own point is
// not tested. From (0, 0) to (3, 4) it takes five steps of (0.6, 0.8). Equal points give no step
// and count as in sight, and samples outside the grid block nothing.
bool RTSPathing::isGridInsight(const platform::Vec2& a, const platform::Vec2& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float t = std::atan2(dy, dx);
    const float c = std::cos(t);
    const float s = std::sin(t);
    float x = a.x;
    float y = a.y;
    for (int k = 0; static_cast<float>(k) < d; ++k) {
        x += c;
        y += s;
        const int cx = static_cast<int>(std::trunc(x));
        const int cy = static_cast<int>(std::trunc(y));
        if (inGrid(cx, cy) && MAP[cy * GRID + cx] > 0) return false;
    }
    return true;
}

// Answers 0 or 9 and nothing between. Only this reading checks that the building still exists;
// isGridInsight() and adjustEndPoint() go by the bare id in the cell.
int RTSPathing::getMapData(int x, int y, int /*type*/) {
    if (!inGrid(x, y)) return kClosed;
    const int id = MAP[y * GRID + x];
    // A cell whose building no longer exists counts as free.
    if (id > 0 && unitExists(static_cast<uint32_t>(id))) return kClosed;
    return 0;
}

// The id drawn into the cell, 0 when the cell is free or outside the grid; the unit itself may be
// gone by now.
uint32_t RTSPathing::getUnit(const platform::Vec2& cell) {
    if (!isInPathableArea(cell)) return 0;
    return static_cast<uint32_t>(MAP[static_cast<int>(cell.y) * GRID + static_cast<int>(cell.x)]);
}

bool RTSPathing::isInPathableArea(const platform::Vec2& cell) {
    const int x = static_cast<int>(std::trunc(cell.x));
    const int y = static_cast<int>(std::trunc(cell.y));
    return inGrid(x, y);
}

// Feeds groups and queue in their stored order, which decides who leads and who is solved first.
// The counts keep the same requests, split differently, apart.
void RTSPathing::hashState(RTSBattleHash& hash) const {
    hash.begin("pathing");
    hash.add("groups", static_cast<int32_t>(groups_.size()));
    for (const auto& group : groups_) {
        hash.add("requests", static_cast<int32_t>(group.size()));
        for (const RTSPathingObj* request : group) request->hashState(hash);
    }
    hash.add("queue", static_cast<int32_t>(queue_.size()));
    for (const RTSPathingObj* leader : queue_) leader->hashState(hash);
}

} // namespace Quarvel
