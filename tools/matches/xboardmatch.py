#!/usr/bin/env python3
"""The xboard match harness: plays games between two engines under xboard in match mode, one
xboard per game, each on a virtual display of its own (`xvfb-run -n N`, the next number
tried when one is taken), and judges every game from its PGN and xboard's debug file.

As a program it plays Sablemir against Debian peer engines and prints a line per game and a
table per opponent and per time control:

  tools/matches/xboardmatch.py [-u] [-e SABLEMIR] [-d DATA_DIR] [-o OUT_DIR] [-j JOBS] [-s SCHEDULE]
    -u  Sablemir as a UCI engine (xboard's -fUCI / -sUCI, through polyglot)
    -e  the sablemir program (default build/bin/sablemir)
    -d  its data folder, copied into its working folder for each game (default data/)
    -o  where the games go (default match-out/, emptied first): games/NNN-.../ with the PGN,
        xboard's debug file and Sablemir's folder with its WBLog.log; games.pgn, summary.txt
    -j  games played at the same time (default 6)
    -s  a schedule file, one game per line: OPPONENT CONTROL COLOUR OPENING
          OPPONENT  a peer of PEERS: fairymax, phalanx, hoichess, sjeng, gnuchess, toga2,
                    glaurung, ethereal-chess, stockfish (at UCI_Elo 1350)
          CONTROL   BASE+INC in seconds (60+0, 10+0.1), MOVES/SECONDS (40/300) or stN
                    (N seconds a move)
          COLOUR    white | black: Sablemir's colour
          OPENING   0 for none, else game N of tools/matches/openings.pgn, which xboard feeds to both
                    engines after "force"
        (default: the built-in schedule, 24 games, half with each colour)

The openings file tools/matches/openings.pgn holds 26 lines; its first 20 are balanced (Stockfish at
depth 20 gives White at most 0.6 pawns, Black at most 0.3), the gauntlet's openings.
Library use: Player, peers(), sablemir(), Game, play_game() (returns an Outcome), play_all().
"""
import argparse
import concurrent.futures
import itertools
import os
import re
import shutil
import subprocess
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from enginedriver import find_program  # noqa: E402

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(TOOLS))
OPENINGS = os.path.join(TOOLS, "openings.pgn")
BALANCED_OPENINGS = 20
GAMES_DIR = "/usr/games"
PACKAGES = ["xboard", "xvfb", "xauth", "polyglot"]
# A real tester's adjudication: xboard checks the engines' claims and detects mates itself,
# draws bare material, applies the 50-move rule and the repetition rule, and calls flags.
ADJUDICATION = [
    "-testClaims", "true", "-checkMates", "true", "-materialDraws", "true",
    "-trivialDraws", "false", "-ruleMoves", "51", "-repeatsToDraw", "6",
    "-adjudicateDrawMoves", "300", "-autoCallFlag", "true",
]
# Seconds of wall clock a game may take beyond its two clocks before it counts as hung.
HANG_MARGIN_SECONDS = 120
# Moves per side the wall-clock bound of a game allows for.
BOUND_MOVES = 150
# Tries at a free display number before a game is given up.
DISPLAY_TRIES = 8


class Player:
    """An engine as xboard starts it: its name (the PGN's White or Black tag), its command
    line, whether it speaks UCI (xboard then runs it through polyglot), its option settings
    ("name=value,..." for -firstOptions/-secondOptions), a data folder copied into its
    working folder, and a package that provides it."""

    def __init__(self, name, command, uci=False, options="", data=None, package=None):
        self.name, self.command, self.uci = name, command, uci
        self.options, self.data, self.package = options, data, package

    def arguments(self, which, folder):
        """xboard's options for this engine as the first ("f") or second ("s") one."""
        args = ["-%scp" % which, self.command, "-%sd" % which, folder, "-%sn" % which, self.name]
        if self.uci:
            args.append("-%sUCI" % which)
        if self.options:
            args += ["-%sOptions" % ("first" if which == "f" else "second"), self.options]
        return args


