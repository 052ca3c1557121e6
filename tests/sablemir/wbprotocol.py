#!/usr/bin/env python3
"""Drives the built sablemir through pipes, in a fresh working folder, and checks its standard
output and its log "WBLog.log" line by line, byte for byte.

Usage: wbprotocol.py SABLEMIR CASE   (or --list to print the case names)

Each case feeds its input lines once the engine has sent "feature done=1" (so the transcript
does not depend on how the start-up races with the input thread), closes standard input and
expects the program to end by itself. Expected lines are literal bytes; Rx matches one line
against a pattern, Many one or more lines, Words a line holding (or lacking) given words.
"""
import contextlib
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from enginedriver import Engine, run_transcript  # noqa: E402  (the shared engine driver)

TIMEOUT = 60
# The search threads the engine is given before each case (SABLEMIR_TEST_THREADS, which the
# thread-sanitizer build sets): with more than one, only the cases that search are run, and
# of the special cases those of THREADED_SPECIALS.
THREADS = int(os.environ.get("SABLEMIR_TEST_THREADS", "1"))


class Rx:
    def __init__(self, pattern):
        self.pattern = re.compile(pattern.encode("latin-1"), re.S)

    def matches(self, line):
        return self.pattern.fullmatch(line) is not None

    def __repr__(self):
        return "Rx(%r)" % self.pattern.pattern


class Many:
    """One or more consecutive lines, each matching the item."""

    def __init__(self, item):
        self.item = item

    def __repr__(self):
        return "Many(%r)" % self.item


class Words:
    """A line that holds every word of `present` and none of `absent`."""

    def __init__(self, present, absent=()):
        self.present, self.absent = present, absent

    def matches(self, line):
        words = line.split()
        return all(w.encode() in words for w in self.present) and not any(
            w.encode() in words for w in self.absent
        )

    def __repr__(self):
        return "Words(%r, absent=%r)" % (self.present, self.absent)


def one_matches(item, line):
    if isinstance(item, str):
        return line == item.encode("latin-1")
    return item.matches(line)


def match(items, lines):
    """True when the lines are exactly the expected items (Many may take several lines)."""
    if not items:
        return not lines
    head, rest = items[0], items[1:]
    if isinstance(head, Many):
        n = 0
        while n < len(lines) and one_matches(head.item, lines[n]):
            n += 1
        return any(match(rest, lines[k:]) for k in range(n, 0, -1))
    return bool(lines) and one_matches(head, lines[0]) and match(rest, lines[1:])


# A thinking line: depth, score, centiseconds, nodes, then the line of moves.
THINK = Rx(r"[1-9][0-9]? -?[0-9]+ [0-9]+ [0-9]+ .*")
THINKING = Many(THINK)
LOGGED_THINKING = Many(Rx(r"SENDING [1-9][0-9]? -?[0-9]+ [0-9]+ [0-9]+ .*"))
FEATURE_LINE = ('feature ping=1 setboard=1 analyze=1 sigint=0 colors=0 usermove=0 san=0 smp=1 '
                'memory=1 nps=0 myname="Sablemir 0.49"')
FEATURES = ["feature done=0", FEATURE_LINE, "feature done=1"]
LOGGED_FEATURES = ["SENDING " + line for line in FEATURES]


def received(lines):
    return ["RECEIVING " + line for line in lines]


BLACK_FIRST_MOVE_RX = r"move ([a-h]7[a-h][65]|[bg]8[a-h]6)"
BLACK_FIRST_MOVE = Rx(BLACK_FIRST_MOVE_RX)
WHITE_MOVE = Rx(r"move [a-h][12][a-h][1-8]")
BLACK_MOVE = Rx(r"move [a-h][1-8][a-h][1-8]")
LIST_HEAD = " List of generated moves: "
# White's pawn on g7 may take the bishop on f8; Black's king stands on c6.
PROMOTION_GAME = ["force", "d2d4", "e7e5", "d4e5", "f7f6", "e5f6", "e8f7", "g1f3", "f7e6",
                  "b1c3", "d7d5", "a2a3", "e6d6", "f6g7", "d6c6"]
# Black's king on h7 is walled in by its own knight, rook and pawns, the queen on g4 covers
# g6: White's f7f8 as a knight mates, as a queen it does not.
KNIGHT_MATE_GAME = ["force", "d2d4", "e7e5", "d4e5", "f7f6", "e5f6", "e8f7", "e2e3", "h7h6",
                    "a2a3", "f7g6", "b1c3", "g6h7", "d1g4", "f8d6", "h2h3", "d6e5", "a3a4",
                    "d7d5", "a4a5", "d8d7", "f6f7", "a7a6"]
