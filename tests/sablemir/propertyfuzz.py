#!/usr/bin/env python3
"""Random legal games against the built sablemir, in WinBoard and in UCI mode, with a shadow
game judged by stockfish: every move the engine plays and every move of every principal line
it reports must be legal where it stands, every draw it claims must hold, and every reply
must come within its limit; every mate score it reports must be one stockfish confirms.

Usage: propertyfuzz.py SABLEMIR [--seed N] [--games N] [--plies N] [--threads N] [--data FOLDER]

The same seed plays the same sessions (the engine's own choices aside). Games alternate
between the two protocols. Exits 1 with the seed, the game and the line of the first fault.
"""
import argparse
import os
import random
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from enginedriver import (  # noqa: E402
    EngineError, Game, Referee, UciEngine, XboardEngine, dead_material)

COORD = re.compile(r"^[a-h][1-8][a-h][1-8][qrbn]?$")
# Seconds beyond its own limit a search's reply may take: the machine is shared, and a limit
# is about hangs and lost games, not speed.
GRACE_SECONDS = 15.0
# Seconds an answer without a search ("readyok", a move after "stop" and "go") may take.
ANSWER_SECONDS = 20.0
# Seconds a depth-limited or node-limited search may take.
UNTIMED_SECONDS = 30.0
# A WinBoard thinking line scores a mate in N moves 100000 + N, being mated in N -100000 - N.
WINBOARD_MATE = 100000


class Fault(Exception):
    """A property the engine broke."""


class Checker:
    """The shadow game and its referee, with a memory of the legal moves of every position
    asked about (principal lines share their first moves). Unless strict, an illegal move in
    a principal line is a known fault (the search's lines are being mended): it is counted
    and shown, and the run goes on."""

    def __init__(self, referee, strict):
        self.referee = referee
        self.strict = strict
        self.legal_cache = {}
        self.mate_cache = {}
        self.known = []

    def legal_after(self, moves):
        key = tuple(moves)
        if key not in self.legal_cache:
            self.legal_cache[key] = self.referee.legal_moves(moves=list(moves))
        return self.legal_cache[key]

    def coordinate(self, moves, text, uci=False):
        """The legal move text names after the moves from the start, or None. In WinBoard a
        four-letter promotion is a queen's; UCI names every promotion's piece."""
        legal = self.legal_after(moves)
        if text in legal:
            return text
        if not uci and len(text) == 4 and text + "q" in legal:
            return text + "q"
        return None

    def line_readings(self, moves, text, uci):
        """The legal moves a principal line's move text can name after the moves from the
        start. A WinBoard thinking line writes every promotion in four letters, whatever the
        piece, so there any promotion fits; UCI names every promotion's piece."""
        legal = self.legal_after(moves)
        if text in legal:
            return [text]
        if uci or len(text) != 4:
            return []
        return [text + piece for piece in "qrbn" if text + piece in legal]

    def first_illegal(self, played, line, uci):
        """None when the line's moves are legal in turn on some reading of its promotions;
        else the first move that is not and the moves before it, on the reading that goes
        furthest."""
        if not line or (not uci and not COORD.match(line[0])):
            return None  # the end, or a marker ("[hash]", "[rep]") that ends the moves
        furthest = (line[0], played)
        for move in self.line_readings(played, line[0], uci):
            failure = self.first_illegal(played + [move], line[1:], uci)
            if failure is None:
                return None
            if len(failure[1]) > len(furthest[1]):
                furthest = failure
        return furthest

    def check_mate(self, moves, mate, what):
        """A mate score the engine reports after the moves: mate > 0, it mates in that many
        moves; mate < 0, it is mated in that many. Stockfish must find a mate for the same
        side. (Its distance is not compared: stockfish's own mate distances shrink as it
        searches deeper.)"""
        key = (tuple(moves), mate > 0)
        if key in self.mate_cache:
            return
        found = self.referee.mate_score(moves=list(moves), depth=min(40, 2 * abs(mate) + 20))
        self.mate_cache[key] = found
        if found is None or (found > 0) != (mate > 0):
            fault = "%s: mate score %d after %s, stockfish finds %s" % (
                what, mate, " ".join(moves) or "the start",
                "no mate" if found is None else "mate %d" % found)
            if self.strict:
                raise Fault(fault)
            self.known.append(fault)

    def check_line(self, moves, line, what, uci=False):
        """Every move of a principal line, from the position after the moves."""
        failure = self.first_illegal(list(moves), list(line), uci)
        if failure is None:
            return
        text, played = failure
        fault = "%s: pv move %s is not legal after %s" % (
            what, text, " ".join(played) or "the start")
        if self.strict:
            raise Fault(fault)
        self.known.append(fault)


