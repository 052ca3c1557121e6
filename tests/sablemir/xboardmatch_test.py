#!/usr/bin/env python3
"""Tests of the xboard match harness (tools/matches/xboardmatch.py) and the gauntlet's arithmetic
(tools/matches/gauntlet.py), on small fixtures cut from real xboard 4.9.1 games: the clock options,
the judging of a game from its PGN and debug file, and Elo differences against the
logistic formula's known values.
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "matches"))
import gauntlet  # noqa: E402
import xboardmatch as xm  # noqa: E402

HEAD = '[Event "Computer Chess Game"]\n[White "%s"]\n[Black "%s"]\n[Result "%s"]\n\n'
# (white, black, result, movetext, debug lines, what the judge finds: result, plies, white's
# searched moves, black's, white's faults, black's faults)
GAMES = {
    "mate with times": (
        "sablemir", "fairymax", "1-0",
        "1. e4 e5 {-0.38/14 0.7} 2. Nf3 Nc6 {-0.28/15 0.8} 3. Bc4 {+0.52/4 0.1}\n"
        "Bc5 {-0.26/13 0.4} 4. Qh5 {+1.00/4 0.1} Nf6 {-1.20/9 1:05.5} 5. Qxf7#\n"
        "{+100.01/4 0.1} {Xboard adjudication: Checkmate} 1-0\n", "",
        ("1-0", 9, [0.1, 0.1, 0.1], [0.7, 0.8, 0.4, 65.5], set(), set())),
    "loss on time at the first move": (
        "sablemir", "ethereal", "1-0", "1. e4 e5 2. Nf3\n{White wins on time} 1-0\n",
        "679 <second: tellusererror POLYGLOT: child exited with status 127.\n",
        ("1-0", 3, [], [], set(), {"time loss"})),
    "illegal move and crash": (
        "phalanx", "sablemir", "1-0",
        "1. d4 d5 {+0.10/5 0.3} 2. c4 {+0.20/6 0.5}\n{Black makes illegal move: e8e6} 1-0\n",
        'Illegal move "e8e6" from second machine\n'
        "second chess program (/x/sablemir) exited unexpectedly\n",
        ("1-0", 3, [0.5], [0.3], set(), {"illegal move", "crash"})),
    "draw": (
        "sablemir", "hoichess", "1/2-1/2",
        "1. e4 {+0.30/6 0.2} e5 {-0.20/4 0.1}\n{3 repetitions} 1/2-1/2\n", "",
        ("1/2-1/2", 2, [0.2], [0.1], set(), set())),
    # xboard saves no PGN of a game without moves; its debug file has the result it sent.
    "no saved game": (
        None, None, None, None, ">first : result 0-1 {White wins on time}\n",
        ("0-1", 0, [], [], {"time loss"}, set())),
}


class Harness(unittest.TestCase):
    def test_clock_options(self):
        cases = [("10+0.1", ["-tc", "0:10", "-inc", "0.1"]), ("60+1", ["-tc", "1:00", "-inc", "1"]),
                 ("60+0", ["-tc", "1:00"]), ("40/300", ["-mps", "40", "-tc", "5:00"]),
                 ("40/30", ["-mps", "40", "-tc", "0:30"]), ("st2", ["-st", "0:02"])]
        for control, args in cases:
            self.assertEqual(xm.control_arguments(control), args, control)
        # A bound covers both clocks of a long game.
        self.assertGreater(xm.control_bound("60+1"), 2 * (60 + 100 * 1))
        self.assertGreater(xm.control_bound("st10"), 2 * 100 * 10)

    def test_judging(self):
        for name, (white, black, result, moves, debug, wanted) in GAMES.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                if moves is not None:
                    with open(os.path.join(folder, "game.pgn"), "w") as f:
                        f.write(HEAD % (white, black, result) + moves)
                with open(os.path.join(folder, "xboard.debug"), "w") as f:
                    f.write(debug)
                game = xm.Game(1, xm.Player(white or "a", "a"), xm.Player(black or "b", "b"),
                               "10+0.1", 1, folder)
                o = xm.judge(game, 0)
                self.assertEqual((o.result, o.plies, o.times["white"], o.times["black"],
                                  o.faults["white"], o.faults["black"]), wanted)

    def test_scores(self):
        game = xm.Game(1, xm.Player("us", "x"), xm.Player("them", "y"), "10+0.1", 0, "/")
        for result, ours in (("1-0", 1.0), ("0-1", 0.0), ("1/2-1/2", 0.5), ("*", None)):
            o = xm.Outcome(game, 0, result, "", [], "")
            self.assertEqual((o.score_for(o.colour_of("us")), o.score_for("black")),
                             (ours, None if ours is None else 1.0 - ours))
        self.assertIsNone(o.colour_of("nobody"))

    def test_openings_file(self):
        with open(xm.OPENINGS) as f:
            text = f.read()
        lines = [l for l in text.split("\n") if l and not l.startswith("[")]
        self.assertGreaterEqual(len(lines), xm.BALANCED_OPENINGS)
        self.assertEqual(len(set(lines)), len(lines), "an opening is there twice")


class Elo(unittest.TestCase):
    def test_known_differences(self):
        # 75% is +191 Elo and 64% about +100 by the logistic formula; 50% is 0.
        cases = [((3, 0, 1), 191), ((1, 2, 1), 0), ((16, 0, 9), 100), ((1, 0, 3), -191)]
        for (w, d, l), elo in cases:
            self.assertAlmostEqual(gauntlet.elo_numbers(w, d, l)[0], elo, delta=1)

    def test_margins(self):
        # More games narrow the margin; a drawn-out match is surer than a win-loss one.
        self.assertLess(gauntlet.elo_numbers(30, 0, 10)[1], gauntlet.elo_numbers(3, 0, 1)[1])
        self.assertLess(gauntlet.elo_numbers(0, 10, 0)[1], gauntlet.elo_numbers(5, 0, 5)[1])
        self.assertEqual(gauntlet.elo_text(0, 0, 0), "-")
        self.assertTrue(gauntlet.elo_text(4, 0, 0).startswith(">+"))
        self.assertTrue(gauntlet.elo_text(0, 0, 4).startswith("<-"))


if __name__ == "__main__":
    unittest.main()
