#!/usr/bin/env python3
"""A small game server on 127.0.0.1 for the tests and the headless launcher.

It speaks the game's protocol: form-encoded POST to "/json2.php" (the body zlib-compressed
when the address ends in "?_g=1"), the request signature checked with the signing value,
JSON answers carrying "code", and zlib answers typed "application/gzip" with a
"Mox-Raw-Size" header when asked for. A small per-player store answers the start-up
handshake, base loads and saves and replays.

Tests script the next answers and read back what arrived:
  POST /_script    {"answers": [ANSWER, ...]}  queued; each game request takes the first
                   queued answer whose "match" ("mod_act") fits it, or that has no "match".
                   ANSWER members, all optional:
                     "code"      the answer's "code" (default 0)
                     "fields"    more members of the JSON answer ("refresh", "url",
                                 "force_update", "currenttime", packed tables, ...)
                     "body"      a raw body sent as it stands instead of JSON
                     "empty"     true: an empty body
                     "status"    the HTTP status (default 200)
                     "delay"     seconds to wait before answering
                     "gzip"      true: the answer zlib-compressed, typed "application/gzip"
                     "raw_size"  the "Mox-Raw-Size" value to send (default the real size);
                                 false leaves the header out
  GET  /_requests  every game request so far, in order, as a JSON array
  POST /_reset     forgets scripts, requests and players

Beside the game, the statistics and analytics pages (see SidePages):
  POST /log.php                  "userInfo", "stats", "time", "token"; the token is checked
                                 (MD5 of "time" and the statistics salt): 200, 403 for a
                                 wrong token, 400 for a missing field
  POST /report_push_token.php    "o", "c", "p", "l", "r", "a", "token": 200, else 400
  POST <any>/v4/qv2/<user id>    the analytics "visit" ("action", "update".."update6"): 200
  GET  <any>/v4/qv2/<user id>?action=heartbeat   the heartbeat: 200
  POST /_side_script  {"answers": [{"path": PART, "status": N, "delay": S, "body": TEXT}]}
                      the next request whose path holds PART gets that answer instead
  GET  /_side_requests  every such request so far, in order, as a JSON array
The salt comes from QV_STATS_SALT, else the STATS_SALT= line of the file named by
QV_SETTINGS_FILE, else it is the documented test value. It is never printed.

The signing value comes from the environment variable QV_SERVER_HASH, else from the file
named by QV_SETTINGS_FILE (line SERVER_HASH=...), else it is the documented test value.
It is never printed.

Usage: loopback_server.py [--port N]   (0, the default, picks a free port)
The first line on stdout is "LOOPBACK_PORT <port>".
"""

import argparse
import hashlib
import json
import os
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

TEST_SIGNING_VALUE = "qv-test-signing-value-0000000000"

