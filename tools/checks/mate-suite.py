#!/usr/bin/env python3
"""The mate suite's positions, judged by stockfish.

    tools/checks/mate-suite.py check tests/data/mates.epd
        For every line "FEN bm M1 [M2 ...]; dm N; id ...": stockfish, searching each legal
        move 2N + 4 plies deep ("searchmoves M"), finds no mate shorter than N, and the bm
        moves are exactly the moves that mate in N. Prints one line per position; exit status
        1 when any line is wrong.

    tools/checks/mate-suite.py mine SEED COUNT
        Prints COUNT candidate lines in that form: positions of random legal games where
        stockfish sees a mate in 1 to 5 for the side to move (the moves found with "check"'s
        rule). Writes no file.
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from enginedriver import Referee, UciEngine, find_program  # noqa: E402

MAX_MATE = 5
MINE_DEPTH = 8


def proof_depth(n):
    """Plies that let stockfish see every mate in n and prove none is shorter."""
    return 2 * n + 4


def mate_found(engine, fen, moves, limits):
    """The mate in moves the engine reports for the side to move (negative: it is mated), or
    None."""
    engine.position(fen)
    # searchmoves takes every word after it: it comes last.
    result = engine.go(**limits) if not moves else engine.go(**limits, searchmoves=moves)
    info = result.last_info("score")
    if info and info["score"][0] == "mate":
        return info["score"][1]
    return None


def shortest_mates(engine, referee, fen, n):
    """(d, moves): the shortest mate in at most n moves that any legal move gives, searched
    move by move ("searchmoves": a search of the whole position can report a longer mate
    first), and the moves that give it; (None, set()) when there is none."""
    mates = {}
    for move in sorted(referee.legal_moves(fen)):
        found = mate_found(engine, fen, [move], {"depth": proof_depth(n)})
        if found is not None and 0 < found <= n:
            mates[move] = found
    if not mates:
        return None, set()
    shortest = min(mates.values())
    return shortest, {m for m, d in mates.items() if d == shortest}


def parse(line):
    """(fen, bm list, dm, id) of a suite line."""
    fields = line.split()
    fen = " ".join(fields[:4])
    ops = {}
    for op in " ".join(fields[4:]).split(";"):
        words = op.split()
        if words:
            ops[words[0]] = words[1:]
    return fen, ops.get("bm", []), int(ops.get("dm", ["0"])[0]), " ".join(ops.get("id", []))


def check(path):
    bad = 0
    with UciEngine([find_program("stockfish")], name="stockfish") as engine, Referee() as referee:
        engine.handshake()
        for number, line in enumerate(open(path), 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fen, bm, dm, name = parse(line)
            problems = []
            if not 1 <= dm <= MAX_MATE:
                problems.append("dm %d is not 1 to %d" % (dm, MAX_MATE))
            else:
                shortest, moves = shortest_mates(engine, referee, fen, dm)
                if shortest != dm:
                    problems.append("the shortest mate is %s" % shortest)
                elif moves != set(bm):
                    problems.append("the moves that mate in %d are %s"
                                    % (dm, " ".join(sorted(moves))))
            bad += bool(problems)
            print("%d %s: %s" % (number, name, "; ".join(problems) if problems else "ok"))
    return 1 if bad else 0


def mine(seed, count):
    rng = random.Random(seed)
    wanted = {n: count // MAX_MATE + (n <= count % MAX_MATE) for n in range(1, MAX_MATE + 1)}
    with UciEngine([find_program("stockfish")], name="stockfish") as engine, Referee() as referee:
        engine.handshake()
        while any(wanted.values()):
            moves = []
            for _ in range(rng.randrange(20, 120)):
                legal = sorted(referee.legal_moves(moves=moves))
                if not legal:
                    break
                moves.append(rng.choice(legal))
                if len(moves) < 16 or rng.random() > 0.3:
                    continue
                fen = " ".join(referee.fen(moves=moves).split()[:4])
                mate = mate_found(engine, fen, [], {"depth": MINE_DEPTH})
                if mate and 0 < mate <= MAX_MATE:
                    mate, bm = shortest_mates(engine, referee, fen, mate)
                    if mate is None or wanted[mate] == 0:
                        continue
                    wanted[mate] -= 1
                    print('%s bm %s; dm %d; id "mate in %d, seed %d";'
                          % (fen, " ".join(sorted(bm)), mate, mate, seed))
                    sys.stdout.flush()
                    break
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "check":
        return check(argv[2])
    if len(argv) == 4 and argv[1] == "mine":
        return mine(int(argv[2]), int(argv[3]))
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
