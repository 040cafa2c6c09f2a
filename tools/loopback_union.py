"""The loopback server's union side: a union's members, applicants and settings, and
the rights of its ranks.

Kept apart from loopback_server.py, which asks answer() first for every game call and
control() first for every test-only POST; both answer None for what is not theirs. The
unions are the ones loopback_social.py keeps (SOCIAL.unions, reset with it).

A stored union: {"id", "n" name, "d" announcement, "e" experience, "mnm" maximum
members, "f" flag, "nl" needed level, "login" the leader's last login (epoch seconds),
"members": [{"id" base id, "u" user id, "n", "l", "cn", "cb" contribution, "p" rank}],
"apl": [{"id" base id, "n", "l", "a" application time}]}. Ranks: 1 leader, 2 officer,
0 member.

Game calls (the caller is the member whose "u" is the request's "userid"):
  union/memberlist       {"union": {"id", "n", "d", "e", "nm", "mnm", "f", "nl", "login"},
                         "meb": members, "apl": applicants}; {"code": 0} alone for a
                         player in no union
  union/modify           "dealtype" 1 stores "description", 2 "needlevel", 3 "flag";
                         leader and officers only
  union/dealapplication  "dealtype" 1 moves the applicant "target_baseid" into the
                         members (rank 0; refused when the union is full), 2 drops the
                         application; leader and officers only
  union/transfer         leader only: "dealtype" 1 makes "target_baseid" the leader and
                         the caller takes the target's old rank; 2 sets the target's rank
                         to "permission" (0 or 2, at most 3 officers)
  union/kick             a member of rank 0 ("kickid" user id) goes; leader and officers only
A caller in no union, or in another union than "unionid", gets code 60 (modify: the
plain code 0 answer); a rank without
the right, an unknown target or a refused change gets code 1 with a "msg".

Test-only path:
  POST /_union_detail  {"union": STORED UNION}  stores the union under its "id" (replacing one
                with that id); "members" and "apl" default to empty lists

The handshake (user/check) carries the player's union: "unionid", "unionname", "flag".

A script seed (loopback_server.py, POST /_seed) may carry "union_details": STORED UNIONs as
/_union_detail takes them, in which a member's "id", "u" and "n" of "self" stand for the
seeded player's base id, user id and name, and an applicant's "ago" (seconds) dates its
application that long before the seed, and the union's "login_ago" (seconds) dates the
leader's last login that long before it.
"""

import json
import time

from loopback_body import json_body, whole_or
from loopback_social import SOCIAL

NOT_IN_UNION = 60
MAX_OFFICERS = 3
UNION_FIELDS = ("id", "n", "d", "e", "mnm", "f", "nl", "login")


def refused(message):
    return {"code": 1, "msg": message}