# A game from a match against a peer: after h7g8 White's king on h1 has no move (knight f3,
# rook c2) and every White move is mated. A deep search first fills the table with mate
# scores; the shallow one then found the king step h1g2 "best".
MATED_GAME = [
    "e2e4", "c7c5", "g1f3", "d7d6", "f1c4", "g8f6", "d2d3", "b8c6", "e1g1", "g7g6", "b1c3",
    "f8g7", "c1e3", "e8g8", "d1d2", "c8e6", "c4e6", "f7e6", "f3g5", "d8d7", "g1h1", "h7h6",
    "g5f3", "g8h7", "d3d4", "c5d4", "f3d4", "f6g4", "d4f3", "c6a5", "d2d3", "g4e3", "f2e3",
    "a8c8", "f3d4", "a5c4", "f1f8", "c4b2", "d3b5", "d7b5", "c3b5", "c8f8", "a1b1", "b2c4",
    "d4e6", "f8f2", "b5a7", "f2c2", "h2h3", "g7e5", "g2g3", "c4d2", "b1b7", "d2f3", "b7e7",
    "e5g7", "e7g7", "h7h8", "g7h7", "h8h7",
]
MATED_GAME_REPLIES = "move (a7c8|a7b5|a7c6|f8d7|f8e6|f8g6|f8h7|a2a3|a2a4|e4e5|g3g4|h3h4)"
# The knights out and back twice, then out again: the position after ply 1 stands on the
# board for the third time at ply 9.
# The knights go out and back twice: the initial position occurs for the third time.
KNIGHT_DANCE = ["g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"]
# Black's queen is lost at once: Black to move, a queen and a pawn down.
QUEEN_DOWN = ["d2d4", "e7e5", "d4e5", "d8g5", "c1g5"]

