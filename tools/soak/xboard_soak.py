#!/usr/bin/env python3
"""Plays Sablemir against the Debian peer engines under xboard, in match mode on virtual
displays, and judges every game: result, crashes, hangs, illegal moves, time losses, false
claims and the engine's data files.

Usage: xboard_soak.py SABLEMIR DATA_DIR OUT_DIR [--games N] [--jobs J] [--only PEER]

The schedule is a list of matches (peer, time control, games); one xboard runs each match
with -matchGames, alternating colours, its openings taken in turn from openings.pgn (each
opening twice, once with each colour). At most J matches run at once, each under its own
`xvfb-run -a` and `timeout`. Sablemir runs in its own folder (a copy of DATA_DIR) through
engine-wrap.sh, which records its exit status and lets it leave a core file.

Per match folder: games.pgn, xboard.debug (the whole engine traffic), xboard.out, status
(how each Sablemir process ended), engine/ (Sablemir's folder with WBLog.log), checksums.
The verdicts go to OUT_DIR/xboard-games.txt (one line per game) and OUT_DIR/xboard-table.md.
"""
import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
OPENINGS = os.path.join(HERE, "openings.pgn")
WRAP = os.path.join(HERE, "engine-wrap.sh")
GAMES_DIR = "/usr/games"

# A peer: the command xboard starts and whether it speaks UCI (xboard then runs it through
# polyglot). Fairy-Max 5.0b can die on xboard's "computer" line, so it reads through a filter.
PEERS = {
    "fairymax": ("{out}/fairymax.sh", False),
    "phalanx": (GAMES_DIR + "/phalanx", False),
    "gnuchess": (GAMES_DIR + "/gnuchess -u", True),
    "hoichess": (GAMES_DIR + "/hoichess -x", False),
    "toga2": (GAMES_DIR + "/toga2", True),
    "glaurung": (GAMES_DIR + "/glaurung", True),
}

# A time control: xboard's options, what Sablemir's clock mode is, and the wall-clock seconds a
# game may take at most (beyond that the game counts as hung).
CONTROLS = {
    # 40 moves in 30 seconds, repeating ("level 40 0:30 0"): the period form.
    "40/30s": (["-mps", "40", "-tc", "0:30"], "level N M: moves per period", 240),
    # A 30-second game with half a second added per move ("level 0 0:30 0.5").
    "30s+0.5": (["-tc", "0:30", "-inc", "0.5"], "level 0 M I: game with increment", 240),
    # Two seconds a move ("st 2"; xboard reads -st as minutes:seconds).
    "st2": (["-st", "0:02"], "st N: seconds per move", 900),
}

# (peer, control, games): 200 games in all. Fixed-time games take longest, so they are
# fewer, and against the peers that keep to the limit: xboard's flag falls at exactly 2 s, and
# hoichess and the UCI peers (through polyglot) reach it on nearly every move.
SCHEDULE = [
    ("fairymax", "40/30s", 10), ("phalanx", "40/30s", 10), ("gnuchess", "40/30s", 10),
    ("hoichess", "40/30s", 10), ("toga2", "40/30s", 10), ("glaurung", "40/30s", 10),
    ("fairymax", "30s+0.5", 10), ("phalanx", "30s+0.5", 10), ("gnuchess", "30s+0.5", 10),
    ("hoichess", "30s+0.5", 10), ("toga2", "30s+0.5", 10), ("glaurung", "30s+0.5", 10),
    ("fairymax", "40/30s", 10), ("fairymax", "30s+0.5", 10),
    ("fairymax", "st2", 10), ("phalanx", "st2", 10), ("fairymax", "st2", 10),
    ("fairymax", "st2", 10), ("phalanx", "40/30s", 10), ("gnuchess", "30s+0.5", 10),
]

