#!/usr/bin/env python3
"""A small game server on 127.0.0.1 for the tests and the headless launcher.

It speaks the game's protocol: form-encoded POST to "/json2.php" (the body zlib-compressed
when the query holds the marker "_g=1"), the request signature checked with the signing
value, JSON answers carrying "code", and zlib answers typed "application/gzip" with a
"Mox-Raw-Size" header when asked for. A small per-player store answers the start-up
handshake, base loads and saves and replays.

The base store keeps one base per user id. base/load ("type", "bt", "userid", "baseid";
(0, 0) the caller's own base) first applies a "presave" delta as a save, then answers the
stored base ("lastuserbasesave", "academy", "resources", "userid", "baseid", "name",
"protected", "level", "honor", "hero_honor", "basepoints", "buildingdata", "monsters",
"heroes", "storedata", "inventory"; in build mode also "preloaded" and, when the stored
base has them, "rt" and "rw"; "rw" 1 also while the player has gifts pending, in the
handshake's base too). base/save applies the delta to the base of its "userid":
"buildingdata", "monsters" and "heroes" ({"mod": records merged by "id", "del": ids}),
"academy" (entries merged; "t" 0 ends a research, an entry without level goes), "resources"
(added to the stocks), "level", "basepoints", "damage" and "honor" (set); it keeps the texts
"presave" and "resourcevalidation" for the tests, and answers "basesaveid" (counting up
from 1 over the whole store) and "protected".

Battles are numbered from 1 as they start: a base/load of "type" "attack", or the first
attack save ("type" "attack") of an attacker ("attackeruserid") on a defender ("userid")
with no open battle between them; the save answered "over" closes it. An attack save's
"replay" {"d", "s", "f", "r"} is the next piece of the battle's recording: its bits
("d", standard base64, the last byte padded with 0 bits) go at bit "s" of the previous
piece (0 for the first) and end at its own "s"; a resend (the same "s") changes nothing; a
piece that does not join, or "replay" in a save of another type, refuses the whole save
(code 3, code 2). The stored stream's 32-bit size header holds the last "s", and its
payload positions 48 and 64 the last "f" and "r", which the first piece cannot know.
battle_log/load ("userid") answers the user's defences, newest first (tools/loopback_reports.py);
battle_log/replay ("id", "defenderuserid") answers {"code": 0, "d": the whole recording,
standard base64}, code 1 for a battle unknown on that defender (a "defenderuserid" of 0, as
a replay link of the chat sends, finds the battle by its id alone), code 4 for one that has
no recording. GET /_battles lists the battles for the tests. An attack save's "attackloot" goes
to the stock of its attacker's stored base (tools/loopback_loot.py).

The world map's opponents (base/load "preloaded", neighbour/get, and the opponents' bases
that base/load "view" and "attack" answer) are described in loopback_worldmap.py; a player
fort's base is first stored with the defended base of loopback_bases.py.

It refuses what the protocol does not allow, so that a fault shared by a client and a
careless server still shows. A refused request is recorded with its reason ("refused")
and answered with an HTTP error (405 method, 415 content type, 400 anything else), the
header "X-Refused: <reason>" and the JSON {"code": 1, "msg": "refused: ...", "refused":
<reason>}; no scripted answer is used up. The reasons:
  "method"          a method other than POST and GET, or a GET to "/json2.php"
  "content-type"    not exactly one Content-Type header, or one other than
                    "application/x-www-form-urlencoded" (POST) or
                    "application/force-download" (GET)
  "query"           a query that is not strict "name=value" pairs (a second "?", say,
                    when the marker was appended to an address that had a query already),
                    or a compression marker "_g" other than one "_g=1"
  "compressed-body" a body marked compressed that is not one whole zlib stream
  "body-size"       a body or inflated body beyond 16 MiB
  "encoding"        a name or value not strictly percent-encoded: only A-Z a-z 0-9 - . _ ~
                    and "%" with two hexadecimal digits ("+" for a space, a raw byte above
                    0x7F, a bare "%" are refused)
  "form"            an empty pair or name, or a pair without "="
  "duplicate"       a field name given twice
  "mod-act"         a game call without a non-empty "mod" and "act"
  "common-fields"   a game call without "v", with an "lt" that is not a whole number of
                    seconds, with an empty "cv", or whose "delta" object holds another "lt"
  "cvh"             user/check without "cvh", or a "cvh" that is neither empty nor 32
                    lower-case hexadecimal digits
  "session-fields"  "cvh" together with "s", "suid" or "sid" (user/create's own "sid"
                    aside), "suid" or "sid" without "s", an empty "s", or a "suid"/"sid"
                    that is not a whole number above 0
  "unsigned-nonce"  "hn" or "h" on a call that the signing table does not hold
A signed call whose signature does not check out gets the game's answer code 5.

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
                     "drop"      true: no answer, the connection closed (loopback_outages.py)
                     "gzip"      true: the answer zlib-compressed, typed "application/gzip"
                     "raw_size"  the "Mox-Raw-Size" value to send (default the real size);
                                 false leaves the header out
                     "store"     true: the store's own answer to the call, then "code" and
                                 "fields" laid over it and the members named in "drop" taken out
  POST /_gifts     {"userid": N, "gifts": [GIFT, ...]}  replaces that player's pending
                   gifts (records with an "id"); gift/get answers them in "infos",
                   gift/reward "type" 1 claims the gift "giftid" (answer "type" 1, "gid"),
                   "type" 2 claims all (answer "type" 2, "res": the gifts claimed)
  POST /_base      {"userid": N, "base": {MEMBER: VALUE, ...}}  sets members of that player's
                   stored base (made empty on first sight)
  GET  /_base?userid=N  {"base": the stored base or null, "presave": [texts], "resourcevalidation":
                   [texts]}: the base as the saves left it and the texts every save carried
                   (a save whose army entries do not add up is refused: tools/loopback_army.py)
  POST /_new_players  {"tutorial": true|false}  devices seen from now on start as new players
                   in the tutorial ("born" and "intutorial" true) instead of returning players
  GET  /_requests  every game request so far, in order, as a JSON array
  POST /_seed      {"userid": N, "seed": SEED}  that player takes the base, credits, gifts,
                   accounts, unions and friends of a script's seed file, sent as it stands
                   (tools/loopback_seeds.py)
  POST /_player    {"puid": P, "credits": N, "heroes": [RECORD, ...]}  seeds that player
                   (a request whose session the store does not know is the player "guest")
  GET  /_players   every player by puid: "userid", "credits", "heroes" (records) and
                   "presave" (the pre-save requests the base saves carried, in order)
  POST /_forget_requests  forgets the requests seen so far (game and side pages); the
                   players, their bases and the scripts stay
  POST /_reset     forgets scripts, requests, players, bases and gifts, and the side pages' own

The start-up handshake: user/check answers an unknown device as a returning player with a
starter base (see STARTER_BASE), or as a new player in the tutorial after /_new_players, with
"uid", "sid", "bid", "s", "born", "intutorial", "tz", "cv", "uuid", "configs" (the fixture
configuration, Resources/config/configs.json), "ui_btns", "account", "recharge", the user's
and the base's fields, "preloaded" (out of the tutorial with the world map's opponents) and
"currenttime". user/create takes the player out of
the tutorial and answers "server", "preloaded", three "heroes" and "configs".

Google Play receipts: POST /payment/pay_callback_google_v3.php, a form with "user_id", "sid",
"receipt", "currency" and "v", neither signed nor compressed (else "unsigned-nonce",
"compressed-body" or "fields" (400)). The receipt is the store's purchase payload ({"tag",
"type", "info", "signature"}, "info" the purchase's JSON text with "productId"); a pack of
RECHARGE raises the player's "credits2" by its credits and bonus, answered with "code" 0 and
the new "credits2"; anything else is "code" 1. A script answers it like a game call.

A base save's "presave" (a JSON array of requests) is kept per player: store/purchase2
lowers the player's credits (1000 for a new player) by its "cost", heroes2/lottery is
kept as it came and decided by the server (tools/loopback_heroes.py): granted for an unused
offer it issued, the single draw for 250 stored credits; the hero of a refused draw never
enters the stored base. building/clear ("client_id", "base_id" of the saved base) takes the
debris out of the stored base and adds its credit reward (the configuration's "debris"
entry of the debris type at its level: [level, r1 cost, credit reward]). The hero calls
work on the player's heroes (the base's "heroes"):
heroes/eat feeds the heroes "ids" to the hero "id" and answers the fed hero's new "exp"
(100 per hero eaten) and "lv" (1 per 1000 experience, from 1); heroes/redeem exchanges
"ids" for one new hero of "hero_type" with the id "c_id" and answers it in "heroes";
heroes/upgrade consumes "ids" and answers the hero's raised "star". A hero the player
does not have is answered with code 1; the consumed heroes leave the player.

Beside the game, the statistics and analytics pages (see SidePages). They keep their own
rules instead of the game call's: a form POST (one "Content-Type:
application/x-www-form-urlencoded", the body strictly percent-encoded, no field twice) or,
for the heartbeat, a GET with a strict query. A request that breaks them is refused as
above ("method", "content-type", "encoding", "form", "duplicate", "query", "body-size") and
recorded with the side requests; so are these, each with its HTTP status:
  POST /log.php                  "userInfo", "stats", "time", "token"; the token is checked
                                 (MD5 of "time" and the statistics salt): 200, "token" (403)
                                 for a wrong token, "fields" (400) for a missing field
  POST /report_push_token.php    "o", "c", "p", "l", "r", "a", "token": 200, else "fields" (400)
  POST <any>/v4/qv2/<user id>    the analytics "visit" ("action", "update".."update6"): 200;
                                 another "action" is "action" (400)
  GET  <any>/v4/qv2/<user id>?action=heartbeat   the heartbeat: 200; another is "action" (400)
                                 (an empty user id is "user" (400))
  POST /_side_script  {"answers": [{"path": PART, "status": N, "delay": S, "body": TEXT}]}
                      the next accepted request whose path holds PART gets that answer
  GET  /_side_requests  every such request so far, in order, as a JSON array
The salt comes from QV_STATS_SALT, else the STATS_SALT= line of the file named by
QV_SETTINGS_FILE, else it is the documented test value. It is never printed.

The gold mine's gift book (neighbour/fbfriends, /_goldmine) is described in
loopback_goldmine.py. The store's orders, chat, unions, the social network's graph and web pictures, with their
own test-only paths, are described in loopback_social.py; joining and creating unions and
the union battle in loopback_unions.py; the union's members, applicants, settings and ranks
in loopback_union.py; the e-mail accounts, their logins and relinks and the server list in
loopback_account.py.

The signing value comes from the environment variable QV_SERVER_HASH, else from the file
named by QV_SETTINGS_FILE (line SERVER_HASH=...), else it is the documented test value.
It is never printed.

Usage: loopback_server.py [--port N]   (0, the default, picks a free port)
The first line on stdout is "LOOPBACK_PORT <port>".
"""

