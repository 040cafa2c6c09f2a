"""The loopback server's way into a union and its union battle.

Game calls (on the unions kept by loopback_social.py):
  union/recommendlist {level}    "unions": every union as {"id", "n", "e", "nm", "mnm", "h",
                                 "flag", "nl", "d"}
  union/search {unionname}       "unions": the unions whose name holds the text (any case),
                                 without "flag" and "d"
  union/join {baseid, userid, unionid}
                                 records an application (answer code 0); code 1 for an unknown
                                 union or a player already in one; within 48 hours of the
                                 player's last leave code 0 with "error" 1 and "time", the
                                 hours still to wait
  union/create {..., unionname}  code 56 for a name already taken, else as loopback_social.py
  union/leave                    as loopback_social.py; a leave that went through is dated
  union/getcopy, union/opencopy {baseid, userid, unionid}
                                 the union's copy record: "cl", "cn", "cna", "cs", "co", "ctt",
                                 "re" {"base", "add": {"r", "r1", "r2", "r3"}, "odds"}, "copy"
                                 (islands {"id", "u", "n", "bt": 3, "l", "s", "wu", "wn"}) and
                                 "currenttime" (the server's clock); code 1 for a player in no
                                 union. opencopy is for the leader and officers only (code 1 for
                                 others) and moves "cs" 0 to 1, dating "co"
  base/load of an island's base id answers the island's stored "base".

A base save's store/purchase2 of the code "IP" (the impeachment, paid in credits) makes the
buyer the leader of the union it is a member of when the leader's last login ("login") is 7
days or more ago; the old leader becomes a member and the new leader's login is now. A
leader seen within the 7 days keeps the union (the credits stay paid, as the store took them).

A script seed (tools/loopback_server.py, POST /_seed) may carry "unions" and "copies" in the
forms of the paths below.

Test-only paths (JSON bodies, answer {"ok": true} or 400):
  POST /_union       {"id", "n", "e", "nm", "mnm", "nl", "d", "f", "members": [MEMBER, ...]}
                     adds or replaces a union (members {"id", "u", "n", "l", "p"})
  POST /_union_left  {"userid": N, "ago": SECONDS}  the player left a union that long ago
  POST /_union_copy  {"unionid": N, "copy": RECORD}  the union's copy record; islands may carry
                     a "base" ({MEMBER: VALUE} of a stored base) for base/load
"""

import json
import threading
import time

from loopback_body import whole_or
from loopback_social import SOCIAL

LEAVE_WAIT = 48 * 3600
IMPEACH_IDLE = 7 * 24 * 3600
CODE_NAME_TAKEN = 56


def default_copy():
    return {"cl": 1, "cn": 0, "cna": 5, "cs": 0, "co": 0, "ctt": 3600,
            "re": {"base": {"r": 100, "r1": 200, "r2": 300, "r3": 10},
                   "add": {"r": 10, "r1": 20, "r2": 30, "r3": 1}, "odds": 0.29},
            "copy": [{"id": 90001 + i, "u": 90001 + i, "n": "Island %d" % (i + 1), "bt": 3, "l": str(i + 1),
                      "s": 1 if i == 0 else 0, "wu": 0, "wn": ""} for i in range(3)]}


