#pragma once

#include <vector>

namespace Quarvel {

// The export record of one building or unit, the form in which the base and the army go
// into a save. Every integer field holds UNSET (the largest int) until someone fills it,
// except the count c (0) and the attacker flag (false); unset fields are not written.
struct ENTITY_DATA {
    static const int UNSET = 2147483647;

    int id = UNSET;            // "id": entity id
    int x = UNSET;             // "x": grid column
    int y = UNSET;             // "y": grid row
    int t = UNSET;             // "t": type (item id)
    int l = UNSET;             // "l": level
    int h = UNSET;             // "h": hit points
    int f = UNSET;             // "f"
    int a = UNSET;             // "a"
    int c = 0;                 // "c": count (units; a slot value for heroes)
    int s = UNSET;             // "s"
    int st = UNSET;            // "st": stored amount
    int pr = UNSET;            // "pr": producing
    int rE = UNSET;            // "rE"
    int cB = UNSET;            // "cB": construction countdown, seconds
    int cU = UNSET;            // "cU": upgrade countdown, seconds
    int rCP = UNSET;           // "rCP"
    int rIP = UNSET;           // "rIP"
    std::vector<int> mq;       // "mq": production queue as pairs (type, count)
    int exp = UNSET;           // "exp"
    int sexp = UNSET;          // "sexp"
    int q = UNSET;             // "q"
    // Hero values that the battle engine fills and reads; no key of their own here.
    int tt = UNSET;            // talent id
    int tl = UNSET;            // talent level
    int quality = UNSET;       // hero quality
    bool attacker = false;     // the unit belongs to the attacking player
};

} // namespace Quarvel
