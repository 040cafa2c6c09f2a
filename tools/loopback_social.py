"""The loopback server's store, chat, union and social-network parts.

Kept apart from loopback_server.py, which calls in at four points: answer() for game calls
it does not serve itself, control() for the test-only paths below, serve_get() for plain
GETs (the social network's graph and web pictures) and reset().

Game calls:
  store/genorder    answers a new "orderid" ("ord-1", "ord-2", ...); refusals are scripted
                    (an answer with "fields": {"error": "..."})
  store/checkorder  "order_credits" 0 until the order is marked paid, then the pack's
                    credits, "first_pay" (1 on the player's first paid order, else 0) and
                    "credits2" (the player's bought credits after it)
  chat/load         the channel's records: all of them with "history" 1, otherwise those
                    the player has not had yet; chat/send appends one and answers the same
                    way. One list for the world ("w") and one per union ("u" + modeValue).
                    Records: {m, c, n, id, b, ui, un, up, f, v, t}
  union/create, join, memberlist, leave, kick, destroy, getgifts, receivinggifts and
  cleargifts on unions kept here; other codes (56, 60, 65, ...) are scripted.

Test-only paths:
  POST /_order_paid   {"orderid": ID, "charged": N, "credits2": false}  marks the order
                      paid; "credits2" becomes N + the pack's credits (N defaults to 0), and
                      "credits2": false leaves it out of the answer
  POST /_union_gifts  {"unionid": N, "l": .., "e": .., "ne": .., "gifts": [GIFT, ...]}
                      replaces a union's gifts ({"gid", "t", "s", "e", "rs", ...})
  POST /_graph        {"token": T, "me": {...}} the graph's own record for the access token
                      T; {"error": true} answers an error object; {"delay": S} waits S s
                      (a script seed's member "graph" is taken the same way)
  GET  /me            the graph query: the token comes in "Authorization: Bearer T"; a
                      missing or other token answers {"error": ...}
  GET  /pictures/<name>.png  a small PNG; /pictures/bad.png a body that is no image;
                      any other picture a 404. Every GET is recorded like a game request.
"""

import json
import struct
import threading
import time
import zlib

from loopback_body import json_body