# A real tester's adjudication: xboard checks the engines' claims and detects mates itself,
# draws bare material, applies the 50-move rule and the repetition rule, and calls flags.
ADJUDICATION = [
    "-testClaims", "true", "-checkMates", "true", "-materialDraws", "true",
    "-trivialDraws", "false", "-ruleMoves", "51", "-repeatsToDraw", "6",
    "-adjudicateDrawMoves", "300", "-autoCallFlag", "true",
]

COLUMNS = ["games", "crashes", "hangs", "illegal moves", "time losses", "false claims",
           "files corrupted", "W", "D", "L"]
FAULTS = COLUMNS[1:7]


def checksums(folder):
    """MD5 of every file below the folder but the log and core files."""
    sums = {}
    for root, _, files in os.walk(folder):
        for name in files:
            if name == "WBLog.log" or name.startswith("core"):
                continue
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                sums[os.path.relpath(path, folder)] = hashlib.md5(f.read()).hexdigest()
    return sums


def read(path):
    try:
        with open(path, encoding="latin-1") as f:
            return f.read()
    except OSError:
        return ""


start_lock = threading.Lock()


def play_match(args, number, peer, control, games):
    folder = os.path.join(args.out, "matches", "%02d-%s-%s" % (number, peer, control.replace("/", "_")))
    engine = os.path.join(folder, "engine")
    os.makedirs(os.path.join(folder, "peer"))
    shutil.copytree(args.data, engine)
    # rand.dat is made by the first start when missing; a copy made beforehand is checked too.
    if os.path.exists(args.rand):
        shutil.copy(args.rand, os.path.join(engine, "rand.dat"))
    before = checksums(engine)
    command, uci = PEERS[peer]
    command = command.format(out=args.out)
    options, _, limit = CONTROLS[control]
    limit = limit * games
    xboard = [
        "xboard", "-fcp", "%s %s" % (WRAP, args.sablemir), "-fd", engine, "-fn", "sablemir",
        "-scp", command, "-sd", os.path.join(folder, "peer"),
        *options, "-matchMode", "true", "-matchGames", str(games),
        "-lgf", OPENINGS, "-lgi", "-2", "-sgf", os.path.join(folder, "games.pgn"),
        *ADJUDICATION, "-ponderNextMove", "false", "-popupExitMessage", "false",
        "-popupMoveErrors", "false", "-saveSettingsOnExit", "false",
        "-debug", "-nameOfDebugFile", os.path.join(folder, "xboard.debug"),
    ]
    if uci:
        xboard += ["-sUCI"]
    env = dict(os.environ, HOME=os.path.join(folder, "peer"),
               SOAK_STATUS=os.path.join(folder, "status"),
               PATH=GAMES_DIR + ":" + os.environ.get("PATH", ""))
    with open(os.path.join(folder, "match.txt"), "w") as f:
        f.write("%s %s %d\n" % (peer, control, games))
    started = time.monotonic()
    for attempt in range(5):
        with start_lock:  # xvfb-run -a picks a free display; starts one at a time
            with open(os.path.join(folder, "xboard.out"), "w") as out:
                proc = subprocess.Popen(
                    ["nice", "timeout", "-k", "10", str(limit), "xvfb-run", "-a",
                     "-s", "-screen 0 1024x768x24"] + xboard,
                    stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, env=env)
            time.sleep(3)
        status = proc.wait()
        if "Xvfb failed to start" not in read(os.path.join(folder, "xboard.out")):
            break
    after = checksums(engine)
    changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k)
                     and not (k == "rand.dat" and k not in before))
    with open(os.path.join(folder, "checksums"), "w") as f:
        f.write("changed: %s\n" % " ".join(changed))
    with open(os.path.join(folder, "xboard.status"), "w") as f:
        f.write("%d %.0f\n" % (status, time.monotonic() - started))
    print("match %d (%s, %s, %d games) done: status %d in %.0f s" % (
        number, peer, control, games, status, time.monotonic() - started), flush=True)


