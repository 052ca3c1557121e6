#!/usr/bin/env python3
"""Drives the built sablemir in UCI mode (its first line is "uci") through pipes, in a fresh
working folder, and checks its standard output line by line.

Usage: uciprotocol.py SABLEMIR CASE   (or --list to print the case names)

Each case of CASES feeds its input lines once the engine has sent "feature done=1", closes
standard input and expects the program to end by itself: the commands run in order, and the
end of input ends the program once they have (a search that only "stop" would end is stopped).
The special cases talk to the engine while it searches.
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wbprotocol import (  # noqa: E402  (the WinBoard driver's matching and start helpers)
    FEATURES, THREADS, Many, Rx, check, check_status, drive, lines_of, received, started,
    transcript)

TIMEOUT = 60
# Each session of the cases that search to depth 8.
DEEP_SEARCH_TIMEOUT = 240

# Every option line has one of these shapes.
OPTION = Rx(r"option name [A-Za-z0-9_ ]+ type (spin default -?[0-9]+ min -?[0-9]+ max -?[0-9]+"
            r"|check default (true|false)|button)")
HANDSHAKE = ["id name Sablemir 0.49", "id author the Arvendel developers", Many(OPTION), "uciok"]
UCI_MOVE = r"[a-h][1-8][a-h][1-8][qrbn]?"
# A line of the search (the root move searched now, once a second has passed, or a better
# line with its score and counts).
INFO_SHAPE = (r"info depth [0-9]+ (currmove %s currmovenumber [0-9]+|seldepth [0-9]+ "
              r"(multipv [0-9]+ )?score (%%s) time [0-9]+ nodes [0-9]+ "
              r"nps [0-9]+ hashfull [0-9]+ pv %s( %s)*)" % (UCI_MOVE, UCI_MOVE, UCI_MOVE))
INFO = Rx(INFO_SHAPE % r"cp -?[0-9]+|mate -?[1-9][0-9]*")
# The same with a score in centipawns only.
INFO_CP = Rx(INFO_SHAPE % r"cp -?[0-9]+")
INFOS = Many(INFO)
SUMMARY = Rx(r"info depth [0-9]+ time [0-9]+ nodes [0-9]+ nps [0-9]+")

# The legal moves after 1.e4 e5 2.Nf3 Nc6 and after 1.e4 (as stockfish's "go perft 1" lists
# them).
WHITE_MOVES_AFTER_NC6 = ("a2a3 b2b3 c2c3 d2d3 g2g3 h2h3 a2a4 b2b4 c2c4 d2d4 g2g4 h2h4 b1a3 b1c3 "
                         "f3g1 f3d4 f3h4 f3e5 f3g5 f1e2 f1d3 f1c4 f1b5 f1a6 h1g1 d1e2 e1e2")
BLACK_MOVES_AFTER_E4 = ("a7a6 b7b6 c7c6 d7d6 e7e6 f7f6 g7g6 h7h6 a7a5 b7b5 c7c5 d7d5 e7e5 f7f5 "
                        "g7g5 h7h5 b8a6 b8c6 g8f6 g8h6")

WHITE_MOVES_AFTER_E4_E5 = ("a2a3 b2b3 c2c3 d2d3 f2f3 g2g3 h2h3 a2a4 b2b4 c2c4 d2d4 f2f4 g2g4 "
                          "h2h4 b1a3 b1c3 g1e2 g1f3 g1h3 f1e2 f1d3 f1c4 f1b5 f1a6 d1e2 d1f3 "
                          "d1g4 d1h5 e1e2")
WHITE_FIRST_MOVES = ("a2a3 b2b3 c2c3 d2d3 e2e3 f2f3 g2g3 h2h3 a2a4 b2b4 c2c4 d2d4 e2e4 f2f4 "
                     "g2g4 h2h4 b1a3 b1c3 g1f3 g1h3")


def bestmove_of(moves):
    """The move, one of `moves`, with or without the reply the engine expects."""
    return Rx("bestmove (%s)( ponder %s)?" % ("|".join(moves.split()), UCI_MOVE))


AFTER_NC6 = "position startpos moves e2e4 e7e5 g1f3 b8c6"
# Black's only move is g7g6 (the queen on h5 checks along the diagonal to e8).
ONE_REPLY = "position startpos moves e2e4 f7f6 d1h5"
# White is mated.
MATED = "position startpos moves f2f3 e7e5 g2g4 d8h4"
# White's f7 pawn promotes on f8 or takes on g8; as a knight the capture mates (the king on
# h7 is walled in by its rook, bishop and pawns), as a queen it does not.
KNIGHT_MATE = ("position startpos moves d2d4 e7e5 d4e5 f7f6 e5f6 e8f7 e2e3 h7h6 a2a3 f7g6 "
               "b1c3 g6h7 d1g4 f8d6 h2h3 d6e5 a3a4 d7d5 a4a5 d8d7 f6f7 a7a6")

# name: (input lines after "uci", expected stdout after the feature lines).
CASES = {
    # The handshake: no echo of "uci", the id lines, the options, "uciok"; "isready" is
    # answered. The option lines are checked for their defaults in "options" below.
    "handshake": (["isready"], HANDSHAKE + ["readyok"]),
    # "position ... moves" then "go depth": thinking lines, a summary and a legal move.
    "go_depth": (
        ["setoption name OwnBook value false", AFTER_NC6, "go depth 4"],
        HANDSHAKE + [INFOS, SUMMARY, bestmove_of(WHITE_MOVES_AFTER_NC6)],
    ),
    # The game clocks of both sides decide the time: a legal reply comes back.
    "go_clock": (
        ["setoption name OwnBook value false", "position startpos moves e2e4",
         "go wtime 2000 btime 2000 winc 100 binc 100"],
        HANDSHAKE + [INFOS, SUMMARY, bestmove_of(BLACK_MOVES_AFTER_E4)],
    ),
    "go_movestogo": (
        ["setoption name OwnBook value false", "position startpos moves e2e4",
         "go wtime 3000 btime 3000 movestogo 40"],
        HANDSHAKE + [INFOS, SUMMARY, bestmove_of(BLACK_MOVES_AFTER_E4)],
    ),
    # Numbers at the ends of the 64-bit range (and past them) are held within a year of
    # clock: the budget neither overflows nor waits for ever; the clock left decides.
    "go_huge_numbers": (
        ["setoption name OwnBook value false", "position startpos moves e2e4",
         "go wtime 10000 btime 10000 winc 9223372036854775807 binc 9223372036854775807",
         "go wtime 1000 btime 1000 movestogo 9223372036854775807",
         "go wtime 1000 btime 1000 binc 99999999999999999999999"],
        HANDSHAKE + [INFOS, SUMMARY, bestmove_of(BLACK_MOVES_AFTER_E4)] * 3,
    ),
    "go_movetime": (
        ["setoption name OwnBook value false", "position startpos moves e2e4", "go movetime 300"],
        HANDSHAKE + [INFOS, SUMMARY, bestmove_of(BLACK_MOVES_AFTER_E4)],
    ),
    # The book's move comes without a search for a game move, under a clock or a move time
    # (the initial position is in the shipped book); a depth, node or mate limit, an infinite
    # search and several lines are analyses, which always search.
    "book_move": (
        ["position startpos", "go wtime 60000 btime 60000", "go movetime 2000", "go depth 3",
         "go nodes 2000", "go mate 1", "go infinite", "stop", "setoption name MultiPV value 2",
         "go wtime 60000 btime 60000"],
        HANDSHAKE + [bestmove_of(WHITE_FIRST_MOVES)] * 2 +
        [INFOS, SUMMARY, bestmove_of(WHITE_FIRST_MOVES)] * 5,
    ),
    # A move the position does not have, a malformed one and a refused FEN each leave the
    # previous position: the engine still answers for Black after 1.e4.
    "bad_position_keeps_previous": (
        ["setoption name OwnBook value false", "position startpos moves e2e4",
         "position startpos moves e2e4 e7e4", "position startpos moves e2e4 e7e5x",
         "position fen 8/8/8/8/8/8/8/8 w - - 0 1 moves e2e4", "position", "go depth 3"],
        HANDSHAKE + [
            "info string illegal move 'e7e4'; the previous position stands",
            "info string malformed move 'e7e5x'; the previous position stands",
            Rx("info string refused FEN: .+; the previous position stands"),
            "info string position needs startpos or fen; the previous position stands",
            INFOS, SUMMARY, bestmove_of(BLACK_MOVES_AFTER_E4)],
    ),
    # setoption writes the parameter: the start position's evaluation (14 with the defaults,
    # TEMPO 7 for the side to move) follows TEMPO. A value outside the range, a word for a
    # number and an unknown name change nothing and say why.
    "setoption": (
        ["eval", "setoption name TEMPO value 40", "eval", "setoption name tempo value 7", "eval",
         "setoption name EVAL_GRAIN value 0", "setoption name TEMPO value many",
         "setoption name NO_SUCH_KEY value 3", "setoption name SCALE MATERIAL value maybe",
         "setoption name Move Overhead value 9999", "setoption TEMPO value 9", "eval"],
        HANDSHAKE + ["info string eval 14", "info string eval 47", "info string eval 14",
                     "info string EVAL_GRAIN must lie in 1..50",
                     "info string TEMPO takes a whole number, not 'many'",
                     "info string no option named 'NO_SUCH_KEY'",
                     "info string SCALE MATERIAL takes true or false, not 'maybe'",
                     "info string Move Overhead must lie in 0..5000",
                     "info string setoption needs a name", "info string eval 14"],
    ),
    # "go infinite" answers only after "stop", even when the search ends by itself (one legal
    # move is searched to depth 3).
    "infinite_until_stop": (
        [ONE_REPLY, "go infinite", "stop"],
        HANDSHAKE + [INFOS, SUMMARY, bestmove_of("g7g6")],
    ),
    # A single legal move ends a game move early, but an analysis searches to the depth it
    # asks for.
    "only_move_searched_to_depth": (
        [ONE_REPLY, "go depth 6", "go wtime 60000 btime 60000"],
        HANDSHAKE + [INFOS, Rx(r"info depth 6 time .*"), bestmove_of("g7g6"),
                     INFOS, Rx(r"info depth 3 time .*"), bestmove_of("g7g6")],
    ),
    # Weights at the ends of their ranges never make a position look like a mate: a queen
    # worth 10000, far from any mate, scores in centipawns, and the move is one of the position's.
    "extreme_weights_no_false_mate": (
        ["setoption name Q_VALUE value 10000", "position fen 4k3/8/8/8/8/8/Q7/4K3 w - - 0 1",
         "go depth 3", "setoption name Q_VALUE value -10000", "go depth 3"],
        HANDSHAKE + [Many(INFO_CP), SUMMARY,
                     Rx(r"bestmove (a2|e1)[a-h][1-8]( ponder %s)?" % UCI_MOVE)] * 2,
    ),
    # A position line longer than the game record holds is searched all the same: after 704
    # plies of knight moves and 1.e4 the answer is Black's.
    "long_position_line": (
        ["setoption name OwnBook value false",
         "position startpos moves " + " ".join(["g1f3 g8f6 f3g1 f6g8"] * 176) + " e2e4",
         "go depth 2"],
        HANDSHAKE + [INFOS, SUMMARY, bestmove_of(BLACK_MOVES_AFTER_E4)],
    ),
    # With no legal move the answer is the null move.
    "mated": ([MATED, "go depth 3"], HANDSHAKE + ["bestmove 0000"]),
    # The engine's under-promotion carries its letter.
    "underpromotion": (
        ["setoption name OwnBook value false", KNIGHT_MATE, "go depth 3"],
        HANDSHAKE + [INFOS, SUMMARY, bestmove_of("f7f8n")],
    ),
    # "ucinewgame" sets up the initial position.
    "ucinewgame": (
        ["position startpos moves e2e4", "ucinewgame", "eval"],
        HANDSHAKE + ["info string eval 14"],
    ),
    # "isready" right before "quit" is still answered.
    "readyok_before_quit": (["setoption name Hash value 2", "isready", "quit"],
                            HANDSHAKE + ["readyok"]),
    # "searchmoves" confines the search to the moves named (an illegal one is left out): every
    # line starts with one of them.
    "searchmoves": (
        ["setoption name OwnBook value false", "position startpos",
         "go depth 4 searchmoves a2a3 h2h3 e2e5"],
        HANDSHAKE + [Many(Rx(r"info depth [0-9]+ (currmove (a2a3|h2h3) currmovenumber [12]|"
                             r"seldepth .* pv (a2a3|h2h3)( .*)?)")), SUMMARY,
                     bestmove_of("a2a3 h2h3")],
    ),
    # "go mate N": the mate is found and reported as such, and the search ends by itself.
    "go_mate": (
        ["setoption name OwnBook value false",
         "position fen 6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", "go mate 1"],
        HANDSHAKE + [Many(INFO), Rx(r"info depth [0-9]+ seldepth [0-9]+ score mate 1 .* pv a1a8( .*)?"),
                     SUMMARY, "bestmove a1a8"],
    ),
    # A Hash size outside 1..1536 MiB is refused with the reason; the table keeps working.
    "hash_bad_values": (
        ["setoption name OwnBook value false", "setoption name Hash value 0",
         "setoption name Hash value lots", "setoption name Hash value 1", AFTER_NC6,
         "go depth 3"],
        HANDSHAKE + ["info string Hash takes a whole number of MiB in 1..1536, not '0'",
                     "info string Hash takes a whole number of MiB in 1..1536, not 'lots'",
                     INFOS, SUMMARY, bestmove_of(WHITE_MOVES_AFTER_NC6)],
    ),
    # Threads outside 1..256 is refused with the reason; with 4 the engine still answers.
    "threads_bad_values": (
        ["setoption name OwnBook value false", "setoption name Threads value 0",
         "setoption name Threads value 257", "setoption name Threads value two",
         "setoption name threads value 4", AFTER_NC6, "go depth 3"],
        HANDSHAKE + ["info string Threads takes a whole number in 1..256, not '0'",
                     "info string Threads takes a whole number in 1..256, not '257'",
                     "info string Threads takes a whole number in 1..256, not 'two'",
                     INFOS, SUMMARY, bestmove_of(WHITE_MOVES_AFTER_NC6)],
    ),
    # Without "uci" first the program stays a WinBoard engine: a later "uci" is only echoed.
    "winboard_first": (None, ["xboard", "uci", "isready"]),
}


def threads_lines():
    """The option line that gives the engine THREADS threads, after "uci" (none for one)."""
    return ["setoption name Threads value %d" % THREADS] if THREADS > 1 else []


def run_case(sablemir, name):
    feed, expected = CASES[name]
    lines = ["uci"] + threads_lines() + feed if feed is not None else expected
    with tempfile.TemporaryDirectory() as folder:
        if name == "book_move":
            os.symlink(os.path.join(DATA_DIR, "books"), os.path.join(folder, "books"))
        data = transcript(sablemir, folder, lines, TIMEOUT)
        check("standard output", FEATURES + expected, lines_of(data, "standard output"))
        if feed is not None:
            with open(os.path.join(folder, "WBLog.log"), "rb") as f:
                log = lines_of(f.read(), "the log")
            check("received lines", received(lines), [l for l in log if l.startswith(b"RECEIVING")])


class Session:
    """An engine in UCI mode with its input kept open, for the cases that talk to a search."""

    def __init__(self, sablemir, folder, timeout=TIMEOUT):
        self.deadline = time.monotonic() + timeout
        self.engine = started(sablemir, folder, self.deadline, winboard=False)

    def send(self, *lines):
        if lines[:1] == ("uci",):
            lines = ("uci",) + tuple(threads_lines()) + lines[1:]
        self.engine.send(*lines)

    def until(self, marker):
        """Reads until a line that starts with the marker; returns the lines read."""
        lines = self.engine.read_until(lambda l: l.startswith(marker.decode("latin-1")),
                                       deadline=self.deadline)
        return [l.encode("latin-1") for l in lines]

    def quit(self):
        """"quit" with the input still open; a non-zero exit status fails."""
        self.send("quit")
        check_status(self.engine.wait(deadline=self.deadline))

    def kill(self):
        self.engine.kill()


def run_stop_and_isready(sablemir):
    """During "go infinite", "isready" is answered at once and the search goes on, also when
    the search itself has ended (a single legal move is searched to depth 3 only); "stop" then
    brings the move."""
    for position, depth, moves in [("position startpos moves e2e4", b"6", BLACK_MOVES_AFTER_E4),
                                   (ONE_REPLY, b"3", "g7g6")]:
        with tempfile.TemporaryDirectory() as folder:
            s = Session(sablemir, folder)
            try:
                s.send("uci", position, "go infinite")
                s.until(b"info depth " + depth + b" ")
                s.send("isready")
                s.until(b"readyok")
                if b"bestmove" in s.engine.received:
                    raise AssertionError("a move before stop: %r" % s.engine.received[-300:])
                s.send("stop")
                lines = s.until(b"bestmove")
                # A "currmove" line may come before the answer on a slow machine (the search
                # shows root moves once it has run a while); it is progress, not the answer.
                answer = [l for l in lines if l.startswith(b"bestmove") or
                          (l.startswith(b"info depth") and b" score " not in l and
                           b" currmove " not in l)]
                check("the answer to stop", [SUMMARY, bestmove_of(moves)], answer)
                s.quit()
            finally:
                s.kill()


def run_malformed_go_limits(sablemir):
    """A limit without its number is refused with the reason, and the search is a timed one
    that ends by itself (never one that waits for a "stop" the GUI did not mean to send)."""
    with tempfile.TemporaryDirectory() as folder:
        s = Session(sablemir, folder)
        try:
            s.send("uci", "setoption name OwnBook value false", "position startpos moves e2e4",
                   "go depth")
            first = s.until(b"bestmove")
            s.send("go wtime abc btime")
            second = s.until(b"bestmove")
            s.quit()
        finally:
            s.kill()
    check("the answer to go depth",
          ["info string ignored 'depth': no number follows", INFOS, SUMMARY,
           bestmove_of(BLACK_MOVES_AFTER_E4)], first[first.index(b"uciok") + 1:])
    check("the answer to go wtime abc btime",
          ["info string ignored 'wtime abc': not a whole number",
           "info string ignored 'btime': no number follows", INFOS, SUMMARY,
           bestmove_of(BLACK_MOVES_AFTER_E4)], second)


def run_quit_during_search(sablemir):
    """"quit" while a search runs (one that would take hours) ends the program, with its input
    still open."""
    with tempfile.TemporaryDirectory() as folder:
        s = Session(sablemir, folder)
        try:
            s.send("uci", "setoption name OwnBook value false", "go depth 30")
            s.until(b"info depth 6 ")
            s.quit()
        finally:
            s.kill()


def run_options(sablemir):
    """The option list: one per configuration key of the parameter tables (a sample with their
    defaults and ranges), each name once."""
    with tempfile.TemporaryDirectory() as folder:
        s = Session(sablemir, folder)
        try:
            s.send("uci")
            lines = s.until(b"uciok")
            s.quit()
        finally:
            s.kill()
    options = [l.decode() for l in lines if l.startswith(b"option ")]
    expected = [
        "option name OwnBook type check default true",
        "option name Move Overhead type spin default 50 min 0 max 5000",
        # The table's 2^21 entries of 12 bytes; up to 2^27 entries.
        "option name Hash type spin default 24 min 1 max 1536",
        "option name Clear Hash type button",
        "option name Threads type spin default 1 min 1 max 256",
        "option name MultiPV type spin default 1 min 1 max 10",
        "option name Ponder type check default false",
        "option name Q_VALUE type spin default 925 min -10000 max 10000",
        "option name B_VALUE type spin default 325 min -10000 max 10000",
        "option name EVAL_GRAIN type spin default 1 min 1 max 50",
        "option name P_DOUBLE type spin default -20 min -50 max -1",
        "option name KNIGHT HINDERS type spin default -5 min -10000 max 10000",
        "option name COMBINATIONS type check default true",
        "option name SCALE MATERIAL type check default false",
        "option name MOB_ZERO type spin default -6 min -10000 max 10000",
        "option name AGGRESSION type spin default 200 min 50 max 250",
        "option name NULL_IN_PV type check default true",
        "option name FUT_1 switch type check default true",
        "option name FUT_1 type spin default 200 min -10000 max 10000",
        "option name FUT_2 type spin default 500 min -10000 max 10000",
        "option name RESIGN_VALUE type spin default -900 min -10000 max 10000",
    ]
    missing = [o for o in expected if o not in options]
    if missing:
        raise AssertionError("missing option lines:\n%s" % "\n".join(missing))
    # The options every GUI knows come first, before the parameter rows.
    standard = expected[:7]
    if options[:len(standard)] != standard:
        raise AssertionError("the first options: %r" % options[:len(standard)])
    # Arvendel's own rows (LMR, RAZOR, B_UNSAFE) and the editor-only switches are not listed.
    names = [o.split(" type ")[0][len("option name "):] for o in options]
    for absent in ["LMR", "RAZOR", "B_UNSAFE", "Hash in PV", "N_UNSTABLE"]:
        if absent in names:
            raise AssertionError("%s is listed" % absent)
    if len(set(names)) != len(names):
        raise AssertionError("a name is listed twice: %r" % names)


def run_fen_same_as_moves(sablemir):
    """A position set up from FEN searches like the same position reached by moves from the
    start (every piece keeps its starting slot both ways): the same node count and move, also
    deep enough for the search to come back to the root position."""
    after_nc6 = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"
    answers = []
    # One folder for both runs: they share the keys of its "rand.dat".
    with tempfile.TemporaryDirectory() as folder:
        for position in ["position fen %s" % after_nc6, AFTER_NC6]:
            # Two depth-8 searches: a sanitizer build on a busy machine needs far longer
            # than the release build's second or two.
            s = Session(sablemir, folder, DEEP_SEARCH_TIMEOUT)
            try:
                s.send("uci", "setoption name OwnBook value false", position, "go depth 8")
                lines = s.until(b"bestmove")
                s.quit()
            finally:
                s.kill()
            summary = [l for l in lines if l.startswith(b"info depth 8 time")]
            move = [l for l in lines if l.startswith(b"bestmove")]
            if len(summary) != 1 or len(move) != 1:
                raise AssertionError("no summary and move for %r: %r" % (position, lines))
            answers.append((summary[0].split(b" nodes ")[1].split()[0], move[0]))
    if answers[0] != answers[1]:
        raise AssertionError("FEN and moves differ: %r" % answers)


def search_lines(sablemir, *lines):
    """The lines of one UCI session up to its "bestmove", after the handshake."""
    with tempfile.TemporaryDirectory() as folder:
        s = Session(sablemir, folder)
        try:
            s.send("uci", "setoption name OwnBook value false", *lines)
            s.until(b"uciok")
            out = s.until(b"bestmove")
            s.quit()
        finally:
            s.kill()
    return [l.decode() for l in out]


def last_info(lines, key):
    """The value of `key` in the last info line that has it."""
    for line in reversed(lines):
        words = line.split()
        if key in words and words[0] == "info":
            return words[words.index(key) + 1]
    raise AssertionError("no info line with %s: %r" % (key, lines[-5:]))


def run_hash_resizing(sablemir):
    """The table follows the Hash option between searches: the same search fills a table of
    1 MiB many times more than the default's 24 MiB or one of 64 MiB. (hashfull samples the
    table's first thousand entries, and each run has keys of its own, so the two larger tables
    are not told apart.)"""
    fullness = {}
    for mib in [1, 24, 64]:
        lines = search_lines(sablemir, "setoption name Hash value %d" % mib, AFTER_NC6,
                             "go depth 5")
        fullness[mib] = int(last_info(lines, "hashfull"))
    if not fullness[1] > 3 * max(fullness[24], fullness[64], 1):
        raise AssertionError("hashfull by table size: %r" % fullness)


def run_clear_hash(sablemir):
    """The Clear Hash button empties the table: a shallow search after a deep one in a 1 MiB
    table finds it as full as the deep one left it, after the button nearly empty."""
    fullness = {}
    for clear in [False, True]:
        with tempfile.TemporaryDirectory() as folder:
            s = Session(sablemir, folder)
            try:
                s.send("uci", "setoption name OwnBook value false", "setoption name Hash value 1",
                       AFTER_NC6, "go depth 6")
                s.until(b"bestmove")
                s.send("setoption name Clear Hash" if clear else "isready", "go depth 1")
                lines = [l.decode() for l in s.until(b"bestmove")]
                s.quit()
            finally:
                s.kill()
        fullness[clear] = int(last_info(lines, "hashfull"))
    if not fullness[False] > 10 * max(fullness[True], 1):
        raise AssertionError("hashfull without and with Clear Hash: %r" % fullness)


def run_options_between_searches(sablemir):
    """Hash and Threads set while "go infinite" runs take effect once it has stopped: the
    search goes on with its table, and the option list asked for meanwhile, which comes after
    the move, shows the new values (Hash 1 lists as 1 although its table holds 0.75 MiB)."""
    with tempfile.TemporaryDirectory() as folder:
        s = Session(sablemir, folder)
        try:
            s.send("uci", "setoption name OwnBook value false", AFTER_NC6, "go infinite")
            s.until(b"uciok")
            s.until(b"info depth 4 ")
            for hash_mib, threads in [(48, 3), (1, 1)]:
                seen = len(s.engine.received)
                s.send("setoption name Hash value %d" % hash_mib,
                       "setoption name Threads value %d" % threads, "uci", "isready")
                s.until(b"readyok")
                during = s.engine.received[seen:]
                if b"bestmove" in during or b"id name" in during:
                    raise AssertionError("answered during the search: %r" % during[-300:])
                s.send("stop")
                s.until(b"bestmove")
                options = [l.decode() for l in s.until(b"uciok") if l.startswith(b"option ")]
                for line in ["option name Hash type spin default %d min 1 max 1536" % hash_mib,
                             "option name Threads type spin default %d min 1 max 256" % threads]:
                    if line not in options:
                        raise AssertionError("%r not in %r" % (line, options[:6]))
                s.send("go infinite")
                s.until(b"info depth 4 ")
            s.send("stop")
            s.until(b"bestmove")
            s.quit()
        finally:
            s.kill()


def run_threads_last_line(sablemir):
    """With four threads, "go depth 6" ends with a line of depth 6 led by the move played,
    whichever thread completed that depth first, and no line is deeper than asked; on a few
    positions, each searched several times (the thread that finishes first varies)."""
    positions = ["position startpos", AFTER_NC6,
                 "position fen r2q1rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1 w - - 0 1",
                 "position fen 8/5pk1/6p1/8/3Q4/8/5PPP/6K1 b - - 0 1"]
    for position in positions:
        for _ in range(2):
            lines = search_lines(sablemir, "setoption name Threads value 4", position,
                                 "go depth 6")
            move = lines[-1].split()[1]
            pv_lines = [l.split() for l in lines if l.startswith("info ") and " pv " in l]
            if not pv_lines:
                raise AssertionError("no line before %r" % lines[-1])
            last = pv_lines[-1]
            depths = {int(w[2]) for w in pv_lines}
            if int(last[2]) != 6 or max(depths) != 6 or last[last.index("pv") + 1] != move:
                raise AssertionError("%s: last line %r, depths %r, move %s"
                                     % (position, " ".join(last), sorted(depths), move))


def run_multipv_three(sablemir):
    """MultiPV 3: each iteration ranks three lines with different first moves, best first; the
    move played is the first line's. With MultiPV 1 no line carries a rank."""
    lines = search_lines(sablemir, "setoption name MultiPV value 3", AFTER_NC6, "go depth 5")
    ranked = {}
    for line in lines:
        w = line.split()
        if "multipv" in w:
            ranked.setdefault(int(w[2]), {})[int(w[w.index("multipv") + 1])] = (
                int(w[w.index("cp") + 1]) if "cp" in w else None, w[w.index("pv") + 1])
    last = ranked[max(ranked)]
    if sorted(last) != [1, 2, 3]:
        raise AssertionError("ranks at the last depth: %r" % last)
    moves = [last[k][1] for k in (1, 2, 3)]
    scores = [last[k][0] for k in (1, 2, 3)]
    if len(set(moves)) != 3 or not set(moves) <= set(WHITE_MOVES_AFTER_NC6.split()):
        raise AssertionError("the three lines' moves: %r" % moves)
    if None not in scores and not scores[0] >= scores[1] >= scores[2]:
        raise AssertionError("the lines are not ranked: %r" % last)
    if lines[-1].split()[1] != moves[0]:
        raise AssertionError("played %r, first line %r" % (lines[-1], moves[0]))
    single = search_lines(sablemir, AFTER_NC6, "go depth 5")
    if any(" multipv " in l for l in single):
        raise AssertionError("a rank with MultiPV 1: %r" % single)