def check_claim(game, result):
    """A draw the engine claims must be one the rules give."""
    if not result or not result.startswith("1/2-1/2"):
        return
    reason = result.lower()
    # The engine's keys leave the en-passant square out: placement, side and castling.
    now = game.now.fen.split()[:3]
    repeats = sum(1 for p in game.positions if p.fen.split()[:3] == now)
    if "repetition" in reason and repeats < 3:
        raise Fault("false repetition claim %r" % result)
    if "fifty" in reason and game.now.halfmoves < 100:
        raise Fault("false fifty-move claim %r" % result)
    if "material" in reason and not dead_material(game.fen()):
        raise Fault("false insufficient-material claim %r" % result)


def random_move(rng, game):
    return rng.choice(sorted(game.legal_moves()))


def within(seconds, limit, what):
    if seconds > limit:
        raise Fault("%s took %.1f s, more than its %.1f s" % (what, seconds, limit))


# The initial position as an edit-mode session sets it up: White's pieces, then Black's.
EDIT_START = (["edit", "#"] + ["%s%s1" % (p, f) for p, f in zip("RNBQKBNR", "abcdefgh")]
              + ["P%s2" % f for f in "abcdefgh"] + ["c"]
              + ["%s%s8" % (p, f) for p, f in zip("RNBQKBNR", "abcdefgh")]
              + ["P%s7" % f for f in "abcdefgh"] + ["."])
# The knights go out and back 176 times: a position line longer than the game record holds,
# which ends on the initial position.
LONG_LINE = ["g1f3", "g8f6", "f3g1", "f6g8"] * 176


def winboard_game(engine, rng, checker, plies):
    """A WinBoard game: a depth or time limit, the engine on a random side; now and then the
    engine is stopped, a move is played for it and "go" hands the move back. Now and then the
    initial position comes from an edit-mode session."""
    game = Game(checker.referee)
    engine.new()
    if rng.random() < 0.2:
        engine.send(*EDIT_START)
    engine.post()
    if rng.random() < 0.5:
        depth = rng.randint(1, 4)
        engine.sd(depth)
        limit = UNTIMED_SECONDS
    else:
        seconds = rng.choice([1, 2])
        engine.send("st %d" % seconds)
        limit = seconds + GRACE_SECONDS
    engine_side = rng.choice("wb")
    # Some GUIs end their lines with CR LF: the engine reads them as the same lines.
    crlf = rng.random() < 0.3
    if engine_side == "w":
        engine.send("go")
    while len(game.moves) < plies and not game.ended():
        if game.side != engine_side:
            move = random_move(rng, game)
            if rng.random() < 0.1 and len(game.moves) != 1:
                # Stopped, the engine plays the move without answering; "go" makes it move
                # for the side to move, which is now its own again ("go" at ply 2 is
                # ignored, so not there).
                engine.send("stop")
                engine.usermove(move)
                game.push(move)
                if game.ended():
                    break
                engine.send("go")
            else:
                if crlf:
                    engine.send(move + "\r")
                else:
                    engine.usermove(move)
                game.push(move)
                if game.ended():
                    break
                # "?" now and then: the engine moves at once, with a legal move all the same.
                if rng.random() < 0.1:
                    engine.send("?")
        before = list(game.moves)
        reply = engine.wait_move(timeout=limit + ANSWER_SECONDS)
        within(reply.seconds, limit, "the reply after %s" % (" ".join(before) or "the start"))
        for t in reply.thinking:
            what = "thinking line %r" % " ".join(t["pv"])
            checker.check_line(before, t["pv"], what)
            if abs(t["score"]) > WINBOARD_MATE:
                sign = 1 if t["score"] > 0 else -1
                checker.check_mate(before, sign * (abs(t["score"]) - WINBOARD_MATE), what)
        if reply.resign:
            return "resign"
        if reply.move is None:
            check_claim(game, reply.result)
            return reply.result
        move = checker.coordinate(before, reply.move)
        if move is None:
            raise Fault("move %s is not legal after %s" % (reply.move, " ".join(before)))
        game.push(move)
        # A draw claim follows the move that made it.
        for line in engine.read_available(0.05):
            if line.startswith("1/2-1/2"):
                check_claim(game, line)
                return line
    return game.ended()