import argparse
import base64
import binascii
import hashlib
import json
import os
import re
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import loopback_army
from loopback_account import ACCOUNT
from loopback_body import json_body, whole
from loopback_presave import presave_requests
import loopback_heroes
import loopback_reports
import loopback_bases
import loopback_loot
import loopback_outages
import loopback_seeds
from loopback_linking import LINKING
from loopback_goldmine import GOLDMINE
from loopback_social import SOCIAL
from loopback_union import UNION
from loopback_unions import UNIONS
from loopback_worldmap import WORLD

TEST_SIGNING_VALUE = "qv-test-signing-value-0000000000"
NEW_PLAYER_CREDITS = 1000
HERO_EXP_PER_MEAL = 100
HERO_EXP_PER_LEVEL = 1000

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

# Characters a percent-encoded name or value may hold as they are (RFC 3986 unreserved).
STRICT_ENCODED = re.compile(rb"\A(?:[A-Za-z0-9._~-]|%[0-9A-Fa-f]{2})*\Z")
# A whole form text: strictly encoded names and values and the separators "&" and "=".
STRICT_FORM = re.compile(rb"\A(?:[A-Za-z0-9._~&=-]|%[0-9A-Fa-f]{2})*\Z")
DIGITS = re.compile(r"\A[0-9]+\Z")
LOWER_HEX_32 = re.compile(r"\A[0-9a-f]{32}\Z")

GAME_PATH = "/json2.php"
FORM_TYPE = "application/x-www-form-urlencoded"
GET_TYPE = "application/force-download"

# Calls that send a member of the session set as a field of their own.
OWN_SESSION_MEMBERS = {"user_create": {"sid"}}


class Refusal(Exception):
    """A request the protocol does not allow: HTTP status, reason and a readable text."""

    def __init__(self, status, reason, text):
        super().__init__(text)
        self.status = status
        self.reason = reason
        self.text = text


def parse_form(raw, what, reason=None):
    """Name/value pairs of a strictly percent-encoded form text, refusing anything else.
    With a reason, every refusal gives that one (a query's faults are all "query")."""
    fields = {}
    if not raw:
        return fields
    if not STRICT_FORM.match(raw):
        raise Refusal(400, reason or "encoding", "%s is not strictly percent-encoded" % what)
    for pair in raw.split(b"&"):
        name, sep, value = pair.partition(b"=")
        if not sep or not name:
            raise Refusal(400, reason or "form", "%s: a pair without a name or without \"=\"" % what)
        if not STRICT_ENCODED.match(name) or not STRICT_ENCODED.match(value):
            raise Refusal(400, reason or "encoding", "%s: %r is not strictly percent-encoded"
                          % (what, pair[:60]))
        key = urllib.parse.unquote_to_bytes(name).decode("utf-8", "replace")
        if key in fields:
            raise Refusal(400, reason or "duplicate", "%s: the field %r is given twice" % (what, key))
        # Values keep their exact bytes for the signature; surrogates stand for bad UTF-8.
        fields[key] = urllib.parse.unquote_to_bytes(value).decode("utf-8", "surrogateescape")
    return fields


