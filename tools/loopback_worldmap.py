"""The loopback server's world map: the opponents a player sees on it.

Kept apart from loopback_server.py, which calls in at three points: preloaded() for the
"preloaded" of a build-mode base/load and of the handshake of a player out of the tutorial,
opponent_base() when base/load "view" or "attack" asks for a base id of the world,
neighbour_get() for neighbour/get; and reset().

The fixture world has four forts, the player bases and computer bases of the fixture
configuration's island list: 31 and 42 (player bases, "bt" 1), 32 and 41 (computer bases,
"bt" 2). Each player sees them held by opponents of one generation: generation g gives fort
f the base id (and user id) 50000 + 100 g + f, level 2 + (f + g) mod 7, name "Rival<id>"
for player bases ("" for computer bases), state 0 and lootable resources rr1 = 1000 x the
level, rr2 = 500 x the level, rr3 = 10 x the level. A fort record is
{ld, st, l, id, n, bt, rr1, rr2, rr3}.

"preloaded" is {"attacklist": fort records of the player's generation, "refresh_num": paid
refreshes so far, "refresh_free": {"free_num": free refreshes in stock (2 at first), "time":
when the stock last grew}}.

neighbour/get ("baseid" and "userid" of the caller, both required: else code 1) uses a free
refresh when one is in stock, else counts a paid one; the player's generation moves on (the
forts reshuffle) and the answer is {"worldmaps": {"have": 1, "islands": the new fort records,
"refresh_num", "refresh_free"}}. Scripted answers stand in for a server that has nothing new
(no "worldmaps", or "worldmaps" without "have").

base/load "view" or "attack" of a base id of any generation answers that opponent's base: the
stored base with "saveseq" (0 at first, then what the attack saves left) and "ol" (0: the
owner is offline), made on first sight with the fort's name and level.
"""

import threading
import time

# The forts of the fixture configuration's island list that opponents hold, with their kind.
FORTS = [(31, 1), (32, 2), (41, 2), (42, 1)]
FIRST_FREE_REFRESHES = 2
BASE_ID_START = 50000


def fort_record(fort, kind, generation):
    base_id = BASE_ID_START + 100 * generation + fort
    level = 2 + (fort + generation) % 7
    return {"ld": fort, "st": 0, "l": level, "id": base_id, "n": "Rival%d" % base_id if kind == 1 else "",
            "bt": kind, "rr1": 1000 * level, "rr2": 500 * level, "rr3": 10 * level}


def opponent_of(base_id):
    """The fort record of an opponent base id of any generation, or None."""
    offset = base_id - BASE_ID_START
    if offset < 0:
        return None
    generation, fort = divmod(offset, 100)
    for known, kind in FORTS:
        if known == fort:
            return fort_record(fort, kind, generation)
    return None


class WorldMapState:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.players = {}   # user id -> {"generation", "refresh_num", "free_num", "time"}

    def player(self, userid):
        state = self.players.get(userid)
        if state is None:
            state = {"generation": 0, "refresh_num": 0, "free_num": FIRST_FREE_REFRESHES, "time": int(time.time())}
            self.players[userid] = state
        return state

    @staticmethod
    def counters(state):
        return {"refresh_num": state["refresh_num"],
                "refresh_free": {"free_num": state["free_num"], "time": state["time"]}}

    @staticmethod
    def forts(state):
        return [fort_record(fort, kind, state["generation"]) for fort, kind in FORTS]

    def preloaded(self, userid):
        with self.lock:
            state = self.player(userid)
            answer = {"attacklist": self.forts(state)}
            answer.update(self.counters(state))
            return answer

    def neighbour_get(self, userid, fields):
        if not fields.get("baseid") or not fields.get("userid"):
            return {"code": 1, "msg": "neighbour/get needs baseid and userid"}
        with self.lock:
            state = self.player(userid)
            if state["free_num"] > 0:
                state["free_num"] -= 1
            else:
                state["refresh_num"] += 1
            state["generation"] += 1
            worldmaps = {"have": 1, "islands": self.forts(state)}
            worldmaps.update(self.counters(state))
            return {"code": 0, "worldmaps": worldmaps}

    @staticmethod
    def opponent_base(base_id, new_base):
        """The first stored form of an opponent's base, or None for a base id of no fort."""
        record = opponent_of(base_id)
        if record is None:
            return None
        base = new_base(base_id, base_id)
        base.update({"name": record["n"] or "Fort%d" % record["ld"], "level": record["l"], "saveseq": 0, "ol": 0})
        return base


WORLD = WorldMapState()
