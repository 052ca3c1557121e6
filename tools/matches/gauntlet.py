#!/usr/bin/env python3
"""The strength gauntlet: Sablemir under xboard in match mode (tools/matches/xboardmatch.py), in its
WinBoard mode and in its UCI mode (through polyglot), against the Debian peer engines, from
the balanced openings of tools/matches/openings.pgn with both colours, and writes docs/strength.md:
per opponent W/D/L, score, the Elo difference with its 95% margin, time losses and illegal
moves for each mode and time control, and the seconds per move of Sablemir and of its
opponent; then the two modes side by side.

Usage: tools/matches/gauntlet.py [--sablemir build/bin/sablemir] [--data data] [--out gauntlet-out]
                         [--jobs 8] [--plan 10+0.1:20,60+1:20] [--opponents a,b,...]
                         [--modes winboard,uci] [--threads 1] [--doc docs/strength.md]
                         [--stop-at HH:MM] [--report-only]

--plan gives, per time control, how many openings each opponent plays (each with both colours,
in each mode). The default is the full gauntlet (20 openings, 1440 games); a shorter plan plays
the first openings. Games run --jobs at a time, the longest control first, the two modes
interleaved so that both meet the same load. Every game is kept under OUT/games/, and its
record is added to OUT/records.json as it ends. --stop-at (UTC) starts no game after that
time and writes the document from the games played; --report-only writes it again from
OUT/records.json.

--threads N gives Sablemir N search threads through xboard's -smpCores, which xboard sends to
both engines ("cores", which polyglot passes on as the Threads option). The opponent
sablemir-1t is the same Sablemir in UCI mode that keeps one thread (a filter drops the lines
that would give it more): `--modes uci --opponents sablemir-1t --threads 4` measures four
threads against one.
"""
import argparse
import datetime
import json
import math
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import xboardmatch  # noqa: E402
from enginedriver import processor_text  # noqa: E402

ROOT = xboardmatch.ROOT
OPPONENTS = ["fairymax", "hoichess", "sjeng", "gnuchess", "phalanx", "toga2", "glaurung",
             "ethereal-chess", "stockfish"]
MODES = {"winboard": False, "uci": True}
DEFAULT_PLAN = "10+0.1:20,60+1:20"
# The two-sided 95% quantile of the normal distribution, for the Elo margins.
Z95 = 1.96


def parse_plan(text):
    plan = []
    for item in text.split(","):
        control, _, count = item.partition(":")
        plan.append((control.strip(), int(count or xboardmatch.BALANCED_OPENINGS)))
    return plan


def elo_of(score):
    """The Elo difference a score fraction stands for."""
    return -400.0 * math.log10(1.0 / score - 1.0)


def elo_text(wins, draws, losses):
    """"+E ± M" for the results (95%); a score of 0 or 1 is kept off its end by half a game
    and shown as a bound."""
    n = wins + draws + losses
    if not n:
        return "-"
    p = (wins + 0.5 * draws) / n
    elo, margin = elo_numbers(wins, draws, losses)
    bound = "" if 0 < p < 1 else (">" if p == 1 else "<")
    return "%s%+.0f ± %.0f" % (bound, elo, margin)


def elo_numbers(wins, draws, losses):
    """(Elo, margin) of the results, as elo_text computes them."""
    n = wins + draws + losses
    p = min(max((wins + 0.5 * draws) / n, 0.5 / n), 1 - 0.5 / n)
    variance = (wins * (1 - p) ** 2 + draws * (0.5 - p) ** 2 + losses * p ** 2) / n
    margin = Z95 * math.sqrt(variance / n)
    low = elo_of(min(max(p - margin, 0.5 / n), 1 - 0.5 / n))
    high = elo_of(min(max(p + margin, 0.5 / n), 1 - 0.5 / n))
    return elo_of(p), (high - low) / 2


def schedule(args, plan, known):
    """The games: per control (longest first), opening, opponent and colour, the modes
    interleaved."""
    games, n = [], 0
    ours = {mode: xboardmatch.sablemir(args.sablemir, uci=uci, data=args.data,
                                       name="sablemir-" + mode)
            for mode, uci in MODES.items() if mode in args.modes}
    for control, openings in sorted(plan, key=lambda c: -xboardmatch.control_bound(c[0])):
        for opening in range(1, openings + 1):
            for opponent in args.opponents:
                for colour in ("white", "black"):
                    for mode, player in ours.items():
                        n += 1
                        peer = known[opponent]
                        white, black = (player, peer) if colour == "white" else (peer, player)
                        folder = os.path.join(args.out, "games", "%04d-%s-%s-%s-%s-%d" % (
                            n, mode, opponent, control.replace("/", "_"), colour, opening))
                        game = xboardmatch.Game(n, white, black, control, opening, folder)
                        game.mode, game.opponent = mode, opponent
                        games.append(game)
    return games


