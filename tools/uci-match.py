#!/usr/bin/env python3
"""Plays games between two UCI engines (by default two Sablemir instances) with game clocks the
driver keeps itself, as a GUI does: each move is asked for with "go wtime btime winc binc
[movestogo]", timed from the "go" to the "bestmove", and taken off the mover's clock. Every
move is checked against the legal moves that stockfish (the referee, through "go perft 1")
lists; a game ends by mate, stalemate, threefold repetition, the fifty-move rule, bare kings,
an illegal move, a time loss, an engine that dies or hangs, or the move limit (a draw).

Usage: tools/uci-match.py [--engine1 CMD] [--engine2 CMD] [--option1 NAME=VALUE]...
                          [--option2 NAME=VALUE]... [--games 20] [--tc 10+0.1 | 40/30]
                          [--jobs 4] [--data data] [--max-plies 300] [--log FILE]

--tc is BASE+INC in seconds, or MOVES/SECONDS for a period of moves. Engines start in a fresh
folder each, holding a copy of --data (Sablemir's books); colours alternate from game to game.
Installs stockfish (Debian package) when it is missing. Prints a line per game (each engine's
longest move and least clock, engine1's first) and a summary; the exit status is 1 when a game
ended in an illegal move, a time loss or a crash.
"""
import argparse
import concurrent.futures
import os
import select
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time

# Debian puts the peer engines (stockfish among them) in /usr/games.
os.environ["PATH"] = os.environ.get("PATH", "") + os.pathsep + "/usr/games"
REFEREE = shutil.which("stockfish") or "/usr/games/stockfish"


class EngineError(Exception):
    pass