def check_game_fields(fields):
    """The rules every game call obeys: module and action, the common fields, and either
    the configuration hash or the session fields."""
    mod, act = fields.get("mod", ""), fields.get("act", "")
    if not mod or not act:
        raise Refusal(400, "mod-act", "a game call needs a non-empty \"mod\" and \"act\"")
    call = "%s_%s" % (mod, act)
    if not fields.get("v"):
        raise Refusal(400, "common-fields", "the application version \"v\" is missing")
    lt = fields.get("lt", "")
    if not DIGITS.match(lt):
        raise Refusal(400, "common-fields", "\"lt\" is not a whole number of seconds: %r" % lt)
    if "cv" in fields and not fields["cv"]:
        raise Refusal(400, "common-fields", "an empty \"cv\" is sent")
    if "delta" in fields:
        try:
            delta = json.loads(fields["delta"])
        except ValueError:
            delta = None
        if isinstance(delta, dict) and str(delta.get("lt")) != lt:
            raise Refusal(400, "common-fields", "the \"delta\" object holds another \"lt\"")

    own = OWN_SESSION_MEMBERS.get(call, set())
    if "cvh" in fields:
        if fields["cvh"] and not LOWER_HEX_32.match(fields["cvh"]):
            raise Refusal(400, "cvh", "\"cvh\" is not a lower-case MD5: %r" % fields["cvh"])
        carried = [k for k in ("s", "suid", "sid") if k in fields and k not in own]
        if carried:
            raise Refusal(400, "session-fields", "\"cvh\" goes without the session, yet %s came"
                          % ", ".join(carried))
    elif call == "user_check":
        raise Refusal(400, "cvh", "user/check without \"cvh\"")
    else:
        if "s" in fields and not fields["s"]:
            raise Refusal(400, "session-fields", "an empty session \"s\"")
        for key in ("suid", "sid"):
            if key not in fields or key in own:
                continue
            if "s" not in fields:
                raise Refusal(400, "session-fields", "\"%s\" without the session \"s\"" % key)
            if not DIGITS.match(fields[key]) or int(fields[key]) <= 0:
                raise Refusal(400, "session-fields", "\"%s\" is not an id above 0" % key)


# The handshake's fixed parts: the configuration version the store hands out, the game
# server the players are on, and the credit packs it sells (with their store prices).
CONFIG_VERSION = "fixture-2"
CONFIG_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "config",
                           "configs.json")
SERVER_ID = 1
TIME_ZONE = 8
RECHARGE = {
    "Currency": "USD",
    "com.nuvaro.mox2.credits500": {"p": 4.99, "c": 500, "a": 0, "o": 1},
    "com.nuvaro.mox2.credits1200": {"p": 9.99, "c": 1200, "a": 100, "o": 2},
    "com.nuvaro.mox2.credits2500": {"p": 19.99, "c": 2500, "a": 250, "o": 3},
    "com.nuvaro.mox2.credits6500": {"p": 49.99, "c": 6500, "a": 800, "o": 4},
    "com.nuvaro.mox2.credits14000": {"p": 99.99, "c": 14000, "a": 2000, "o": 5},
    "com.nuvaro.mox2.credits5000": {"p": 39.99, "c": 5000, "a": 500, "o": 6},
}
PAY_GOOGLE_PATH = "/payment/pay_callback_google_v3.php"
PAY_GOOGLE_FIELDS = ["user_id", "sid", "receipt", "currency", "v"]

# A returning player's base as the store first hands it out: the base centre, a factory and
# a store of metal and oil ({"id", "t", "l", "x", "y"}); the player left with the oil store's
# upgrade to level 2 running, which ends 5 seconds into the game ("cU").
STARTER_BASE = {
    "buildingdata": [
        {"id": 1, "t": 14, "l": 1, "x": 18, "y": 18},
        {"id": 2, "t": 1, "l": 1, "x": 10, "y": 10},
        {"id": 3, "t": 2, "l": 1, "x": 26, "y": 10},
        {"id": 4, "t": 3, "l": 1, "x": 10, "y": 26},
        {"id": 5, "t": 4, "l": 1, "x": 26, "y": 26, "cU": 5},
    ],
    "resources": {"r1": 1000, "r2": 1000, "r3": 0, "r4": 0, "r5": 0},
    "academy": {},
    "monsters": [],
    "heroes": [],
    "level": 1,
    "basepoints": 0,
    "honor": 0,
    "hero_honor": 0,
    "protected": 0,
}

# The three heroes a new account starts with.
STARTER_HEROES = [{"id": 501, "t": "6009", "l": 1}, {"id": 502, "t": "6009", "l": 2},
                  {"id": 503, "t": "6009", "l": 3}]


def fixture_configuration():
    """The configuration text the store hands out: the fixture file, as it stands."""
    try:
        with open(CONFIG_PATH, encoding="utf-8") as source:
            return source.read()
    except OSError:
        return ""


def debris_entry(debris_type, level):
    """The configuration's debris entry [required base-centre level, r1 cost, credit reward]
    of a debris type at its level, or None."""
    try:
        general = json.loads(fixture_configuration()).get("general", {})
    except ValueError:
        return None
    entries = general.get("debris", {}).get(str(debris_type), []) if isinstance(general, dict) else []
    for entry in entries if isinstance(entries, list) else []:
        if isinstance(entry, list) and len(entry) >= 3 and entry[0] == level:
            return entry
    return None


def setting_value(env_name, key, default):
    """A secret from the environment, else from the settings file, else the test value."""
    value = os.environ.get(env_name, "")
    if value:
        return value
    path = os.environ.get("QV_SETTINGS_FILE", "")
    if path:
        try:
            with open(path, encoding="utf-8") as settings:
                for line in settings:
                    name, sep, rest = line.rstrip("\r\n").partition("=")
                    if sep and name.strip() == key:
                        return rest.strip()
        except OSError:
            pass
    return default


def signing_value():
    return setting_value("QV_SERVER_HASH", "SERVER_HASH", TEST_SIGNING_VALUE)


TEST_STATS_SALT = "qv-test-salt"


def stats_salt():
    """The salt of the statistics page's token, read like the signing value."""
    return setting_value("QV_STATS_SALT", "STATS_SALT", TEST_STATS_SALT)


def mixed_nonce(nonce_text):
    """The number mixed into the signature, derived from the nonce "hn"."""
    if not DIGITS.match(nonce_text):
        return None
    nonce = int(nonce_text)
    return (nonce * 31 + 7) % 1000000007


def expected_signature(fields, call):
    mixed = mixed_nonce(fields.get("hn", ""))
    if mixed is None:
        return None
    covered = "".join(fields[k] for k in SIGNED_CALLS[call] + COMMON_SIGNED if k in fields)
    text = signing_value() + covered + str(mixed)
    return hashlib.md5(text.encode("utf-8", "surrogateescape")).hexdigest()


def printable(fields):
    """The fields as readable texts: bytes that are not UTF-8 become U+FFFD."""
    return {k: v.encode("utf-8", "surrogateescape").decode("utf-8", "replace") for k, v in fields.items()}


# The members of a stored base that base/load answers.
LOAD_MEMBERS = ["lastuserbasesave", "academy", "resources", "userid", "baseid", "name", "protected",
                "level", "honor", "hero_honor", "basepoints", "buildingdata", "monsters", "heroes",
                "storedata", "inventory", "check_res", "saveseq", "ol"]
# The entity kinds of base/save, each {"mod": [records], "del": [ids]}.
ENTITY_KINDS = ["buildingdata", "monsters", "heroes"]
# Members of a saved entity that the server checks but does not keep (collection and
# start stamps, collected resources).
SAVE_ONLY_MEMBERS = {"bp", "bu", "resources"}
RESOURCE_KEYS = ["r1", "r2", "r3", "r4", "r5"]


def new_base(userid, baseid):
    return {"lastuserbasesave": 0, "userid": userid, "baseid": baseid, "name": "", "protected": 0,
            "level": 1, "honor": 0, "hero_honor": 0, "basepoints": 0,
            "resources": {"r1": 0, "r2": 0, "r3": 0, "r4": 0, "r5": 0},
            "buildingdata": [], "monsters": [], "heroes": [], "storedata": {}, "inventory": []}