# A game that ends in White's two knights against Black's bare king (the last move takes the
# last pawn), without a repetition on the way.
KNN_GAME = [
    "h2h3", "g8f6", "a2a3", "d7d5", "b2b4", "c8h3", "h1h3", "h7h6", "h3h6", "g7h6", "b1c3",
    "b7b6", "c3d5", "e7e5", "d5f6", "e8e7", "c2c4", "d8d2", "c1d2", "e7e6", "d2h6", "f8h6",
    "e2e3", "h6e3", "f2e3", "h8f8", "d1d6", "e6d6", "c4c5", "b6c5", "b4c5", "d6c5", "f6g4",
    "c5d6", "g4e5", "c7c5", "e5f7", "d6c7", "a1c1", "f8e8", "c1c5", "b8c6", "c5c6", "c7c6",
    "g1h3", "e8e3", "e1d1", "e3a3", "d1c1", "a8b8", "f7d6", "b8g8", "d6f5", "g8g2", "f1g2",
    "a3f3", "g2f3", "c6b6", "f3d1", "b6a5", "d1b3", "a5a6", "c1d2", "a6b7", "b3e6", "b7c7",
    "f5e7", "c7d8", "e7g8", "a7a6", "g8h6", "d8e7", "h6f7", "e7e6", "f7d6", "e6d5", "h3f2",
    "d5c5", "d6b7", "c5b6", "b7a5", "b6a7", "d2d3", "a7b6", "a5c4", "b6c5", "f2d1", "a6a5",
    "c4a5",
]
# name: (input lines, expected stdout after the feature lines, expected log after its
# feature lines or None). Input lines are sent as given, each followed by a line feed;
# a final entry of bytes is sent without one.
CASES = {
    # The opening lines of the GUI are only echoed: the features went out at start-up.
    "handshake": (
        ["xboard", "protover 2", "accepted done"],
        ["xboard", "protover 2", "accepted done"],
        received(["xboard", "protover 2", "accepted done"]),
    ),
    # The echo lower-cases ASCII letters unless the line starts with a capital O; other bytes
    # and a carriage return before the line feed pass unchanged. Echoes are not logged.
    "echo_casing": (
        ["New", "O-O-O", "MiXeD Case 12", "\xc4rger \xe9t\xc9", "Oh No", "cr\r", ""],
        ["new", "O-O-O", "mixed case 12", "\xc4rger \xe9t\xc9", "Oh No", "cr\r", ""],
        received(["New", "O-O-O", "MiXeD Case 12", "\xc4rger \xe9t\xc9", "Oh No", "cr\r", ""]),
    ),
    # Lines ending in CR LF, or with blanks around them, run as without them, edit mode
    # included; "ping" is answered inside edit mode too. The echoes show the lines as sent.
    "crlf_and_edit_mode": (
        ["force\r", "edit\r", "ping 1\r", " #\r", "Ke1\r", "Ra1\r", "c\r", "Ke8 \r",
         ".\r", "ping 2\r", "sd 1\r", "go\r", "ping 3 \r"],
        ["force\r", "edit\r", "ping 1\r", "pong 1", " #\r", "ke1\r", "ra1\r", "c\r",
         "ke8 \r", ".\r", "ping 2\r", "pong 2", "sd 1\r", "go\r", THINKING,
         Rx(r"move (a1|e1)[a-h][1-8]"), "ping 3 \r", "pong 3"],
        None,
    ),
    # "quit" inside edit mode ends the program.
    "quit_in_edit_mode": (["edit", "quit", "."], ["edit", "quit"], None),
    # A comment of "result", a player's name and the argument of a command are never read as
    # commands: no move after the game has ended ("good" holds "go"), no new game ("new"), no
    # end of the program ("quit"); the move after the result is played on the old board.
    "words_inside_lines": (
        ["sd 1", "force", "e2e4", "result 1-0 {Black resigns, good game}",
         "result * {new game, GUI quit}", "name quitter gone new", "e7e5", "ping 1"],
        ["sd 1", "force", "e2e4", "result 1-0 {black resigns, good game}",
         "result * {new game, gui quit}", "name quitter gone new", "e7e5", "ping 1", "pong 1"],
        None,
    ),
    # "usermove" moves are read although the engine asks for bare ones; a move the position
    # does not have is refused; "nps" is refused, so that a GUI limits the search by time; a
    # tab may part "setboard" from its record.
    "usermove_illegal_nps_setboard_tab": (
        ["sd 1", "force", "usermove e2e4", "e2e5", "usermove e7e4", "nps 1",
         "setboard\t4k3/8/8/8/8/8/8/4K2R w K - 0 1", "go"],
        ["sd 1", "force", "usermove e2e4", "e2e5", "Illegal move: e2e5", "usermove e7e4",
         "Illegal move: e7e4", "nps 1", "Error (unknown command): nps", "go", THINKING,
         Rx(r"move (e1|h1)[a-h][1-8]")],
        None,
    ),
    # The engine's promotions carry their letter, the queen's too, on the move line and in
    # the thinking lines. A line may end at a table entry that another search thread wrote.
    "promotion_letters": (
        ["setboard 8/P7/8/8/8/8/k7/7K w - - 0 1", "sd 1", "go"],
        ["sd 1", "go",
         Many(Rx(r"1 -?[0-9]+ [0-9]+ [0-9]+ ((?!a7a8 )[a-h][1-8][a-h][1-8]q? )+(\[hash\] )?")),
         "move a7a8q"],
        None,
    ),
    # "quit" ends the program at once: the lines after it are neither echoed nor logged.
    "quit": (
        ["xboard", "quit", "protover 2", "new"],
        ["xboard", "quit"],
        received(["xboard", "quit"]),
    ),
    # End of input ends the program; a last line without its line feed is dropped.
    "end_of_input": (
        ["xboard", b"protover 2"],
        ["xboard"],
        received(["xboard"]),
    ),
    # A move is echoed, played and answered with thinking lines (no deeper than "sd" allows)
    # and a "move " line; the log holds the received lines and every line sent but the echo.
    "move_answered": (
        ["sd 2", "e2e4"],
        ["sd 2", "e2e4", Many(Rx(r"[12] -?[0-9]+ [0-9]+ [0-9]+ .*")), BLACK_FIRST_MOVE],
        received(["sd 2", "e2e4"]) + [LOGGED_THINKING, Rx("SENDING " + BLACK_FIRST_MOVE_RX)],
    ),
    # After "stop" a move is played but not answered; "go" lets the engine move for the side
    # to move.
    "stop_then_go": (
        ["sd 2", "stop", "d2d4", "go"],
        ["sd 2", "stop", "d2d4", "go", THINKING, BLACK_FIRST_MOVE],
        None,
    ),
    # "go" makes the engine move, also while the game stands at ply 2; "new" sets up a new
    # game (the engine then plays White), and a move the position does not have is refused
    # and changes nothing.
    "go_at_ply_two_then_new": (
        ["sd 1", "stop", "e2e4", "e7e5", "e2e5", "go", "new", "go"],
        ["sd 1", "stop", "e2e4", "e7e5", "e2e5", "Illegal move: e2e5", "go", THINKING,
         WHITE_MOVE, "new", "go", THINKING, WHITE_MOVE],
        None,
    ),
    # xboard plays from a two-ply opening by sending it after "force", then "go" to the engine
    # that has White: the engine moves (after "stop" the same "go" is ignored, as above).
    "go_at_ply_two_after_force": (
        ["sd 1", "force", "e2e4", "e7e5", "go"],
        ["sd 1", "force", "e2e4", "e7e5", "go", THINKING, WHITE_MOVE],
        None,
    ),
    # "ping N" is answered with "pong N" after everything before it: xboard ends a game while
    # the engine searches (a draw or a flag on the GUI's side), sends the result, "force" and a
    # ping, and drops the move that comes before the pong instead of answering it with "undo"
    # (which would take back a move of the next game).
    "ping_after_search": (
        ["sd 2", "e2e4", "result 1-0 {White wins on time}", "force", "ping 7", "new", "ping 8"],
        ["sd 2", "e2e4", THINKING, BLACK_FIRST_MOVE, "result 1-0 {white wins on time}", "force",
         "ping 7", "pong 7", "new", "ping 8", "pong 8"],
        received(["sd 2", "e2e4"]) + [LOGGED_THINKING, Rx("SENDING " + BLACK_FIRST_MOVE_RX)]
        + received(["result 1-0 {White wins on time}", "force", "ping 7"]) + ["SENDING pong 7"]
        + received(["new", "ping 8"]) + ["SENDING pong 8"],
    ),
    # "undo" takes back one ply (and does nothing at ply 0): the engine then plays White.
    "undo": (
        ["sd 1", "undo", "stop", "e2e4", "undo", "go"],
        ["sd 1", "undo", "stop", "e2e4", "undo", "go", THINKING, WHITE_MOVE],
        None,
    ),
    # "force", as GUIs send it before setting up a game, stops the engine like "stop": the
    # moves that follow are played but not answered until "go".
    "force": (
        ["sd 1", "force", "e2e4", "e7e5", "g1f3", "go"],
        ["sd 1", "force", "e2e4", "e7e5", "g1f3", "go", THINKING, Rx(r"move [a-h][78][a-h][1-8]")],
        received(["sd 1", "force", "e2e4", "e7e5", "g1f3", "go"])
        + [LOGGED_THINKING, Rx(r"SENDING move [a-h][78][a-h][1-8]")],
    ),
    # "new" leaves the force state, as the GUI expects at the start of each game.
    "new_ends_force": (
        ["sd 1", "force", "new", "e2e4"],
        ["sd 1", "force", "new", "e2e4", THINKING, BLACK_FIRST_MOVE],
        None,
    ),
    # "remove" takes back two plies (the GUI's take-back of the user's last move).
    "remove": (
        ["sd 1", "force", "e2e4", "e7e5", "remove", "go"],
        ["sd 1", "force", "e2e4", "e7e5", "remove", "go", THINKING, WHITE_MOVE],
        None,
    ),
    # The GUI's promotions: a fifth letter n, b or r chooses that piece, anything else a queen.
    # The list of White's moves afterwards shows which piece stands on f8.
    "promotion_knight": (
        PROMOTION_GAME + ["g7f8n", "a7a6", "list"],
        PROMOTION_GAME + ["g7f8n", "a7a6", "list", LIST_HEAD, Words(['f8e6', 'f8g6'], absent=['f8e8', 'f8e7', 'f8f7'])],
        None,
    ),
    "promotion_queen": (
        PROMOTION_GAME + ["g7f8", "a7a6", "list"],
        PROMOTION_GAME + ["g7f8", "a7a6", "list", LIST_HEAD, Words(['f8e8', 'f8e7', 'f8f7'], absent=['f8e6'])],
        None,
    ),
    "promotion_other_letter_is_queen": (
        PROMOTION_GAME + ["g7f8x", "a7a6", "list"],
        PROMOTION_GAME + ["g7f8x", "a7a6", "list", LIST_HEAD, Words(['f8e8', 'f8e7', 'f8f7'], absent=['f8e6'])],
        None,
    ),
    "promotion_rook": (
        PROMOTION_GAME + ["g7f8r", "a7a6", "list"],
        PROMOTION_GAME + ["g7f8r", "a7a6", "list", LIST_HEAD, Words(['f8e8', 'f8f7'], absent=['f8e7', 'f8e6'])],
        None,
    ),
    "promotion_bishop": (
        PROMOTION_GAME + ["g7f8b", "a7a6", "list"],
        PROMOTION_GAME + ["g7f8b", "a7a6", "list", LIST_HEAD, Words(['f8e7', 'f8g7'], absent=['f8e8', 'f8f7', 'f8e6'])],
        None,
    ),
    # The engine's own under-promotion carries its letter in the "move " reply, or the GUI
    # would make a queen of it.
    "engine_underpromotion": (
        KNIGHT_MATE_GAME + ["sd 3", "go"],
        KNIGHT_MATE_GAME + ["sd 3", "go", THINKING, "move f7f8n"],
        received(KNIGHT_MATE_GAME + ["sd 3", "go"]) + [LOGGED_THINKING, "SENDING move f7f8n"],
    ),
    # The engine never plays a move that leaves its king in check, even when every legal
    # move is mated and the table's mate scores make the illegal one look best.
    "no_move_into_check_when_mated": (
        ["force"] + MATED_GAME + ["sd 10", "go", "sd 2", "h7g8"],
        ["force"] + MATED_GAME + ["sd 10", "go", THINKING, "move e6f8", "sd 2", "h7g8",
                                  THINKING, Rx(MATED_GAME_REPLIES)],
        None,
    ),
    # The third time a position stands on the board the draw is claimed, not before.
    "threefold_repetition": (
        ["force"] + KNIGHT_DANCE,
        ["force"] + KNIGHT_DANCE[:-1] + [KNIGHT_DANCE[-1], "1/2-1/2{threefold repetition}"],
        received(["force"] + KNIGHT_DANCE) + ["SENDING 1/2-1/2{threefold repetition}"],
    ),
    # xboard forfeits the game of an engine that claims a draw with two knights against a bare
    # king: no claim is sent there.
    "no_claim_for_two_knights": (
        ["force"] + KNN_GAME,
        ["force"] + KNN_GAME,
        None,
    ),
    # "st 0": every search ends by time at iteration 4. A side a queen down resigns at the
    # third such search in a row, then still plays its move.
    "resign": (
        ["st 0", "force"] + QUEEN_DOWN + ["go", "undo", "go", "undo", "go"],
        ["st 0", "force"] + QUEEN_DOWN
        + ["go", THINKING, BLACK_MOVE, "undo", "go", THINKING, BLACK_MOVE, "undo", "go",
           THINKING, "resign", BLACK_MOVE],
        None,
    ),
    # The GUI's clock ("time", centiseconds) decides the budget: with 3 seconds left of a
    # five-minute game the move takes a small part of them, and the last line (the search
    # ended by time) comes before the clock is spent.
    "gui_clock": (
        ["level 0 5 0", "time 300", "otim 30000", "e2e4"],
        ["level 0 5 0", "time 300", "otim 30000", "e2e4", THINKING,
         Rx(r"[1-9][0-9]? -?[0-9]+ ([0-9]{1,2}|[12][0-9]{2}) [0-9]+ .*"), BLACK_FIRST_MOVE],
        None,
    ),
    # A ten-second game ("level 0 0:10 0", minutes:seconds) is budgeted in milliseconds: the
    # search thinks for a part of a second and ends by time well inside the ten seconds.
    "level_minutes_seconds": (
        ["level 0 0:10 0", "e2e4"],
        ["level 0 0:10 0", "e2e4", THINKING, Rx(r"[1-9][0-9]? -?[0-9]+ [0-9]{1,3} [0-9]+ .*"),
         BLACK_FIRST_MOVE],
        None,
    ),
    # The same after the period form: 40 moves in 0:10.
    "level_period_minutes_seconds": (
        ["level 40 0:10 0", "e2e4"],
        ["level 40 0:10 0", "e2e4", THINKING, Rx(r"[1-9][0-9]? -?[0-9]+ [0-9]{1,3} [0-9]+ .*"),
         BLACK_FIRST_MOVE],
        None,
    ),
    # A position from "setboard" is the game's: a mate in one is played, its thinking lines
    # give the mate as 100000 + 1. A refused record answers "tellusererror Illegal position"
    # and leaves the game as it was. A setboard line is not echoed: xboard would read the
    # echo as a position the engine sets up (lower-cased: no white pieces) and abort the game.
    "setboard": (
        ["setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "setboard 8/8/8/8/8/8/8/8 w - - 0 1",
         "setboard 6k1/5ppp/8/8/8/8/8/R5K1 x", "sd 2", "go"],
        ["tellusererror Illegal position", "tellusererror Illegal position", "sd 2", "go", THINKING,
         Rx(r"2 100001 [0-9]+ [0-9]+ a1a8 .*"), "move a1a8"],
        None,
    ),
    # The same position set up in edit mode ("#" clears, "c" turns to Black's pieces), after a
    # refused one (no black king); the edit lines trigger no command of their own.
    "edit_mode": (
        ["new", "force", "edit", "#", "Ke1", ".", "edit", "#", "Kg1", "Ra1", "c", "Kg8", "Pf7",
         "Pg7", "Ph7", ".", "sd 2", "go"],
        ["new", "force", "edit", "#", "ke1", ".", "tellusererror Illegal position", "edit", "#",
         "kg1", "ra1", "c", "kg8", "pf7", "pg7", "ph7", ".", "sd 2", "go", THINKING, "move a1a8"],
        None,
    ),
    # A draw offer is accepted when the engine's last search scored it at most level and the
    # board is no win for it; before any search of the game, or when winning, it is declined.
    "draw_offers": (
        ["setboard k7/8/1q6/8/8/8/8/7K w - - 0 1", "draw", "sd 2", "go", "draw",
         "setboard k7/8/1Q6/8/8/8/8/7K w - - 0 1", "go", "draw", "ping 1"],
        ["draw", "sd 2", "go", THINKING, Rx(r"move h1[gh][12]"), "draw", "offer draw", "go", THINKING, Rx(r"move (b6|h1)[a-h][1-8]"), "draw", "ping 1", "pong 1"],
        None,
    ),
    # "cores N" and "memory N" (MB) take a whole number of at least 1; other values are
    # refused with an error line (the engine reads no commands from the words). A count of
    # cores beyond the engine's threads is held to them. The engine then plays as before.
    "cores_and_memory": (
        ["cores 4", "memory 64", "cores 0", "cores four", "memory -1", "memory 12x", "cores 9999",
         "cores", "memory 1", "sd 2", "e2e4"],
        ["cores 4", "memory 64", "cores 0", "Error (cores takes a whole number, at least 1): cores 0",
         "cores four", "Error (cores takes a whole number, at least 1): cores four",
         "memory -1", "Error (memory takes a whole number of MB, at least 1): memory -1",
         "memory 12x", "Error (memory takes a whole number of MB, at least 1): memory 12x",
         "cores 9999", "cores", "Error (cores takes a whole number, at least 1): cores",
         "memory 1", "sd 2", "e2e4", THINKING, BLACK_FIRST_MOVE],
        received(["cores 4", "memory 64", "cores 0"])
        + ["SENDING Error (cores takes a whole number, at least 1): cores 0"]
        + received(["cores four"])
        + ["SENDING Error (cores takes a whole number, at least 1): cores four"]
        + received(["memory -1"])
        + ["SENDING Error (memory takes a whole number of MB, at least 1): memory -1"]
        + received(["memory 12x"])
        + ["SENDING Error (memory takes a whole number of MB, at least 1): memory 12x"]
        + received(["cores 9999", "cores"])
        + ["SENDING Error (cores takes a whole number, at least 1): cores"]
        + received(["memory 1", "sd 2", "e2e4"]) + [LOGGED_THINKING, Rx("SENDING " + BLACK_FIRST_MOVE_RX)],
    ),
    # The protocol's other words are only echoed, each recognised by its whole first word (a
    # name holding "go" and "stop" triggers neither); "nopost" silences the thinking lines
    # until "post".
    "protocol_words": (
        ["xboard", "protover 2", "accepted setboard", "rejected san", "random", "computer",
         "name Gordon Stopper", "rating 2100 1900", "ics -", "hard", "easy", "nopost", "sd 1",
         "e2e4", "post", "d2d4"],
        ["xboard", "protover 2", "accepted setboard", "rejected san", "random", "computer",
         "name gordon stopper", "rating 2100 1900", "ics -", "hard", "easy", "nopost", "sd 1",
         "e2e4", BLACK_FIRST_MOVE, "post", "d2d4", THINKING, BLACK_MOVE],
        None,
    ),
}


