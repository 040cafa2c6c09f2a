"""The hero draws of the loopback server: the server, not the game, decides every draw.

A player's base keeps the offers the server issued in its "preloaded" ("hero_free_draw",
"hero_one_draw": {"id" the hero type, "level", and for the free one "bt" the time of the
last free draw, 0 when none, and "et" the end of its period}). A base save's "presave"
carries each draw as heroes2/lottery {"type" 1 free or 2 single, "user_id", "id" the drawn
hero's unit id}. A draw is granted only for an unused offer of its type: a free one once
in a period (a day from the last), a single one for 250 stored credits (refused below).
A granted draw stores the hero ("id", "t" the offer's type, "l" its level) and issues the
next offer; a refused one is remembered, and the hero records of refused draws never enter
the stored base, whatever the saves say. The save's answer carries the offers and the
player's "credits" and "credits2".
"""

import json

from loopback_presave import presave_requests
from loopback_body import whole_or

ONE_PRICE = 250
FREE_PERIOD = 86400
OFFER_KEYS = {1: "hero_free_draw", 2: "hero_one_draw"}


def lottery_requests(presave_text):
    """The heroes2/lottery requests of a save's "presave", in order."""
    return [r for r in presave_requests(presave_text) if r.get("mod") == "heroes2" and r.get("act") == "lottery"]


def settle_draws(player, base, presave_text, now):
    """Grants or refuses every draw of the save; answers the unit ids refused by this save."""
    preloaded = base.setdefault("preloaded", {})
    refused = player.setdefault("refused_heroes", [])
    used = player.setdefault("used_offers", [])
    for request in lottery_requests(presave_text):
        kind = whole_or(request.get("type"))
        hero_id = whole_or(request.get("id"))
        key = OFFER_KEYS.get(kind)
        offer = preloaded.get(key) if key else None
        serial = [kind, whole_or(offer.get("n"))] if isinstance(offer, dict) else None
        granted = serial is not None and hero_id > 0 and serial not in used
        if granted and kind == 1:
            last = whole_or(offer.get("bt"))
            granted = last == 0 or now >= last + FREE_PERIOD
        if granted and kind == 2:
            granted = whole_or(player.get("credits")) >= ONE_PRICE
        if not granted:
            if hero_id not in refused:
                refused.append(hero_id)
            continue
        if kind == 2:
            player["credits"] = whole_or(player.get("credits")) - ONE_PRICE
        used.append(serial)
        heroes = [h for h in base.get("heroes", []) if isinstance(h, dict) and whole_or(h.get("id")) != hero_id]
        heroes.append({"id": hero_id, "t": whole_or(offer.get("id")), "l": max(1, whole_or(offer.get("level"), 1))})
        base["heroes"] = heroes
        # Each issued offer has its own serial: one offer, one draw.
        following = {"id": offer.get("id"), "level": offer.get("level", 1), "n": serial[1] + 1}
        if kind == 1:
            following["bt"] = now
            following["et"] = now + FREE_PERIOD
        preloaded[key] = following
    return refused


def strip_refused(player, fields):
    """Takes the records of refused draws out of a save's hero delta (form fields)."""
    refused = player.get("refused_heroes", [])
    if not refused or "heroes" not in fields:
        return
    try:
        change = json.loads(fields["heroes"])
    except ValueError:
        return
    if not isinstance(change, dict) or not isinstance(change.get("mod"), list):
        return
    change["mod"] = [r for r in change["mod"] if not (isinstance(r, dict) and whole_or(r.get("id")) in refused)]
    fields["heroes"] = json.dumps(change)


def forget_refused(player, base):
    """A stored base never keeps a hero of a refused draw."""
    refused = player.get("refused_heroes", [])
    if refused and isinstance(base.get("heroes"), list):
        base["heroes"] = [h for h in base["heroes"] if not (isinstance(h, dict) and whole_or(h.get("id")) in refused)]


def offers_of(base):
    """The draw offers the base holds, for the "preloaded" of a start-up or load."""
    preloaded = base.get("preloaded", {})
    return {key: json.loads(json.dumps(preloaded[key])) for key in OFFER_KEYS.values()
            if isinstance(preloaded, dict) and isinstance(preloaded.get(key), dict)}


def answer_fields(player, base):
    """What a save's answer tells of the draws and the credits."""
    answer = {"credits": whole_or(player.get("credits")), "credits2": whole_or(player.get("credits2"))}
    for key in OFFER_KEYS.values():
        offer = base.get("preloaded", {}).get(key)
        if isinstance(offer, dict):
            answer[key] = offer
    return answer


def misfit_ids(call, by_id, ids, fields):
    """Whether some "ids" are not heroes of the kind the call consumes. None may serve in an
    army (a container); a feed takes other heroes than the fed one; an exchange takes
    heroes of other types than the one it gives, and its new hero's "c_id" is no hero yet;
    an evolution takes copies (the target's type, at most its stars)."""
    if any(whole_or(by_id[i].get("c")) != 0 for i in ids):
        return True
    if call == "heroes_eat":
        return whole_or(fields.get("id"), -1) in ids
    if call == "heroes_redeem":
        given = whole_or(fields.get("hero_type"), -1)
        if whole_or(fields.get("c_id"), -1) in by_id:
            return True
        return any(whole_or(by_id[i].get("t")) == given for i in ids)
    if call == "heroes_upgrade":
        target = by_id.get(whole_or(fields.get("id"), -1))
        if target is None:
            return True
        return any(whole_or(by_id[i].get("t")) != whole_or(target.get("t")) or
                   whole_or(by_id[i].get("q"), 1) > whole_or(target.get("q"), 1) for i in ids)
    return False
