#!/usr/bin/env python3
"""Many games in one sablemir process, in WinBoard and in UCI mode, with the process's
resident memory and open file descriptors after the first game and every hundred games, so
that growth shows. The side the engine does not play moves at random (legal moves from
stockfish); the engine searches to a small depth.

Usage: tools/soak/long-session.py SABLEMIR [--games 300] [--depth 2] [--plies 60] [--seed 1]
                             [--data FOLDER]
"""
import argparse
import os
import random
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from enginedriver import Game, Referee, UciEngine, XboardEngine  # noqa: E402


def usage_of(pid):
    """(resident KiB, open file descriptors) of a process."""
    with open("/proc/%d/status" % pid) as f:
        rss = next(int(l.split()[1]) for l in f if l.startswith("VmRSS:"))
    return rss, len(os.listdir("/proc/%d/fd" % pid))


def play_winboard(engine, game, rng, depth, plies):
    engine.new()
    engine.sd(depth)
    side = rng.choice("wb")
    if side == "w":
        engine.send("go")
    while len(game.moves) < plies and not game.ended():
        if game.side != side:
            move = rng.choice(sorted(game.legal_moves()))
            engine.usermove(move)
            game.push(move)
            continue
        reply = engine.wait_move(timeout=60)
        if reply.move is None:
            return
        game.push(reply.move)


def play_uci(engine, game, rng, depth, plies):
    engine.newgame()
    side = rng.choice("wb")
    while len(game.moves) < plies and not game.ended():
        if game.side != side:
            game.push(rng.choice(sorted(game.legal_moves())))
            continue
        engine.position(moves=game.moves)
        best, _, _ = engine.go(depth=depth, timeout=60)
        if best in (None, "0000"):
            return
        game.push(best)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("sablemir")
    p.add_argument("--games", type=int, default=300)
    p.add_argument("--depth", type=int, default=2)
    p.add_argument("--plies", type=int, default=60)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--data", default="", help="a data folder whose books the engine uses")
    args = p.parse_args()
    folder = tempfile.mkdtemp(prefix="long-session-")
    if args.data:
        shutil.copytree(os.path.join(args.data, "books"), os.path.join(folder, "books"))
    print("| mode | after game | resident KiB | open descriptors | plies so far |")
    print("|---|---|---|---|---|")
    try:
        with Referee() as referee:
            for mode, kind, play in (("WinBoard", XboardEngine, play_winboard),
                                     ("UCI", UciEngine, play_uci)):
                rng = random.Random(args.seed)
                plies = 0
                with kind([os.path.abspath(args.sablemir)], cwd=folder) as engine:
                    engine.handshake()
                    for number in range(1, args.games + 1):
                        game = Game(referee)
                        play(engine, game, rng, args.depth, args.plies)
                        plies += len(game.moves)
                        if number == 1 or number % 100 == 0 or number == args.games:
                            rss, fds = usage_of(engine.proc.pid)
                            print("| %s | %d | %d | %d | %d |" % (mode, number, rss, fds, plies),
                                  flush=True)
                        # The driver keeps no transcript of hundreds of games.
                        engine.transcript.clear()
                    engine.quit()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
