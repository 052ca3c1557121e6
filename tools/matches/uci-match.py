#!/usr/bin/env python3
"""Plays games between two UCI engines (by default two Sablemir instances) with game clocks the
driver keeps itself, as a GUI does: each move is asked for with "go wtime btime winc binc
[movestogo]", timed from the "go" to the "bestmove", and taken off the mover's clock. Every
move is checked against the legal moves that stockfish (the referee, through "go perft 1")
lists; a game ends by mate, stalemate, threefold repetition, the fifty-move rule, bare kings,
an illegal move, a time loss, an engine that dies or hangs, or the move limit (a draw).
With --ponder both engines ponder as under a GUI: after its move an engine searches the reply
it expects ("go ponder" on the position after it); "ponderhit" follows when the opponent
plays that reply (its clock then runs from the ponderhit), "stop" and a new search otherwise.

Usage: tools/matches/uci-match.py [--engine1 CMD] [--engine2 CMD] [--option1 NAME=VALUE]...
                          [--option2 NAME=VALUE]... [--games 20] [--tc 10+0.1 | 40/30]
                          [--jobs 4] [--data data] [--max-plies 300] [--log FILE] [--ponder]

--tc is BASE+INC in seconds, or MOVES/SECONDS for a period of moves. Engines start in a fresh
folder each, holding a copy of --data (Sablemir's books); colours alternate from game to game.
Installs stockfish (Debian package) when it is missing. Prints a line per game (each engine's
longest move and least clock, engine1's first) and a summary; the exit status is 1 when a game
ended in an illegal move, a time loss or a crash.
"""
import argparse
import concurrent.futures
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from enginedriver import EngineError, Game, Referee, UciEngine, find_program  # noqa: E402

INSTALL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "install", "install-packages.sh")
# Seconds a move may take beyond the mover's clock before the engine counts as hung.
HANG_GRACE_SECONDS = 10


def parse_tc(text):
    if "/" in text:
        moves, seconds = text.split("/")
        return {"base": float(seconds) * 1000, "inc": 0.0, "period": int(moves)}
    base, _, inc = text.partition("+")
    return {"base": float(base) * 1000, "inc": float(inc or 0) * 1000, "period": 0}