def tiny_png():
    """A 2 x 2 opaque RGB picture."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + b"\xff\x00\x00" * 2 for _ in range(2))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class SocialState:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with getattr(self, "lock", threading.Lock()):
            self.orders = {}          # order id -> {"userid", "credits", "paid", ...}
            self.next_order = 0
            self.paid_users = set()
            self.chats = {}           # channel key -> records
            self.seen = {}            # (userid, channel key) -> records had
            self.unions = {}          # union id -> union record
            self.next_union = 100
            self.graph = {}           # {"token", "me", "error", "delay"}

    # --- game calls ---

    def answer(self, call, fields):
        handler = getattr(self, "call_" + call, None)
        if handler is None:
            return None
        with self.lock:
            return handler(fields)

    def call_store_genorder(self, fields):
        self.next_order += 1
        order_id = "ord-%d" % self.next_order
        self.orders[order_id] = {"userid": fields.get("userid", ""),
                                 "credits": int(fields.get("credits", "0") or 0), "paid": False}
        return {"code": 0, "orderid": order_id}

    def call_store_checkorder(self, fields):
        order = self.orders.get(fields.get("orderid", ""))
        if order is None or order["userid"] != fields.get("userid", ""):
            return {"code": 0, "order_credits": 0}
        if not order["paid"]:
            return {"code": 0, "order_credits": 0}
        answer = {"code": 0, "order_credits": order["credits"], "first_pay": order["first_pay"]}
        if order["credits2"] is not None:
            answer["credits2"] = order["credits2"]
        return answer

    def channel_key(self, fields):
        if fields.get("mode", "") == "u":
            return "u" + fields.get("modeValue", "")
        return "w"

    def chat_records(self, fields, history):
        key = self.channel_key(fields)
        records = self.chats.get(key, [])
        seen_key = (fields.get("userid", ""), key)
        start = 0 if history else self.seen.get(seen_key, 0)
        self.seen[seen_key] = len(records)
        return {"code": 0, "list": records[start:]}

    def call_chat_load(self, fields):
        return self.chat_records(fields, fields.get("history", "") == "1")

    def call_chat_send(self, fields):
        union = fields.get("mode", "") == "u"
        record = {"m": "u" if union else "w", "c": fields.get("contents", ""), "n": fields.get("name", ""),
                  "id": int(fields.get("userid", "0") or 0), "b": int(fields.get("userid", "0") or 0),
                  "ui": int(fields.get("modeValue", "0") or 0) if union else 0, "un": "", "up": 0,
                  "f": 0, "v": 0, "t": int(time.time())}
        self.chats.setdefault(self.channel_key(fields), []).append(record)
        return self.chat_records(fields, False)

    def union_of(self, userid):
        for union in self.unions.values():
            if any(str(m["u"]) == userid for m in union["members"]):
                return union
        return None

    def member(self, fields, level_default=1):
        return {"id": int(fields.get("baseid", "0") or 0), "u": int(fields.get("userid", "0") or 0),
                "n": fields.get("name", "") or "player%s" % fields.get("userid", ""),
                "l": level_default, "cn": 0, "cb": 0, "p": 0}

    def call_union_create(self, fields):
        name = fields.get("unionname", "")
        if any(u["n"] == name for u in self.unions.values()):
            return {"code": 0, "error": 1, "name": name}
        if self.union_of(fields.get("userid", "")) is not None:
            return {"code": 1, "msg": "already in a union"}
        self.next_union += 1
        leader = self.member(fields)
        leader["p"] = 1
        self.unions[self.next_union] = {"id": self.next_union, "n": name, "d": fields.get("description", ""),
                                        "e": 0, "mnm": 50, "f": 1, "members": [leader], "gifts": [],
                                        "l": 1, "ge": 0, "ne": 100}
        return {"code": 0, "unionid": self.next_union, "unionname": name, "flag": 1}

    def call_union_join(self, fields):
        union = self.unions.get(int(fields.get("unionid", "0") or 0))
        if union is None or self.union_of(fields.get("userid", "")) is not None:
            return {"code": 1, "msg": "cannot join"}
        union["members"].append(self.member(fields))
        return {"code": 0}

    def call_union_memberlist(self, fields):
        union = self.union_of(fields.get("userid", ""))
        if union is None:
            return {"code": 0}
        record = {k: union[k] for k in ("id", "n", "d", "e", "mnm", "f")}
        record["nm"] = len(union["members"])
        return {"code": 0, "union": record, "meb": list(union["members"]), "apl": []}

    def call_union_leave(self, fields):
        union = self.union_of(fields.get("userid", ""))
        if union is None or str(union["id"]) != fields.get("unionid", ""):
            return {"code": 1, "msg": "not in that union"}
        union["members"] = [m for m in union["members"] if str(m["u"]) != fields.get("userid", "")]
        if not union["members"]:
            del self.unions[union["id"]]
        return {"code": 0}

    def call_union_kick(self, fields):
        union = self.union_of(fields.get("userid", ""))
        me = union and next(m for m in union["members"] if str(m["u"]) == fields.get("userid", ""))
        if not union or me["p"] not in (1, 2):
            return {"code": 1, "msg": "no right to kick"}
        union["members"] = [m for m in union["members"] if str(m["u"]) != fields.get("kickid", "")]
        return {"code": 0}

    def call_union_destroy(self, fields):
        union = self.union_of(fields.get("userid", ""))
        me = union and next(m for m in union["members"] if str(m["u"]) == fields.get("userid", ""))
        if not union or me["p"] != 1:
            return {"code": 1, "msg": "only the leader dissolves the union"}
        del self.unions[union["id"]]
        return {"code": 0}

    def gift_answer(self, union):
        return {"code": 0, "l": union["l"], "e": union["ge"], "ne": union["ne"]}

    def call_union_getgifts(self, fields):
        union = self.union_of(fields.get("userid", ""))
        if union is None:
            return {"code": 0, "l": 0, "e": 0, "ne": 0, "gl": []}
        answer = self.gift_answer(union)
        answer["gl"] = list(union["gifts"])
        return answer

    def call_union_receivinggifts(self, fields):
        union = self.union_of(fields.get("userid", ""))
        if union is None:
            return {"code": 1, "msg": "not in a union"}
        ids = [i for i in fields.get("giftsid", "").split(",") if i]
        received = []
        for gift in union["gifts"]:
            if str(gift.get("gid")) in ids and gift.get("s") != 0:
                gift["s"] = 0
                received.append({"id": gift.get("gid"), "rs": gift.get("rs", []), "e": gift.get("ge", 0)})
        answer = self.gift_answer(union)
        answer["r"] = received
        return answer

    def call_union_cleargifts(self, fields):
        union = self.union_of(fields.get("userid", ""))
        if union is None:
            return {"code": 1, "msg": "not in a union"}
        ids = [i for i in fields.get("giftsid", "").split(",") if i]
        cleared = [str(g.get("gid")) for g in union["gifts"] if str(g.get("gid")) in ids]
        union["gifts"] = [g for g in union["gifts"] if str(g.get("gid")) not in cleared]
        return {"code": 0, "giftsid": ",".join(cleared)}

    # --- test-only paths ---

    def control(self, path, body):
        """The answer record of a test-only path, or None when the path is not ours."""
        if path not in ("/_order_paid", "/_union_gifts", "/_graph"):
            return None
        try:
            seed = json_body(body)
        except ValueError:
            return {"ok": False}
        with self.lock:
            if path == "/_order_paid":
                order = self.orders.get(seed.get("orderid", ""))
                if order is None:
                    return {"ok": False}
                order["paid"] = True
                order["first_pay"] = 0 if order["userid"] in self.paid_users else 1
                self.paid_users.add(order["userid"])
                charged = int(seed.get("charged", 0))
                order["credits2"] = None if seed.get("credits2") is False else charged + order["credits"]
            elif path == "/_union_gifts":
                union = self.unions.get(int(seed.get("unionid", 0)))
                if union is None:
                    return {"ok": False}
                union["gifts"] = [g for g in seed.get("gifts", []) if isinstance(g, dict)]
                union["l"], union["ge"], union["ne"] = seed.get("l", 1), seed.get("e", 0), seed.get("ne", 100)
            else:
                self.graph = seed
        return {"ok": True}

    def seed_graph(self, values):
        """A script seed's "graph" member, taken as /_graph takes its body."""
        if isinstance(values, dict) and isinstance(values.get("graph"), dict):
            with self.lock:
                self.graph = values["graph"]

    def serve_get(self, path, headers):
        """(status, content type, body) for the graph and the pictures, or None."""
        if path == "/me":
            with self.lock:
                graph = dict(self.graph)
            delay = float(graph.get("delay", 0) or 0)
            if delay > 0:
                time.sleep(delay)
            token = graph.get("token")
            if graph.get("error") or not token or headers.get("Authorization", "") != "Bearer " + token:
                body = {"error": {"message": "Invalid OAuth access token.", "type": "OAuthException", "code": 190}}
            else:
                body = graph.get("me", {})
            return 200, "application/json", json.dumps(body).encode("utf-8")
        if path.startswith("/pictures/"):
            if path == "/pictures/bad.png":
                return 200, "image/png", b"this is not a picture"
            if path.endswith(".png") and "/" not in path[len("/pictures/"):] and path != "/pictures/missing.png":
                return 200, "image/png", tiny_png()
            return 404, "text/plain", b"no such picture"
        return None


SOCIAL = SocialState()
