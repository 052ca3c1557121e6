#!/usr/bin/env python3
"""Tests of tools/enginedriver.py: the readers of engine lines on lines real engines sent, the
referee and the shadow game against known perft counts and game ends, and both protocols
spoken to the built sablemir.

Usage: enginedriver_test.py SABLEMIR   (stockfish, the referee, must be installed)
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import enginedriver as ed  # noqa: E402

SABLEMIR = None
KIWIPETE = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"


class LineReaders(unittest.TestCase):
    def test_uci_info_lines(self):
        cases = [
            # stockfish, with a bound and a multipv index
            ("info depth 12 seldepth 17 multipv 2 score cp -35 upperbound nodes 91234 nps 812000 "
             "hashfull 12 tbhits 0 time 112 pv e7e5 g1f3 b8c6",
             {"depth": 12, "seldepth": 17, "multipv": 2, "score": ("cp", -35), "bound": "upper",
              "nodes": 91234, "nps": 812000, "hashfull": 12, "tbhits": 0, "time": 112,
              "pv": ["e7e5", "g1f3", "b8c6"]}),
            # sablemir's mate line and its summary without a score
            ("info depth 3 score mate -1 time 0 nodes 41 nps 0 pv e1e2",
             {"depth": 3, "score": ("mate", -1), "time": 0, "nodes": 41, "nps": 0,
              "pv": ["e1e2"]}),
            ("info depth 5 time 33 nodes 21186 nps 642000",
             {"depth": 5, "time": 33, "nodes": 21186, "nps": 642000}),
            # gnuchess in UCI mode
            ("info time 1004 nodes 1630000 nps 1623179 cpuload 1000",
             {"time": 1004, "nodes": 1630000, "nps": 1623179, "cpuload": 1000}),
            ("info string eval 14", {"string": "eval 14"}),
            ("info depth x score cp", {}),
        ]
        for line, fields in cases:
            with self.subTest(line=line):
                self.assertEqual(ed.parse_info(line), fields)
        self.assertIsNone(ed.parse_info("bestmove e2e4"))

    def test_thinking_lines(self):
        cases = [
            # fairymax, sjeng (SAN with bracketed book-guessed moves), gnuchess (a '+' score)
            ("  6     3     10     104514 g8f6 b1c3 d7d5", (6, 3, 10, 104514, "g8f6")),
            ("8 -9 65 374375 e6 Nf3 <Nc6> <Bb5> <d5>", (8, -9, 65, 374375, "e6")),
            ("10 +4 41 465042 d5 exd5 Nf6", (10, 4, 41, 465042, "d5")),
            ("12. -120 300 99 (exd5) Qxd5", (12, -120, 300, 99, "(exd5)")),
        ]
        for line, (depth, score, cs, nodes, first) in cases:
            with self.subTest(line=line):
                t = ed.parse_thinking(line)
                self.assertEqual((t["depth"], t["score"], t["cs"], t["nodes"], t["pv"][0]),
                                 (depth, score, cs, nodes, first))
        for line in ["move e2e4", "feature done=1", "1. e2e4", "My move is : d7d5"]:
            self.assertIsNone(ed.parse_thinking(line), line)

    def test_reply_ends(self):
        cases = [
            (["1 5 0 20 e7e5", "move e7e5"], "e7e5", False, None),
            (["My move is : d7d5"], "d7d5", False, None),
            (["resign"], None, True, None),
            (["1/2-1/2 {threefold repetition}"], None, False, "1/2-1/2 {threefold repetition}"),
            (["0-1 {White resigns}"], None, False, "0-1 {White resigns}"),
        ]
        for lines, move, resign, result in cases:
            with self.subTest(lines=lines):
                self.assertTrue(ed.is_reply_end(lines[-1]))
                reply = ed.Reply(lines, 0.0)
                self.assertEqual((reply.move, reply.resign, reply.result), (move, resign, result))
        for line in ["e2e4", "Illegal move: e2e5", "feature done=1", "offer draw"]:
            self.assertFalse(ed.is_reply_end(line), line)

    def test_commands(self):
        cases = [
            (ed.level_line(0, 10, 0.1), "level 0 0:10 0.1"),
            (ed.level_line(40, 300, 0), "level 40 5 0"),
            (ed.level_line(0, 60, 1), "level 0 1 1"),
            (ed.level_line(0, 90, 0.5), "level 0 1:30 0.5"),
            (ed.go_line({"wtime": 9000, "btime": 8500.7, "winc": 100, "binc": 100}),
             "go wtime 9000 btime 8500 winc 100 binc 100"),
            (ed.go_line({"infinite": True}), "go infinite"),
            (ed.go_line({"depth": 5, "searchmoves": ["e2e4", "d2d4"]}),
             "go depth 5 searchmoves e2e4 d2d4"),
            (ed.position_line(None, ["e2e4"]), "position startpos moves e2e4"),
            (ed.position_line(KIWIPETE), "position fen " + KIWIPETE),
        ]
        for got, wanted in cases:
            self.assertEqual(got, wanted)
        self.assertEqual(ed.parse_features('feature myname="GNU Chess" ping=1 done=0'),
                         {"myname": "GNU Chess", "ping": "1", "done": "0"})


class RefereeAndGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.referee = ed.Referee()

    @classmethod
    def tearDownClass(cls):
        cls.referee.close()

    def test_legal_move_counts(self):
        # perft 1 of the start, after 1.e4, of "kiwipete" and of a mate.
        cases = [(None, (), 20), (None, ["e2e4"], 20), (KIWIPETE, (), 48),
                 (None, "f2f3 e7e5 g2g4 d8h4".split(), 0)]
        for fen, moves, count in cases:
            with self.subTest(fen=fen, moves=moves):
                self.assertEqual(len(self.referee.legal_moves(fen, moves)), count)

    def test_game_ends(self):
        cases = [
            (None, "f2f3 e7e5 g2g4 d8h4", ("0-1", "checkmate")),
            ("7k/5Q2/6K1/8/8/8/8/8 w - - 0 1", "f7f8", ("1-0", "checkmate")),
            ("7k/8/5QK1/8/8/8/8/8 w - - 0 1", "f6f7", ("1/2-1/2", "stalemate")),
            (None, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8",
             ("1/2-1/2", "threefold repetition")),
            ("8/8/4k3/8/8/3NK3/8/8 w - - 99 80", "d3f4", ("1/2-1/2", "fifty-move rule")),
            ("8/8/4k3/8/3n4/4K3/8/8 w - - 0 1", "e3d4", ("1/2-1/2", "insufficient material")),
            (None, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1", None),
        ]
        for fen, moves, end in cases:
            with self.subTest(fen=fen, moves=moves):
                game = ed.Game(self.referee, fen=fen, moves=moves.split())
                self.assertEqual(game.ended(), end)

    def test_move_texts(self):
        promotion = "4k3/1P6/8/8/8/8/8/4K2R w K - 0 1"
        cases = [(promotion, "b7b8", "b7b8q"), (promotion, "b7b8n", "b7b8n"),
                 (promotion, "O-O", "e1g1"), (promotion, "0-0", "e1g1"),
                 (promotion, "O-O-O", None), (promotion, "e1e2", "e1e2"),
                 (promotion, "e1e3", None), (promotion, "b7b8k", None), (None, "", None)]
        for fen, text, move in cases:
            with self.subTest(fen=fen, text=text):
                game = ed.Game(self.referee, fen=fen)
                self.assertEqual(game.normalise(text), move)
        game = ed.Game(self.referee)
        with self.assertRaises(ed.IllegalMove):
            game.push("e2e5")
        self.assertEqual(game.moves, [])
        game.push("e2e4")
        self.assertEqual(game.fen(),
                         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1")


class Engines(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_uci_search_gives_a_legal_move(self):
        with ed.UciEngine([SABLEMIR], cwd=self.folder) as engine, ed.Referee() as referee:
            engine.handshake()
            self.assertEqual(engine.id["name"], "Sablemir 0.49")
            self.assertIn("OwnBook", engine.options)
            engine.setoption("OwnBook", "false")
            engine.isready()
            engine.position(KIWIPETE)
            best, ponder, infos = engine.go(depth=4)
            self.assertIn(best, referee.legal_moves(KIWIPETE))
            self.assertEqual(max(i["depth"] for i in infos if "depth" in i), 4)
            self.assertEqual(engine.quit(), 0)

    def test_xboard_move_and_ping(self):
        with ed.XboardEngine([SABLEMIR], cwd=self.folder) as engine, ed.Referee() as referee:
            engine.handshake()
            self.assertEqual((engine.feature("ping"), engine.feature("done")), ("1", "1"))
            engine.sd(3)
            engine.usermove("e2e4")
            reply = engine.wait_move(timeout=60)
            self.assertIn(reply.move, referee.legal_moves(None, ["e2e4"]))
            self.assertEqual([t["depth"] for t in reply.thinking][-1], 3)
            engine.force()
            engine.ping()
            self.assertEqual(engine.quit(), 0)
            self.assertIn(("<", "ping 1"), engine.transcript)
            self.assertIn((">", "pong 1"), engine.transcript)

    def test_deadlines_and_ends(self):
        # cat echoes what it gets and never sends "uciok"; true ends at once.
        with ed.UciEngine(["cat"], cwd=self.folder) as engine:
            with self.assertRaises(ed.EngineTimeout):
                engine.handshake(timeout=0.5)
            self.assertEqual(engine.transcript[:2], [("<", "uci"), (">", "uci")])
        with ed.Engine(["true"], cwd=self.folder) as engine:
            with self.assertRaises(ed.EngineEnded):
                engine.read_line(timeout=30)
        with self.assertRaises(ed.EngineEnded):
            ed.Engine(["/nonexistent/engine"])

    def test_log_file(self):
        log = os.path.join(self.folder, "transcript.log")
        with ed.Engine(["cat"], cwd=self.folder, log=log) as engine:
            engine.send("hello")
            self.assertEqual(engine.read_line(timeout=30), "hello")
        with open(log) as f:
            self.assertEqual([l.split()[1:] for l in f], [["cat", "<", "hello"],
                                                         ["cat", ">", "hello"],
                                                         ["cat", "<", "quit"]])


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    SABLEMIR = os.path.abspath(sys.argv.pop(1))
    unittest.main()
