"""Outages of the loopback server: a scripted answer that never comes.

A scripted answer (POST /_script) holding "drop": true takes its request like any other
answer and then closes the connection without a byte of answer, as a server that went
down under the request does; the client sees the transport fail. A request refused by the
protocol, or a game call without such an answer, is answered as usual.
"""


def dropped(handler, script):
    """True when the scripted answer drops the request: the connection is closed unanswered."""
    if not isinstance(script, dict) or not script.get("drop"):
        return False
    handler.close_connection = True
    return True