def start(sablemir, folder):
    """Sablemir in the folder, its standard error kept apart."""
    return Engine([sablemir], cwd=folder, keep_cr=True, stderr=subprocess.PIPE)


def started(sablemir, folder, deadline, winboard=True):
    """Sablemir in the folder once its feature lines are out; a WinBoard engine is given
    THREADS threads first ("cores"), when they are more than one."""
    engine = start(sablemir, folder)
    try:
        engine.read_raw_until(b"feature done=1\n", deadline=deadline)
        if winboard and THREADS > 1:
            engine.send(threads_line())
            engine.read_until(threads_line(), deadline=deadline)
    except BaseException:
        engine.kill()
        raise
    return engine


def threads_line():
    return "cores %d" % THREADS


def searches(expected):
    """Whether a case's expected output holds the engine's move: the case runs a search."""
    for item in expected or ():
        if isinstance(item, str) and item.startswith(("move ", "bestmove ")):
            return True
        if isinstance(item, Rx) and item.pattern.pattern.startswith((b"move ", b"bestmove ")):
            return True
    return False


def lines_of(data, what):
    if data and not data.endswith(b"\n"):
        raise AssertionError("%s does not end with a line feed: %r" % (what, data[-80:]))
    return data.split(b"\n")[:-1] if data else []