def one_thread_sablemir(program, data, out):
    """Sablemir in UCI mode on one search thread: its input passes a filter, written to OUT,
    that drops the lines setting its threads."""
    path = os.path.join(out, "sablemir-1t.sh")
    with open(path, "w") as f:
        f.write("#!/bin/sh\ngrep --line-buffered -v -e '^setoption name Threads ' -e '^cores ' "
                "| exec %s \"$@\"\n" % program)
    os.chmod(path, 0o755)
    return xboardmatch.Player("sablemir-1t", path, uci=True, data=data, package="xboard")


def record(outcome):
    """Sablemir's side of a finished game."""
    game = outcome.game
    colour = outcome.colour_of("sablemir-" + game.mode)
    other = "black" if colour == "white" else "white"
    return {"mode": game.mode, "control": game.control, "opponent": game.opponent,
            "colour": colour, "opening": game.opening, "score": outcome.score_for(colour),
            "result": outcome.result, "ending": outcome.ending, "plies": outcome.plies,
            "faults": sorted(outcome.faults[colour]),
            "opponent faults": sorted(outcome.faults[other]),
            "times": outcome.times[colour], "opponent times": outcome.times[other],
            "depths": [d for d in outcome.depths[colour] if d is not None],
            "folder": os.path.basename(game.folder)}


class Tally:
    def __init__(self):
        self.w = self.d = self.l = self.unfinished = 0
        self.time_losses = self.illegal = self.crashes = 0
        self.opp_time_losses = self.opp_illegal = 0
        self.times, self.opp_times, self.depths = [], [], []

    def add(self, r):
        score = r["score"]
        if score is None:
            self.unfinished += 1
        elif score == 1.0:
            self.w += 1
        elif score == 0.5:
            self.d += 1
        else:
            self.l += 1
        self.time_losses += "time loss" in r["faults"]
        self.illegal += "illegal move" in r["faults"]
        self.crashes += "crash" in r["faults"]
        self.opp_time_losses += "time loss" in r["opponent faults"]
        self.opp_illegal += "illegal move" in r["opponent faults"]
        self.times += r["times"]
        self.opp_times += r["opponent times"]
        self.depths += r["depths"]

    @property
    def games(self):
        return self.w + self.d + self.l

    def row(self, label):
        n = self.games
        score = "%.1f%%" % (100.0 * (self.w + 0.5 * self.d) / n) if n else "-"
        return "| %s | %d | %d/%d/%d | %s | %s | %d | %d | %s | %s | %s |" % (
            label, n, self.w, self.d, self.l, score, elo_text(self.w, self.d, self.l),
            self.time_losses, self.illegal, mean_text(self.times), mean_text(self.opp_times),
            mean_text(self.depths, "%.1f"))


HEADER = ("| | games | W/D/L | score | Elo difference (95%) | time losses | illegal moves "
          "| Sablemir s/move | opponent s/move | Sablemir depth |\n"
          "|---|---|---|---|---|---|---|---|---|---|")


def mean_text(values, form="%.2f"):
    return form % (sum(values) / len(values)) if values else "-"


