#!/usr/bin/env python3
"""Plays Sablemir against the Debian peer engines under xboard, in match mode on virtual
displays (tools/matches/xboardmatch.py, one xboard per game), and judges every game: result, crashes,
hangs, illegal moves, time losses, false claims and the engine's data files.

Usage: xboard_soak.py SABLEMIR DATA_DIR OUT_DIR [--games N] [--jobs J] [--only PEER]
                      [--control CONTROL] [--rand RAND_DAT] [--summary-only]

The schedule is a list of matchups (peer, time control, games); colours alternate and the
openings of tools/matches/openings.pgn are taken in turn, each twice, once with each colour. At most
J games run at once, each under `timeout`. Sablemir runs in its own folder (a copy of
DATA_DIR) through engine-wrap.sh, which records its exit status and lets it leave a core
file.

Per game folder: game.pgn, xboard.debug (the whole engine traffic), xboard.out, status (how
each Sablemir process ended), white/ and black/ (the engines' folders; Sablemir's with
WBLog.log), checksums. The verdicts go to OUT_DIR/xboard-games.txt (one line per game) and
OUT_DIR/xboard-table.md.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "matches"))
import xboardmatch  # noqa: E402
from selfplay import checksums  # noqa: E402  (the data files' checksums)

WRAP = os.path.join(HERE, "engine-wrap.sh")
SABLEMIR = "sablemir"

# Time controls: 40 moves in 30 seconds, repeating (the period form); a 30-second game with
# half a second added per move; two seconds a move.
CONTROLS = ["40/30", "30+0.5", "st2"]

# (peer, control, games): 200 games in all. Fixed-time games take longest, so they are
# fewer, and against the peers that keep to the limit: xboard's flag falls at exactly 2 s, and
# hoichess and the UCI peers (through polyglot) reach it on nearly every move.
SCHEDULE = [
    ("fairymax", "40/30", 10), ("phalanx", "40/30", 10), ("gnuchess", "40/30", 10),
    ("hoichess", "40/30", 10), ("toga2", "40/30", 10), ("glaurung", "40/30", 10),
    ("fairymax", "30+0.5", 10), ("phalanx", "30+0.5", 10), ("gnuchess", "30+0.5", 10),
    ("hoichess", "30+0.5", 10), ("toga2", "30+0.5", 10), ("glaurung", "30+0.5", 10),
    ("fairymax", "40/30", 10), ("fairymax", "30+0.5", 10),
    ("fairymax", "st2", 10), ("phalanx", "st2", 10), ("fairymax", "st2", 10),
    ("fairymax", "st2", 10), ("phalanx", "40/30", 10), ("gnuchess", "30+0.5", 10),
]

COLUMNS = ["games", "crashes", "hangs", "illegal moves", "time losses", "false claims",
           "files corrupted", "W", "D", "L"]
FAULTS = COLUMNS[1:7]
read = xboardmatch.read


def schedule(args, ours, known):
    """The games of the schedule, cut to --games and filtered by --only and --control."""
    games, left, n = [], args.games, 0
    for peer, control, count in SCHEDULE:
        if (args.only and peer != args.only) or (args.control and control != args.control):
            continue
        for i in range(min(count, left)):
            n += 1
            white, black = (ours, known[peer]) if i % 2 == 0 else (known[peer], ours)
            opening = (i // 2) % xboardmatch.BALANCED_OPENINGS + 1
            folder = os.path.join(args.out, "games", "%03d-%s-%s" % (
                n, peer, control.replace("/", "_")))
            games.append(xboardmatch.Game(n, white, black, control, opening, folder))
        left -= count
        if left <= 0:
            break
    return games


def play(args, game):
    """Plays one game with checksums of Sablemir's folder around it."""
    colour = "white" if game.white.name == SABLEMIR else "black"
    engine = game.engine_folder(colour)
    shutil.copytree(args.data, engine)
    # rand.dat is made by the first start when missing; a copy made beforehand is checked too.
    if os.path.exists(args.rand):
        shutil.copy(args.rand, os.path.join(engine, "rand.dat"))
    before = checksums(engine)
    outcome = xboardmatch.play_game(game, env={"SOAK_STATUS": "{folder}/status"})
    after = checksums(engine)
    changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k)
                     and not (k == "rand.dat" and k not in before))
    with open(os.path.join(game.folder, "checksums"), "w") as f:
        f.write("changed: %s\n" % " ".join(changed))
    print("game %d (%s, %s) done: %s {%s}" % (game.number, game.white.name + "-" +
                                             game.black.name, game.control, outcome.result,
                                             outcome.ending), flush=True)
    return outcome


def pgn_extract_valid(path):
    """Whether pgn-extract reads the game without an error, and its complaints."""
    if not os.path.exists(path):
        return False, "no game"
    checked = path + ".checked"
    run = subprocess.run(
        [os.path.join(xboardmatch.GAMES_DIR, "pgn-extract"), "-s", "--nobadresults", "-o",
         checked, path], capture_output=True, text=True, encoding="latin-1")
    return read(checked).count("[Event ") == 1, run.stderr.strip()


