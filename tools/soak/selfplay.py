#!/usr/bin/env python3
"""Self-play soak: two Sablemir processes play each other through the WinBoard protocol, the way
xboard drives two engines, and stockfish checks every move independently.

Usage: selfplay.py SABLEMIR DATA_DIR OUT_DIR [--games N] [--jobs J] [--depth D] [--seed S]

Each game: both engines start in folders of their own (copies of DATA_DIR), get "xboard",
"protover 2", "new", "sd D" and "force", then an opening of 2 to 4 random legal plies drawn
from the game's seed. The side to move gets "go"; the other gets the reply and then "go",
and from then on each answers the other's moves. After every line the driver sends an
"xboard" line and reads up to its echo, so each command's whole output (its draw claims too)
is known before the next.

Every move must be among the legal moves stockfish lists for the position ("position startpos
moves ...", "go perft 1"); a four-letter move to the last rank is a queen promotion. The game
ends when stockfish finds no legal move (mate or stalemate), on a draw claim that holds, on a
resignation, on a threefold repetition, the fifty-move rule or dead material by stockfish's
position keys and FEN, or at the ply cap.

Counted per game: crashes (an engine ended early, ended with another status than 0 after
"quit", or left a core file), hangs (no move within the bound), illegal moves, time losses
(a move slower than the slow-move bound: an sd 3 search takes a fraction of a second), false
claims (a claim the position does not bear out), files corrupted (the engines' data files
change). Writes OUT_DIR/selfplay-games.txt (one line per game, with its moves) and
OUT_DIR/selfplay-table.md.
"""
import argparse
import hashlib
import os
import random
import re
import resource
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from enginedriver import (  # noqa: E402
    Engine, EngineEnded as Ended, EngineTimeout as Hang, Game, Referee, dead_material)

START_TIMEOUT = 30   # seconds to "feature done=1"
HANG_BOUND = 60      # seconds a move may take before the game counts as hung
SLOW_MOVE = 10       # seconds: slower than this at sd 3 counts as a time loss
PLY_CAP = 400
MARKER = "easy"      # a line without command words: its echo closes the previous command's output

COLUMNS = ["games", "crashes", "hangs", "illegal moves", "time losses", "false claims",
           "files corrupted", "W", "D", "L"]
FAULTS = COLUMNS[1:7]


def allow_cores():
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


class Sablemir(Engine):
    """One Sablemir process (core files allowed), its traffic in the game's transcript."""

    def __init__(self, program, folder, name, transcript):
        super().__init__([program], cwd=folder, name=name, log=transcript,
                         preexec_fn=allow_cores)

    def until(self, wanted, bound):
        """Lines up to and including the first that `wanted` accepts."""
        return self.read_until(wanted, timeout=bound)

    def sync(self):
        """Sends the marker and returns every line before its echo."""
        self.send(MARKER)
        return self.until(lambda t: t == MARKER, HANG_BOUND)[:-1]

    def quit(self):
        """"quit", then the exit status (None when it had to be killed)."""
        return super().quit(timeout=10)


def checksums(folder):
    sums = {}
    for root, _, files in os.walk(folder):
        for name in files:
            if name == "WBLog.log" or name.startswith("core"):
                continue
            with open(os.path.join(root, name), "rb") as f:
                sums[os.path.relpath(os.path.join(root, name), folder)] = hashlib.md5(f.read()).hexdigest()
    return sums


CLAIM = re.compile(r"1/2-1/2\{(threefold repetition|fifty moves rule|insufficient material)\}")