def check(what, items, lines):
    if not match(items, lines):
        shown = "\n".join(repr(line) for line in lines)
        expected = "\n".join(repr(item) for item in items)
        raise AssertionError("%s differs.\nexpected:\n%s\ngot:\n%s" % (what, expected, shown))


def check_status(status, err=b""):
    if status != 0:
        raise AssertionError("exit status %s, stderr %r" % (status, err))


def transcript(sablemir, folder, lines, timeout=TIMEOUT):
    """Runs Sablemir in the folder, sends the lines once its feature lines are out, closes
    its input and returns its whole output; a non-zero exit status fails."""
    data, err, status = run_transcript([sablemir], lines, cwd=folder, timeout=timeout)
    check_status(status, err)
    return data


def run_case(sablemir, name):
    feed, expected_out, expected_log = CASES[name]
    if THREADS > 1:
        feed, expected_out = [threads_line()] + feed, [threads_line()] + expected_out
        if expected_log is not None:
            expected_log = received([threads_line()]) + expected_log
    with tempfile.TemporaryDirectory() as folder:
        data = transcript(sablemir, folder, feed)
        check("standard output", FEATURES + expected_out, lines_of(data, "standard output"))
        if expected_log is not None:
            with open(os.path.join(folder, "WBLog.log"), "rb") as f:
                log = f.read()
            check("WBLog.log", LOGGED_FEATURES + expected_log, lines_of(log, "the log"))