def write_doc(args, records, plan, started, ended, load, commit):
    by = {}
    for r in records:
        for key in ((r["opponent"], r["mode"], r["control"]), ("all", r["mode"], r["control"])):
            by.setdefault(key, Tally()).add(r)
    # A control the plan names more than once (the same openings played again) is one row.
    controls = list(dict.fromkeys(c for c, _ in plan))
    rounds = {}
    for control, openings in plan:
        rounds[(control, openings)] = rounds.get((control, openings), 0) + 1
    lines = [
        "# Strength",
        "",
        "Written by `tools/matches/gauntlet.py`: Sablemir under xboard %s in match mode on a virtual "
        "display, one xboard per game and %d games at a time, in its WinBoard mode and in its "
        "UCI mode (xboard's `-fUCI`, through polyglot), against the Debian peer engines, "
        "stockfish at `UCI_Elo` 1350. Each opponent plays the first openings of "
        "`tools/matches/openings.pgn` (balanced by Stockfish at depth 20) with both colours in each "
        "mode: %s. Adjudication as a tester runs it: xboard tests claims, detects mates, "
        "draws bare material, applies the 50-move and repetition rules and calls flags." % (
            xboard_version(), args.jobs,
            ", ".join("%d opening%s at %s%s" % (n, "" if n == 1 else "s", c,
                                                "" if k == 1 else ", %d times over" % k)
                      for (c, n), k in rounds.items())),
        "",
        "Measured: commit %s, %s to %s UTC, %s; load average %.0f at the end (the machine "
        "is shared with other work, which slows every engine alike)." % (
            commit, started.strftime("%Y-%m-%d %H:%M"), ended.strftime("%H:%M"),
            processor_text(), load),
        "",
        "The Elo difference is Sablemir's against the opponent, from its score, with the 95% "
        "margin of the per-game score; time losses and illegal moves are Sablemir's. Seconds "
        "per move and depth are the averages over the moves each side searched (xboard's "
        "PGN move comments; book moves excluded).",
        "",
        "## WinBoard mode against UCI mode",
        "",
        HEADER,
    ]
    for control in controls:
        for mode in MODES:
            if ("all", mode, control) in by:
                lines.append(by[("all", mode, control)].row("%s, %s" % (mode, control)))
    lines.append("")
    for control in controls:
        wb, uci = by.get(("all", "winboard", control)), by.get(("all", "uci", control))
        if wb and uci and wb.games and uci.games:
            e1, m1 = elo_numbers(wb.w, wb.d, wb.l)
            e2, m2 = elo_numbers(uci.w, uci.d, uci.l)
            lines.append("- %s: WinBoard mode %+.0f Elo against UCI mode's %+.0f, a "
                         "difference of %+.0f ± %.0f (95%%)." % (control, e1, e2, e1 - e2,
                                                                 math.hypot(m1, m2)))
    unfinished = sum(t.unfinished for k, t in by.items() if k[0] == "all")
    crashes = sum(t.crashes for k, t in by.items() if k[0] == "all")
    lines += ["- Unfinished games (not counted): %d; crashes of Sablemir: %d." % (unfinished,
                                                                                  crashes), ""]
    columns = [(m, c) for c in controls for m in MODES if ("all", m, c) in by]
    lines += ["## By opponent", "", "W/D/L and Elo difference (95%) of Sablemir:", "",
              "| opponent | " + " | ".join("%s, %s" % mc for mc in columns) + " |",
              "|---" * (len(columns) + 1) + "|"]
    for opponent in args.opponents + ["all"]:
        cells = []
        for mode, control in columns:
            t = by.get((opponent, mode, control))
            cells.append("%d/%d/%d, %s" % (t.w, t.d, t.l, elo_text(t.w, t.d, t.l)) if t else "-")
        lines.append("| %s | " % opponent + " | ".join(cells) + " |")
    lines.append("")
    for opponent in args.opponents:
        lines += ["## Against %s" % opponent, "", HEADER]
        for control in controls:
            for mode in MODES:
                if (opponent, mode, control) in by:
                    lines.append(by[(opponent, mode, control)].row("%s, %s" % (mode, control)))
        opp_faults = sum(by[k].opp_time_losses + by[k].opp_illegal for k in by
                         if k[0] == opponent)
        if opp_faults:
            lines.append("")
            lines.append("The opponent's own time losses and illegal moves: %d." % opp_faults)
        lines.append("")
    with open(args.doc, "w") as f:
        f.write("\n".join(lines))