class UnionCalls:
    CALLS = ("union_memberlist", "union_modify", "union_dealapplication", "union_transfer", "union_kick")

    def answer(self, call, fields):
        if call not in self.CALLS:
            return None
        with SOCIAL.lock:
            return getattr(self, "call_" + call)(fields)

    # --- who asks ---

    @staticmethod
    def caller(fields, check_union=True):
        """(union, member record of the caller), or (None, None)."""
        userid = whole_or(fields.get("userid"))
        for union in SOCIAL.unions.values():
            for member in union.get("members", []):
                if whole_or(member.get("u")) == userid:
                    if check_union and "unionid" in fields and whole_or(fields["unionid"]) != union["id"]:
                        return None, None
                    return union, member
        return None, None

    @staticmethod
    def by_base(records, baseid):
        return next((r for r in records if whole_or(r.get("id")) == baseid), None)

    # --- the calls ---

    def call_union_memberlist(self, fields):
        union, _ = self.caller(fields, check_union=False)
        if union is None:
            return {"code": 0}
        record = {key: union.get(key, 0) for key in UNION_FIELDS}
        if not record["login"]:
            record["login"] = int(time.time())
        record["nm"] = len(union["members"])
        return {"code": 0, "union": record, "meb": list(union["members"]), "apl": list(union.get("apl", []))}

    def call_union_modify(self, fields):
        union, me = self.caller(fields)
        if union is None:
            return None   # a player the store keeps in no union: the plain answer
        if me.get("p") not in (1, 2):
            return refused("only the leader and the officers change the union")
        deal = whole_or(fields.get("dealtype"))
        if deal == 1:
            union["d"] = fields.get("description", "")
        elif deal == 2:
            union["nl"] = whole_or(fields.get("needlevel"))
        elif deal == 3:
            union["f"] = whole_or(fields.get("flag"))
        else:
            return refused("no such change")
        return {"code": 0}

    def call_union_dealapplication(self, fields):
        union, me = self.caller(fields)
        if union is None:
            return {"code": NOT_IN_UNION}
        if me.get("p") not in (1, 2):
            return refused("only the leader and the officers deal with applications")
        applicants = union.setdefault("apl", [])
        applicant = self.by_base(applicants, whole_or(fields.get("target_baseid")))
        if applicant is None:
            return refused("no such application")
        deal = whole_or(fields.get("dealtype"))
        if deal == 1:
            if len(union["members"]) >= whole_or(union.get("mnm"), 50):
                return refused("the union is full")
            union["members"].append({"id": applicant["id"], "u": whole_or(applicant.get("u"), applicant["id"]),
                                     "n": applicant.get("n", ""), "l": applicant.get("l", 1), "cn": 0, "cb": 0,
                                     "p": 0})
        elif deal != 2:
            return refused("no such dealing")
        applicants.remove(applicant)
        return {"code": 0}

    def call_union_transfer(self, fields):
        union, me = self.caller(fields)
        if union is None:
            return {"code": NOT_IN_UNION}
        if me.get("p") != 1:
            return refused("only the leader hands out ranks")
        target = self.by_base(union["members"], whole_or(fields.get("target_baseid")))
        if target is None or target is me:
            return refused("no such member")
        deal = whole_or(fields.get("dealtype"))
        if deal == 1:
            me["p"], target["p"] = target.get("p", 0), 1
            return {"code": 0}
        if deal != 2:
            return refused("no such transfer")
        rank = whole_or(fields.get("permission"))
        if rank not in (0, 2):
            return refused("no such rank")
        officers = sum(1 for m in union["members"] if m.get("p") == 2 and m is not target)
        if rank == 2 and officers >= MAX_OFFICERS:
            return refused("the union has its officers")
        target["p"] = rank
        return {"code": 0}

    def call_union_kick(self, fields):
        union, me = self.caller(fields)
        if union is None:
            return {"code": NOT_IN_UNION}
        if me.get("p") not in (1, 2):
            return refused("only the leader and the officers kick")
        kicked = next((m for m in union["members"] if whole_or(m.get("u")) == whole_or(fields.get("kickid"))), None)
        if kicked is None or kicked.get("p") != 0:
            return refused("only members of rank 0 are kicked")
        union["members"].remove(kicked)
        return {"code": 0}

    # --- the handshake ---

    def handshake_fields(self, userid):
        """What user/check tells of the player's union: "unionid", "unionname" and "flag" of
        the stored union that counts the player among its members; nothing for a player in
        none."""
        with SOCIAL.lock:
            union, _ = self.caller({"userid": userid}, check_union=False)
            if union is None:
                return {}
            return {"unionid": union["id"], "unionname": union.get("n", ""), "flag": whole_or(union.get("f"), 1)}

    # --- seeds ---

    def seed(self, values, userid, baseid, name):
        """A script seed's "union_details", for the seeded player."""
        details = values.get("union_details")
        for union in details if isinstance(details, list) else []:
            if not isinstance(union, dict):
                continue
            union = json.loads(json.dumps(union))
            for member in union.get("members", []) if isinstance(union.get("members"), list) else []:
                if isinstance(member, dict):
                    for key, own in (("id", baseid), ("u", userid), ("n", name)):
                        if member.get(key) == "self":
                            member[key] = own
            if "login_ago" in union:
                union["login"] = int(time.time()) - whole_or(union.pop("login_ago"))
            for applicant in union.get("apl", []) if isinstance(union.get("apl"), list) else []:
                if isinstance(applicant, dict) and "ago" in applicant:
                    applicant["a"] = int(time.time()) - whole_or(applicant.pop("ago"))
            self.control("/_union_detail", json.dumps({"union": union}).encode("utf-8"))

    # --- test-only path ---

    def control(self, path, body):
        if path != "/_union_detail":
            return None
        try:
            union = json_body(body)["union"]
            union_id = int(union["id"])
        except (ValueError, KeyError, TypeError):
            return {"ok": False}
        if not isinstance(union, dict):
            return {"ok": False}
        stored = {"n": "", "d": "", "e": 0, "mnm": 50, "f": 1, "nl": 1, "login": 0, "gifts": [], "l": 1, "ge": 0,
                  "ne": 100}
        stored.update(union)
        stored["id"] = union_id
        stored["members"] = [m for m in union.get("members", []) if isinstance(m, dict)]
        stored["apl"] = [a for a in union.get("apl", []) if isinstance(a, dict)]
        with SOCIAL.lock:
            SOCIAL.unions[union_id] = stored
        return {"ok": True}


UNION = UnionCalls()
