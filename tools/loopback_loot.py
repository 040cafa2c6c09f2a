"""The loopback server's loot: what an attack takes goes to its attacker.

An attack save ("type" "attack") names its attacker ("attackeruserid", "attackerbaseid")
and may carry "attackloot", a JSON object of r1 to r5: the resources the battle took since
the battle's save before (the game sends the amounts not yet acknowledged, already cut to
the room its stores had). The save's delta itself ("resources", "buildingdata") changes the
defender's base, which so loses what was taken; the loot is added to the stock of the
attacker's stored base ("resources"), never to a building of his and never to the base the
save changes.

A save taken once is not credited twice: a save of the same battle and save sequence
("attacksaveseq") sent again, as after an answer the game never received, adds only what it
carries beyond what that sequence brought before. Negative or
unreadable amounts add nothing. Each battle counts what it credited ("loot"), which
GET /_battles shows.

loopback_server.py calls credit(battle, fields, base_of) for an attack save it applied.
"""

import json

from loopback_body import whole

RESOURCE_KEYS = ("r1", "r2", "r3", "r4", "r5")


def _loot_of(fields):
    """The positive amounts of the save's "attackloot", by resource key."""
    text = fields.get("attackloot")
    if text is None:
        return {}
    try:
        loot = json.loads(text) if isinstance(text, str) else text
    except ValueError:
        return {}
    if not isinstance(loot, dict):
        return {}
    amounts = {key: whole(loot.get(key)) for key in RESOURCE_KEYS}
    return {key: amount for key, amount in amounts.items() if amount > 0}


def credit(battle, fields, base_of):
    """Adds the loot of an applied attack save to its attacker's stored base; base_of(userid,
    baseid) gives a player's stored base. Answers what was credited."""
    credited = battle.setdefault("loot", {})
    by_save = battle.setdefault("looted_saves", {})
    attacker = whole(fields.get("attackeruserid"))
    if attacker <= 0:
        return {}
    # A save sent again carries what it carried before and what came since: only the
    # rest is new.
    before = by_save.setdefault(whole(fields.get("attacksaveseq")), {})
    loot = {}
    for key, amount in _loot_of(fields).items():
        if amount > before.get(key, 0):
            loot[key] = amount - before.get(key, 0)
            before[key] = amount
    if not loot:
        return {}
    stock = base_of(attacker, whole(fields.get("attackerbaseid"))).setdefault("resources", {})
    for key, amount in loot.items():
        stock[key] = whole(stock.get(key)) + amount
        credited[key] = credited.get(key, 0) + amount
    return loot