def split_games(pgn):
    return [g for g in re.split(r"\n(?=\[Event )", pgn) if g.strip().startswith("[Event")]


def tag(game, name):
    m = re.search(r'\[%s "([^"]*)"\]' % name, game)
    return m.group(1) if m else ""


def pgn_extract_valid(path):
    """Games of the file that pgn-extract reads without an error, and its complaints."""
    if not os.path.exists(path):
        return 0, ""
    checked = path + ".checked"
    run = subprocess.run(
        [os.path.join(GAMES_DIR, "pgn-extract"), "-s", "--nobadresults", "-o", checked, path],
        capture_output=True, text=True, encoding="latin-1")
    return read(checked).count("[Event "), run.stderr.strip()


def judge_match(folder):
    peer, control, planned = read(os.path.join(folder, "match.txt")).split()
    planned = int(planned)
    pgn = read(os.path.join(folder, "games.pgn"))
    debug = read(os.path.join(folder, "xboard.debug"))
    games = split_games(pgn)
    valid, complaints = pgn_extract_valid(os.path.join(folder, "games.pgn"))
    statuses = read(os.path.join(folder, "status")).split("\n")
    cores = [n for n in os.listdir(os.path.join(folder, "engine")) if n.startswith("core")]
    changed = read(os.path.join(folder, "checksums")).replace("changed:", "").split()
    xb_status = read(os.path.join(folder, "xboard.status")).split()
    rows, lines = [], []
    for i, game in enumerate(games):
        row = dict.fromkeys(COLUMNS, 0)
        row["games"] = 1
        colour = "white" if re.search("sablemir|engine-wrap", tag(game, "White")) else "black"
        result = tag(game, "Result")
        moves = game.split("\n\n", 1)[-1]
        comments = re.findall(r"\{([^}]*)\}", moves)
        ending = comments[-1] if comments else ""
        ours, theirs = ("1-0", "0-1") if colour == "white" else ("0-1", "1-0")
        side = "White" if colour == "white" else "Black"
        other = "Black" if colour == "white" else "White"
        if result == ours:
            row["W"] = 1
        elif result == theirs:
            row["L"] = 1
        elif result == "1/2-1/2":
            row["D"] = 1
        else:
            row["hangs"] = 1  # xboard saved no result: the game never finished
        lost = result == theirs
        if lost and re.search(r"illegal|invalid", ending, re.I):
            row["illegal moves"] = 1
        if lost and re.search(r"%s wins on time|%s.*(flag|time)" % (other, side), ending, re.I):
            row["time losses"] = 1
        if lost and re.search(r"false", ending, re.I):
            row["false claims"] = 1
        if lost and re.search(r"exit|crash|died|terminated", ending, re.I):
            row["crashes"] = 1
        rows.append(row)
        lines.append("%s game %d: sablemir %s against %s, %s, %s {%s}" % (
            os.path.basename(folder), i + 1, colour, peer, control, result, ending))
    # Faults that belong to the match rather than to one game of its record.
    extra = dict.fromkeys(COLUMNS, 0)
    missing = planned - len(games)
    if missing > 0:
        extra["hangs"] += missing  # the match was cut off by its wall-clock bound
        lines.append("%s: %d of %d games missing (xboard status %s)" % (
            os.path.basename(folder), missing, planned, " ".join(xb_status)))
    if valid != len(games):
        extra["illegal moves"] += max(1, len(games) - valid)
        lines.append("%s: pgn-extract accepts %d of %d games: %s" % (
            os.path.basename(folder), valid, len(games), complaints[:500]))
    illegal = re.findall(r'Illegal move "[^"]*" from first machine', debug)
    if illegal and not any(r["illegal moves"] for r in rows):
        extra["illegal moves"] += len(illegal)
        lines.append("%s: %s" % (os.path.basename(folder), "; ".join(illegal)))
    bad = [s for s in statuses if s.startswith("signal") and
           not re.match(r"signal (TERM|KILL|INT|PIPE)$", s) or re.match(r"exit [1-9]", s)]
    crashed = len(bad) + len(cores) + len(re.findall(r"first chess program \([^)]*\) exited unexpectedly", debug))
    if crashed and not any(r["crashes"] for r in rows):
        extra["crashes"] += crashed
        lines.append("%s: sablemir ended badly: %s, cores %s" % (
            os.path.basename(folder), bad, cores))
    if changed:
        extra["files corrupted"] += len(changed)
        lines.append("%s: files changed: %s" % (os.path.basename(folder), " ".join(changed)))
    return (peer, control), rows + [extra], lines