# Calls that carry a signature, with the request members it covers, in order.
SIGNED_CALLS = {
    "user_check": ["puid", "r", "o", "c", "l", "a", "m", "cvh", "s", "csid", "network", "iap"],
    "user_create": ["puid", "r", "o", "c", "a", "m"],
    "user_save": ["userid", "baseid", "name"],
    "user_online": ["userid"],
    "base_load": ["userid", "baseid", "presave", "type", "bt"],
    "base_save": ["userid", "baseid", "puid", "attackeruserid", "attackerbaseid", "resources",
                  "academy", "type", "level", "basesaveid", "replay", "tick", "buildingdata",
                  "win", "attacksaveseq", "presave", "bt", "basepoints", "resourcevalidation",
                  "star", "damage", "monsters", "attackcreatures", "attackloot", "over", "honor",
                  "heroes", "attackheroes", "purchase", "lid"],
    "battle_log_load": ["userid", "type2"],
    "battle_log_replay": ["id", "defenderuserid"],
    "chat_load": ["userid", "mode", "modeValue", "history"],
    "chat_send": ["userid", "name", "mode", "contents", "modeValue", "flag"],
    "store_purchase": ["cost", "userid", "code", "data", "time", "baseid", "t", "op", "l",
                       "r1", "r2", "r3", "r4", "r5"],
    "store_genorder": ["userid", "credits", "money", "currency", "r", "c"],
    "store_checkorder": ["userid", "orderid"],
    "neighbour_check": ["baseid", "mode", "bt", "purchase"],
    "neighbour_get": ["baseid", "userid"],
    "neighbour_fbfriends": ["userid", "baseid", "puid", "fbid", "fbemail", "fbcredits",
                            "myallfbids", "type"],
    "account_login_gamecenter": ["email", "password", "puid", "user_id", "base_id"],
    "account_register": ["email", "password", "puid2"],
    "account_login": ["email", "password", "puid1"],
    "account_modifypassword": ["email", "oldpassword", "newpassword"],
    "account_forcelogin": ["email", "flogin"],
    "account_relink": ["puid1", "puid2", "s2", "scode", "c"],
    "account_gencode": ["s2", "c"],
    "account_codecheck": ["scode", "c"],
    "map_changeopponent": ["ld"],
    "map_expendcloud": ["clouddata", "resources"],
    "heroes_eat": ["user_id", "base_id", "id", "ids"],
    "heroes_redeem": ["user_id", "base_id", "hero_type", "c_id", "ids"],
    "heroes_upgrade": ["user_id", "base_id", "id", "ids"],
    "union_create": ["baseid", "userid", "unionname", "description"],
    "union_recommendlist": ["level"],
    "union_search": ["unionname"],
    "union_join": ["baseid", "userid", "unionid"],
    "union_memberlist": ["baseid", "userid"],
    "union_leave": ["baseid", "userid", "unionid"],
    "union_destroy": ["baseid", "userid", "unionid"],
    "union_kick": ["baseid", "userid", "unionid", "kickid", "kickbase"],
    "union_modify": ["baseid", "userid", "unionid", "dealtype", "description", "needlevel", "flag"],
    "union_transfer": ["baseid", "userid", "unionid", "dealtype", "target_baseid", "permission"],
    "union_dealapplication": ["baseid", "userid", "unionid", "dealtype", "target_baseid"],
    "union_getcopy": ["baseid", "userid", "unionid"],
    "union_opencopy": ["baseid", "userid", "unionid"],
    "gift_get": ["userid", "baseid"],
    "gift_reward": ["userid", "baseid", "type", "giftid"],
}
COMMON_SIGNED = ["mod", "act", "suid", "s", "v", "sid", "lt", "cv"]

# The game's answer code for a request whose signature does not check out.
CODE_BAD_SIGNATURE = 5

# The largest request body accepted, compressed or inflated.
MAX_BODY = 16 * 1024 * 1024

# Members of base/save kept as the player's base.
BASE_MEMBERS = ["buildingdata", "resources", "academy", "heroes", "monsters", "level"]


def signing_value():
    value = os.environ.get("QV_SERVER_HASH", "")
    if value:
        return value
    path = os.environ.get("QV_SETTINGS_FILE", "")
    if path:
        try:
            with open(path, encoding="utf-8") as settings:
                for line in settings:
                    key, sep, rest = line.rstrip("\r\n").partition("=")
                    if sep and key.strip() == "SERVER_HASH":
                        return rest.strip()
        except OSError:
            pass
    return TEST_SIGNING_VALUE


TEST_STATS_SALT = "qv-test-salt"


def stats_salt():
    """The salt of the statistics page's token, read like the signing value."""
    value = os.environ.get("QV_STATS_SALT", "")
    if value:
        return value
    path = os.environ.get("QV_SETTINGS_FILE", "")
    if path:
        try:
            with open(path, encoding="utf-8") as settings:
                for line in settings:
                    name, sep, rest = line.rstrip("\r\n").partition("=")
                    if sep and name.strip() == "STATS_SALT":
                        return rest.strip()
        except OSError:
            pass
    return TEST_STATS_SALT


def mixed_nonce(nonce_text):
    """The number mixed into the signature, derived from the nonce "hn"."""
    try:
        nonce = int(nonce_text)
    except ValueError:
        return None
    return (nonce * 31 + 7) % 1000000007


def expected_signature(fields, call):
    mixed = mixed_nonce(fields.get("hn", ""))
    if mixed is None:
        return None
    covered = "".join(fields[k] for k in SIGNED_CALLS[call] + COMMON_SIGNED if k in fields)
    text = signing_value() + covered + str(mixed)
    return hashlib.md5(text.encode("utf-8")).hexdigest()


