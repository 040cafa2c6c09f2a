"""Base naming and device linking by code on the loopback server.

user/save {"userid", "baseid", "name"} names the player's base: "code" 56 when another
player (or another stored base) holds the name already, else 0 and the name is kept with
the player and its stored base. A base save whose "presave" buys the store item "ALIASC"
({"code": "ALIASC", "name": N, ...}) renames the stored base to N.

A seeded player may carry a base "name" and an "account" record (POST /_player {"puid", "name", "account": {"puid2",
"uid2", "uname", "ulevel", "level", "s1"}}); user/check answers it as its "account". A seed file may hold the same "account", and
"name_is_userid": true gives the seeded base its first name, the user id in decimal.

account/gencode {"s2", "c"} issues a link code for the e-mail account s2: a "scode" of 13
capital letters and digits, valid 120 s, or an empty "scode" once that account is linked
(or when s2 is empty). account/codecheck {"c", "scode", "s2"} answers "error" 0 with the
"puid2", "uname", "ulevel" and "level" of the account that issued the code (the code is
used up and its account counts as linked), 1 for a code that is unknown while none is
valid or has expired, 2 for a wrong code while another one is valid.
"""

import json
import random

from loopback_body import whole_or

NAME_TAKEN = 56
CODE_LENGTH = 13
CODE_LIFETIME = 120
CODE_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"


class Linking:
    def __init__(self):
        self.reset()

    def reset(self):
        self.codes = {}       # code -> {"s2": the issuing account's e-mail, "time": epoch seconds}
        self.linked = set()   # e-mail accounts whose code was used
        self.random = random.Random(47)

    def answer(self, state, call, fields, now):
        """The answer to a call of ours, or None."""
        if call == "user_save":
            return self.user_save(state, fields)
        if call == "account_gencode":
            return self.gencode(fields, now)
        if call == "account_codecheck":
            return self.codecheck(state, fields, now)
        return None

    @staticmethod
    def seed(player, seed):
        """POST /_player: the player's base name and bound account record."""
        if isinstance(seed.get("name"), str):
            player["name"] = seed["name"]
        if isinstance(seed.get("account"), dict):
            player["account"] = json.loads(json.dumps(seed["account"]))

    @staticmethod
    def seed_base(player, base, values):
        """A seed file's "account" record, and "name_is_userid": the base keeps its first name."""
        if isinstance(values.get("account"), dict):
            player["account"] = json.loads(json.dumps(values["account"]))
        if values.get("name_is_userid"):
            player["name"] = str(player["userid"])
            base["name"] = player["name"]

    @staticmethod
    def account_of(player):
        return json.loads(json.dumps(player.get("account", {})))

    def user_save(self, state, fields):
        name = fields.get("name", "")
        userid = whole_or(fields.get("userid"))
        if not name:
            return {"code": 1, "msg": "no name"}
        for player in state.players.values():
            if player["userid"] != userid and player.get("name") == name:
                return {"code": NAME_TAKEN}
        for owner, base in state.bases.items():
            if owner != userid and base.get("name") == name:
                return {"code": NAME_TAKEN}
        for player in state.players.values():
            if player["userid"] == userid:
                player["name"] = name
        state.base_of(userid, whole_or(fields.get("baseid")) or None)["name"] = name
        return {"code": 0}

    @staticmethod
    def apply_renames(base, presave_text):
        """The "ALIASC" purchases of a save's "presave" rename the stored base."""
        try:
            requests = json.loads(presave_text) if presave_text else []
        except ValueError:
            return
        if not isinstance(requests, list):
            return
        for request in requests:
            if isinstance(request, dict) and request.get("code") == "ALIASC" and request.get("name"):
                base["name"] = request["name"]

    def gencode(self, fields, now):
        s2 = fields.get("s2", "")
        if not s2 or s2 in self.linked:
            return {"code": 0, "scode": ""}
        code = "".join(self.random.choice(CODE_ALPHABET) for _ in range(CODE_LENGTH))
        self.codes[code] = {"s2": s2, "time": now}
        return {"code": 0, "scode": code}

    def codecheck(self, state, fields, now):
        code = fields.get("scode", "")
        live = [c for c, issued in self.codes.items() if now - issued["time"] <= CODE_LIFETIME]
        issued = self.codes.get(code)
        if issued is None:
            return {"code": 0, "error": 2 if live else 1}
        if now - issued["time"] > CODE_LIFETIME:
            return {"code": 0, "error": 1}
        del self.codes[code]
        self.linked.add(issued["s2"])
        answer = {"code": 0, "error": 0, "puid2": "", "uname": "", "ulevel": 0, "level": 0}
        for player in state.players.values():
            account = player.get("account", {})
            if account.get("s1") == issued["s2"]:
                answer.update({"puid2": account.get("puid2", player["puid"]), "uname": account.get("uname", ""),
                               "ulevel": whole_or(account.get("ulevel")), "level": whole_or(account.get("level"))})
        return answer


LINKING = Linking()
