#!/usr/bin/env python3
"""Measures how fast Sablemir in UCI mode answers "stop" during "go infinite": for each try it
sets up a position, starts an infinite search, waits, sends "stop" and times the wait for the
"bestmove" line. Prints each try and the median and maximum.

Usage: tools/checks/uci-stop-latency.py [--engine build/bin/sablemir] [--tries 20] [--think 1.0]
                                 [--threads 1] [--position "position fen ..."]...
"""
import argparse
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from enginedriver import UciEngine  # noqa: E402

# The positions the tries cycle through: the opening, a middle game rich in captures and
# checks, and endgames where the search goes deep.
POSITIONS = [
    "position startpos",
    "position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7",
    "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "position fen r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--engine", default="build/bin/sablemir")
    parser.add_argument("--tries", type=int, default=20)
    parser.add_argument("--think", type=float, default=1.0, help="seconds before stop")
    parser.add_argument("--threads", type=int, default=1, help="the engine's Threads option")
    parser.add_argument("--position", action="append",
                        help="a UCI position line to use instead of the built-in ones")
    args = parser.parse_args()
    positions = args.position or POSITIONS
    with tempfile.TemporaryDirectory() as folder:
        engine = UciEngine([os.path.abspath(args.engine)], cwd=folder)
        engine.handshake()
        if args.threads != 1:
            engine.setoption("Threads", str(args.threads))
        latencies = []
        for n in range(args.tries):
            position = positions[n % len(positions)]
            engine.send(position)
            engine.isready()
            engine.go_start(infinite=True)
            time.sleep(args.think)
            engine.stop()
            sent = time.monotonic()
            move = engine.wait_bestmove(timeout=30).lines[-1]
            ms = (time.monotonic() - sent) * 1000
            latencies.append(ms)
            print("try %2d: %6.1f ms  %s  (%s)" % (n + 1, ms, move, position[9:60]))
        engine.quit(timeout=10)
    print("stop latency over %d tries with %d thread%s: median %.1f ms, max %.1f ms"
          % (len(latencies), args.threads, "" if args.threads == 1 else "s",
             statistics.median(latencies), max(latencies)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
