#!/usr/bin/python3
"""PyChess's own engine layer, headless, with the installed Sablemir (run by hand after
installing the sablemir package or `make install`, with Debian's python3 and pychess):
PyChess adds the engine, finds by its UCI handshake that it is an analyser, and analyses a mate in one (Ra8#) with it. Prints the
analysers and the last analysis line; exits 1 when Sablemir is not listed or finds no line
starting with a1a8. PyChess keeps its settings in a scratch folder, not the user's.

Usage: tools/checks/pychess-check.py [SABLEMIR]   (default: sablemir in PATH or /usr/games,
else /usr/local/bin/sablemir)
"""
import asyncio
import os
import shutil
import sys
import tempfile

scratch = tempfile.mkdtemp(prefix="pychess-check-")
for var in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
    os.environ[var] = scratch
from pychess.Players.engineNest import discoverer  # noqa: E402
from pychess.Utils.Board import Board  # noqa: E402
from pychess.Utils.const import ANALYZING, NORMALCHESS  # noqa: E402

ENGINE = sys.argv[1] if len(sys.argv) > 1 else (
    shutil.which("sablemir", path=os.environ.get("PATH", "") + os.pathsep + "/usr/games")
    or "/usr/local/bin/sablemir")
MATE_IN_ONE = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1"
ANALYSIS_SECONDS = 4

loop = asyncio.get_event_loop()
outcome = {"listed": False, "line": None}


async def analyse():
    engine = await discoverer.initAnalyzerEngine(discoverer.getEngineByName("Sablemir"),
                                                 ANALYZING, NORMALCHESS)
    lines = []
    engine.connect("analyze", lambda e, analysis: lines.append(analysis))
    ready, dead = asyncio.Event(), set()
    engine.start(ready, dead)
    await ready.wait()
    engine.setBoard(Board(setup=MATE_IN_ONE))
    await asyncio.sleep(ANALYSIS_SECONDS)
    outcome["line"] = lines[-1] if lines else None
    loop.stop()


def discovered(d):
    analysers = [e["name"] for e in d.getAnalyzers()]
    print("analysers:", analysers)
    outcome["listed"] = "Sablemir" in analysers
    if outcome["listed"]:
        asyncio.ensure_future(analyse())
    else:
        loop.stop()


discoverer.addEngine("Sablemir", ENGINE, "uci", None, None)
discoverer.connect("all_engines_discovered", discovered)
discoverer.discover()
loop.call_later(60, loop.stop)
loop.run_forever()
print("last analysis line (ply, moves, score, depth, nodes):", outcome["line"])
line = outcome["line"]
ok = outcome["listed"] and line and line[0][1][:1] == ["a1a8"]
print("pychess: " + ("Sablemir listed and analysing" if ok else "FAILED"))
sys.exit(0 if ok else 1)