def verdict(outcome):
    """(row, line) of one game from Sablemir's side."""
    folder = outcome.game.folder
    colour = outcome.colour_of(SABLEMIR)
    peer = (outcome.game.black if colour == "white" else outcome.game.white).name
    row = dict.fromkeys(COLUMNS, 0)
    row["games"] = 1
    notes = []
    score = outcome.score_for(colour)
    if score is None:
        row["hangs"] = 1  # xboard saved no result: the game never finished
    else:
        row[{1.0: "W", 0.5: "D", 0.0: "L"}[score]] = 1
    faults = outcome.faults[colour]
    row["illegal moves"] = int("illegal move" in faults)
    row["time losses"] = int("time loss" in faults)
    row["false claims"] = int(score == 0.0 and re.search(r"false", outcome.ending, re.I)
                              is not None)
    statuses = read(os.path.join(folder, "status")).split("\n")
    bad = [s for s in statuses if s.startswith("signal") and
           not re.match(r"signal (TERM|KILL|INT|PIPE)$", s) or re.match(r"exit [1-9]", s)]
    engine = outcome.game.engine_folder(colour)
    cores = [n for n in os.listdir(engine) if n.startswith("core")] if os.path.isdir(engine) \
        else []
    row["crashes"] = int("crash" in faults or bool(bad) or bool(cores))
    if bad or cores:
        notes.append("sablemir ended badly: %s, cores %s" % (bad, cores))
    if score is not None:
        valid, complaints = pgn_extract_valid(os.path.join(folder, "game.pgn"))
        if not valid:
            row["illegal moves"] = 1
            notes.append("pgn-extract refuses the game: %s" % complaints[:300])
    changed = read(os.path.join(folder, "checksums")).replace("changed:", "").split()
    if changed:
        row["files corrupted"] = len(changed)
        notes.append("files changed: %s" % " ".join(changed))
    line = "%s: sablemir %s against %s, %s, opening %d: %s {%s}%s" % (
        os.path.basename(folder), colour, peer, outcome.game.control, outcome.game.opening,
        outcome.result, outcome.ending, "; " + "; ".join(notes) if notes else "")
    return peer, row, line


def table(groups, order):
    out = ["| | " + " | ".join(COLUMNS) + " |", "|---" * (len(COLUMNS) + 1) + "|"]
    for key in order:
        if key in groups:
            out.append("| %s | " % key + " | ".join(str(groups[key][c]) for c in COLUMNS) + " |")
    return "\n".join(out)


def rejudge(out):
    """The outcomes of an earlier run, judged again from its game folders."""
    outcomes = []
    top = os.path.join(out, "games")
    for name in sorted(os.listdir(top)):
        folder = os.path.join(top, name)
        fields = read(os.path.join(folder, "game.txt")).split()
        if len(fields) != 4:
            continue
        white, black = (xboardmatch.Player(n, n) for n in fields[:2])
        game = xboardmatch.Game(int(name.split("-")[0]), white, black, fields[2],
                                int(fields[3]), folder)
        status = read(os.path.join(folder, "status.txt")).strip()
        outcomes.append(xboardmatch.judge(game, int(status) if status.isdigit() else None))
    return outcomes


def summarise(out, outcomes):
    groups, lines, peers, controls = {}, [], [], []
    for outcome in outcomes:
        peer, row, line = verdict(outcome)
        control = outcome.game.control
        lines.append(line)
        peers += [peer] if peer not in peers else []
        controls += [control] if control not in controls else []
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
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("sablemir")
    p.add_argument("data")
    p.add_argument("out")
    p.add_argument("--games", type=int, default=200, help="games in all (the schedule is cut)")
    p.add_argument("--jobs", type=int, default=8)
    p.add_argument("--only", help="play only this peer's games")
    p.add_argument("--control", help="play only this control's games")
    p.add_argument("--rand", default="", help="a rand.dat to place in the engine's folder")
    p.add_argument("--summary-only", action="store_true", help="judge an earlier run again")
    args = p.parse_args()
    args.sablemir, args.data = os.path.abspath(args.sablemir), os.path.abspath(args.data)
    args.out = os.path.abspath(args.out)
    if args.summary_only:
        outcomes = rejudge(args.out)
    else:
        shutil.rmtree(os.path.join(args.out, "games"), ignore_errors=True)
        os.makedirs(os.path.join(args.out, "games"))
        ours = xboardmatch.sablemir(args.sablemir, wrap=WRAP, name=SABLEMIR)
        games = schedule(args, ours, xboardmatch.peers(args.out))
        outcomes = xboardmatch.play_all(games, args.jobs, play=lambda g: play(args, g))
    text, total = summarise(args.out, outcomes)
    print(text)
    return 1 if any(total.get(c, 0) for c in FAULTS) else 0


if __name__ == "__main__":
    sys.exit(main())
