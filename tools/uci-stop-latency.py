#!/usr/bin/env python3
"""Measures how fast Sablemir in UCI mode answers "stop" during "go infinite": for each try it
sets up a position, starts an infinite search, waits, sends "stop" and times the wait for the
"bestmove" line. Prints each try and the median and maximum.

Usage: tools/uci-stop-latency.py [--engine build/bin/sablemir] [--tries 20] [--think 1.0]
                                 [--position "position fen ..."]...
"""
import argparse
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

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


class Engine:
    def __init__(self, command, folder):
        self.proc = subprocess.Popen(command, cwd=folder, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, bufsize=0)
        self.buffer = b""

    def send(self, line):
        self.proc.stdin.write(line.encode() + b"\n")
        self.proc.stdin.flush()

    def read_line(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no line within %.1f s" % timeout)
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if ready:
                chunk = os.read(self.proc.stdout.fileno(), 65536)
                if not chunk:
                    raise EOFError("the engine ended")
                self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode(errors="replace")

    def wait_for(self, prefix, timeout=30):
        while True:
            line = self.read_line(timeout)
            if line.startswith(prefix):
                return line


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--engine", default="build/bin/sablemir")
    parser.add_argument("--tries", type=int, default=20)
    parser.add_argument("--think", type=float, default=1.0, help="seconds before stop")
    parser.add_argument("--position", action="append",
                        help="a UCI position line to use instead of the built-in ones")
    args = parser.parse_args()
    positions = args.position or POSITIONS
    with tempfile.TemporaryDirectory() as folder:
        engine = Engine([os.path.abspath(args.engine)], folder)
        engine.send("uci")
        engine.wait_for("uciok")
        latencies = []
        for n in range(args.tries):
            position = positions[n % len(positions)]
            engine.send(position)
            engine.send("isready")
            engine.wait_for("readyok")
            engine.send("go infinite")
            time.sleep(args.think)
            engine.send("stop")
            sent = time.monotonic()
            move = engine.wait_for("bestmove")
            ms = (time.monotonic() - sent) * 1000
            latencies.append(ms)
            print("try %2d: %6.1f ms  %s  (%s)" % (n + 1, ms, move, position[9:60]))
        engine.send("quit")
        engine.proc.wait(timeout=10)
    print("stop latency over %d tries: median %.1f ms, max %.1f ms"
          % (len(latencies), statistics.median(latencies), max(latencies)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
