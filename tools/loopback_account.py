"""The loopback server's e-mail accounts and game servers.

Kept apart from loopback_server.py, which calls in at four points: answer() for the
"account" and "server" calls, on_user_check() for every handshake answer, control() for
the test-only path below and reset().

A fresh server holds no e-mail account: a test adds the ones it logs in with (POST
/_accounts), a script's seed file its "accounts" (loopback_seeds.py). An account:
  {email, password, puid2, uname, ulevel, level, bound}; "puid2" is the platform user id of
  the game account the address belongs to, "bound" whether that game account is bound.

Game calls:
  account/login          "email", "password", "puid1": "res" 3 for an unknown address, 2 for
                         a wrong password, else 1 with "account" {puid2, uname, ulevel, level}
                         and "bind" ("true" or "false")
  account/register       "email", "password", "puid2": code 27 for a known address, else the
                         account is kept (bound to "puid2") and answered "email" and "bind"
  account/modifypassword "email", "oldpassword", "newpassword": code 32 for an unknown address,
                         31 for a wrong old password, else the password changes and "res" 1
  account/relink         with "puid2": moves that game account onto the device "puid1", but
                         only when the same server session has proven it: a login "res" 1 for
                         that "puid2", or a user/check that named it as the device's account
                         (PROOFS below; a code check may add more). Answers "puid2" and "info"
                         (the account's level). Unproven: code 43.
                         Without "puid2" (a bind confirmation {puid1, s2}): accepted only
                         after a login of the address "s2" in the same session; answers the
                         "puid2" of its game account. Otherwise code 43.
  server/list            "list": the servers keyed by number, the player's character on the
                         current one ("player_name", "player_level")
  server/change          "new_server_id": code 0 and "res" 1 for a known server (44 else);
                         the next user/check of that player answers the new "sid" and "server"

Test-only path:
  POST /_accounts  {"accounts": [ACCOUNT, ...]} adds (or replaces by address) seeded accounts
"""

import json
import threading

from loopback_body import json_body

REFUSED = 43
NO_SUCH_SERVER = 44
EMAIL_EXISTED = 27
WRONG_PASSWORD = 31
NO_ACCOUNT = 32

# The game servers: number -> record; the loopback itself is server 1.
SERVERS = {
    "1": {"id": "1", "name": "Loopback", "code": "S1", "status": "1"},
    "2": {"id": "2", "name": "Second", "code": "S2", "status": "2"},
    "3": {"id": "3", "name": "Third", "code": "S3", "status": "3"},
}


def copy(record):
    return json.loads(json.dumps(record))


class AccountCalls:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.accounts = {}    # address -> account
            self.proofs = {}      # session -> platform user ids this session has proven
            self.logins = {}      # session -> addresses logged in during this session
            self.servers = {}     # player userid -> the server id moved to
            self.devices = {}     # device id -> the platform user id moved onto it

    def prove(self, session, puid2):
        """A session has shown that it may take the game account puid2 (used by code checks too)."""
        if session and puid2:
            self.proofs.setdefault(session, set()).add(puid2)

    # --- game calls ---

    def answer(self, call, fields, player):
        if not (call.startswith("account_") or call.startswith("server_")):
            return None
        with self.lock:
            session = fields.get("s", "")
            if call == "account_login":
                return self.login(fields, session)
            if call == "account_register":
                return self.register(fields)
            if call == "account_modifypassword":
                return self.modify_password(fields)
            if call == "account_relink":
                return self.relink(fields, session)
            if call == "server_list":
                return self.server_list(player)
            if call == "server_change":
                return self.server_change(fields, player)
        return None

    def login(self, fields, session):
        account = self.accounts.get(fields.get("email", ""))
        if account is None:
            return {"code": 0, "res": 3}
        if account["password"] != fields.get("password", ""):
            return {"code": 0, "res": 2}
        self.prove(session, account["puid2"])
        self.logins.setdefault(session, set()).add(account["email"])
        return {"code": 0, "res": 1, "bind": "true" if account["bound"] else "false",
                "account": {k: account[k] for k in ("puid2", "uname", "ulevel", "level")}}

    def register(self, fields):
        email = fields.get("email", "")
        if email in self.accounts:
            return {"code": EMAIL_EXISTED}
        puid2 = fields.get("puid2", "")
        self.accounts[email] = {"email": email, "password": fields.get("password", ""), "puid2": puid2,
                                "uname": "", "ulevel": 0, "level": 0, "bound": bool(puid2)}
        return {"code": 0, "email": email, "bind": "true" if puid2 else "false"}

    def modify_password(self, fields):
        account = self.accounts.get(fields.get("email", ""))
        if account is None:
            return {"code": NO_ACCOUNT}
        if account["password"] != fields.get("oldpassword", ""):
            return {"code": WRONG_PASSWORD}
        account["password"] = fields.get("newpassword", "")
        return {"code": 0, "res": 1}

    def relink(self, fields, session):
        puid2 = fields.get("puid2", "")
        if not puid2:
            email = fields.get("s2", "")
            account = self.accounts.get(email)
            if account is None or email not in self.logins.get(session, set()):
                return {"code": REFUSED}
            return {"code": 0, "puid2": account["puid2"], "info": account["level"]}
        if puid2 not in self.proofs.get(session, set()):
            return {"code": REFUSED}
        self.devices[fields.get("puid1", "")] = puid2
        level = next((a["level"] for a in self.accounts.values() if a["puid2"] == puid2), 0)
        return {"code": 0, "puid2": puid2, "info": level}

    def server_of(self, player):
        return self.servers.get(player["userid"], "1") if player else "1"

    def server_list(self, player):
        current = self.server_of(player)
        servers = {}
        for number, server in SERVERS.items():
            record = copy(server)
            here = server["id"] == current
            record["player_name"] = player["name"] if here and player else ""
            record["player_level"] = "1" if here else ""
            servers[number] = record
        return {"code": 0, "list": servers}

    def server_change(self, fields, player):
        new_id = fields.get("new_server_id", "")
        if new_id not in SERVERS or player is None:
            return {"code": NO_SUCH_SERVER}
        self.servers[player["userid"]] = new_id
        return {"code": 0, "res": 1}

    # --- the handshake ---

    def on_user_check(self, player, answer):
        """A moved player hears its new server; an account named for the device is proven."""
        with self.lock:
            moved = self.servers.get(player["userid"])
            if moved:
                answer["sid"] = int(moved)
                answer["server"] = {"id": int(moved), "name": SERVERS[moved]["name"]}
            account = answer.get("account")
            if isinstance(account, dict) and account.get("puid2"):
                self.prove(answer.get("s", ""), account["puid2"])

    # --- test-only path ---

    def control(self, path, body):
        if path != "/_accounts":
            return None
        try:
            accounts = json_body(body)["accounts"]
        except (ValueError, KeyError, TypeError):
            return {"ok": False}
        return {"ok": self.add(accounts)}

    def add(self, accounts):
        """Adds (or replaces by address) the accounts of a list; false when it is none."""
        if not isinstance(accounts, list):
            return False
        with self.lock:
            for account in accounts:
                if not isinstance(account, dict) or not account.get("email"):
                    continue
                stored = {"password": "", "puid2": "", "uname": "", "ulevel": 0, "level": 0, "bound": False}
                stored.update(copy(account))
                self.accounts[str(stored["email"])] = stored
        return True


ACCOUNT = AccountCalls()