class UnionState:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with getattr(self, "lock", threading.Lock()):
            self.left = {}           # user id -> epoch seconds of the last leave
            self.applications = {}   # union id -> [application records]
            self.copies = {}         # union id -> copy record
            self.islands = {}        # island base id -> stored base

    # --- game calls ---

    def answer(self, call, fields):
        handler = getattr(self, "call_" + call, None)
        if handler is None:
            return None
        with SOCIAL.lock, self.lock:
            return handler(fields)

    @staticmethod
    def listed(union, with_flag_and_text):
        record = {"id": union["id"], "n": union.get("n", ""), "e": union.get("e", 0),
                  "nm": union.get("nm", len(union.get("members", []))), "mnm": union.get("mnm", 50),
                  "h": union.get("h", 0), "nl": union.get("nl", 1)}
        if with_flag_and_text:
            record["flag"] = union.get("f", 1)
            record["d"] = union.get("d", "")
        return record

    def call_union_recommendlist(self, fields):
        unions = sorted(SOCIAL.unions.values(), key=lambda u: u["id"])
        return {"code": 0, "unions": [self.listed(u, True) for u in unions]}

    def call_union_search(self, fields):
        text = fields.get("unionname", "").lower()
        unions = sorted(SOCIAL.unions.values(), key=lambda u: u["id"])
        return {"code": 0, "unions": [self.listed(u, False) for u in unions if text in u.get("n", "").lower()]}

    def call_union_join(self, fields):
        union = SOCIAL.unions.get(whole_or(fields.get("unionid")))
        userid = fields.get("userid", "")
        if union is None or SOCIAL.union_of(userid) is not None:
            return {"code": 1, "msg": "cannot join"}
        waited = int(time.time()) - self.left.get(whole_or(userid), -LEAVE_WAIT)
        if waited < LEAVE_WAIT:
            return {"code": 0, "error": 1, "time": max(1, (LEAVE_WAIT - waited) // 3600)}
        applied = self.applications.setdefault(union["id"], [])
        if not any(str(a["u"]) == userid for a in applied):
            applied.append({"id": whole_or(fields.get("baseid")), "u": whole_or(userid), "n": "player%s" % userid,
                            "l": 1, "a": int(time.time())})
        union["apl"] = list(applied)
        return {"code": 0}

    def call_union_create(self, fields):
        name = fields.get("unionname", "")
        if any(u.get("n") == name for u in SOCIAL.unions.values()):
            return {"code": CODE_NAME_TAKEN, "msg": "the name is taken"}
        return SOCIAL.call_union_create(fields)

    def call_union_leave(self, fields):
        answer = SOCIAL.call_union_leave(fields)
        if answer.get("code") == 0:
            self.left[whole_or(fields.get("userid"))] = int(time.time())
        return answer

    def purchased(self, userid, request):
        """A store/purchase2 that a base save of the player carried."""
        if request.get("code") != "IP":
            return
        with SOCIAL.lock, self.lock:
            union = SOCIAL.union_of(str(userid))
            if union is None:
                return
            me = next((m for m in union["members"] if str(m.get("u")) == str(userid)), None)
            leader = next((m for m in union["members"] if m.get("p") == 1), None)
            now = int(time.time())
            seen = whole_or(union.get("login")) or now   # never dated: seen now
            if me is None or me is leader or now - seen < IMPEACH_IDLE:
                return
            if leader is not None:
                leader["p"] = 0
            me["p"] = 1
            union["login"] = now

    def copy_for(self, fields):
        union = SOCIAL.union_of(fields.get("userid", ""))
        if union is None:
            return None, None
        copy = self.copies.get(union["id"])
        if copy is None:
            copy = default_copy()
            self.copies[union["id"]] = copy
        return union, copy

    @staticmethod
    def copy_answer(copy):
        answer = {"code": 0, "currenttime": int(time.time())}
        for key, value in copy.items():
            if key == "copy":
                value = [{k: v for k, v in island.items() if k != "base"} for island in value]
            answer[key] = json.loads(json.dumps(value))
        return answer

    def call_union_getcopy(self, fields):
        union, copy = self.copy_for(fields)
        if copy is None:
            return {"code": 1, "msg": "not in a union"}
        return self.copy_answer(copy)

    def call_union_opencopy(self, fields):
        union, copy = self.copy_for(fields)
        if copy is None:
            return {"code": 1, "msg": "not in a union"}
        me = next((m for m in union["members"] if str(m["u"]) == fields.get("userid", "")), None)
        if me is None or me.get("p") not in (1, 2):
            return {"code": 1, "msg": "only the leader and officers open the battle"}
        if copy.get("cs") == 0:
            copy["cs"] = 1
            copy["co"] = int(time.time())
        return self.copy_answer(copy)

    def island_base(self, baseid):
        """The stored base of an island of a copy, or None."""
        with self.lock:
            base = self.islands.get(whole_or(baseid))
            return json.loads(json.dumps(base)) if base is not None else None

    def seed(self, values):
        """A script seed's "unions" (records as /_union takes them) and "copies" (records as
        /_union_copy takes them)."""
        for union in values.get("unions", []) if isinstance(values.get("unions"), list) else []:
            self.control("/_union", json.dumps(union).encode())
        for copy in values.get("copies", []) if isinstance(values.get("copies"), list) else []:
            self.control("/_union_copy", json.dumps(copy).encode())

    # --- test-only paths ---

    def control(self, path, body):
        if path not in ("/_union", "/_union_left", "/_union_copy"):
            return None
        try:
            seed = json.loads(body or b"{}")
        except ValueError:
            return {"ok": False, "error": "not JSON"}
        if not isinstance(seed, dict):
            return {"ok": False, "error": "not an object"}
        with SOCIAL.lock, self.lock:
            if path == "/_union":
                uid = whole_or(seed.get("id"))
                if uid <= 0:
                    return {"ok": False, "error": "no union id"}
                union = {"id": uid, "n": seed.get("n", "Union %d" % uid), "d": seed.get("d", ""),
                         "e": whole_or(seed.get("e")), "mnm": whole_or(seed.get("mnm"), 50), "f": whole_or(seed.get("f"), 1),
                         "nl": whole_or(seed.get("nl"), 1), "members": [m for m in seed.get("members", [])
                                                                       if isinstance(m, dict)],
                         "gifts": [], "l": 1, "ge": 0, "ne": 100}
                if "nm" in seed:
                    union["nm"] = whole_or(seed["nm"])
                SOCIAL.unions[uid] = union
                SOCIAL.next_union = max(SOCIAL.next_union, uid)
            elif path == "/_union_left":
                self.left[whole_or(seed.get("userid"))] = int(time.time()) - whole_or(seed.get("ago"))
            else:
                copy = seed.get("copy")
                if not isinstance(copy, dict):
                    return {"ok": False, "error": "no copy record"}
                self.copies[whole_or(seed.get("unionid"))] = copy
                for island in copy.get("copy", []):
                    if isinstance(island, dict) and isinstance(island.get("base"), dict):
                        self.islands[whole_or(island.get("id"))] = island["base"]
        return {"ok": True}


UNIONS = UnionState()