def table(groups, order):
    out = ["| | " + " | ".join(COLUMNS) + " |", "|---" * (len(COLUMNS) + 1) + "|"]
    for key in order:
        if key in groups:
            out.append("| %s | " % key + " | ".join(str(groups[key][c]) for c in COLUMNS) + " |")
    return "\n".join(out)


def summarise(out):
    top = os.path.join(out, "matches")
    groups, lines, peers, controls = {}, [], [], []
    for name in sorted(os.listdir(top)):
        folder = os.path.join(top, name)
        if not os.path.isfile(os.path.join(folder, "match.txt")):
            continue
        (peer, control), rows, text = judge_match(folder)
        lines += text
        peers += [peer] if peer not in peers else []
        controls += [control] if control not in controls else []
        for row in rows:
            for key in (peer, control, "all"):
                total = groups.setdefault(key, dict.fromkeys(COLUMNS, 0))
                for c in COLUMNS:
                    total[c] += row[c]
    with open(os.path.join(out, "xboard-games.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    text = table(groups, peers + controls + ["all"])
    with open(os.path.join(out, "xboard-table.md"), "w") as f:
        f.write(text + "\n")
    return text, groups.get("all", {})


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("sablemir")
    p.add_argument("data")
    p.add_argument("out")
    p.add_argument("--games", type=int, default=200, help="games in all (the schedule is cut)")
    p.add_argument("--jobs", type=int, default=8)
    p.add_argument("--only", help="play only this peer's matches")
    p.add_argument("--control", help="play only this control's matches")
    p.add_argument("--rand", default="", help="a rand.dat to place in the engine's folder")
    p.add_argument("--summary-only", action="store_true", help="judge an earlier run again")
    args = p.parse_args()
    args.sablemir, args.data = os.path.abspath(args.sablemir), os.path.abspath(args.data)
    args.out = os.path.abspath(args.out)
    if not args.summary_only:
        shutil.rmtree(os.path.join(args.out, "matches"), ignore_errors=True)
        os.makedirs(os.path.join(args.out, "matches"))
        with open(os.path.join(args.out, "fairymax.sh"), "w") as f:
            f.write("#!/bin/sh\ngrep --line-buffered -v '^computer$' | exec %s/fairymax \"$@\"\n"
                    % GAMES_DIR)
        os.chmod(os.path.join(args.out, "fairymax.sh"), 0o755)
        schedule, left = [], args.games
        for peer, control, games in SCHEDULE:
            if (args.only and peer != args.only) or (args.control and control != args.control):
                continue
            if left <= 0:
                break
            schedule.append((peer, control, min(games, left)))
            left -= games
        threads = []
        slots = threading.Semaphore(args.jobs)
        for number, (peer, control, games) in enumerate(schedule, 1):
            slots.acquire()

            def run(n=number, pe=peer, co=control, g=games):
                try:
                    play_match(args, n, pe, co, g)
                finally:
                    slots.release()
            t = threading.Thread(target=run)
            t.start()
            threads.append(t)
        for t in threads:
            t.join()
    text, total = summarise(args.out)
    print(text)
    return 1 if any(total.get(c, 0) for c in FAULTS) else 0


if __name__ == "__main__":
    sys.exit(main())