def xboard_version():
    try:
        out = subprocess.run(["xboard", "-v"], capture_output=True, text=True, timeout=30,
                             env=dict(os.environ, PATH=os.environ.get("PATH", "") + ":/usr/games"))
        m = re.search(r"xboard version (\S+)", out.stdout + out.stderr)
        return m.group(1) if m else "?"
    except (OSError, subprocess.TimeoutExpired):
        return "?"


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--sablemir", default="build/bin/sablemir")
    p.add_argument("--data", default="data")
    p.add_argument("--out", default="gauntlet-out")
    p.add_argument("--jobs", type=int, default=8)
    p.add_argument("--plan", default=DEFAULT_PLAN)
    p.add_argument("--opponents", default=",".join(OPPONENTS))
    p.add_argument("--modes", default=",".join(MODES))
    p.add_argument("--threads", type=int, default=1, help="Sablemir's search threads")
    p.add_argument("--doc", default=os.path.join(ROOT, "docs", "strength.md"))
    p.add_argument("--stop-at", help="UTC HH:MM after which no game starts")
    p.add_argument("--report-only", action="store_true")
    p.add_argument("--commit", help="the commit the program was built from (default: HEAD)")
    args = p.parse_args()
    args.sablemir = os.path.abspath(args.sablemir)
    args.data = os.path.abspath(args.data) if os.path.isdir(args.data) else None
    args.out, args.doc = os.path.abspath(args.out), os.path.abspath(args.doc)
    args.opponents = [o for o in args.opponents.split(",") if o]
    args.modes = [m for m in args.modes.split(",") if m]
    plan = parse_plan(args.plan)
    if not os.access(args.sablemir, os.X_OK):
        print("no sablemir program at %s (build first)" % args.sablemir, file=sys.stderr)
        return 1
    known = xboardmatch.peers(args.out)
    # The games run a copy, so that a rebuild meanwhile does not change the program measured.
    os.makedirs(os.path.join(args.out, "games"), exist_ok=True)
    program = os.path.join(args.out, "sablemir")
    if not args.report_only:
        shutil.copy(args.sablemir, program)
    args.sablemir = program
    known["sablemir-1t"] = one_thread_sablemir(program, args.data, args.out)
    bad = [o for o in args.opponents if o not in known] + [m for m in args.modes
                                                           if m not in MODES]
    if bad:
        print("unknown opponent or mode: %s" % " ".join(bad), file=sys.stderr)
        return 2
    if not xboardmatch.install(xboardmatch.PACKAGES + [known[o].package for o in args.opponents]):
        return 1
    commit = args.commit or subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"],
                                           capture_output=True, text=True).stdout.strip() or "?"
    records_path = os.path.join(args.out, "records.json")
    if args.report_only:
        with open(records_path) as f:
            saved = json.load(f)
        write_doc(args, saved["records"], plan, datetime.datetime.fromisoformat(saved["started"]),
                  datetime.datetime.fromisoformat(saved["ended"]), saved["load"], saved["commit"])
        print("written: %s (%d games)" % (args.doc, len(saved["records"])))
        return 0
    games = schedule(args, plan, known)
    started = datetime.datetime.now(datetime.timezone.utc)
    stop = None
    if args.stop_at:
        hour, minute = map(int, args.stop_at.split(":"))
        stop = started.replace(hour=hour, minute=minute, second=0, microsecond=0)
    print("%d games, %d at a time" % (len(games), args.jobs), flush=True)
    records, t0 = [], time.monotonic()

    def play(game):
        if stop and datetime.datetime.now(datetime.timezone.utc) >= stop:
            return None
        return xboardmatch.play_game(
            game, extra=["-smpCores", str(args.threads)] if args.threads != 1 else ())

    def done(outcome):
        if outcome is None:
            return
        r = record(outcome)
        records.append(r)
        with open(records_path, "w") as f:
            json.dump({"commit": commit, "started": started.isoformat(),
                       "ended": datetime.datetime.now(datetime.timezone.utc).isoformat(),
                       "load": os.getloadavg()[0], "records": records}, f)
        print("%4d/%d %s: %s %s {%s}%s" % (len(records), len(games), r["folder"], r["result"],
                                           "" if r["score"] is None else r["score"],
                                           r["ending"], "  FAULT " + ",".join(r["faults"])
                                           if r["faults"] else ""), flush=True)
    xboardmatch.play_all(games, args.jobs, on_done=done, play=play)
    with open(os.path.join(args.out, "games.txt"), "w") as f:
        for r in sorted(records, key=lambda r: r["folder"]):
            f.write("%s %s %s {%s} %d plies, faults %s\n" % (
                r["folder"], r["result"], r["score"], r["ending"], r["plies"],
                ",".join(r["faults"]) or "none"))
    write_doc(args, records, plan, started, datetime.datetime.now(datetime.timezone.utc),
              os.getloadavg()[0], commit)
    print("written: %s (%d games in %.0f s)" % (args.doc, len(records), time.monotonic() - t0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