class Recording:
    """A battle's recording as its attack saves bring it: piece k holds the stream's bits
    from the previous piece's "s" (0 for the first) up to its own "s", as standard base64
    of whole bytes, the last one padded with 0 bits. The stream begins with a 32-bit size
    header; its payload positions 48 and 64 hold the frame count and whole seconds
    (16 bits each), which the recorder knows only at the end: they and the header are
    rewritten from each piece's "s", "f" and "r"."""

    HEADER_BITS = 32
    FRAMES_AT = 32 + 48
    SECONDS_AT = 32 + 64

    def __init__(self):
        self.bits = 0      # the stream as one integer, its first bit the most significant
        self.size = 0      # its length in bits
        self.frames = 0
        self.seconds = 0
        self.pieces = 0

    def add(self, text):
        """Joins a piece ({"d", "s", "f", "r"} as JSON text); the reason when it does not
        fit, else None. A piece that repeats the last "s" is a resend and changes nothing."""
        try:
            piece = json.loads(text) if isinstance(text, str) else text
            if not isinstance(piece, dict):
                return "replay is not an object"
            end, frames, seconds = (int(piece[key]) for key in ("s", "f", "r"))
            data = base64.b64decode(str(piece["d"]), validate=True)
        except (ValueError, KeyError, TypeError, binascii.Error):
            return "replay needs d (base64), s, f and r"
        if self.pieces and end == self.size:
            return None
        count = end - self.size
        if count <= 0 or (self.size == 0 and end < self.FRAMES_AT + 32) or len(data) != (count + 7) // 8:
            return "the piece does not join the recording at bit %d" % self.size
        if frames < self.frames or frames > 0xFFFF or seconds < self.seconds or seconds > 0xFFFF:
            return "frames or seconds out of step"
        value = int.from_bytes(data, "big") >> (len(data) * 8 - count)
        self.bits = (self.bits << count) | value
        self.size, self.frames, self.seconds = end, frames, seconds
        self.pieces += 1
        self.set_field(0, self.HEADER_BITS, end)
        self.set_field(self.FRAMES_AT, 16, frames)
        self.set_field(self.SECONDS_AT, 16, seconds)
        return None

    def set_field(self, at, width, value):
        shift = self.size - at - width
        mask = ((1 << width) - 1) << shift
        self.bits = (self.bits & ~mask) | ((value & ((1 << width) - 1)) << shift)

    def text(self):
        pad = (-self.size) % 8
        data = (self.bits << pad).to_bytes((self.size + pad) // 8, "big")
        return base64.b64encode(data).decode("ascii")


class GameState:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.scripts = []
        self.requests = []
        self.players = {}      # puid -> player record
        self.sessions = {}     # session -> puid
        self.battles = {}      # battle id -> the battle's record and its recording (a Recording)
        self.next_battle = 0
        self.next_user = 1000
        self.gifts = {}        # userid text -> pending gift records, in order
        self.bases = {}        # user id -> the stored base
        self.save_logs = {}    # user id -> the "presave" and "resourcevalidation" texts received
        self.next_save_id = 0
        self.new_in_tutorial = False   # /_new_players: new devices start in the tutorial
        SOCIAL.reset()
        LINKING.reset()
        ACCOUNT.reset()
        GOLDMINE.reset()
        UNIONS.reset()
        WORLD.reset()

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
        # The platform user id ("uuid" of the check) names the player too: the tutorial's
        # user/create carries it and no session.
        for known in self.players.values():
            if puid == "qv-%d" % known["userid"]:
                return known
        player = self.players.get(puid)
        if player is None:
            # A fort's owner comes as the user of his fort's base (loopback_bases.py).
            owner = loopback_bases.fort_owner_of(puid)
            if owner is None:
                self.next_user += 1
            userid = self.next_user if owner is None else owner
            player = {"puid": puid, "userid": userid, "baseid": userid,
                      "session": "sess-%d-%s" % (userid, os.urandom(4).hex()),
                      "base": {}, "credits": NEW_PLAYER_CREDITS, "presave": [],
                      "born": self.new_in_tutorial and owner is None,
                      "intutorial": self.new_in_tutorial and owner is None,
                      "credits2": 0, "name": "Player%d" % userid}
            self.players[puid] = player
            self.sessions[player["session"]] = puid
        return player

    def answer(self, call, fields):
        """The store's answer to a game call (code 0 unless it cannot serve it)."""
        with self.lock:
            now = int(time.time())
            if call == "user_check":
                return self.user_check(self.player_for(fields), now)
            if call == "user_create":
                return self.user_create(self.player_for(fields), now)
            if call == "base_load":
                return self.load_base(fields)
            if call == "base_save":
                return self.save_base(fields)
            if call in ("heroes_eat", "heroes_redeem", "heroes_upgrade"):
                return self.hero_call(call, self.player_for(fields), fields)
            if call == "gift_get":
                return {"code": 0, "infos": list(self.gifts.get(fields.get("userid", ""), []))}
            if call == "gift_reward":
                return self.claim_gift(fields)
            if call == "neighbour_check":
                # The attack permit: "a" 0 lets the attack go on (scripts answer others).
                if "presave" in fields:
                    self.keep_presave(self.player_for(fields), fields["presave"])
                return {"code": 0, "check_res": {"a": 0}, "mode": whole(fields.get("mode"))}
            if call == "neighbour_fbfriends":
                return GOLDMINE.fbfriends(fields)
            if call == "neighbour_get":
                return WORLD.neighbour_get(self.player_for(fields)["userid"], fields)
            if call == "battle_log_replay":
                return self.replay_of(fields)
            if call == "battle_log_load":
                return loopback_reports.battle_log_load(self, fields)
            linking = LINKING.answer(self, call, fields, now)
            if linking is not None:
                # A valid code proves the session may take the account it names.
                if call == "account_codecheck" and linking.get("puid2"):
                    ACCOUNT.prove(fields.get("s", ""), linking["puid2"])
                return linking
            if call.startswith(("account_", "server_")):
                return ACCOUNT.answer(call, fields, self.player_for(fields)) or {"code": 0}
            unions = UNION.answer(call, fields) or UNIONS.answer(call, fields)
            if unions is not None:
                return unions
            return SOCIAL.answer(call, fields) or {"code": 0}


    # --- the base store ---------------------------------------------------------------

    def base_of(self, userid, baseid=None):
        """The stored base of a player, made empty on first sight."""
        base = self.bases.get(userid)
        if base is None:
            base = new_base(userid, userid if baseid is None else baseid)
            self.bases[userid] = base
        return base

    def load_base(self, fields):
        """base/load: a "presave" delta is applied first, as a save; then the stored base
        of ("userid", "baseid") is answered, (0, 0) meaning the caller's own."""
        if "presave" in fields:
            try:
                presave = json.loads(fields["presave"])
            except ValueError:
                return {"code": 1, "msg": "presave is not JSON"}
            if not isinstance(presave, dict):
                return {"code": 1, "msg": "presave is not an object"}
            self.apply_save({k: v if isinstance(v, str) else json.dumps(v) for k, v in presave.items()})
        userid, baseid = whole(fields.get("userid")), whole(fields.get("baseid"))
        if userid == 0 and baseid == 0:
            player = self.player_for(fields)
            userid, baseid = player["userid"], player["baseid"]
        if fields.get("type") in ("view", "attack"):
            # A world-map opponent: its user id is its base id (fort records carry no user id).
            opponent = loopback_bases.furnish(WORLD.opponent_base(baseid, new_base))
            if opponent is not None:
                userid = userid or baseid
                self.bases.setdefault(userid, opponent)
        island = UNIONS.island_base(baseid) if fields.get("type") in ("view", "attack") else None
        if island is not None:
            userid = userid or baseid
            self.bases.setdefault(userid, island)
        base = self.base_of(userid, baseid)
        if fields.get("type") == "attack":
            self.open_battle(None, userid)
        answer = {"code": 0}
        for key in LOAD_MEMBERS:
            if key in base:
                answer[key] = json.loads(json.dumps(base[key]))
        if fields.get("type") == "build":
            # The world map's opponents, with what a test seeded over them.
            answer["preloaded"] = WORLD.preloaded(userid)
            answer["preloaded"].update(json.loads(json.dumps(base.get("preloaded", {}))))
            for key in ("rt", "rw"):
                if key in base:
                    answer[key] = base[key]
            if self.gifts.get(str(userid)):
                answer["rw"] = 1   # gifts wait in the award centre
        return answer

    def save_base(self, fields):
        """base/save: the delta applied to the stored base of ("userid", "baseid"); the
        purchases and draws of its "presave" are kept with the calling player. An attack
        save belongs to the open battle of its attacker on that base (a new one, numbered
        on, when none is open); its "replay" piece joins the battle's recording. A piece
        that does not fit the recording refuses the whole save."""
        battle = None
        if fields.get("type") == "attack":
            attacker = whole(fields["attackeruserid"]) if fields.get("attackeruserid") else None
            battle = self.open_battle(attacker, whole(fields.get("userid")))
        if "replay" in fields:
            if battle is None:
                return {"code": 2, "msg": "a recording comes only with an attack save"}
            misfit = battle["recording"].add(fields["replay"])
            if misfit:
                return {"code": 3, "msg": misfit}
        wrong = loopback_army.misfit(fields.get("resourcevalidation", ""), fixture_configuration())
        if wrong:
            return {"code": 4, "msg": wrong}
        player = self.player_for(fields)
        own = battle is None
        if own:
            # The server decides the draws the save carries; a refused one leaves no hero.
            fields = dict(fields)
            loopback_heroes.settle_draws(player, self.base_of(whole(fields.get("userid")), whole(fields.get("baseid"))),
                                         fields.get("presave", ""), int(time.time()))
            loopback_heroes.strip_refused(player, fields)
        base = self.apply_save(fields)
        if base is None:
            return {"code": 1, "msg": "a member of the delta is not JSON"}
        self.keep_presave(player, fields.get("presave", ""))
        LINKING.apply_renames(base, fields.get("presave", ""))
        self.clear_debris(player, base, fields.get("presave", ""))
        answer = {"code": 0, "basesaveid": base["lastuserbasesave"], "protected": base.get("protected", 0)}
        if own:
            loopback_heroes.forget_refused(player, base)
            # A save that drew tells the next offers and what the credits came to.
            if loopback_heroes.lottery_requests(fields.get("presave", "")):
                answer.update(loopback_heroes.answer_fields(player, base))
        if battle is not None:
            # The battle's record is kept with the defender's base; "over" closes it.
            attacks = base.setdefault("attacks", [])
            record = {key: fields[key] for key in ("attackloot", "attacker_lost", "star", "damage", "over", "win",
                                                    "attackeruserid", "attackerbaseid", "attacksaveseq")
                      if key in fields}
            record["battle"] = battle["id"]
            record["time"] = int(time.time())
            attacks.append(record)
            loopback_loot.credit(battle, fields, self.base_of)   # the loot goes to the attacker
            base["saveseq"] = whole(fields.get("attacksaveseq")) + 1
            answer["type"] = "attack"
            answer["saveseq"] = base["saveseq"]
            if whole(fields.get("over")) > 0:
                battle["open"] = False
                answer["over"] = 1
        return answer

    def open_battle(self, attacker, defender):
        """The open battle on a defender's base of an attacker (None: not known yet, as for
        a load or a save without "attackeruserid"), started when there is none. The first
        save that names its attacker claims a battle started without one."""
        battles = sorted(self.battles.values(), key=lambda b: b["id"])
        for battle in battles:
            if battle["open"] and battle["defender"] == defender and attacker is not None and \
                    battle["attacker"] == attacker:
                return battle
        for battle in battles:
            if battle["open"] and battle["defender"] == defender and battle["attacker"] is None:
                battle["attacker"] = attacker
                return battle
        if attacker is None:
            for battle in battles:
                if battle["open"] and battle["defender"] == defender:
                    return battle
        self.next_battle += 1
        battle = {"id": self.next_battle, "attacker": attacker, "defender": defender, "open": True,
                  "recording": Recording()}
        self.battles[self.next_battle] = battle
        return battle

    def replay_of(self, fields):
        """battle_log/replay: the whole recording of a battle on the defender's base."""
        battle = self.battles.get(whole(fields.get("id")))
        # A replay shared in chat names no defender (0): its id alone finds it.
        defender = whole(fields.get("defenderuserid"))
        if battle is None or (defender != 0 and battle["defender"] != defender):
            return {"code": 1, "msg": "no such battle"}
        if battle["recording"].size == 0:
            return {"code": 4, "msg": "the battle has no recording"}
        return {"code": 0, "d": battle["recording"].text()}

    def battles_view(self):
        with self.lock:
            return [{"id": b["id"], "attacker": b["attacker"], "defender": b["defender"], "open": b["open"],
                     "s": b["recording"].size, "f": b["recording"].frames, "r": b["recording"].seconds,
                     "pieces": b["recording"].pieces, "loot": b.get("loot", {})}
                    for b in sorted(self.battles.values(), key=lambda b: b["id"])]

    def apply_save(self, fields):
        """Applies one delta (form fields, nested members as JSON text); None when a
        member cannot be read, and then nothing has changed."""
        try:
            kinds = {kind: json.loads(fields[kind]) for kind in ENTITY_KINDS if kind in fields}
            academy = json.loads(fields["academy"]) if "academy" in fields else {}
            resources = json.loads(fields["resources"]) if "resources" in fields else {}
        except ValueError:
            return None
        userid = whole(fields.get("userid"))
        base = self.base_of(userid, whole(fields.get("baseid")))
        for kind, change in kinds.items():
            if not isinstance(change, dict):
                continue
            entities = base.setdefault(kind, [])
            by_id = {entity.get("id"): entity for entity in entities}
            for record in change.get("mod", []):
                if not isinstance(record, dict) or "id" not in record:
                    continue
                values = {k: v for k, v in record.items() if k not in SAVE_ONLY_MEMBERS}
                if record["id"] in by_id:
                    by_id[record["id"]].update(values)
                else:
                    entities.append(values)
                    by_id[record["id"]] = values
            gone = set(change.get("del", []))
            if gone:
                base[kind] = [entity for entity in entities if entity.get("id") not in gone]
        if isinstance(academy, dict):
            stored = base.setdefault("academy", {})
            for unit_type, change in academy.items():
                if unit_type == "bu" or not isinstance(change, dict):
                    continue   # the research start stamp checks the research, it is not kept
                entry = stored.setdefault(unit_type, {})
                entry.update(change)
                if not entry.get("t"):
                    entry.pop("t", None)
                if not entry.get("l"):
                    entry.pop("l", None)
                if not entry:
                    del stored[unit_type]
        if isinstance(resources, dict):
            stock = base.setdefault("resources", {})
            for key in RESOURCE_KEYS:
                if key in resources:
                    stock[key] = stock.get(key, 0) + whole(resources[key])
        for key in ("level", "basepoints", "honor"):
            if key in fields:
                base[key] = whole(fields[key])
        if "damage" in fields:
            try:
                base["damage"] = float(fields["damage"])
            except ValueError:
                pass
        log = self.save_logs.setdefault(userid, {"presave": [], "resourcevalidation": []})
        for key in ("presave", "resourcevalidation"):
            if key in fields:
                log[key].append(fields[key])
        self.next_save_id += 1
        base["lastuserbasesave"] = self.next_save_id
        return base

    @staticmethod
    def user_fields(player):
        return {"userid": player["userid"], "baseid": player["baseid"], "name": player["name"],
                "credits": player["credits"], "credits2": player["credits2"], "stats": {},
                "server": {"id": SERVER_ID, "name": "loopback"}}

    def user_check(self, player, now):
        """The handshake: who the device is, its session, the configuration and the base."""
        answer = {"code": 0, "uid": player["userid"], "sid": SERVER_ID, "bid": player["baseid"],
                  "s": player["session"], "born": player["born"], "intutorial": player["intutorial"],
                  "tz": TIME_ZONE, "cv": CONFIG_VERSION, "uuid": "qv-%d" % player["userid"],
                  "configs": fixture_configuration(), "ui_btns": {}, "account": {},
                  "recharge": RECHARGE, "preloaded": {}, "currenttime": now}
        answer.update(self.user_fields(player))
        answer["account"] = LINKING.account_of(player)
        # The player's stored base, a starter base on first sight; later saves change it.
        base = self.bases.get(player["userid"])
        if base is None:
            base = new_base(player["userid"], player["baseid"])
            base.update(json.loads(json.dumps(STARTER_BASE)))
            base["name"] = player["name"]
            self.bases[player["userid"]] = base
        for key in LOAD_MEMBERS:
            if key in base:
                answer[key] = json.loads(json.dumps(base[key]))
        if "ui_btns" in base:
            answer["ui_btns"] = json.loads(json.dumps(base["ui_btns"]))   # a seed's feature switches
        answer["preloaded"].update(loopback_heroes.offers_of(base))
        if not player["intutorial"]:
            # Out of the tutorial the handshake hands out the world map's opponents too.
            answer["preloaded"].update(WORLD.preloaded(player["userid"]))
        if self.gifts.get(str(player["userid"])):
            answer["rw"] = 1   # the handshake shows the own base as a build-mode load does
        answer.update(UNION.handshake_fields(player["userid"]))
        # A new player is new at the first check only.
        player["born"] = False
        ACCOUNT.on_user_check(player, answer)
        return answer

    def user_create(self, player, now):
        """The end of the tutorial: the account exists and the player leaves the tutorial
        with the home the tutorial gave him (loopback_bases.py)."""
        if player["intutorial"]:
            loopback_bases.new_player_home(self.base_of(player["userid"], player["baseid"]))
        player["intutorial"] = False
        self.set_heroes(player, json.loads(json.dumps(STARTER_HEROES)))
        return {"code": 0, "server": {"id": SERVER_ID, "name": "loopback"}, "preloaded": {},
                "heroes": list(STARTER_HEROES), "configs": fixture_configuration(),
                "currenttime": now}

    def google_pay(self, fields):
        """A Google Play receipt: its pack's credits and bonus join the player's bought credits."""
        with self.lock:
            player = None
            for candidate in self.players.values():
                if str(candidate["userid"]) == fields.get("user_id", ""):
                    player = candidate
            try:
                receipt = json.loads(fields.get("receipt", ""))
                info = receipt.get("info", "")
                purchase = json.loads(info) if isinstance(info, str) else info
                pack = RECHARGE.get(purchase.get("productId", ""))
            except (ValueError, AttributeError):
                pack = None
            if player is None or not isinstance(pack, dict) or receipt.get("type") != "inapp":
                return {"code": 1, "msg": "no such purchase"}
            player["credits2"] += pack["c"] + pack["a"]
            return {"code": 0, "credits2": player["credits2"]}

    @staticmethod
    def keep_presave(player, text):
        """Keeps the purchases and draws of a save's "presave"; a purchase is paid."""
        for request in presave_requests(text):
            call = "%s_%s" % (request.get("mod", ""), request.get("act", ""))
            if call not in ("store_purchase2", "heroes2_lottery"):
                continue
            player["presave"].append(request)
            if call == "store_purchase2":
                try:
                    player["credits"] -= int(request.get("cost", 0))
                except (TypeError, ValueError):
                    pass
                UNIONS.purchased(player["userid"], request)

    @staticmethod
    def clear_debris(player, base, text):
        """The building/clear requests of a save's "presave": debris of the saved base leaves
        it and the player gets its credit reward. A request for another base, for a building
        that is no debris or that is gone already changes nothing."""
        for request in presave_requests(text):
            if (request.get("mod"), request.get("act")) != ("building", "clear"):
                continue
            if whole(request.get("base_id")) != whole(base.get("baseid")):
                continue   # only the base being saved
            buildings = base.get("buildingdata", [])
            target = next((b for b in buildings if isinstance(b, dict) and b.get("id") == whole(request.get("client_id"))),
                          None)
            if target is None or not 1000 <= whole(target.get("t")) <= 1999:
                continue
            entry = debris_entry(whole(target.get("t")), whole(target.get("l", 1)) or 1)
            base["buildingdata"] = [b for b in buildings if b is not target]
            player["presave"].append(request)
            if entry is not None:
                player["credits"] += whole(entry[2])

    def heroes_of(self, player):
        """The player's hero records: the "heroes" of the player's stored base."""
        heroes = self.base_of(player["userid"], player["baseid"]).get("heroes", [])
        return [h for h in heroes if isinstance(h, dict)] if isinstance(heroes, list) else []

    def set_heroes(self, player, heroes):
        self.base_of(player["userid"], player["baseid"])["heroes"] = heroes

    @staticmethod
    def id_list(text):
        """Hero ids sent as a JSON array, or as a comma-separated text."""
        try:
            value = json.loads(text)
        except ValueError:
            value = [part for part in text.split(",") if part.strip()]
        if not isinstance(value, list):
            value = [value]
        try:
            return [int(v) for v in value]
        except (TypeError, ValueError):
            return None

    def hero_call(self, call, player, fields):
        heroes = self.heroes_of(player)
        ids = self.id_list(fields.get("ids", "[]"))
        if ids is None:
            return {"code": 1, "msg": "bad hero ids"}
        by_id = {int(h.get("id", 0)): h for h in heroes}
        if any(i not in by_id for i in ids):
            return {"code": 1, "msg": "no such hero"}
        if loopback_heroes.misfit_ids(call, by_id, ids, fields):
            return {"code": 1, "msg": "not heroes this call takes"}
        if call == "heroes_redeem":
            try:
                new_hero = {"id": int(fields.get("c_id", "")), "t": int(fields.get("hero_type", "")), "l": 1}
            except ValueError:
                return {"code": 1, "msg": "bad hero"}
            kept = [h for h in heroes if int(h.get("id", 0)) not in ids] + [new_hero]
            self.set_heroes(player, kept)
            return {"code": 0, "heroes": [new_hero]}
        try:
            target = by_id.get(int(fields.get("id", "")))
        except ValueError:
            target = None
        if target is None or int(target.get("id", 0)) in ids:
            return {"code": 1, "msg": "no such hero"}
        if call == "heroes_eat":
            target["exp"] = int(target.get("exp", 0)) + HERO_EXP_PER_MEAL * len(ids)
            target["l"] = 1 + target["exp"] // HERO_EXP_PER_LEVEL
            answer = {"code": 0, "exp": target["exp"], "lv": target["l"]}
        else:
            target["q"] = int(target.get("q", 1)) + 1
            answer = {"code": 0, "star": target["q"]}
        self.set_heroes(player, [h for h in heroes if int(h.get("id", 0)) not in ids])
        return answer

    def seed_player(self, seed):
        """POST /_player: credits and heroes of a player, made on first sight."""
        with self.lock:
            player = self.player_for({"puid": str(seed.get("puid", "guest"))})
            if "credits" in seed:
                player["credits"] = int(seed["credits"])
            if "heroes" in seed:
                self.set_heroes(player, [h for h in seed["heroes"] if isinstance(h, dict)])
            LINKING.seed(player, seed)

    def players_view(self):
        with self.lock:
            return {puid: {"userid": p["userid"], "credits": p["credits"], "heroes": self.heroes_of(p),
                           "presave": list(p["presave"])} for puid, p in self.players.items()}

    def claim_gift(self, fields):
        """gift/reward: one gift by its id (type 1) or every pending gift (type 2)."""
        pending = self.gifts.get(fields.get("userid", ""), [])
        claim = fields.get("type", "")
        if claim == "1":
            for i, gift in enumerate(pending):
                if str(gift.get("id")) == fields.get("giftid", ""):
                    del pending[i]
                    return {"code": 0, "type": 1, "gid": gift.get("id")}
            return {"code": 1, "msg": "no such gift"}
        if claim == "2":
            claimed = list(pending)
            pending.clear()
            return {"code": 0, "type": 2, "res": claimed}
        return {"code": 1, "msg": "unknown claim type"}


STATE = GameState()


class SidePages:
    """The statistics page, the push-token page and the analytics service."""

    LOG_PATH = "/log.php"
    PUSH_TOKEN_PATH = "/report_push_token.php"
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

    @classmethod
    def owns(cls, path):
        return path in (cls.LOG_PATH, cls.PUSH_TOKEN_PATH) or cls.ANALYTICS in path

    def send_requests(self, handler):
        with self.lock:
            handler.send_json(list(self.requests))

    def take_script(self, path):
        with self.lock:
            for i, script in enumerate(self.scripts):
                if str(script.get("path", "")) in path:
                    return self.scripts.pop(i)
        return None

    @staticmethod
    def token_ok(fields):
        expected = hashlib.md5((fields.get("time", "") + stats_salt()).encode("utf-8")).hexdigest()
        return fields.get("token", "") == expected

    def check(self, handler, parts, body, record):
        """Applies the page's rules to the request, filling the record; raises Refusal."""
        path, method = parts.path, handler.command
        if body is None:
            raise Refusal(413, "body-size", "the body is larger than %d bytes" % MAX_BODY)
        is_analytics = path not in (self.LOG_PATH, self.PUSH_TOKEN_PATH)
        if method != "POST" and not (is_analytics and method == "GET"):
            raise Refusal(405, "method", "%s takes %s" % (path, "a form POST or the heartbeat GET"
                                                          if is_analytics else "form POSTs"))
        fields = {}
        if method == "POST":
            handler.check_content_type(FORM_TYPE)
            fields = printable(parse_form(body, "the body"))
        elif body:
            raise Refusal(400, "form", "the heartbeat GET carries no body")
        record["names"] = list(fields)
        record["fields"] = fields
        query = parse_form(parts.query.encode("latin-1", "replace"), "the query", "query")

        if path == self.LOG_PATH:
            record["token_ok"] = self.token_ok(fields)
            missing = [f for f in self.LOG_FIELDS if f not in fields]
            if missing:
                raise Refusal(400, "fields", "the statistics page needs %s" % ", ".join(missing))
            if not record["token_ok"]:
                raise Refusal(403, "token", "the token is not the MD5 of \"time\" and the salt")
        elif path == self.PUSH_TOKEN_PATH:
            missing = [f for f in self.PUSH_TOKEN_FIELDS if f not in fields]
            if missing:
                raise Refusal(400, "fields", "the push-token page needs %s" % ", ".join(missing))
        else:
            record["user"] = urllib.parse.unquote(path.split(self.ANALYTICS, 1)[1])
            if not record["user"]:
                raise Refusal(400, "user", "no user id after %s" % self.ANALYTICS)
            action = (query if method == "GET" else fields).get("action")
            wanted = "heartbeat" if method == "GET" else "visit"
            if action != wanted:
                raise Refusal(400, "action", "the analytics %s is \"action=%s\", not %r" % (method, wanted, action))

    def serve(self, handler, parts, body):
        record = {"method": handler.command, "path": parts.path, "query": parts.query,
                  "received": time.time(), "content_type": handler.headers.get("Content-Type", ""),
                  "names": [], "fields": {}}
        try:
            self.check(handler, parts, body, record)
        except Refusal as refusal:
            handler.refuse(refusal, record, self)
            return
        with self.lock:
            self.requests.append(record)

        status = 200
        script = self.take_script(parts.path)
        if script is not None:
            delay = float(script.get("delay", 0) or 0)
            if delay > 0:
                time.sleep(delay)
            status = int(script.get("status", status))
            if "body" in script:
                handler.send_bytes(str(script["body"]).encode("utf-8"), status, "text/plain")
                return
        handler.send_json({"code": 0 if status == 200 else 1}, status)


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

    def send_json(self, value, status=200, extra=None):
        self.send_bytes(json.dumps(value).encode("utf-8"), status, extra=extra)

    def send_bytes(self, body, status=200, content_type="application/json", extra=None):
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            for name, value in (extra or []):
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass   # the client gave up (a time-out test)

    def refuse(self, refusal, record, log=STATE):
        """Records the refused request in the log it belongs to (the game's or the side pages')
        and answers with the refusal."""
        record["refused"] = refusal.reason
        record["refusal"] = refusal.text
        with log.lock:
            log.requests.append(record)
        self.send_json({"code": 1, "msg": "refused: " + refusal.text, "refused": refusal.reason},
                       refusal.status, [("X-Refused", refusal.reason)])

    def new_record(self, parts, body=b""):
        return {"method": self.command, "path": parts.path, "query": parts.query,
                "compressed": False, "body_length": len(body), "raw_length": len(body),
                "content_type": self.headers.get("Content-Type", ""), "fields": {},
                "signature_ok": None}

    def check_content_type(self, expected):
        types = self.headers.get_all("Content-Type") or []
        if len(types) != 1 or types[0].strip() != expected:
            raise Refusal(415, "content-type", "the request needs the one header \"Content-Type: %s\", "
                          "not %r" % (expected, types))

    def refuse_method(self):
        parts = urllib.parse.urlsplit(self.path)
        body = self.read_body()
        if SIDE.owns(parts.path):
            SIDE.serve(self, parts, body)
            return
        self.refuse(Refusal(405, "method", "%s is not a method of the protocol" % self.command),
                    self.new_record(parts))

    do_PUT = do_DELETE = do_PATCH = do_HEAD = do_OPTIONS = refuse_method

    def do_GET(self):
        parts = urllib.parse.urlsplit(self.path)
        if parts.path == "/_requests":
            with STATE.lock:
                self.send_json(list(STATE.requests))
            return
        if parts.path == "/_base":
            query = urllib.parse.parse_qs(parts.query)
            userid = whole((query.get("userid") or ["0"])[0])
            with STATE.lock:
                log = STATE.save_logs.get(userid, {"presave": [], "resourcevalidation": []})
                self.send_json({"base": STATE.bases.get(userid), "presave": list(log["presave"]),
                                "resourcevalidation": list(log["resourcevalidation"])})
            return
        if parts.path == "/_side_requests":
            SIDE.send_requests(self)
            return
        if parts.path == "/_players":
            self.send_json(STATE.players_view())
            return
        if parts.path == "/_battles":
            self.send_json(STATE.battles_view())
            return
        if parts.path == "/_goldmine":
            self.send_json(GOLDMINE.book())
            return
        if SIDE.owns(parts.path):
            SIDE.serve(self, parts, self.read_body())
            return
        record = self.new_record(parts)
        social = SOCIAL.serve_get(parts.path, self.headers)
        if social is not None:
            record["authorization"] = self.headers.get("Authorization", "")
            with STATE.lock:
                STATE.requests.append(record)
            self.send_bytes(social[2], social[0], social[1])
            return
        try:
            if parts.path.endswith(GAME_PATH):
                raise Refusal(405, "method", "game calls are form POSTs")
            self.check_content_type(GET_TYPE)
            parse_form(parts.query.encode("latin-1", "replace"), "the query", "query")
        except Refusal as refusal:
            self.refuse(refusal, record)
            return
        self.serve_game(record, {})

    def do_POST(self):
        parts = urllib.parse.urlsplit(self.path)
        body = self.read_body()
        if parts.path in ("/_script", "/_reset", "/_gifts", "/_side_script", "/_base", "/_player",
                          "/_new_players", "/_forget_requests", "/_seed"):
            self.serve_control(parts.path, body)
            return
        if SIDE.owns(parts.path):
            SIDE.serve(self, parts, body)
            return
        unions = UNION.control(parts.path, body)
        unions = UNIONS.control(parts.path, body) if unions is None else unions
        if unions is not None:
            self.send_json(unions, 200 if unions.get("ok") else 400)
            return
        social = SOCIAL.control(parts.path, body) or ACCOUNT.control(parts.path, body) or \
            GOLDMINE.control(parts.path, body)
        if social is not None:
            self.send_json(social, 200 if social.get("ok") else 400)
            return
        record = self.new_record(parts, body or b"")
        try:
            if body is None:
                raise Refusal(413, "body-size", "the body is larger than %d bytes" % MAX_BODY)
            self.check_content_type(FORM_TYPE)
            query = parse_form(parts.query.encode("latin-1", "replace"), "the query", "query")
            compressed = "_g" in query
            if compressed and query["_g"] != "1":
                raise Refusal(400, "query", "the compression marker is \"_g=1\", not %r" % query["_g"])
            raw = body
            if compressed:
                try:
                    inflater = zlib.decompressobj()
                    raw = inflater.decompress(body, MAX_BODY)
                except zlib.error:
                    raise Refusal(400, "compressed-body", "the body is not a zlib stream")
                if inflater.unconsumed_tail:
                    raise Refusal(413, "body-size", "the inflated body is larger than %d bytes" % MAX_BODY)
                if not inflater.eof or inflater.unused_data:
                    raise Refusal(400, "compressed-body", "the body is not one whole zlib stream")
            record["compressed"] = compressed
            record["raw_length"] = len(raw)
            fields = parse_form(raw, "the body")
            record["fields"] = printable(fields)
            call = "%s_%s" % (fields.get("mod", ""), fields.get("act", ""))
            if parts.path.endswith(GAME_PATH):
                check_game_fields(fields)
            if call not in SIGNED_CALLS and ("hn" in fields or "h" in fields):
                raise Refusal(400, "unsigned-nonce", "%s is not a signed call, yet carries \"hn\" or \"h\""
                              % call)
            if parts.path == PAY_GOOGLE_PATH:
                if compressed:
                    raise Refusal(400, "compressed-body", "a receipt goes uncompressed")
                missing = [f for f in PAY_GOOGLE_FIELDS if f not in fields]
                if missing:
                    raise Refusal(400, "fields", "a receipt needs %s" % ", ".join(missing))
        except Refusal as refusal:
            self.refuse(refusal, record)
            return
        self.serve_game(record, fields)

    def serve_control(self, path, body):
        if path == "/_base":
            try:
                seed = json_body(body)
                userid = int(seed["userid"])
                members = seed.get("base", {})
                if not isinstance(members, dict):
                    raise TypeError("base")
            except (ValueError, KeyError, TypeError, AttributeError):
                self.send_json({"ok": False}, 400)
                return
            with STATE.lock:
                base = STATE.base_of(userid, whole(members.get("baseid", userid)))
                base.update(members)
            self.send_json({"ok": True})
            return
        if path == "/_seed":
            status, answer = loopback_seeds.apply(STATE, body, new_base)
            self.send_json(answer, status)
            return
        if path == "/_player":
            try:
                STATE.seed_player(json_body(body))
            except (ValueError, TypeError, AttributeError):
                self.send_json({"ok": False}, 400)
                return
            self.send_json({"ok": True})
            return
        if path == "/_gifts":
            try:
                seed = json_body(body)
                userid = str(int(seed["userid"]))
                gifts = [g for g in seed.get("gifts", []) if isinstance(g, dict)]
            except (ValueError, KeyError, TypeError, AttributeError):
                self.send_json({"ok": False}, 400)
                return
            with STATE.lock:
                STATE.gifts[userid] = gifts
            self.send_json({"ok": True})
            return
        if path == "/_new_players":
            try:
                tutorial = bool(json_body(body).get("tutorial"))
            except ValueError:
                self.send_json({"ok": False}, 400)
                return
            with STATE.lock:
                STATE.new_in_tutorial = tutorial
            self.send_json({"ok": True})
            return
        if path == "/_forget_requests":
            with STATE.lock:
                STATE.requests = []
            with SIDE.lock:
                SIDE.requests = []
            self.send_json({"ok": True})
            return
        if path == "/_reset":
            with STATE.lock:
                STATE.reset()
            SIDE.reset()
            self.send_json({"ok": True})
            return
        self.add_scripts(body, SIDE if path == "/_side_script" else STATE)

    def add_scripts(self, body, log):
        """Queues the scripted answers of a /_script or /_side_script body in the log they serve."""
        try:
            answers = json_body(body).get("answers", [])
            if not isinstance(answers, list):
                raise ValueError("the answers are not a list")
        except ValueError:
            self.send_json({"ok": False}, 400)
            return
        with log.lock:
            log.scripts.extend(a for a in answers if isinstance(a, dict))
        self.send_json({"ok": True})

    def serve_game(self, record, fields):
        call = "%s_%s" % (fields.get("mod", ""), fields.get("act", ""))
        signature_ok = None
        if call in SIGNED_CALLS:
            signature_ok = "h" in fields and fields["h"] == expected_signature(fields, call)
        record["signature_ok"] = signature_ok
        with STATE.lock:
            STATE.requests.append(record)

        script = STATE.take_script(call)
        if script is None or (script.get("store") and signature_ok is not False):
            if signature_ok is False:
                answer = {"code": CODE_BAD_SIGNATURE, "msg": "bad signature"}
            elif record["path"].endswith(GAME_PATH):
                answer = STATE.answer(call, printable(fields))
            elif record["path"] == PAY_GOOGLE_PATH:
                answer = STATE.google_pay(printable(fields))
            else:
                answer = {"code": 0}
            if script is not None:
                if "code" in script:
                    answer["code"] = script["code"]
                answer.update(script.get("fields", {}))
                for key in script.get("drop", []):
                    answer.pop(key, None)
            GOLDMINE.decorate(call, printable(fields), answer)
            self.send_json(answer)
            return

        delay = float(script.get("delay", 0) or 0)
        if delay > 0:
            time.sleep(delay)
        if loopback_outages.dropped(self, script):
            return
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
    # The help is the whole description above: the protocol it checks, the refusal reasons,
    # the answer format a test or a script's "server" line gives, the test-only paths.
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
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
