"""A script's seed on the loopback server.

The launcher reads the JSON file a script names (`seed FILE`, a path beside the script)
and sends its contents; the server never opens a file a script names.

  POST /_seed  {"userid": N, "seed": SEED}
               the player of user id N (the device's, seen at its handshake) takes what SEED
               holds; answers {"ok": true}, or 400 with {"ok": false, "error": TEXT} for an
               unknown player, a seed that is not an object, a seed given by name (the old
               form) or one holding a member the server does not know

SEED's members, each optional:
  "_comment"        words for the reader
  "credits"         the player's credits
  "base"            members of the player's stored base, laid over an empty base; the base
                    keeps the player's name
  "device"          the settings the device holds (the launcher stores them; not the server's)
  "gifts"           the player's pending gifts (gift/get, gift/reward)
  "account", "name_is_userid"
                    the account the handshake names and the base's first name
                    (loopback_linking.py)
  "accounts"        e-mail accounts as POST /_accounts takes them (loopback_account.py)
  "unions", "copies"
                    unions and their battle copies (loopback_unions.py)
  "union_details"   the union the player belongs to, with its members and applicants
                    (loopback_union.py)
  "goldmine"        gifts between social-network friends (loopback_goldmine.py)
  "graph"           the social network's record of the player (loopback_social.py)
"""

import json

from loopback_account import ACCOUNT
from loopback_body import json_body, whole
from loopback_goldmine import GOLDMINE
from loopback_linking import LINKING
from loopback_social import SOCIAL
from loopback_union import UNION
from loopback_unions import UNIONS

KINDS = ("_comment", "credits", "base", "device", "gifts", "account", "name_is_userid", "accounts", "unions",
         "copies", "union_details", "goldmine", "graph")


def _refused(text):
    return 400, {"ok": False, "error": text}


def apply(state, body, new_base):
    """POST /_seed on the game state: (HTTP status, answer). new_base(userid, baseid) makes
    an empty stored base."""
    try:
        request = json_body(body)
    except ValueError as fault:   # it names the fault: no JSON, or no object
        return _refused(str(fault))
    seed = request.get("seed")
    if isinstance(seed, str):
        return _refused("a seed is the contents of its file, not a name (%r)" % seed[:40])
    if not isinstance(seed, dict):
        return _refused("the seed is not an object")
    unknown = sorted(k for k in seed if k not in KINDS)
    if unknown:
        return _refused("the seed holds %s, which the server does not know (it knows %s)"
                        % (", ".join(unknown), ", ".join(KINDS)))
    seed = json.loads(json.dumps(seed))   # nothing of the request stays shared
    with state.lock:
        player = next((p for p in state.players.values() if p["userid"] == whole(request.get("userid"))), None)
        if player is None:
            return _refused("no player %r" % request.get("userid"))
        if "credits" in seed:
            player["credits"] = whole(seed["credits"])
        base = new_base(player["userid"], player["baseid"])
        if isinstance(seed.get("base"), dict):
            base.update(seed["base"])
        base["name"] = player["name"]
        LINKING.seed_base(player, base, seed)
        state.bases[player["userid"]] = base
        if isinstance(seed.get("gifts"), list):
            state.gifts[str(player["userid"])] = [g for g in seed["gifts"] if isinstance(g, dict)]
    if isinstance(seed.get("accounts"), list):
        ACCOUNT.add(seed["accounts"])
    UNIONS.seed(seed)
    UNION.seed(seed, player["userid"], player["baseid"], player["name"])
    GOLDMINE.seed(seed)
    SOCIAL.seed_graph(seed)
    return 200, {"ok": True}