def play_game(args, number):
    seed = args.seed + number
    row = dict.fromkeys(COLUMNS, 0)
    row["games"] = 1
    notes = []
    work = tempfile.mkdtemp(prefix="game%03d-" % number, dir=os.path.join(args.out, "games"))
    transcript = open(os.path.join(work, "transcript.txt"), "w", encoding="latin-1")
    folders = []
    for side in ("white", "black"):
        folder = os.path.join(work, side)
        shutil.copytree(args.data, folder)
        if os.path.exists(args.rand):
            shutil.copy(args.rand, os.path.join(folder, "rand.dat"))
        folders.append(folder)
    before = [checksums(f) for f in folders]
    referee = Referee()
    engines = []
    moves, result, reason = [], "*", ""
    try:
        # The shadow game: the moves so far, and the legal moves, FEN and key of each position.
        game = Game(referee, moves=args.openings[number - 1])
        moves = game.moves
        opening = list(moves)
        engines = [Sablemir(args.sablemir, folders[0], "W", transcript),
                   Sablemir(args.sablemir, folders[1], "B", transcript)]
        for e in engines:
            e.until(lambda t: t == "feature done=1", START_TIMEOUT)
        for e in engines:
            for line in ["xboard", "protover 2", "new", "sd %d" % args.depth, "force"] + moves:
                e.send(line)
            for text in e.sync():
                if CLAIM.fullmatch(text):
                    notes.append("%s claimed %s in the opening" % (e.name, text))
        started = [False, False]
        mover = len(moves) % 2
        while True:
            e, other = engines[mover], engines[1 - mover]
            if not started[mover]:
                e.send("go")
                started[mover] = True
            begun = time.monotonic()
            out = e.until(lambda t: t.startswith("move ") or t == "resign", HANG_BOUND)
            resigned = out[-1] == "resign"
            spent = time.monotonic() - begun
            if spent > SLOW_MOVE:
                row["time losses"] += 1
                notes.append("%s took %.1f s for ply %d" % (e.name, spent, len(moves) + 1))
            claims = [t for t in out if CLAIM.fullmatch(t)]
            if claims:  # the claims the engine made for the position it was given
                notes.append("%s claimed %s before moving at ply %d" % (e.name, claims, len(moves)))
                if not check_claims(claims, game, notes, e.name):
                    row["false claims"] += 1
                result, reason = "1/2-1/2", CLAIM.fullmatch(claims[0]).group(1)
                break
            if resigned:
                result = "0-1" if mover == 0 else "1-0"
                reason = "%s resigns" % ("White" if mover == 0 else "Black")
                break
            text = out[-1][5:].strip()
            uci = game.normalise(text)
            if uci is None:
                row["illegal moves"] += 1
                notes.append("%s played the illegal move %r at ply %d (fen %s)" % (
                    e.name, text, len(moves) + 1, game.fen()))
                result, reason = "*", "illegal move"
                break
            game.push(uci)
            ending = game.ended()
            claims = [t for t in e.sync() if CLAIM.fullmatch(t)]
            other.send(uci)
            if not started[1 - mover]:
                other.send("go")  # as xboard starts the engine that moves second
                started[1 - mover] = True
            if not game.now.legal:
                result, reason = ending
                # The other engine has no move to make: it must say nothing but the echoes.
                for t in other.sync():
                    if t.startswith("move "):
                        row["illegal moves"] += 1
                        notes.append("%s moved %r after %s" % (other.name, t, reason))
                break
            if claims:
                notes.append("%s claimed %s after its move at ply %d" % (e.name, claims, len(moves)))
                if not check_claims(claims, game, notes, e.name):
                    row["false claims"] += 1
                result, reason = "1/2-1/2", CLAIM.fullmatch(claims[0]).group(1)
                other.sync()
                break
            if ending or len(moves) >= PLY_CAP:
                result, reason = ending or ("1/2-1/2", "ply cap")
                # Both engines see every position: a rule draw they do not claim is noted.
                late = [t for t in other.sync() if CLAIM.fullmatch(t)]
                if ending and not late:
                    notes.append("no claim of the %s draw at ply %d" % (reason, len(moves)))
                elif late and not check_claims(late, game, notes, other.name):
                    row["false claims"] += 1
                break
            mover = 1 - mover
    except Hang as h:
        row["hangs"] += 1
        notes.append(str(h) + " at ply %d" % (len(moves) + 1))
    except Ended as x:
        row["crashes"] += 1
        notes.append(str(x) + " at ply %d" % (len(moves) + 1))
    finally:
        referee.close()
        for e in engines:
            status = e.quit()
            if status != 0 and not row["hangs"]:  # a hung engine is killed
                row["crashes"] += 1
                notes.append("%s ended with status %s" % (e.name, status))
    for f, old in zip(folders, before):
        cores = [n for n in os.listdir(f) if n.startswith("core")]
        if cores:
            row["crashes"] += 1
            notes.append("core file in %s" % f)
        new = checksums(f)
        changed = sorted(k for k in set(old) | set(new) if old.get(k) != new.get(k)
                         and not (k == "rand.dat" and k not in old))
        if changed:
            row["files corrupted"] += len(changed)
            notes.append("changed in %s: %s" % (f, " ".join(changed)))
    if result == "1-0":
        row["W"] = 1
    elif result == "0-1":
        row["L"] = 1
    elif result == "1/2-1/2":
        row["D"] = 1
    transcript.close()
    if not any(row[c] for c in FAULTS):
        shutil.rmtree(work, ignore_errors=True)
    line = "game %d seed %d: %s {%s} %d plies, opening %s; moves %s%s" % (
        number, seed, result, reason, len(moves), " ".join(opening if moves else []),
        " ".join(moves), ("; " + "; ".join(notes)) if notes else "")
    return row, line