def uci_limits(rng, game):
    """Random limits of a "go", and the seconds its answer may take."""
    kind = rng.choice(["depth", "movetime", "nodes", "clock", "clock", "infinite"])
    if kind == "depth":
        return {"depth": rng.randint(1, 5)}, UNTIMED_SECONDS
    if kind == "movetime":
        ms = rng.randint(20, 300)
        return {"movetime": ms}, ms / 1000.0 + GRACE_SECONDS
    if kind == "nodes":
        return {"nodes": rng.randint(100, 30000)}, UNTIMED_SECONDS
    if kind == "infinite":
        return {"infinite": True}, ANSWER_SECONDS
    own = rng.randint(200, 20000)
    limits = {"wtime": own, "btime": own}
    if rng.random() < 0.5:
        limits["winc"] = limits["binc"] = rng.randint(0, 500)
    if rng.random() < 0.3:
        limits["movestogo"] = rng.randint(1, 40)
    # The engine must never take more than its clock holds.
    return limits, own / 1000.0 + GRACE_SECONDS


def uci_game(engine, rng, checker, plies):
    """A UCI game: the engine answers "go" with random limits for one side; the other side's
    moves are random; the position goes as the move list or, now and then, as a FEN."""
    game = Game(checker.referee)
    engine.newgame()
    engine.setoption("OwnBook", rng.choice(["true", "false"]))
    # Weights at and beyond the ends of their ranges (those beyond are refused).
    if rng.random() < 0.3:
        engine.setoption(rng.choice(["Q_VALUE", "R_VALUE", "P_RUNNING", "TEMPO"]),
                         rng.choice(["10000", "-10000", "10001", "99999999999", "many"]))
    # A position line longer than the game record: the engine answers for the position it
    # names, the initial one.
    if rng.random() < 0.2:
        engine.position(moves=LONG_LINE)
        result = engine.go(timeout=UNTIMED_SECONDS + ANSWER_SECONDS, depth=2)
        if checker.coordinate([], result.bestmove, uci=True) is None:
            raise Fault("bestmove %s after a long position line is not legal at the start"
                        % result.bestmove)
    t = time.monotonic()
    engine.isready(timeout=ANSWER_SECONDS)
    within(time.monotonic() - t, ANSWER_SECONDS, "isready")
    engine_side = rng.choice("wb")
    while len(game.moves) < plies and not game.ended():
        if game.side != engine_side:
            game.push(random_move(rng, game))
            continue
        before = list(game.moves)
        # The same position either way, so the lines are checked after the same moves.
        if rng.random() < 0.2:
            engine.position(fen=game.fen())
        else:
            engine.position(moves=before)
        limits, limit = uci_limits(rng, game)
        if limits.get("infinite"):
            engine.go_start(**limits)
            if rng.random() < 0.5:
                t = time.monotonic()
                engine.isready(timeout=ANSWER_SECONDS)
                within(time.monotonic() - t, ANSWER_SECONDS, "isready during a search")
            time.sleep(rng.uniform(0.0, 0.2))
            engine.stop()
            stopped = time.monotonic()
            result = engine.wait_bestmove(timeout=limit + ANSWER_SECONDS)
            seconds = time.monotonic() - stopped
        else:
            result = engine.go(timeout=limit + ANSWER_SECONDS, **limits)
            seconds = result.seconds
        what = "%s after %s" % (" ".join("%s %s" % kv for kv in limits.items()),
                                " ".join(before) or "the start")
        within(seconds, limit, "bestmove of go " + what)
        for info in result.infos:
            if "pv" in info:
                checker.check_line(before, info["pv"], "info of go " + what, uci=True)
            if info.get("score", ("cp", 0))[0] == "mate" and info["score"][1] != 0:
                checker.check_mate(before, info["score"][1], "info of go " + what)
        if result.bestmove in (None, "0000"):
            if game.legal_moves():
                raise Fault("no bestmove (%r) of go %s with legal moves" % (result.bestmove, what))
            return game.ended()
        move = checker.coordinate(before, result.bestmove, uci=True)
        if move is None:
            raise Fault("bestmove %s of go %s is not legal" % (result.bestmove, what))
        if result.ponder:
            checker.check_line(before + [move], [result.ponder], "ponder move of go " + what,
                               uci=True)
        game.push(move)
    return game.ended()