def run_early_input(sablemir):
    """Input that arrives during the start-up: the echoes may fall between the feature lines,
    but every line stays whole and each writer's lines keep their order."""
    feed = ["xboard", "protover 2"] + ["line %d of the early input" % i for i in range(200)]
    with tempfile.TemporaryDirectory() as folder:
        data, err, status = run_transcript([sablemir], feed, cwd=folder, timeout=TIMEOUT,
                                           after=None)
        check_status(status, err)
        lines = lines_of(data, "standard output")
        features = [line for line in lines if line.startswith(b"feature")]
        check("feature lines", FEATURES, features)
        check("echoes", feed, [line for line in lines if not line.startswith(b"feature")])
        with open(os.path.join(folder, "WBLog.log"), "rb") as f:
            log = lines_of(f.read(), "the log")
        check("logged features", LOGGED_FEATURES, [l for l in log if l.startswith(b"SENDING")])
        check("logged input", received(feed), [l for l in log if not l.startswith(b"SENDING")])


def run_gui_gone(sablemir):
    """A GUI that closes its end of the engine's output (as xboard does at the end of a match)
    before "quit": the echoes fail, but the program still runs "quit" and leaves a whole log."""
    feed = ["xboard", "sd 1", "e2e4", "quit"]
    with tempfile.TemporaryDirectory() as folder:
        engine = started(sablemir, folder, time.monotonic() + TIMEOUT)
        try:
            engine.close_output()
            engine.send(*feed)
            engine.close_input()
            status = engine.wait(timeout=TIMEOUT)
        finally:
            engine.kill()
        check_status(status)
        with open(os.path.join(folder, "WBLog.log"), "rb") as f:
            log = lines_of(f.read(), "the log")
        check("WBLog.log", LOGGED_FEATURES + received(feed[:3]) + [
            LOGGED_THINKING, Rx("SENDING " + BLACK_FIRST_MOVE_RX), "RECEIVING quit"], log)