def draw_openings(games, seed):
    """Game n's opening: 2 to 4 random legal plies from seed + n, drawn again while an earlier
    game has it, so that every game starts differently."""
    referee, openings, seen = Referee(), [], set()
    for number in range(1, games + 1):
        rng = random.Random(seed + number)
        while True:
            moves = []
            for _ in range(2 + number % 3):
                moves.append(rng.choice(sorted(referee.legal_moves(None, moves))))
            if tuple(moves) not in seen:
                break
        seen.add(tuple(moves))
        openings.append(moves)
    referee.close()
    return openings


def check_claims(claims, game, notes, who):
    """Whether each claim holds in the shadow game's position now, by the driver's rules."""
    ok = True
    for claim in claims:
        kind = CLAIM.fullmatch(claim).group(1)
        if kind == "threefold repetition":
            holds = game.repetitions() >= 3
        elif kind == "fifty moves rule":
            holds = game.now.halfmoves >= 100
        else:
            # Bare kings or a lone minor piece: two knights are mating material to a GUI.
            holds = dead_material(game.fen())
        if not holds:
            notes.append("%s: FALSE claim %s (fen %s)" % (who, claim, game.fen()))
            ok = False
    return ok


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("sablemir")
    p.add_argument("data")
    p.add_argument("out")
    p.add_argument("--games", type=int, default=200)
    p.add_argument("--jobs", type=int, default=8)
    p.add_argument("--depth", type=int, default=3)
    p.add_argument("--seed", type=int, default=1000)
    p.add_argument("--rand", default="", help="a rand.dat to place in each engine's folder")
    args = p.parse_args()
    args.sablemir, args.data = os.path.abspath(args.sablemir), os.path.abspath(args.data)
    args.out = os.path.abspath(args.out)
    shutil.rmtree(os.path.join(args.out, "games"), ignore_errors=True)
    os.makedirs(os.path.join(args.out, "games"))
    args.openings = draw_openings(args.games, args.seed)
    results = [None] * args.games
    slots = threading.Semaphore(args.jobs)
    threads = []
    for n in range(args.games):
        slots.acquire()

        def run(n=n):
            try:
                results[n] = play_game(args, n + 1)
                print(results[n][1][:160], flush=True)
            finally:
                slots.release()
        t = threading.Thread(target=run)
        t.start()
        threads.append(t)
    for t in threads:
        t.join()
    total = dict.fromkeys(COLUMNS, 0)
    for row, _ in results:
        for c in COLUMNS:
            total[c] += row[c]
    distinct = len({line.split("; moves ", 1)[1].split(";")[0] for _, line in results})
    with open(os.path.join(args.out, "selfplay-games.txt"), "w") as f:
        f.write("\n".join(line for _, line in results) + "\n")
    text = "| | " + " | ".join(COLUMNS) + " |\n" + "|---" * (len(COLUMNS) + 1) + "|\n"
    text += "| self-play sd %d | " % args.depth + " | ".join(str(total[c]) for c in COLUMNS) + " |\n"
    with open(os.path.join(args.out, "selfplay-table.md"), "w") as f:
        f.write(text)
    print(text + "(W/D/L from White's side; %d distinct games)" % distinct)
    return 1 if any(total[c] for c in FAULTS) else 0


if __name__ == "__main__":
    sys.exit(main())