def sablemir(program, uci=False, data=None, wrap=None, name=None):
    """Sablemir in WinBoard mode, or in UCI mode through polyglot; wrap is a program that
    starts it (tools/soak/engine-wrap.sh)."""
    command = os.path.abspath(program)
    if wrap:
        command = "%s %s" % (wrap, command)
    return Player(name or ("sablemir-uci" if uci else "sablemir"), command, uci=uci,
                  data=data)


def peers(out):
    """The Debian peer engines by name. Fairy-Max 5.0b can die on xboard's "computer" line,
    so it reads its input through a filter written to OUT."""
    filter_path = os.path.join(out, "fairymax.sh")
    if not os.path.exists(filter_path):
        os.makedirs(out, exist_ok=True)
        with open(filter_path, "w") as f:
            f.write("#!/bin/sh\ngrep --line-buffered -v '^computer$' | exec %s/fairymax \"$@\"\n"
                    % GAMES_DIR)
        os.chmod(filter_path, 0o755)
    g = GAMES_DIR + "/"
    return {
        "fairymax": Player("fairymax", filter_path, package="fairymax"),
        "phalanx": Player("phalanx", g + "phalanx", package="phalanx"),
        "hoichess": Player("hoichess", g + "hoichess -x", package="hoichess"),
        "sjeng": Player("sjeng", g + "sjeng", package="sjeng"),
        "gnuchess": Player("gnuchess", g + "gnuchess -u", uci=True, package="gnuchess"),
        "toga2": Player("toga2", g + "toga2", uci=True, package="toga2"),
        "glaurung": Player("glaurung", g + "glaurung", uci=True, package="glaurung"),
        "ethereal-chess": Player("ethereal", g + "ethereal-chess", uci=True,
                                 package="ethereal-chess"),
        "stockfish": Player("stockfish-1350", g + "stockfish", uci=True,
                            options="UCI_LimitStrength=1,UCI_Elo=1350", package="stockfish"),
    }


def install(packages):
    """Installs the missing Debian packages (tools/install/install-packages.sh); False on failure."""
    return subprocess.call([os.path.join(TOOLS, "..", "install", "install-packages.sh"), "xboard-match"]
                           + sorted(set(packages)), stdout=subprocess.DEVNULL) == 0


# ----- time controls ----------------------------------------------------------------------

def control_arguments(control):
    """xboard's clock options for BASE+INC (seconds), MOVES/SECONDS or stN."""
    if control.startswith("st"):
        return ["-st", "0:%02d" % int(control[2:])]
    if "/" in control:
        moves, seconds = control.split("/")
        return ["-mps", moves, "-tc", minutes_seconds(float(seconds))]
    base, _, inc = control.partition("+")
    args = ["-tc", minutes_seconds(float(base))]
    return args + ["-inc", inc] if inc and float(inc) > 0 else args