def run_sigint(sablemir):
    """xboard sends SIGINT to its engines; the engine ignores it and its reader reads on."""
    with tempfile.TemporaryDirectory() as folder:
        deadline = time.monotonic() + TIMEOUT
        engine = start(sablemir, folder)
        try:
            head = engine.read_raw_until(b"feature done=1\n", deadline=deadline)
            engine.send("xboard")
            head += engine.read_raw_until(b"xboard\n", deadline=deadline)
            for _ in range(3):
                engine.proc.send_signal(signal.SIGINT)
                time.sleep(0.05)
            engine.send("protover 2", "sd 1", "e2e4")
            data, err, status = engine.finish(deadline=deadline)
        finally:
            engine.kill()
        check_status(status, err)
        check("standard output", FEATURES + ["xboard", "protover 2", "sd 1", "e2e4", THINKING,
                                             BLACK_FIRST_MOVE], lines_of(head + data, "output"))


def run_quit_reader_blocked(sablemir):
    """quit ends the program while its input stays open and the reader waits in its read."""
    with tempfile.TemporaryDirectory() as folder:
        engine = started(sablemir, folder, time.monotonic() + TIMEOUT)
        try:
            engine.send("xboard", "quit")
            status = engine.wait(timeout=TIMEOUT)  # standard input is still open
        finally:
            engine.kill()
        check_status(status)
        with open(os.path.join(folder, "WBLog.log"), "rb") as f:
            log = lines_of(f.read(), "the log")
        check("WBLog.log", LOGGED_FEATURES + received(["xboard", "quit"]), log)


