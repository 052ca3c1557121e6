#!/usr/bin/env python3
"""Checks a test suite of EPD lines against Stockfish.

For every line the peer engine searches the position with two principal lines (MultiPV 2).
A line passes when Stockfish's best move is one of its bm moves (and none of its am moves)
and is a clear choice: the second best line scores at least MARGIN centipawns less, or the best
mates and the second does not mate sooner. Prints one line per position and exits with status
1 when any position fails (2 when Stockfish or the file is missing).

    tools/checks/verify-suite.py data/suites/tactics.epd [--depth 22 | --movetime MS] [--margin 200]

Stockfish comes from the Debian package (tools/install/install-stockfish.sh, or `make verify-suite`,
installs it). Not part of the tests.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from enginedriver import EngineError, Referee, find_program  # noqa: E402

PIECE_LETTERS = {"n": "N", "b": "B", "r": "R", "q": "Q", "k": "K"}


class Peer(Referee):
    """Stockfish as the analyst of a position, and as the referee of its moves."""

    def __init__(self, path, threads=1, hash_mb=64):
        super().__init__(path)
        self.engine.setoption("Threads", threads)
        self.engine.setoption("Hash", hash_mb)
        self.engine.isready()

    def in_check(self, fen, moves=()):
        return self.board(fen, moves)[1]

    def best_lines(self, fen, depth=None, movetime=None, multipv=2):
        """[(move, kind, value)] of the last complete iteration, best first; kind is "cp" or
        "mate" (value > 0: the side to move mates in value moves)."""
        self.engine.newgame()
        self.engine.setoption("MultiPV", multipv)
        self.engine.isready()
        self.engine.position(fen)
        answer = self.engine.go(**({"movetime": movetime} if movetime else {"depth": depth}))
        by_depth = {}
        for info in answer.infos:
            if all(k in info for k in ("depth", "multipv", "score", "pv")) and info["pv"]:
                kind, value = info["score"]
                by_depth.setdefault(info["depth"], {})[info["multipv"]] = (info["pv"][0], kind,
                                                                           value)
        for d in sorted(by_depth, reverse=True):
            got = by_depth[d]
            if all(k in got for k in range(1, 1 + min(multipv, len(got)))) and 1 in got:
                return [got[k] for k in sorted(got)]
        return []


def board_of(fen):
    """{square name: piece letter} of a FEN's placement field."""
    board = {}
    for rank_index, row in enumerate(fen.split()[0].split("/")):
        file = 0
        for c in row:
            if c.isdigit():
                file += int(c)
            else:
                board["abcdefgh"[file] + str(8 - rank_index)] = c
                file += 1
    return board


def san_of(peer, fen, move, legal):
    """Standard algebraic text of a legal coordinate move, with + or #."""
    board = board_of(fen)
    piece = board[move[:2]].lower()
    target = move[2:4]
    if piece == "k" and move[:2] in ("e1", "e8") and target[0] in "gc" and move[1] == target[1]:
        text = "O-O" if target[0] == "g" else "O-O-O"
    elif piece == "p":
        capture = move[0] != move[2]
        text = (move[0] + "x" if capture else "") + target
        if len(move) == 5:
            text += "=" + move[4].upper()
    else:
        twins = [m for m in legal if m[2:4] == target and m[:2] != move[:2] and board[m[:2]].lower() == piece]
        origin = ""
        if twins:
            if all(m[0] != move[0] for m in twins):
                origin = move[0]
            elif all(m[1] != move[1] for m in twins):
                origin = move[1]
            else:
                origin = move[:2]
        text = PIECE_LETTERS[piece] + origin + ("x" if target in board else "") + target
    if peer.in_check(fen, [move]):
        text += "#" if not peer.legal_moves(fen, [move]) else "+"
    return text


def normalised(san):
    return san.rstrip("+#!?").replace("=", "").replace("0", "O")


