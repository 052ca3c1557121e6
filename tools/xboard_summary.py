#!/usr/bin/env python3
"""Summarises the games of tools/xboard-match.sh from Sablemir's side: one line per game, then
a table of games, wins, draws, losses, illegal moves, time losses, crashes and unfinished
games (a hang ended by `timeout`, or no result), per opponent, per time control and in all.
Each game's line also gives Sablemir's longest move in seconds, from xboard's debug file; in
games of 10 seconds per move a longer move counts as a time loss even if no flag was called.

Usage: xboard_summary.py GAMES_DIR
"""
import os
import re
import sys

COLUMNS = ["games", "wins", "draws", "losses", "illegal moves", "time losses", "crashes",
           "unfinished"]


def read(path):
    try:
        with open(path, encoding="latin-1") as f:
            return f.read()
    except OSError:
        return ""


def longest_move(debug, role):
    """Seconds from the last line xboard sent to the engine to the engine's move, at most."""
    sent, longest = None, 0.0
    for m in re.finditer(r"^(\d+) ([<>])%s *: (.*)$" % role, debug, re.M):
        stamp, way, text = int(m.group(1)), m.group(2), m.group(3)
        if way == ">":
            sent = stamp
        elif text.startswith("move ") and sent is not None:
            longest = max(longest, (stamp - sent) / 1000.0)
    return longest


def judge(folder):
    opp, control, colour, opening = read(os.path.join(folder, "game.txt")).split()
    pgn = read(os.path.join(folder, "game.pgn"))
    debug = read(os.path.join(folder, "xboard.debug"))
    status = read(os.path.join(folder, "status.txt")).strip()
    role = "first" if colour == "white" else "second"
    result = re.search(r'\[Result "([^"]*)"\]', pgn)
    result = result.group(1) if result else "*"
    comments = re.findall(r"\{([^}]*)\}", pgn.split("\n\n", 1)[-1])
    ending = comments[-1] if comments else ""
    if result == "*":
        # xboard saves no game without moves (a loss on time on the first move): its debug
        # file still has the result it sent to the engines.
        sent = re.findall(r">(?:first|second) *: result (\S+) \{([^}]*)\}", debug)
        if sent:
            result, ending = sent[-1]
    row = dict.fromkeys(COLUMNS, 0)
    row["games"] = 1
    ours = {"white": "1-0", "black": "0-1"}[colour]
    theirs = {"white": "0-1", "black": "1-0"}[colour]
    if result == ours:
        row["wins"] = 1
    elif result == theirs:
        row["losses"] = 1
    elif result == "1/2-1/2":
        row["draws"] = 1
    else:
        row["unfinished"] = 1
    lost = result == theirs
    if re.search(r'Illegal move "[^"]*" from %s machine' % role, debug) or (
            lost and re.search(r"illegal|invalid", ending, re.I)):
        row["illegal moves"] = 1
    if lost and re.search(r"wins on time|flag fell", ending, re.I):
        row["time losses"] = 1
    longest = longest_move(debug, role)
    if control == "st10" and longest > 10.0:
        row["time losses"] = 1
    if re.search(r"%s chess program \([^)]*\) exited unexpectedly" % role, debug):
        row["crashes"] = 1
    if status not in ("0", "") and not row["unfinished"]:
        row["unfinished"] = 1 if result == "*" else 0
    line = "%s: sablemir %s against %s, %s, opening %s: %s {%s}, longest move %.1f s%s" % (
        os.path.basename(folder), colour, opp, control, opening, result, ending, longest,
        "" if status in ("0", "") else " (xboard status %s)" % status)
    return (opp, control), row, line


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    top = sys.argv[1]
    games = []
    for name in sorted(os.listdir(top)):
        folder = os.path.join(top, name)
        if os.path.isfile(os.path.join(folder, "game.txt")):
            games.append(judge(folder))
    for _, _, line in games:
        print(line)
    groups = {}
    for (opp, control), row, _ in games:
        for key in (opp, control, "all"):
            total = groups.setdefault(key, dict.fromkeys(COLUMNS, 0))
            for c in COLUMNS:
                total[c] += row[c]
    print()
    print("| | " + " | ".join(COLUMNS) + " |")
    print("|---" * (len(COLUMNS) + 1) + "|")
    order = sorted({g[0][0] for g in games}) + sorted({g[0][1] for g in games}) + ["all"]
    for key in order:
        if key in groups:
            print("| %s | " % key + " | ".join(str(groups[key][c]) for c in COLUMNS) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