def run_analyze(sablemir):
    """An analyze session as xboard drives it: thinking lines on the position set up, then on
    the position after each move and after "undo", a status line for ".", and after "exit" no
    more thinking: moves are played unanswered, as in force mode."""
    black_piece = re.compile(r"[1-9][0-9]? -?[0-9]+ [0-9]+ [0-9]+ (g8|f7|g7|h7)[a-h][1-8] ")

    def thinking_that(test):
        return lambda line: THINK.matches(line.encode()) and test(line)

    with tempfile.TemporaryDirectory() as folder:
        deadline = time.monotonic() + TIMEOUT
        engine = started(sablemir, folder, deadline)
        try:
            engine.send("setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "post", "analyze")
            engine.read_until(thinking_that(lambda l: l.split()[1:2] == ["100001"]
                                            and l.split()[4] == "a1a8"), deadline=deadline)
            engine.send("a1b1")
            engine.read_until("a1b1", deadline=deadline)
            engine.read_until(thinking_that(black_piece.match), deadline=deadline)
            engine.send("undo")
            engine.read_until("undo", deadline=deadline)
            engine.read_until(thinking_that(lambda l: l.split()[4] == "a1a8"), deadline=deadline)
            engine.send(".")
            engine.read_until(lambda l: re.fullmatch(r"stat01: [0-9]+ [0-9]+ [0-9]+ [0-9]+ [0-9]+ "
                                                     r"[a-h][1-8][a-h][1-8]", l) is not None,
                              deadline=deadline)
            engine.send("exit", "a1b1", "ping 4")
            engine.read_until("a1b1", deadline=deadline)
            after = engine.read_until("pong 4", deadline=deadline)
            engine.send("quit")
            status = engine.wait(deadline=deadline)
        finally:
            engine.kill()
        check_status(status)
        check("lines after exit", ["ping 4", "pong 4"], [l.encode() for l in after])


@contextlib.contextmanager
def engine_session(sablemir):
    """An engine started in a fresh folder with its input kept open, and the session's
    deadline; the engine is killed when the session ends."""
    with tempfile.TemporaryDirectory() as folder:
        deadline = time.monotonic() + TIMEOUT
        engine = started(sablemir, folder, deadline)
        try:
            yield engine, deadline
        finally:
            engine.kill()


def thinking_at(depth, first_move=None):
    """A test for read_until: a thinking line of that depth (with that first move)."""
    def test(line):
        words = line.split()
        return (THINK.matches(line.encode()) and words[0] == str(depth)
                and (first_move is None or words[4:5] == [first_move]))
    return test


def run_move_now_and_quit_during_search(sablemir):
    """While the engine searches for its own move (a search of hours), "?" makes it play the
    move found so far, and "quit" ends the search and the program, with the input still open;
    lines other than these wait until the move is out."""
    for stop in ["?", "quit"]:
        with engine_session(sablemir) as (engine, deadline):
            engine.send("st 100000", "e2e4")
            engine.read_until(thinking_at(5), deadline=deadline)
            engine.send(stop)
            if stop == "quit":
                check_status(engine.wait(deadline=deadline))
                continue
            engine.send("ping 1")
            after = engine.read_until("pong 1", deadline=deadline)
            moves = [l for l in after if l.startswith("move ")]
            if len(moves) != 1 or after.index(moves[0]) > after.index("ping 1"):
                raise AssertionError("no move before the ping's echo: %r" % after)
            engine.send("quit")
            check_status(engine.wait(deadline=deadline))


def run_status_request_answered_or_dropped(sablemir):
    """A "." in analyze mode is answered by the analysis, even when "exit" follows at once,
    and never inside a later search of the engine's own move."""
    with engine_session(sablemir) as (engine, deadline):
        engine.send("post", "analyze")
        engine.read_until(thinking_at(4), deadline=deadline)
        engine.send(".", "exit", "ping 1")
        analysis_end = engine.read_until("pong 1", deadline=deadline)
        engine.send("sd 3", "go", "ping 2")
        later = engine.read_until("pong 2", deadline=deadline)
        engine.send("quit")
        check_status(engine.wait(deadline=deadline))
    stat = [l for l in analysis_end if l.startswith("stat01: ")]
    if len(stat) != 1:
        raise AssertionError("the status request's answers: %r" % analysis_end)
    if any(l.startswith("stat01") for l in later):
        raise AssertionError("a status line in the later search: %r" % later)


def run_analyze_only_move(sablemir):
    """An analysis of a position with one legal move goes on past the depth at which the
    engine's own move would stop (a client waiting for depth 6 gets it)."""
    with engine_session(sablemir) as (engine, deadline):
        engine.send("setboard rnbqkbnr/ppppp1pp/5p2/7Q/4P3/8/PPPP1PPP/RNB1KBNR b KQkq - 1 2",
                    "post", "analyze")
        engine.read_until(thinking_at(6, "g7g6"), deadline=deadline)
        engine.send("quit")
        check_status(engine.wait(deadline=deadline))

# White to move in a middle game out of any book.
MIDDLE_GAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8"


def nodes_of_second_search(sablemir, folder, between):
    """The node count of the last thinking line of a depth-6 search of MIDDLE_GAME that follows
    the same search taken back, with the lines `between` sent in between."""
    deadline = time.monotonic() + TIMEOUT
    engine = started(sablemir, folder, deadline)
    try:
        engine.send("st 100", "sd 6", "force", "setboard " + MIDDLE_GAME, "go")
        engine.read_until(lambda l: l.startswith("move "), deadline=deadline)
        engine.send("force", "undo", *between)
        engine.send("go")
        lines = engine.read_until(lambda l: l.startswith("move "), deadline=deadline)
        engine.send("quit")
        check_status(engine.wait(deadline=deadline))
    finally:
        engine.kill()
    thinking = [l for l in lines if THINK.matches(l.encode())]
    return int(thinking[-1].split()[3])


def run_memory_sizes_the_table(sablemir):
    """xboard sends "memory N" before every game. The size the table has already leaves what
    it learnt alone: a search repeated after "memory 24" (the table's 2^21 entries of 12 bytes)
    counts the nodes it counts with no line between. "memory 1" gives another table, whose
    count differs."""
    with tempfile.TemporaryDirectory() as folder:  # one rand.dat: the same keys every run
        kept = nodes_of_second_search(sablemir, folder, [])
        same_size = nodes_of_second_search(sablemir, folder, ["memory 24"])
        small = nodes_of_second_search(sablemir, folder, ["memory 1"])
    if same_size != kept or small == kept:
        raise AssertionError("nodes: table kept %d, after memory 24 %d, after memory 1 %d"
                             % (kept, same_size, small))


def run_memory_during_analysis(sablemir):
    """A "memory" or "cores" line during analysis ends the search before it runs: the
    analysis then starts again on the new table (thinking from depth 1), and goes on."""
    with engine_session(sablemir) as (engine, deadline):
        engine.send("setboard " + MIDDLE_GAME, "post", "analyze")
        for line in ["memory 2", "cores 3", "memory 48"]:
            engine.read_until(thinking_at(4), deadline=deadline)
            engine.send(line)
            engine.read_until(line, deadline=deadline)
            engine.read_until(thinking_at(1), deadline=deadline)
        engine.send("exit", "ping 4")
        engine.read_until("pong 4", deadline=deadline)
        engine.send("quit")
        check_status(engine.wait(deadline=deadline))


# The special cases that search and give the engine THREADS threads (through started()).
THREADED_SPECIALS = {"analyze_only_move", "move_now_and_quit_during_search",
                     "status_request_answered_or_dropped", "analyze", "memory_during_analysis"}

SPECIAL = {
    "analyze_only_move": run_analyze_only_move,
    "move_now_and_quit_during_search": run_move_now_and_quit_during_search,
    "status_request_answered_or_dropped": run_status_request_answered_or_dropped,
    "analyze": run_analyze,
    "memory_sizes_the_table": run_memory_sizes_the_table,
    "memory_during_analysis": run_memory_during_analysis,
    "early_input": run_early_input,
    "gui_gone": run_gui_gone,
    "sigint": run_sigint,
    "quit_reader_blocked": run_quit_reader_blocked,
}


def drive(usage, cases, special, run_case, threaded_specials=()):
    """The command line of a transcript driver: `--list` names its cases, `SABLEMIR CASE`
    runs one (a transcript of `cases` through run_case, or a function of `special`). With
    THREADS above one the list holds the cases that search and the threaded specials."""
    if len(sys.argv) == 2 and sys.argv[1] == "--list":
        if THREADS > 1:
            names = [n for n, case in cases.items() if searches(case[1])]
            names += [n for n in special if n in threaded_specials]
        else:
            names = list(cases) + list(special)
        print("\n".join(names))
        return 0
    if len(sys.argv) != 3:
        print(usage, file=sys.stderr)
        return 2
    sablemir, name = os.path.abspath(sys.argv[1]), sys.argv[2]
    if name in special:
        special[name](sablemir)
    elif name in cases:
        run_case(sablemir, name)
    else:
        print("unknown case %r" % name, file=sys.stderr)
        return 2
    print("%s: passed" % name)
    return 0


def main():
    return drive(__doc__, CASES, SPECIAL, run_case, THREADED_SPECIALS)


if __name__ == "__main__":
    sys.exit(main())
