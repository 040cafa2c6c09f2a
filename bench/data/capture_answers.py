#!/usr/bin/env python3
"""Writes the loopback game server's answers that QVJsonBench reads as its "answers" shape.

The answers come from the server's own store (tools/loopback_server.py), encoded as it
sends them: a new device's start-up check (with the configuration), its own base, a
rival fort's base seen through the world map and the world map's next forts.
Run from anywhere: python3 bench/data/capture_answers.py
"""
import json
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tools"))

import loopback_server  # noqa: E402

state = loopback_server.STATE
check = state.answer("user_check", {"puid": "bench-device", "uuid": "bench-device", "v": "1", "cvh": ""})
player = next(iter(state.players.values()))
session = player["session"]
own = state.answer("base_load", {"s": session, "userid": "0", "baseid": "0", "type": "build"})
fort = check["preloaded"]["attacklist"][0]
view = state.answer("base_load", {"s": session, "userid": "0", "baseid": str(fort["id"]), "type": "view"})
forts = state.answer("neighbour_get", {"s": session, "userid": str(player["userid"]),
                                       "baseid": str(player["baseid"])})
for name, answer in (("user_check", check), ("base_load_own", own), ("base_load_view", view),
                     ("neighbour_get", forts)):
    # Time stamps and the session change from run to run; fixed ones keep the files stable.
    text = json.dumps(answer)
    for volatile in (session,):
        text = text.replace(volatile, "sess-bench")
    with open(os.path.join(here, "answers", name + ".json"), "w") as out:
        out.write(text)