def run_ponder(sablemir):
    """"go ponder" searches past the clock of its go line until "ponderhit", which makes it a
    timed search that ends by itself with a move; "stop" during pondering also brings one."""
    for after in ["ponderhit", "stop"]:
        with tempfile.TemporaryDirectory() as folder:
            s = Session(sablemir, folder)
            try:
                s.send("uci", "setoption name OwnBook value false", "setoption name Ponder value true",
                       "position startpos moves e2e4 e7e5", "go ponder wtime 300 btime 300")
                # A search timed by 0.3 s would have stopped long before depth 8.
                s.until(b"info depth 8 ")
                s.send("isready")
                s.until(b"readyok")
                if b"bestmove" in s.engine.received:
                    raise AssertionError("a move before %s: %r" % (after, s.engine.received[-300:]))
                s.send(after)
                lines = s.until(b"bestmove")
                check("the move after " + after, [bestmove_of(WHITE_MOVES_AFTER_E4_E5)],
                      lines[-1:])
                s.quit()
            finally:
                s.kill()


def run_line_from_table(sablemir):
    """The same search again, with the table the first one filled: the lines that the table
    cuts short go on with the table's moves, every line is legal move by move (stockfish
    judges), and the answer names the reply to ponder on, the line's second move."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                    "tools"))
    import enginedriver
    fen = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"
    with tempfile.TemporaryDirectory() as folder:
        s = Session(sablemir, folder, DEEP_SEARCH_TIMEOUT)
        try:
            s.send("uci", "setoption name OwnBook value false", "position fen " + fen,
                   "go depth 8")
            s.until(b"bestmove")
            s.send("position fen " + fen, "go depth 8")
            second = [l.decode() for l in s.until(b"bestmove")]
            s.quit()
        finally:
            s.kill()
    lines_shown = [l.split(" pv ")[1].split() for l in second if " pv " in l]
    last = lines_shown[-1]
    if len(last) < 2:
        raise AssertionError("a one-move line from the second search: %r" % second[-3:])
    with enginedriver.Referee() as referee:
        for line in lines_shown:
            for i, move in enumerate(line):
                if move not in referee.legal_moves(fen, line[:i]):
                    raise AssertionError("illegal %s in the line %r" % (move, line))
    if second[-1] != "bestmove %s ponder %s" % (last[0], last[1]):
        raise AssertionError("the answer %r after the line %r" % (second[-1], last))


# The special cases whose checks hold with any number of threads (the others compare node
# counts or table fullness, search twice to depth 8, or run no search).
THREADED_SPECIALS = {"malformed_go_limits", "options_between_searches", "multipv_three",
                     "threads_last_line", "ponder", "stop_and_isready", "quit_during_search"}

SPECIAL = {
    "line_from_table": run_line_from_table,
    "malformed_go_limits": run_malformed_go_limits,
    "hash_resizing": run_hash_resizing,
    "clear_hash": run_clear_hash,
    "options_between_searches": run_options_between_searches,
    "multipv_three": run_multipv_three,
    "threads_last_line": run_threads_last_line,
    "ponder": run_ponder,
    "fen_same_as_moves": run_fen_same_as_moves,
    "stop_and_isready": run_stop_and_isready,
    "quit_during_search": run_quit_during_search,
    "options": run_options,
}

DATA_DIR = os.environ.get("SABLEMIR_DATA", os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "data"))


def main():
    return drive(__doc__, CASES, SPECIAL, run_case, THREADED_SPECIALS)


if __name__ == "__main__":
    sys.exit(main())