def minutes_seconds(seconds):
    seconds = int(round(seconds))
    return "%d:%02d" % (seconds // 60, seconds % 60)


def control_bound(control):
    """Wall-clock seconds a game at this control may take."""
    if control.startswith("st"):
        clocks = 2 * BOUND_MOVES * int(control[2:])
    elif "/" in control:
        moves, seconds = control.split("/")
        clocks = 2 * float(seconds) * (BOUND_MOVES / float(moves) + 1)
    else:
        base, _, inc = control.partition("+")
        clocks = 2 * (float(base) + BOUND_MOVES * float(inc or 0))
    return int(clocks + HANG_MARGIN_SECONDS)


# ----- one game ---------------------------------------------------------------------------

class Game:
    """One game to play: its number, the white and black Player, the control, the opening (0
    for none, else its index in the openings file) and the folder it keeps."""

    def __init__(self, number, white, black, control, opening, folder, openings=OPENINGS):
        self.number, self.white, self.black = number, white, black
        self.control, self.opening, self.folder = control, opening, folder
        self.openings = openings

    def engine_folder(self, colour):
        return os.path.join(self.folder, colour)


_displays = itertools.count(300 + 40 * (os.getpid() % 50))
_displays_lock = threading.Lock()


def next_display():
    with _displays_lock:
        return next(_displays)


def play_game(game, adjudication=ADJUDICATION, extra=(), env=None, bound=None):
    """Plays the game under xboard and judges it: an Outcome. Each engine runs in a folder of
    its own below the game's folder (a copy of its data folder); env adds variables, with
    "{folder}" standing for the game's folder."""
    os.makedirs(game.folder, exist_ok=True)
    for colour, player in (("white", game.white), ("black", game.black)):
        target = game.engine_folder(colour)
        if player.data and os.path.isdir(player.data):
            shutil.copytree(player.data, target, dirs_exist_ok=True)
        else:
            os.makedirs(target, exist_ok=True)
    with open(os.path.join(game.folder, "game.txt"), "w") as f:
        f.write("%s %s %s %d\n" % (game.white.name, game.black.name, game.control, game.opening))
    xboard = ["xboard"] + game.white.arguments("f", game.engine_folder("white")) \
        + game.black.arguments("s", game.engine_folder("black")) \
        + control_arguments(game.control) + list(adjudication) + [
            "-matchMode", "true", "-matchGames", "1", "-ponderNextMove", "false",
            "-sgf", os.path.join(game.folder, "game.pgn"), "-pgnExtendedInfo", "true",
            "-popupExitMessage", "false", "-popupMoveErrors", "false",
            "-saveSettingsOnExit", "false",
            # No table bases: Ethereal dies on a path to tables that are not there.
            "-egtFormats", "",
            "-debug", "-nameOfDebugFile", os.path.join(game.folder, "xboard.debug")]
    if game.opening:
        xboard += ["-lgf", game.openings, "-lgi", str(game.opening)]
    xboard += list(extra)
    variables = dict(os.environ, HOME=game.folder,
                     PATH=GAMES_DIR + os.pathsep + os.environ.get("PATH", ""))
    for key, value in (env or {}).items():
        variables[key] = value.format(folder=game.folder)
    limit = bound or control_bound(game.control)
    out_path = os.path.join(game.folder, "xboard.out")
    status = None
    for _ in range(DISPLAY_TRIES):
        with open(out_path, "w") as out:
            status = subprocess.call(
                ["timeout", "-k", "10", str(limit), "xvfb-run", "-n", str(next_display()),
                 "-s", "-screen 0 1024x768x24"] + xboard,
                stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, env=variables)
        if "Xvfb failed to start" not in read(out_path):
            break
    with open(os.path.join(game.folder, "status.txt"), "w") as f:
        f.write("%s\n" % status)
    return judge(game, status)


def read(path):
    try:
        with open(path, encoding="latin-1") as f:
            return f.read()
    except OSError:
        return ""


# ----- judging ----------------------------------------------------------------------------

TOKEN = re.compile(r"\{[^}]*\}|;[^\n]*|\S+")
RESULTS = ("1-0", "0-1", "1/2-1/2", "*")
MOVE_INFO = re.compile(r"^\{?\s*\S+/(\d+)\s+(\d+(?::\d+)*(?:\.\d+)?)")


def seconds_of(text):
    """Seconds of "12.3" or "1:05.2"."""
    total = 0.0
    for part in text.split(":"):
        total = total * 60 + float(part)
    return total


def pgn_moves(pgn):
    """[(move, depth or None, seconds or None)] of the game's moves, and its comments."""
    body = pgn.split("\n\n", 1)[-1]
    moves, comments = [], []
    for token in TOKEN.findall(body):
        if token.startswith("{"):
            comments.append(token[1:-1].strip())
            m = MOVE_INFO.match(token[1:-1].strip())
            if m and moves and moves[-1][1] is None:
                moves[-1] = (moves[-1][0], int(m.group(1)), seconds_of(m.group(2)))
        elif token.startswith(";") or token in RESULTS or re.match(r"^\d+\.+$", token):
            continue
        else:
            moves.append((re.sub(r"^\d+\.+", "", token), None, None))
    return moves, comments


def tag(pgn, name):
    m = re.search(r'\[%s "([^"]*)"\]' % name, pgn)
    return m.group(1) if m else ""


class Outcome:
    """A judged game: `result` ("1-0", "0-1", "1/2-1/2", "*"), `ending` (xboard's reason),
    `plies`, `status` (xboard's exit status; 124 when the wall-clock bound cut it off), and
    per colour ("white", "black"): `faults[colour]`, a set of "illegal move", "time loss",
    "crash"; `times[colour]` and `depths[colour]`, the seconds and depths of its searched
    moves."""

    def __init__(self, game, status, result, ending, moves, debug):
        self.game, self.status, self.result, self.ending = game, status, result, ending
        self.plies = len(moves)
        self.times = {"white": [], "black": []}
        self.depths = {"white": [], "black": []}
        for i, (_, depth, seconds) in enumerate(moves):
            colour = "white" if i % 2 == 0 else "black"
            if seconds is not None:
                self.times[colour].append(seconds)
                self.depths[colour].append(depth)
        self.faults = {"white": set(), "black": set()}
        loser = {"1-0": "black", "0-1": "white"}.get(result)
        # In a one-game match the first engine has White.
        for machine, colour in (("first", "white"), ("second", "black")):
            if re.search(r'Illegal move "[^"]*" from %s machine' % machine, debug):
                self.faults[colour].add("illegal move")
            if re.search(r"%s chess program \([^)]*\) exited unexpectedly" % machine, debug):
                self.faults[colour].add("crash")
        if loser:
            if re.search(r"illegal|invalid", ending, re.I):
                self.faults[loser].add("illegal move")
            if re.search(r"wins on time|flag fell|time forfeit", ending, re.I):
                self.faults[loser].add("time loss")
            if re.search(r"exit|crash|died|terminated", ending, re.I):
                self.faults[loser].add("crash")

    def colour_of(self, name):
        """"white" or "black" for the player of that name (None when it did not play)."""
        if self.game.white.name == name:
            return "white"
        if self.game.black.name == name:
            return "black"
        return None

    def score_for(self, colour):
        """1, 0.5 or 0 for the colour, None for an unfinished game."""
        if self.result == "1/2-1/2":
            return 0.5
        if self.result in ("1-0", "0-1"):
            return 1.0 if (self.result == "1-0") == (colour == "white") else 0.0
        return None

    def hung(self):
        return self.result == "*" and self.status == 124


def judge(game, status):
    pgn = read(os.path.join(game.folder, "game.pgn"))
    debug = read(os.path.join(game.folder, "xboard.debug"))
    result = tag(pgn, "Result") or "*"
    moves, comments = pgn_moves(pgn)
    ending = comments[-1] if comments else ""
    if result == "*":
        # xboard saves no game without moves (a loss on time on the first move): its debug
        # file still has the result it sent to the engines.
        sent = re.findall(r">(?:first|second) *: result (\S+) \{([^}]*)\}", debug)
        if sent:
            result, ending = sent[-1]
    return Outcome(game, status, result, ending, moves, debug)


def play_all(games, jobs, on_done=None, play=None, **kwargs):
    """Plays the games, jobs at a time, through play(game) (play_game(game, **kwargs) unless
    given); on_done(outcome) as each ends. Returns the outcomes in the order of the games."""
    outcomes = [None] * len(games)
    lock = threading.Lock()

    def one(i):
        outcome = play(games[i]) if play else play_game(games[i], **kwargs)
        outcomes[i] = outcome
        if on_done:
            with lock:
                on_done(outcome)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for f in [pool.submit(one, i) for i in range(len(games))]:
            f.result()
    return outcomes


# ----- the match program ------------------------------------------------------------------

# At 10 s per move xboard's flag falls at exactly ten seconds; phalanx, hoichess and gnuchess
# (through polyglot) reach it on their first move, so those games are played against fairymax.
DEFAULT_SCHEDULE = """
fairymax 60+0 white 0
fairymax 60+0 black 0
phalanx 60+0 white 0
phalanx 60+0 black 0
hoichess 60+0 white 0
hoichess 60+0 black 0
gnuchess 60+0 white 0
gnuchess 60+0 black 0
fairymax 60+0 white 1
fairymax 60+0 black 2
hoichess 60+0 white 3
hoichess 60+0 black 4
phalanx 40/300 white 5
phalanx 40/300 black 0
fairymax 40/300 white 0
fairymax 40/300 black 6
hoichess 40/300 white 0
gnuchess 40/300 black 1
fairymax st10 white 0
fairymax st10 black 0
fairymax st10 white 3
fairymax st10 black 2
phalanx 60+0 white 6
gnuchess 60+0 black 5
"""

COLUMNS = ["games", "wins", "draws", "losses", "illegal moves", "time losses", "crashes",
           "unfinished"]


def summary_row(outcome, colour):
    row = dict.fromkeys(COLUMNS, 0)
    row["games"] = 1
    score = outcome.score_for(colour)
    key = {1.0: "wins", 0.5: "draws", 0.0: "losses", None: "unfinished"}[score]
    row[key] = 1
    for fault, column in (("illegal move", "illegal moves"), ("time loss", "time losses"),
                          ("crash", "crashes")):
        row[column] = int(fault in outcome.faults[colour])
    return row


def table(groups, order):
    lines = ["| | " + " | ".join(COLUMNS) + " |", "|---" * (len(COLUMNS) + 1) + "|"]
    for key in order:
        if key in groups:
            lines.append("| %s | " % key + " | ".join(str(groups[key][c]) for c in COLUMNS)
                         + " |")
    return "\n".join(lines)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("-u", dest="uci", action="store_true")
    p.add_argument("-e", dest="sablemir", default="build/bin/sablemir")
    p.add_argument("-d", dest="data", default="data")
    p.add_argument("-o", dest="out", default="match-out")
    p.add_argument("-j", dest="jobs", type=int, default=6)
    p.add_argument("-s", dest="schedule", default="-")
    args = p.parse_args()
    os.chdir(ROOT)
    if not os.access(args.sablemir, os.X_OK):
        print("no sablemir program at %s (build first)" % args.sablemir, file=sys.stderr)
        return 1
    out = os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(os.path.join(out, "games"))
    text = DEFAULT_SCHEDULE if args.schedule == "-" else read(args.schedule)
    lines = [l.split() for l in text.splitlines() if l.strip() and not l.startswith("#")]
    known = peers(out)
    unknown = sorted({l[0] for l in lines if l[0] not in known})
    if unknown:
        print("unknown opponent(s): %s" % " ".join(unknown), file=sys.stderr)
        return 2
    if not install(PACKAGES + [known[l[0]].package for l in lines]):
        return 1
    ours = sablemir(args.sablemir, uci=args.uci,
                    data=os.path.abspath(args.data) if os.path.isdir(args.data) else None)
    games = []
    for n, (opponent, control, colour, opening) in enumerate(lines, 1):
        white, black = (ours, known[opponent]) if colour == "white" else (known[opponent], ours)
        folder = os.path.join(out, "games", "%03d-%s-%s-%s" % (
            n, opponent, control.replace("/", "_"), colour))
        games.append(Game(n, white, black, control, int(opening), folder))
        print("game %d: %s (%s) against %s, %s, opening %s" % (n, ours.name, colour, opponent,
                                                               control, opening), flush=True)
    outcomes = play_all(games, args.jobs)
    groups, report = {}, []
    for o in outcomes:
        colour = o.colour_of(ours.name)
        opponent = (o.game.black if colour == "white" else o.game.white).name
        report.append("%s: %s %s against %s, %s, opening %d: %s {%s}, %d plies, longest move "
                      "%.1f s%s" % (os.path.basename(o.game.folder), ours.name, colour, opponent,
                                    o.game.control, o.game.opening, o.result, o.ending, o.plies,
                                    max(o.times[colour], default=0.0),
                                    "" if o.status == 0 else " (xboard status %s)" % o.status))
        row = summary_row(o, colour)
        for key in (opponent, o.game.control, "all"):
            total = groups.setdefault(key, dict.fromkeys(COLUMNS, 0))
            for c in COLUMNS:
                total[c] += row[c]
    with open(os.path.join(out, "games.pgn"), "w") as f:
        for o in outcomes:
            f.write(read(os.path.join(o.game.folder, "game.pgn")) + "\n")
    order = sorted({(o.game.white if o.colour_of(ours.name) == "black" else o.game.black).name
                    for o in outcomes}) + sorted({o.game.control for o in outcomes}) + ["all"]
    summary = "\n".join(report) + "\n\n" + table(groups, order)
    with open(os.path.join(out, "summary.txt"), "w") as f:
        f.write(summary + "\n")
    print(summary)
    return 0


if __name__ == "__main__":
    sys.exit(main())