class GameState:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.scripts = []
        self.requests = []
        self.players = {}      # puid -> player record
        self.sessions = {}     # session -> puid
        self.replays = {}      # replay id -> replay text
        self.next_user = 1000

    def take_script(self, call):
        with self.lock:
            for i, script in enumerate(self.scripts):
                if script.get("match") in (None, "", call):
                    return self.scripts.pop(i)
        return None

    def player_for(self, fields):
        """The player of a request: by session, else by puid (made on first sight)."""
        puid = self.sessions.get(fields.get("s", ""))
        if puid is None:
            puid = fields.get("puid", "") or "guest"
        player = self.players.get(puid)
        if player is None:
            self.next_user += 1
            player = {"puid": puid, "userid": self.next_user, "baseid": self.next_user,
                      "session": "sess-%d-%s" % (self.next_user, os.urandom(4).hex()),
                      "base": {}}
            self.players[puid] = player
            self.sessions[player["session"]] = puid
        return player

    def answer(self, call, fields):
        """The store's answer to a game call (code 0 unless it cannot serve it)."""
        with self.lock:
            now = int(time.time())
            if call in ("user_check", "user_create"):
                player = self.player_for(fields)
                return {"code": 0, "s": player["session"], "userid": player["userid"],
                        "baseid": player["baseid"], "currenttime": now}
            if call == "base_load":
                player = self.player_for(fields)
                answer = {"code": 0, "userid": player["userid"], "baseid": player["baseid"]}
                answer.update(player["base"])
                return answer
            if call == "base_save":
                player = self.player_for(fields)
                for key in BASE_MEMBERS:
                    if key in fields:
                        player["base"][key] = fields[key]
                if "replay" in fields:
                    replay_id = str(len(self.replays) + 1)
                    self.replays[replay_id] = fields["replay"]
                    return {"code": 0, "replayid": replay_id}
                return {"code": 0}
            if call == "battle_log_replay":
                replay = self.replays.get(fields.get("id", ""))
                if replay is None:
                    return {"code": 1, "msg": "no such replay"}
                return {"code": 0, "replay": replay}
            return {"code": 0}


STATE = GameState()


class SidePages:
    """The statistics page, the push-token page and the analytics service."""

    ANALYTICS = "/v4/qv2/"
    LOG_FIELDS = ["userInfo", "stats", "time", "token"]
    PUSH_TOKEN_FIELDS = ["o", "c", "p", "l", "r", "a", "token"]

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.scripts = []
            self.requests = []

    def take_script(self, path):
        with self.lock:
            for i, script in enumerate(self.scripts):
                if str(script.get("path", "")) in path:
                    return self.scripts.pop(i)
        return None

    @staticmethod
    def token_ok(fields):
        salt = stats_salt()
        expected = hashlib.md5((fields.get("time", "") + salt).encode("utf-8")).hexdigest()
        return fields.get("token", "") == expected

    def serve(self, handler, method, parts, body):
        """Answers a side page and returns True, or returns False for any other path."""
        path = parts.path
        if method == "POST" and path == "/_side_script":
            try:
                answers = json.loads(body.decode("utf-8")).get("answers", [])
            except (ValueError, AttributeError):
                handler.send_json({"ok": False}, 400)
                return True
            with self.lock:
                self.scripts.extend(a for a in answers if isinstance(a, dict))
            handler.send_json({"ok": True})
            return True
        if method == "GET" and path == "/_side_requests":
            with self.lock:
                handler.send_json(list(self.requests))
            return True
        is_log = method == "POST" and path == "/log.php"
        is_token = method == "POST" and path == "/report_push_token.php"
        is_analytics = self.ANALYTICS in path
        if not (is_log or is_token or is_analytics):
            return False

        pairs = urllib.parse.parse_qsl(body.decode("utf-8", "replace"), keep_blank_values=True)
        fields = dict(pairs)
        record = {"method": method, "path": path, "query": parts.query, "received": time.time(),
                  "content_type": handler.headers.get("Content-Type", ""),
                  "names": [name for name, _ in pairs], "fields": fields}
        status = 200
        if is_log:
            record["token_ok"] = self.token_ok(fields)
            if not all(f in fields for f in self.LOG_FIELDS):
                status = 400
            else:
                status = 200 if record["token_ok"] else 403
        elif is_token:
            status = 200 if all(f in fields for f in self.PUSH_TOKEN_FIELDS) else 400
        else:
            record["user"] = urllib.parse.unquote(path.split(self.ANALYTICS, 1)[1])
            query = dict(urllib.parse.parse_qsl(parts.query))
            if method == "GET":
                status = 200 if query.get("action") == "heartbeat" else 400
            else:
                status = 200 if fields.get("action") == "visit" else 400
        with self.lock:
            self.requests.append(record)

        answer = {"code": 0 if status == 200 else 1}
        script = self.take_script(path)
        if script is not None:
            delay = float(script.get("delay", 0) or 0)
            if delay > 0:
                time.sleep(delay)
            status = int(script.get("status", status))
            if "body" in script:
                handler.send_bytes(str(script["body"]).encode("utf-8"), status, "text/plain")
                return True
        handler.send_json(answer, status)
        return True


