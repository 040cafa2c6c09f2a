"""The loopback server's gold mine: gifts of credits between friends of the social network.

One gift book for every player, kept by social-network id. A player's requests are known by
the "fbid" they carry; the session ("s") of the last one tells whose later answers are the
receiver's.

neighbour/fbfriends {"baseid", "userid", "puid", "fbid", "fbemail", "fbcredits" (ids,
comma-separated), "myallfbids" (the ids of the friends who play), "type"}:
  1  the send list: "send" [{"fbid", "time"}], the friends of "myallfbids" the player
     gifted within the last day with the time of that gift, and "fb_ids", the ids of
     "myallfbids" (the friends who may be gifted)
  2  gifts GIFT_CREDITS credits to each id of "fbcredits" not gifted within the day, then
     answers as 1; a gift puts "fb_credits" 1 into the receiver's next build-mode answer
     (base/load "build" or an own base/save of the session last seen with that fbid)
  4  the receive list: "receive" [{"fbid" the giver, "cou" 1 waiting or 2 collected,
     "time", "money"}], "total_count" (the most gifts one collection takes, COLLECT_MAX)
     and "count" (the collections left today)
  3  collects the waiting gifts of the givers in "fbcredits": "creditsCount" (their
     credits) and "remain_count" (the collections left today); nothing to collect answers
     "creditsCount" 0

Test-only paths:
  POST /_goldmine  {"gifts": [{"from", "to", "money", "time", "cou"}], "sessions": {fbid:
                   session}}  adds gifts ("cou" 1 waiting, the default) and ties ids to
                   sessions, as if those players had asked
  GET  /_goldmine  {"gifts": [...], "sessions": {...}, "flags": [sessions with a
                   "fb_credits" waiting]}
A script seed's member "goldmine" is taken as the body of /_goldmine.
"""

import threading
import time

from loopback_body import json_body, whole_or

GIFT_CREDITS = 10
GIFT_PERIOD = 86400
COLLECT_MAX = 5
COLLECTIONS_A_DAY = 5


def _ids(text):
    return [i for i in (text or "").split(",") if i]


class GoldMine:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.gifts = []          # {"from", "to", "money", "time", "cou"}
            self.sessions = {}       # fbid -> the session last seen with it
            self.flags = set()       # sessions whose next build-mode answer carries "fb_credits" 1
            self.collections = {}    # fbid -> collections made

    # --- game calls ---

    def fbfriends(self, fields):
        me = fields.get("fbid", "")
        kind = whole_or(fields.get("type"))
        now = int(time.time())
        with self.lock:
            if me and fields.get("s"):
                self.sessions[me] = fields["s"]
            if kind == 2:
                for friend in _ids(fields.get("fbcredits")):
                    if friend == me or self.last_gift(me, friend, now):
                        continue
                    self.gifts.append({"from": me, "to": friend, "money": GIFT_CREDITS, "time": now, "cou": 1})
                    if friend in self.sessions:
                        self.flags.add(self.sessions[friend])
            if kind in (1, 2):
                playing = _ids(fields.get("myallfbids"))
                sent = [{"fbid": f, "time": self.last_gift(me, f, now)} for f in playing if self.last_gift(me, f, now)]
                return {"code": 0, "send": sent, "fb_ids": ",".join(playing)}
            if kind == 4:
                received = [{"fbid": g["from"], "cou": g["cou"], "time": g["time"], "money": g["money"]}
                            for g in self.gifts if g["to"] == me]
                return {"code": 0, "receive": received, "total_count": COLLECT_MAX, "count": self.remaining(me)}
            if kind == 3:
                givers = set(_ids(fields.get("fbcredits")))
                credits = 0
                taken = 0
                if self.remaining(me) > 0:
                    for gift in self.gifts:
                        if gift["to"] == me and gift["cou"] == 1 and gift["from"] in givers and taken < COLLECT_MAX:
                            gift["cou"] = 2
                            credits += gift["money"]
                            taken += 1
                    if taken:
                        self.collections[me] = self.collections.get(me, 0) + 1
                return {"code": 0, "creditsCount": credits, "remain_count": self.remaining(me)}
        return {"code": 1, "msg": "unknown type"}

    def last_gift(self, giver, friend, now):
        times = [g["time"] for g in self.gifts if g["from"] == giver and g["to"] == friend and now - g["time"] < GIFT_PERIOD]
        return max(times) if times else 0

    def remaining(self, fbid):
        return max(0, COLLECTIONS_A_DAY - self.collections.get(fbid, 0))

    def decorate(self, call, fields, answer):
        """Puts a waiting "fb_credits" 1 into a build-mode answer of the receiver's session."""
        build = (call == "base_load" and fields.get("type") == "build") or \
                (call == "base_save" and fields.get("type", "") != "attack")
        if not build or not isinstance(answer, dict) or answer.get("code", 0) != 0:
            return
        with self.lock:
            session = fields.get("s", "")
            if session in self.flags:
                self.flags.discard(session)
                answer["fb_credits"] = 1

    # --- test-only paths ---

    def control(self, path, body):
        if path != "/_goldmine":
            return None
        try:
            seed = json_body(body)
        except ValueError:
            return {"ok": False}
        self.add(seed)
        return {"ok": True}

    def seed(self, values):
        """A script seed's "goldmine" member, taken as /_goldmine takes its body."""
        if isinstance(values, dict) and isinstance(values.get("goldmine"), dict):
            self.add(values["goldmine"])

    def add(self, seed):
        with self.lock:
            for gift in seed.get("gifts", []):
                if isinstance(gift, dict) and gift.get("from") and gift.get("to"):
                    self.gifts.append({"from": str(gift["from"]), "to": str(gift["to"]),
                                       "money": whole_or(gift.get("money"), GIFT_CREDITS),
                                       "time": whole_or(gift.get("time"), int(time.time())),
                                       "cou": whole_or(gift.get("cou"), 1)})
            sessions = seed.get("sessions", {})
            if isinstance(sessions, dict):
                self.sessions.update({str(k): str(v) for k, v in sessions.items()})

    def book(self):
        with self.lock:
            return {"gifts": list(self.gifts), "sessions": dict(self.sessions), "flags": sorted(self.flags)}


GOLDMINE = GoldMine()