def parse_epd(line):
    """(fen, operations) of an EPD line; operations maps an opcode to its operands."""
    fields = line.split(None, 4)
    if len(fields) < 4:
        return None, {}
    fen = " ".join(fields[:4]) + " 0 1"
    ops = {}
    rest = fields[4] if len(fields) > 4 else ""
    for op in re.findall(r'\s*([A-Za-z]\w*)((?:\s+(?:"[^"]*"|[^;\s]+))*)\s*;?', rest):
        ops[op[0]] = [w.strip('"') for w in re.findall(r'"[^"]*"|[^;\s]+', op[1])]
    return fen, ops


def check_line(peer, line, args):
    """(passed, report text) of one EPD line."""
    fen, ops = parse_epd(line)
    if fen is None:
        return False, "malformed line"
    legal = peer.legal_moves(fen)
    if not legal:
        return False, "no legal move (or a position the peer refuses)"
    sans = {m: san_of(peer, fen, m, legal) for m in legal}
    by_text = {normalised(s): m for m, s in sans.items()}
    best = [by_text.get(normalised(s)) for s in ops.get("bm", [])]
    avoid = [by_text.get(normalised(s)) for s in ops.get("am", [])]
    if None in best or None in avoid:
        return False, "a bm or am move is not legal here"
    if not best and not avoid:
        return False, "no bm or am"
    lines = peer.best_lines(fen, depth=args.depth, movetime=args.movetime)
    if not lines:
        return False, "no analysis from the peer"

    def score_text(entry):
        return f"mate {entry[2]}" if entry[1] == "mate" else f"{entry[2]} cp"

    top = lines[0]
    text = f"peer {sans[top[0]]} ({score_text(top)})"
    if len(lines) > 1:
        text += f", second {sans[lines[1][0]]} ({score_text(lines[1])})"
    if best and top[0] not in best:
        return False, text + ": the peer prefers another move"
    if top[0] in avoid:
        return False, text + ": the peer plays an am move"
    if len(lines) < 2:
        return True, text + " (only move)"
    second = lines[1]
    if top[1] == "mate" and top[2] > 0:
        clear = not (second[1] == "mate" and 0 < second[2] <= top[2])
    elif second[1] == "mate":
        clear = second[2] < 0 and (top[1] == "cp" or top[2] > second[2])
    else:
        clear = top[1] == "cp" and top[2] - second[2] >= args.margin
    return clear, text + ("" if clear else ": not a clear choice")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("suite")
    parser.add_argument("--depth", type=int, default=22)
    parser.add_argument("--movetime", type=int, default=None, help="milliseconds instead of a depth")
    parser.add_argument("--margin", type=int, default=200, help="centipawns to the second best line")
    args = parser.parse_args()
    path = find_program("stockfish")
    if not path:
        print("verify-suite: stockfish not found (apt-get install -y stockfish)", file=sys.stderr)
        return 2
    try:
        with open(args.suite, encoding="utf-8", errors="replace") as f:
            lines = [line.strip() for line in f]
    except OSError as e:
        print(f"verify-suite: {e}", file=sys.stderr)
        return 2
    peer = Peer(path)
    failed = total = 0
    try:
        for line in lines:
            if not line or line.startswith("#"):
                continue
            total += 1
            try:
                ok, text = check_line(peer, line, args)
            except (EngineError, KeyError, ValueError) as e:
                # A position the peer cannot take (it may end on a bad record): start it again.
                ok, text = False, f"the peer could not analyse the position ({e})"
                peer.close()
                peer = Peer(path)
            failed += not ok
            ident = parse_epd(line)[1].get("id", [""])
            print(f"{total} {ident[0] if ident else ''} {' '.join(parse_epd(line)[1].get('bm', []))}: "
                  f"{text} {'ok' if ok else 'FAIL'}", flush=True)
    finally:
        peer.close()
    print(f"verify-suite: {total - failed}/{total} clear")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