class Engine:
    """A UCI engine process with a line reader that honours deadlines."""

    def __init__(self, command, folder):
        self.name = os.path.basename(command[0])
        try:
            self.proc = subprocess.Popen(command, cwd=folder, stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                         bufsize=0)
        except OSError as e:
            raise EngineError("%s: cannot start (%s)" % (self.name, e))
        self.buffer = b""

    def send(self, line):
        try:
            self.proc.stdin.write(line.encode() + b"\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError) as e:
            raise EngineError("%s: cannot write (%s)" % (self.name, e))

    def read_line(self, deadline):
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise EngineError("%s: no answer in time" % self.name)
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if ready:
                chunk = os.read(self.proc.stdout.fileno(), 65536)
                if not chunk:
                    raise EngineError("%s: ended (status %s)" % (self.name, self.proc.poll()))
                self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode(errors="replace").rstrip("\r")

    def wait_for(self, prefix, seconds=30.0):
        deadline = time.monotonic() + seconds
        lines = []
        while True:
            line = self.read_line(deadline)
            lines.append(line)
            if line.split(" ")[0] == prefix:
                return line, lines

    def start(self, options):
        self.send("uci")
        self.wait_for("uciok")
        for name, value in options:
            self.send("setoption name %s value %s" % (name, value))
        self.send("isready")
        self.wait_for("readyok")

    def close(self):
        try:
            self.send("quit")
            self.proc.wait(timeout=5)
        except (EngineError, subprocess.TimeoutExpired):
            pass
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class Referee:
    """Stockfish as the judge of positions: legal moves, check, and the FEN."""

    def __init__(self, folder):
        self.engine = Engine([REFEREE], folder)
        self.engine.start([])

    def examine(self, moves):
        position = "position startpos" + (" moves " + " ".join(moves) if moves else "")
        self.engine.send(position)
        self.engine.send("go perft 1")
        _, lines = self.engine.wait_for("Nodes")
        legal = {l.split(":")[0] for l in lines if ":" in l and not l.startswith("Nodes")}
        self.engine.send("d")
        _, lines = self.engine.wait_for("Checkers:")
        fen = next(l[5:] for l in lines if l.startswith("Fen: "))
        in_check = lines[-1].strip() != "Checkers:"
        return legal, fen, in_check


def install_referee():
    """Installs the Debian package of the referee (as root, or through sudo)."""
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    print("Installing: stockfish", flush=True)
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    for command in (["apt-get", "update", "-q"], ["apt-get", "install", "-y", "-q", "stockfish"]):
        if subprocess.call(sudo + command, env=env, stdout=subprocess.DEVNULL) != 0:
            return False
    return os.path.exists(REFEREE)


def bare_kings(fen):
    pieces = [c for c in fen.split()[0] if c.isalpha()]
    minors = [c for c in pieces if c.lower() in "nb"]
    others = [c for c in pieces if c.lower() not in "knb"]
    return not others and len(minors) <= 1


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
    try:
        referee = Referee(work)
        for i in range(2):
            folder = os.path.join(work, "engine%d" % (i + 1))
            if args.data and os.path.isdir(args.data):
                shutil.copytree(args.data, folder)
            else:
                os.makedirs(folder)
            engines.append(Engine(commands[i], folder))
        for i in range(2):
            engines[i].start([o.split("=", 1) for o in options[i]])
            engines[i].send("ucinewgame")
        clock = [tc["base"], tc["base"]]
        moves_made = [0, 0]
        seen = {}
        moves = outcome["moves"]
        while True:
            legal, fen, in_check = referee.examine(moves)
            side = len(moves) % 2
            key = " ".join(fen.split()[:4])
            seen[key] = seen.get(key, 0) + 1
            if not legal:
                outcome["result"] = ("0-1" if side == 0 else "1-0") if in_check else "1/2-1/2"
                outcome["reason"] = "checkmate" if in_check else "stalemate"
                break
            if seen[key] >= 3:
                outcome["result"], outcome["reason"] = "1/2-1/2", "threefold repetition"
                break
            if int(fen.split()[4]) >= 100:
                outcome["result"], outcome["reason"] = "1/2-1/2", "fifty-move rule"
                break
            if bare_kings(fen):
                outcome["result"], outcome["reason"] = "1/2-1/2", "insufficient material"
                break
            if len(moves) >= args.max_plies:
                outcome["result"], outcome["reason"] = "1/2-1/2", "move limit"
                break
            engine = engines[seat[side]]
            go = "go wtime %d btime %d winc %d binc %d" % (
                max(clock[0], 0), max(clock[1], 0), tc["inc"], tc["inc"])
            if tc["period"]:
                go += " movestogo %d" % (tc["period"] - moves_made[side] % tc["period"])
            engine.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
            started = time.monotonic()
            engine.send(go)
            try:
                line, _ = engine.wait_for("bestmove", clock[side] / 1000 + 10)
            except EngineError as e:
                outcome["fault"] = "crash" if engine.proc.poll() is not None else "hang"
                outcome["result"] = "0-1" if side == 0 else "1-0"
                outcome["reason"] = str(e)
                break
            used = (time.monotonic() - started) * 1000
            me = seat[side]
            outcome["max_think"][me] = max(outcome["max_think"][me], used / 1000)
            clock[side] -= used
            outcome["min_clock"][me] = min(outcome["min_clock"][me], clock[side] / 1000)
            move = (line.split() + [""])[1]
            if clock[side] < 0:
                outcome["fault"] = "time loss"
                outcome["result"] = "0-1" if side == 0 else "1-0"
                outcome["reason"] = "%s lost on time (%.0f ms over)" % (engine.name, -clock[side])
                break
            if move not in legal:
                outcome["fault"] = "illegal move"
                outcome["result"] = "0-1" if side == 0 else "1-0"
                outcome["reason"] = "%s played the illegal move %r" % (engine.name, move)
                break
            clock[side] += tc["inc"]
            moves_made[side] += 1
            if tc["period"] and moves_made[side] % tc["period"] == 0:
                clock[side] += tc["base"]
            moves.append(move)
    except EngineError as e:
        outcome["fault"], outcome["result"], outcome["reason"] = "crash", "*", str(e)
    finally:
        for e in engines:
            e.close()
        try:
            referee.engine.close()
        except NameError:
            pass
        shutil.rmtree(work, ignore_errors=True)
    return outcome


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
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
    args = parser.parse_args()
    if not os.path.exists(REFEREE) and not install_referee():
        print("the referee %s is missing: apt-get install stockfish" % REFEREE, file=sys.stderr)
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
                  "longest move %.2f / %.2f s, least clock left %.2f / %.2f s%s" % (
                      o["number"], o["white"], o["black"], o["result"], o["reason"][:26],
                      len(o["moves"]), o["max_think"][0], o["max_think"][1], o["min_clock"][0],
                      o["min_clock"][1], "  FAULT: " + o["fault"] if o["fault"] else ""),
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