def engine_folder(data):
    folder = tempfile.mkdtemp(prefix="propertyfuzz-")
    if data and os.path.isdir(os.path.join(data, "books")):
        shutil.copytree(os.path.join(data, "books"), os.path.join(folder, "books"))
    return folder


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("sablemir")
    p.add_argument("--seed", type=int, default=19)
    p.add_argument("--games", type=int, default=12)
    p.add_argument("--plies", type=int, default=50, help="longest game, in plies")
    p.add_argument("--threads", type=int, default=1,
                   help="search threads (UCI Threads, WinBoard cores)")
    p.add_argument("--data", default=os.environ.get("SABLEMIR_DATA", ""),
                   help="a data folder whose books the engine uses")
    p.add_argument("--lenient", action="store_true",
                   help="count illegal moves in principal lines as known faults, for a run "
                        "while a mend of the lines is pending")
    args = p.parse_args()
    folder = engine_folder(args.data)
    counts = {"games": 0}
    try:
        with Referee() as referee:
            checker = Checker(referee, strict=not args.lenient)
            for number in range(args.games):
                # A generator per game, so that one game's course does not change the next.
                rng = random.Random(args.seed * 1000 + number)
                uci = number % 2 == 1
                kind = UciEngine if uci else XboardEngine
                with kind([os.path.abspath(args.sablemir)], cwd=folder) as engine:
                    engine.handshake()
                    if args.threads != 1:
                        if uci:
                            engine.setoption("Threads", str(args.threads))
                        else:
                            engine.send("cores %d" % args.threads)
                    try:
                        play = uci_game if uci else winboard_game
                        end = play(engine, rng, checker, args.plies)
                        if not uci:
                            # A result comment holding command words is no command: the
                            # engine neither moves, nor starts a game, nor quits.
                            engine.send("result * {good game, new game? quit}")
                            engine.ping()
                    except (Fault, EngineError) as fault:
                        print("FAULT (seed %d, game %d, %s): %s" % (
                            args.seed, number, "UCI" if uci else "WinBoard", fault))
                        print("\n".join(engine.transcript_text().splitlines()[-30:]))
                        return 1
                    engine.quit()
                counts["games"] += 1
                print("game %d (%s): %s" % (number, "UCI" if uci else "WinBoard", end or "cut"))
            counts["positions"] = len(checker.legal_cache)
            counts["mates"] = len(checker.mate_cache)
            unique = sorted(set(checker.known))
            for fault in unique:
                print("known fault: " + fault)
            counts["known"] = len(unique)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("%(games)d games, %(positions)d positions and %(mates)d mate scores checked, no "
          "fault, %(known)d known faults" % counts)
    return 0


if __name__ == "__main__":
    sys.exit(main())