def play_game(number, args, white_first):
    """Plays one game; returns a dict with the outcome and what went wrong."""
    commands = [shlex.split(args.engine1), shlex.split(args.engine2)]
    options = [args.option1, args.option2]
    tc = parse_tc(args.tc)
    work = tempfile.mkdtemp(prefix="uci-match-")
    engines = []
    # Per engine (index 0 and 1): its longest move and the least time its clock showed.
    outcome = {"number": number, "moves": [], "fault": None, "max_think": [0.0, 0.0],
               "min_clock": [tc["base"] / 1000] * 2}
    # seat[c] is the index (0 or 1) of the engine that plays colour c (0 white, 1 black).
    seat = [0, 1] if white_first else [1, 0]
    outcome["white"], outcome["black"] = seat[0] + 1, seat[1] + 1
    referee = None
    try:
        referee = Referee(cwd=work)
        for i in range(2):
            folder = os.path.join(work, "engine%d" % (i + 1))
            if args.data and os.path.isdir(args.data):
                shutil.copytree(args.data, folder)
            else:
                os.makedirs(folder)
            engines.append(UciEngine(commands[i], cwd=folder))
        for i in range(2):
            engines[i].handshake()
            if args.ponder:
                engines[i].setoption("Ponder", "true")
            for name, value in (o.split("=", 1) for o in options[i]):
                engines[i].setoption(name, value)
            engines[i].isready()
            engines[i].newgame()
        clock = [tc["base"], tc["base"]]
        moves_made = [0, 0]
        # Per engine: the reply it ponders on, or None.
        pondering = [None, None]
        outcome["ponderhits"] = 0
        game = Game(referee)
        moves = outcome["moves"]
        while True:
            side = len(moves) % 2
            end = game.ended()
            if end:
                outcome["result"], outcome["reason"] = end
                break
            if len(moves) >= args.max_plies:
                outcome["result"], outcome["reason"] = "1/2-1/2", "move limit"
                break
            engine = engines[seat[side]]
            limits = {"wtime": max(clock[0], 0), "btime": max(clock[1], 0), "winc": tc["inc"],
                      "binc": tc["inc"]}
            if tc["period"]:
                limits["movestogo"] = tc["period"] - moves_made[side] % tc["period"]
            me = seat[side]
            timeout = clock[side] / 1000 + HANG_GRACE_SECONDS
            try:
                expected, pondering[me] = pondering[me], None
                if expected is not None and expected == moves[-1]:
                    # The clock runs from the ponderhit, as a GUI counts it.
                    engine._go_sent = time.monotonic()
                    engine.ponderhit()
                    answer = engine.wait_bestmove(timeout=timeout)
                    outcome["ponderhits"] += 1
                else:
                    if expected is not None:
                        engine.stop()
                        engine.wait_bestmove(timeout=HANG_GRACE_SECONDS)
                    engine.position(moves=moves)
                    answer = engine.go(timeout=timeout, **limits)
            except EngineError as e:
                outcome["fault"] = "crash" if not engine.alive() else "hang"
                outcome["result"] = "0-1" if side == 0 else "1-0"
                outcome["reason"] = str(e)
                break
            used = answer.seconds * 1000
            outcome["max_think"][me] = max(outcome["max_think"][me], used / 1000)
            clock[side] -= used
            outcome["min_clock"][me] = min(outcome["min_clock"][me], clock[side] / 1000)
            move = answer.bestmove or ""
            if clock[side] < 0:
                outcome["fault"] = "time loss"
                outcome["result"] = "0-1" if side == 0 else "1-0"
                outcome["reason"] = "%s lost on time (%.0f ms over)" % (engine.name, -clock[side])
                break
            if move not in game.legal_moves():
                outcome["fault"] = "illegal move"
                outcome["result"] = "0-1" if side == 0 else "1-0"
                outcome["reason"] = "%s played the illegal move %r" % (engine.name, move)
                break
            clock[side] += tc["inc"]
            moves_made[side] += 1
            if tc["period"] and moves_made[side] % tc["period"] == 0:
                clock[side] += tc["base"]
            game.push(move)
            moves.append(move)
            if args.ponder and answer.ponder and not game.ended() and \
                    answer.ponder in game.legal_moves():
                engine.position(moves=moves + [answer.ponder])
                engine.go_start(ponder=True, wtime=max(clock[0], 0), btime=max(clock[1], 0),
                                winc=tc["inc"], binc=tc["inc"])
                pondering[me] = answer.ponder
    except EngineError as e:
        outcome["fault"], outcome["result"], outcome["reason"] = "crash", "*", str(e)
    finally:
        for e in engines:
            e.close()
        if referee:
            referee.close()
        shutil.rmtree(work, ignore_errors=True)
    return outcome


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--engine1", default="build/bin/sablemir")
    parser.add_argument("--engine2", default="build/bin/sablemir")
    parser.add_argument("--option1", action="append", default=[], metavar="NAME=VALUE")
    parser.add_argument("--option2", action="append", default=[], metavar="NAME=VALUE")
    parser.add_argument("--games", type=int, default=20)
    parser.add_argument("--tc", default="10+0.1")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--data", default="data")
    parser.add_argument("--max-plies", type=int, default=300)
    parser.add_argument("--log", help="a file for every game's moves")
    parser.add_argument("--ponder", action="store_true", help="both engines ponder")
    args = parser.parse_args()
    if not find_program("stockfish"):
        subprocess.call([INSTALL, "uci-match", "stockfish"])
    if not find_program("stockfish"):
        print("the referee stockfish is missing: apt-get install stockfish", file=sys.stderr)
        return 2
    for attr in ("engine1", "engine2"):
        words = shlex.split(getattr(args, attr))
        if os.path.exists(words[0]):
            words[0] = os.path.abspath(words[0])
        setattr(args, attr, shlex.join(words))
    args.data = os.path.abspath(args.data) if args.data else None
    print("%d games, %s against %s, clock %s" % (args.games, args.engine1, args.engine2, args.tc))
    lock = threading.Lock()
    results = []

    def report(o):
        with lock:
            results.append(o)
            print("game %2d: engine%d (white) - engine%d (black) %-7s %-26s %3d plies; "
                  "longest move %.2f / %.2f s, least clock left %.2f / %.2f s, %d ponderhits%s" % (
                      o["number"], o["white"], o["black"], o["result"], o["reason"][:26],
                      len(o["moves"]), o["max_think"][0], o["max_think"][1], o["min_clock"][0],
                      o["min_clock"][1], o.get("ponderhits", 0),
                      "  FAULT: " + o["fault"] if o["fault"] else ""),
                  flush=True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(play_game, n + 1, args, n % 2 == 0) for n in range(args.games)]
        for f in concurrent.futures.as_completed(futures):
            report(f.result())
    results.sort(key=lambda o: o["number"])
    points = [0.0, 0.0]
    for o in results:
        if o["result"] == "1-0":
            points[o["white"] - 1] += 1
        elif o["result"] == "0-1":
            points[o["black"] - 1] += 1
        elif o["result"] == "1/2-1/2":
            points[0] += 0.5
            points[1] += 0.5
    faults = {}
    for o in results:
        if o["fault"]:
            faults[o["fault"]] = faults.get(o["fault"], 0) + 1
    if args.log:
        with open(args.log, "w") as f:
            for o in results:
                f.write("game %d: %s (%s): %s\n" % (o["number"], o["result"], o["reason"],
                                                     " ".join(o["moves"])))
    print("summary: %d games, engine1 %.1f - engine2 %.1f; time losses %d, illegal moves %d, "
          "crashes or hangs %d" % (
              len(results), points[0], points[1], faults.get("time loss", 0),
              faults.get("illegal move", 0), faults.get("crash", 0) + faults.get("hang", 0)))
    for i in range(2):
        print("engine%d: longest move %.2f s, least clock left %.2f s" % (
            i + 1, max(o["max_think"][i] for o in results),
            min(o["min_clock"][i] for o in results)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