SIDE = SidePages()


class Handler(BaseHTTPRequestHandler):
    server_version = "QuarvelLoopback/1"

    def log_message(self, format, *args):  # quiet: tests read /_requests instead
        pass

    def read_body(self):
        try:
            length = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            length = 0
        if length < 0 or length > MAX_BODY:
            return None
        return self.rfile.read(length) if length else b""

    def send_json(self, value, status=200):
        self.send_bytes(json.dumps(value).encode("utf-8"), status)

    def send_bytes(self, body, status=200, content_type="application/json", extra=None):
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            for name, value in (extra or []):
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass   # the client gave up (a time-out test)

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        if path == "/_requests":
            with STATE.lock:
                self.send_json(list(STATE.requests))
            return
        if SIDE.serve(self, "GET", urllib.parse.urlsplit(self.path), b""):
            return
        self.serve_game(path, "", {}, b"", False)

    def do_POST(self):
        parts = urllib.parse.urlsplit(self.path)
        body = self.read_body()
        if body is None:
            self.send_json({"code": 1, "msg": "body too large"}, 413)
            return
        if parts.path == "/_script":
            try:
                answers = json.loads(body.decode("utf-8")).get("answers", [])
            except (ValueError, AttributeError):
                self.send_json({"ok": False}, 400)
                return
            with STATE.lock:
                STATE.scripts.extend(a for a in answers if isinstance(a, dict))
            self.send_json({"ok": True})
            return
        if parts.path == "/_reset":
            with STATE.lock:
                STATE.reset()
            SIDE.reset()
            self.send_json({"ok": True})
            return
        if SIDE.serve(self, "POST", parts, body):
            return

        compressed = parts.query == "_g=1"
        raw = body
        if compressed:
            try:
                inflater = zlib.decompressobj()
                raw = inflater.decompress(body, MAX_BODY)
                if inflater.unconsumed_tail:
                    raise zlib.error("inflated body too large")
            except zlib.error:
                self.send_json({"code": 1, "msg": "bad compressed body"}, 400)
                return
        pairs = urllib.parse.parse_qsl(raw.decode("utf-8", "replace"), keep_blank_values=True)
        self.serve_game(parts.path, parts.query, dict(pairs), body, compressed, len(raw))

    def serve_game(self, path, query, fields, body, compressed, raw_length=0):
        call = "%s_%s" % (fields.get("mod", ""), fields.get("act", ""))
        signature_ok = None
        if call in SIGNED_CALLS and "h" in fields:
            signature_ok = fields["h"] == expected_signature(fields, call)
        elif call in SIGNED_CALLS:
            signature_ok = False
        record = {"method": self.command, "path": path, "query": query,
                  "compressed": compressed, "body_length": len(body), "raw_length": raw_length,
                  "content_type": self.headers.get("Content-Type", ""),
                  "fields": fields, "signature_ok": signature_ok}
        with STATE.lock:
            STATE.requests.append(record)

        script = STATE.take_script(call)
        if script is None:
            if signature_ok is False:
                answer = {"code": CODE_BAD_SIGNATURE, "msg": "bad signature"}
            elif path.endswith("/json2.php"):
                answer = STATE.answer(call, fields)
            else:
                answer = {"code": 0}
            self.send_json(answer)
            return

        delay = float(script.get("delay", 0) or 0)
        if delay > 0:
            time.sleep(delay)
        status = int(script.get("status", 200))
        if script.get("empty"):
            self.send_bytes(b"", status)
            return
        if "body" in script:
            self.send_bytes(str(script["body"]).encode("utf-8"), status, "text/plain")
            return
        answer = {"code": script.get("code", 0)}
        answer.update(script.get("fields", {}))
        text = json.dumps(answer).encode("utf-8")
        if script.get("gzip"):
            packed = zlib.compress(text)
            raw_size = script.get("raw_size", len(text))
            extra = [] if raw_size is False else [("Mox-Raw-Size", str(raw_size))]
            self.send_bytes(packed, status, "application/gzip", extra)
            return
        self.send_json(answer, status)


def main():
    parser = argparse.ArgumentParser(description="Loopback game server on 127.0.0.1")
    parser.add_argument("--port", type=int, default=0, help="port; 0 picks a free one")
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    print("LOOPBACK_PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
