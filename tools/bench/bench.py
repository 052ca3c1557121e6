#!/usr/bin/env python3
"""Performance benchmark of Sablemir and Arvendel against peer engines on this machine.

One run measures, each several times (the table shows medians):
  - `sablemir perft 6` against Stockfish's `go perft 6` (time ratio);
  - `sablemir bench` nodes per second against the nodes per second that the peers report
    searching the same bench positions for a fixed time each (each from its own thinking
    output: UCI "info ... nodes ... time", xboard thinking lines "depth score time nodes");
  - the seconds to depth 10 on the bench positions, Sablemir's against each UCI peer's (in
    the first run; a search of one position is stopped after 15 s and counted at 15 s);
  - evaluations per second with the caches off (`sablemir evalspeed`) and the "stest"
    command's ten million move generations (through the command interpreter);
  - the peak resident memory of each program against the sizes of its fixed tables;
  - a row per thread count (1, 2, 4 and 8, no more than the machine's cores): Sablemir's
    nodes per second and seconds to depth 8 on the bench positions with its Threads option,
    and both against one thread's.
It prints one table and writes it, with a plot of nodes per second by bench position, to
docs/performance.md. Anything that a program lacks is reported as not available.
`--threads-only` measures the thread rows alone and prints them without writing the file.
"""

import argparse
import datetime
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from enginedriver import (  # noqa: E402
    ANSWER_SECONDS, EngineError, EngineTimeout, UciEngine, XboardEngine, find_program as find, peak_kib,
    processor_text)

NA = "not available"
# The depth of the time-to-depth rows, and the seconds a search of one position may take
# there before it is stopped (and counted at that time), which keeps the whole run near
# twenty minutes when a program is far from the depth.
TIME_TO_DEPTH = 10
TIME_TO_DEPTH_CAP = 15
# The thread rows: the thread counts, the depth each bench position is searched to, and the
# targets at four threads (nodes per second against one thread's, time to the depth against
# one thread's).
THREAD_COUNTS = (1, 2, 4, 8)
THREAD_DEPTH = 8
THREAD_NPS_TARGET = 3.5
THREAD_TIME_TARGET = 0.4


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def library_kib(pid, marker):
    """Resident KiB of the mappings of shared libraries whose path contains marker."""
    total = 0
    current = None
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                fields = line.split()
                if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                    current = fields[5] if len(fields) > 5 else ""
                elif fields and fields[0] == "Rss:" and current and marker in current:
                    total += int(fields[1])
    except OSError:
        return None
    return total


def run(argv, timeout, cwd=None):
    try:
        r = subprocess.run(argv, capture_output=True, text=True, timeout=timeout, cwd=cwd,
                           errors="replace")
        return r.returncode, r.stdout
    except (subprocess.TimeoutExpired, OSError):
        return None, ""


def bench_positions():
    """The bench positions as move lists, read from the engine's own table."""
    path = os.path.join(ROOT, "engine", "game", "bench_positions.cpp")
    try:
        text = open(path).read()
    except OSError:
        return []
    m = re.search(r"positions\[\]\s*=\s*\{(.*?)\};", text, re.S)
    if not m:
        return []
    body = re.sub(r"//[^\n]*", "", m.group(1))
    return [" ".join("".join(re.findall(r'"([^"]*)"', item)).split())
            for item in body.split(",") if '"' in item]


# ----- Sablemir -------------------------------------------------------------------------------

class Sablemir:
    def __init__(self, build, workdir):
        self.exe = os.path.join(build, "bin", "sablemir")
        self.arvendel = os.path.join(build, "bin", "arvendel")
        self.workdir = workdir

    def perft(self, depth):
        code, out = run([self.exe, "perft", str(depth)], 600, self.workdir)
        m = re.search(rf"perft {depth}: (\d+) nodes in (\d+) ms", out)
        return (int(m.group(1)), int(m.group(2)) / 1000.0) if code == 0 and m else None

    def bench(self, depth):
        argv = [self.exe, "bench"] + ([str(depth)] if depth else [])
        code, out = run(argv, 1800, self.workdir)
        total = re.search(r"bench: (\d+) nodes in (\d+) ms", out)
        if code != 0 or not total:
            return None
        positions = [(int(n), int(ms)) for n, ms in
                     re.findall(r"position\s+\d+: (\d+) nodes.*?, (\d+) ms", out)]
        return {"nodes": int(total.group(1)), "seconds": int(total.group(2)) / 1000.0,
                "positions": positions}

    def evalspeed(self):
        code, out = run([self.exe, "evalspeed"], 300, self.workdir)
        m = re.search(r"\((\d+) per second\)", out)
        return int(m.group(1)) if code == 0 and m else None

    def tables(self):
        code, out = run([self.exe, "tables"], 30, self.workdir)
        m = re.search(r"total: (\d+) bytes", out)
        return int(m.group(1)) if code == 0 and m else None

    def winboard(self):
        s = XboardEngine([self.exe], cwd=self.workdir)
        try:
            s.handshake()
        except EngineError:
            s.close()
            return None
        return s

    def uci(self, options=None):
        """A UCI session without the book (and with the options given), or None."""
        return start_uci(self.exe, options={"OwnBook": "false", **(options or {})},
                         cwd=self.workdir)

    def stest(self):
        """Seconds for the ten million generations of "stest", timed around its two lines."""
        s = self.winboard()
        if not s:
            return None
        s.send("stest")
        start = s.expect(r"Testing move generation speed", 20)
        t0 = time.monotonic()
        done = s.expect(r"^\d\d:\d\d$", 600) if start else None
        seconds = time.monotonic() - t0
        s.close()
        return seconds if done else None

    def peak_memory(self, depth=7):
        """Peak resident KiB of a WinBoard session that plays one searched move."""
        s = self.winboard()
        if not s:
            return None
        s.new()
        s.sd(depth)
        s.send("go")
        moved = s.expect(r"^move ", 300)
        kib = s.peak_kib()
        s.close()
        return kib if moved else None

    def arvendel_memory(self, seconds=4.0):
        """Peak resident KiB of Arvendel after start-up, and the part of it in Qt libraries."""
        if not os.access(self.arvendel, os.X_OK):
            return None
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        proc = subprocess.Popen([self.arvendel], cwd=self.workdir, env=env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        time.sleep(seconds)
        result = None
        if proc.poll() is None:
            result = (peak_kib(proc.pid), library_kib(proc.pid, "libQt6"),
                      library_kib(proc.pid, ".so"))
        proc.terminate()
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        return result


# ----- Peers ----------------------------------------------------------------------------------

def start_uci(program, args=(), options=None, cwd=None):
    """A UCI peer after its handshake, on one thread (and without its book when it has an
    option for it); None when it is missing or silent."""
    exe = find(program)
    if not exe:
        return None
    try:
        s = UciEngine([exe] + list(args), cwd=cwd)
        s.handshake()
        s.setoption("Threads", 1)
        for name, value in (options or {"OwnBook": "false"}).items():
            if name in s.options:
                s.setoption(name, value)
        s.isready()
    except EngineError:
        return None
    return s


def stockfish_perft(depth):
    s = start_uci("stockfish")
    if not s:
        return None
    s.position()
    t0 = time.monotonic()
    s.send(f"go perft {depth}")
    m = s.expect(r"^Nodes searched: (\d+)", 600)
    seconds = time.monotonic() - t0
    s.close()
    return (int(m.group(1)), seconds) if m else None


def uci_bench(program, args, positions, movetime_ms):
    """Nodes and seconds the UCI peer reports for each position, and its peak KiB."""
    s = start_uci(program, args)
    if not s:
        return None
    per_position = []
    for moves in positions:
        s.newgame()
        s.position(moves=moves.split())
        try:
            s.isready()
            answer = s.go(movetime=movetime_ms)
        except EngineError:
            break
        nodes = seconds = None
        for info in answer.infos:
            if "nodes" in info and info.get("time", 0) > 0:
                nodes, seconds = info["nodes"], info["time"] / 1000.0
        per_position.append((nodes, seconds))
    kib = s.peak_kib()
    s.close()
    return per_position, kib


def time_to_depth(engine, positions, depth, cap_seconds, counts=None):
    """Seconds from "go depth" to "bestmove", summed over the positions, of a UCI session
    (closed afterwards), and the number of positions whose search was stopped at cap_seconds
    (each counted at cap_seconds); None when a search fails. `counts`, a dict, gets the nodes
    and the milliseconds that the last info line of each search reports, summed."""
    if not engine:
        return None
    total, stopped = 0.0, 0
    try:
        for moves in positions:
            engine.newgame()
            engine.position(moves=moves.split())
            engine.isready()
            engine.go_start(depth=depth)
            try:
                answer = engine.wait_bestmove(timeout=cap_seconds)
                total += answer.seconds
            except EngineTimeout:
                engine.stop()
                answer = engine.wait_bestmove(timeout=ANSWER_SECONDS)
                total += cap_seconds
                stopped += 1
            info = answer.last_info("nodes", "time")
            if counts is not None and info:
                counts["nodes"] = counts.get("nodes", 0) + info["nodes"]
                counts["ms"] = counts.get("ms", 0) + info["time"]
    except EngineError:
        engine.close()
        return None
    engine.close()
    return total, stopped


def thread_counts():
    """The thread counts measured: those of THREAD_COUNTS up to the machine's cores."""
    cores = os.cpu_count() or 1
    return [n for n in THREAD_COUNTS if n <= cores]


def thread_rows(engine, positions, depth, cap_seconds, log):
    """Table rows of Sablemir's searches with each thread count: nodes per second and seconds
    to the depth on the bench positions, each against one thread's, with the targets at four
    threads."""
    results = {}
    for threads in thread_counts():
        log(f"threads {threads}: depth {depth} on the bench positions")
        counts = {}
        session = engine.uci({"Threads": str(threads)})
        timed = time_to_depth(session, positions, depth, cap_seconds, counts)
        nps = counts["nodes"] * 1000.0 / counts["ms"] if counts.get("ms") else None
        results[threads] = (nps, timed)
    one_nps, one_timed = results.get(1, (None, None))
    rows = []
    for threads, (nps, timed) in results.items():
        seconds = timed[0] if timed else None
        stopped = timed[1] if timed else 0
        speedup = nps / one_nps if nps and one_nps else None
        time_ratio = seconds / one_timed[0] if seconds and one_timed else None
        target = threads == 4
        seconds_text = fmt(seconds, " s", 2) + (f" ({stopped} stopped at {cap_seconds} s)"
                                                 if stopped else "")
        rows.append([f"{threads} thread{'s' if threads > 1 else ''}: nodes per second, go depth "
                     f"{depth} on the {len(positions)} bench positions", fmt(nps), "",
                     fmt(speedup, "x", 2) + " of 1 thread",
                     f"at least {THREAD_NPS_TARGET}x" if target else "",
                     verdict(speedup >= THREAD_NPS_TARGET if target and speedup else None)
                     if target else ""])
        rows.append([f"{threads} thread{'s' if threads > 1 else ''}: seconds to depth {depth} on "
                     f"the {len(positions)} bench positions", seconds_text, "",
                     fmt(time_ratio, "x", 2) + " of 1 thread",
                     f"at most {THREAD_TIME_TARGET}x" if target else "",
                     verdict(time_ratio <= THREAD_TIME_TARGET if target and time_ratio else None)
                     if target else ""])
    return rows


def xboard_bench(program, args, positions, seconds_each, setup=()):
    """The same for an xboard peer, from its thinking lines (time in centiseconds); setup
    holds the lines it gets after the handshake."""
    exe = find(program)
    if not exe:
        return None
    s = XboardEngine([exe] + list(args))
    try:
        s.handshake()
        s.send(*setup)
    except EngineError:
        s.close()
        return None
    per_position = []
    for moves in positions:
        s.new()
        s.force()
        for move in moves.split():
            s.usermove(move)
        s.post()
        s.st(seconds_each)
        try:
            reply = s.go(timeout=seconds_each + 30)
        except EngineError:
            break
        nodes = seconds = None
        for t in reply.thinking:
            if t["cs"] >= 5:
                seconds, nodes = t["cs"] / 100.0, t["nodes"]
        per_position.append((nodes, seconds))
        s.force()
    kib = s.peak_kib()
    s.close()
    return per_position, kib


# The most perft may take, as a multiple of Stockfish's time on the same machine.
PERFT_TARGET = 1.3

PEERS = [
    # name, protocol, extra arguments, lines after the handshake
    ("stockfish", "uci", [], []),
    ("toga2", "uci", [], []),
    ("glaurung", "uci", [], []),
    # GNU Chess speaks both protocols; its UCI mode reports nodes and time on "info" lines.
    ("gnuchess", "uci", ["--uci"], []),
    ("fairymax", "xboard", [], []),
    ("phalanx", "xboard", ["-b-"], []),  # no opening book: it would answer without searching
    ("hoichess", "xboard", ["-x"], ["book close"]),  # the same, by command
    ("sjeng", "xboard", [], []),
]
CLASSICAL = {"toga2", "glaurung", "gnuchess", "fairymax", "phalanx", "hoichess", "sjeng"}


# ----- Report ---------------------------------------------------------------------------------

def fmt(value, unit="", digits=0):
    if value is None:
        return NA
    if digits:
        return f"{value:,.{digits}f}{unit}"
    return f"{value:,.0f}{unit}"


def spread(values):
    values = [v for v in values if v is not None]
    return f" ({min(values):.2f}-{max(values):.2f})" if len(values) > 1 else ""


def verdict(ok):
    return "" if ok is None else ("yes" if ok else "no")


def machine_text():
    load = os.getloadavg()[0] if hasattr(os, "getloadavg") else 0.0
    commit = run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], 10)[1].strip()
    return (f"{processor_text()}, load average "
            f"{load:.1f} at the start; commit {commit or 'unknown'}; "
            f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC")


def build_text(build):
    """The measured build folder, and whether it was built with a profile (make pgo)."""
    pgo = ""
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            m = re.search(r"^ENGINE_PGO:\w+=(.*)$", f.read(), re.M)
            pgo = m.group(1).strip() if m else ""
    except OSError:
        pass
    kind = "profile-guided release build (`make pgo`)" if pgo == "use" else "release build"
    return f"`{os.path.basename(build.rstrip(os.sep))}/`, {kind}"


def plot(path, labels, ours, peers):
    """nodes per second by bench position, Sablemir against each peer, as a PNG."""
    gnuplot = find("gnuplot")
    if not gnuplot or not ours:
        return False
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "nps.dat")
        names = ["Sablemir"] + [name for name, _ in peers]
        with open(data, "w") as f:
            for i, label in enumerate(labels):
                row = [ours[i] if i < len(ours) else None]
                row += [values[i] if i < len(values) else None for _, values in peers]
                f.write(label + " " + " ".join("?" if v is None else f"{v:.0f}" for v in row)
                        + "\n")
        lines = [f"'{data}' using {c + 2}:xtic(1) with linespoints title '{n}'"
                 for c, n in enumerate(names)]
        script = "\n".join([
            "set terminal pngcairo size 1000,560 noenhanced" if pngcairo(gnuplot)
            else "set terminal png size 1000,560",
            f"set output '{path}'",
            "set datafile missing '?'",
            "set title 'Nodes per second by bench position (one thread)'",
            "set xlabel 'bench position'",
            "set ylabel 'nodes per second'",
            "set logscale y",
            "set key outside right",
            "set grid ytics",
            "plot " + ", ".join(lines),
        ])
        r = subprocess.run([gnuplot], input=script, text=True, capture_output=True, timeout=60)
        return r.returncode == 0 and os.path.exists(path)


def pngcairo(gnuplot):
    r = subprocess.run([gnuplot, "-e", "set terminal"], capture_output=True, text=True,
                       timeout=30)
    return "pngcairo" in (r.stdout + r.stderr)


def kept_profile(path):
    """The "## Profile" section of the existing file and all after it (instruction counts
    measured with callgrind, kept by hand), so that a new run of the tables keeps it."""
    try:
        with open(path) as f:
            text = f.read()
    except OSError:
        return ""
    start = text.find("\n## Profile")
    return text[start + 1:] if start >= 0 else ""


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="build directory")
    ap.add_argument("--runs", type=int, default=3, help="runs of each measurement (>= 3)")
    ap.add_argument("--depth", type=int, default=0, help="sablemir bench depth (0: default)")
    ap.add_argument("--perft-depth", type=int, default=6)
    ap.add_argument("--perft-repeat", type=int, default=3, help="perft timings per run")
    ap.add_argument("--peer-ms", type=int, default=500, help="UCI peers: ms per position")
    ap.add_argument("--peer-seconds", type=int, default=1, help="xboard peers: s per position")
    ap.add_argument("--time-depth", type=int, default=TIME_TO_DEPTH,
                    help="depth of the time-to-depth rows")
    ap.add_argument("--time-cap", type=int, default=TIME_TO_DEPTH_CAP,
                    help="seconds a time-to-depth search of one position may take")
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "performance.md"))
    ap.add_argument("--threads-only", action="store_true",
                    help="measure and print only the thread rows; write nothing")
    args = ap.parse_args()
    runs = max(3, args.runs)
    build = os.path.abspath(args.build)
    if not os.access(os.path.join(build, "bin", "sablemir"), os.X_OK):
        sys.exit(f"bench: no sablemir in {build}/bin (run make build first)")

    work = tempfile.mkdtemp(prefix="sablemir-bench-")
    data = os.path.join(ROOT, "data")
    if os.path.isdir(data):
        shutil.copytree(data, work, dirs_exist_ok=True)
    engine = Sablemir(build, work)
    positions = bench_positions()
    if not positions:
        sys.exit("bench: no bench positions found in engine/game/bench_positions.cpp")
    machine = machine_text()

    def log(text):
        print(f"[{time.strftime('%H:%M:%S')}] {text}", file=sys.stderr, flush=True)

    header = ["measure", "Sablemir", "peer", "ratio", "target", "met"]

    def table_of(rows):
        return ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)] + [
            "| " + " | ".join(row) + " |" for row in rows]

    if args.threads_only:
        rows = thread_rows(engine, positions, THREAD_DEPTH, args.time_cap, log)
        shutil.rmtree(work, ignore_errors=True)
        print(f"Machine: {machine}.")
        print("\n".join(table_of(rows)))
        return

    depth = args.perft_depth
    ours_perft, sf_perft, bench, evals, stest, mem = [], [], [], [], [], []
    arv, peers = [], {name: [] for name, _, _, _ in PEERS}
    depth_seconds = {name: [] for name, protocol, _, _ in [("Sablemir", "uci", [], [])] + PEERS
                     if protocol == "uci"}
    for r in range(runs):
        log(f"run {r + 1} of {runs}: perft {depth}")
        for _ in range(args.perft_repeat):  # short and noisy: alternated several times a run
            ours_perft.append(engine.perft(depth))
            sf_perft.append(stockfish_perft(depth))
        log(f"run {r + 1}: sablemir bench")
        bench.append(engine.bench(args.depth))
        log(f"run {r + 1}: evalspeed, stest, memory")
        evals.append(engine.evalspeed())
        stest.append(engine.stest())
        mem.append(engine.peak_memory())
        arv.append(engine.arvendel_memory())
        for name, protocol, extra, setup in PEERS:
            log(f"run {r + 1}: {name}")
            if protocol == "uci":
                peers[name].append(uci_bench(name, extra, positions, args.peer_ms))
            else:
                peers[name].append(xboard_bench(name, extra, positions, args.peer_seconds,
                                                setup))
        if r == 0:  # informational: one run
            log(f"run {r + 1}: time to depth {args.time_depth}")
            depth_seconds["Sablemir"].append(time_to_depth(engine.uci(), positions,
                                                           args.time_depth, args.time_cap))
            for name, protocol, extra, _ in PEERS:
                if protocol == "uci":
                    depth_seconds[name].append(time_to_depth(start_uci(name, extra), positions,
                                                             args.time_depth, args.time_cap))
    tables = engine.tables()
    threads = thread_rows(engine, positions, THREAD_DEPTH, args.time_cap, log)
    shutil.rmtree(work, ignore_errors=True)

    # Medians.
    perft_nodes = next((p[0] for p in ours_perft if p), None)
    our_perft_s = median(p[1] for p in ours_perft if p)
    sf_perft_s = median(p[1] for p in sf_perft if p)
    sf_nodes = next((p[0] for p in sf_perft if p), None)
    bench_nodes = next((b["nodes"] for b in bench if b), None)
    our_nps = median(b["nodes"] / b["seconds"] for b in bench if b and b["seconds"] > 0)
    count = max((len(b["positions"]) for b in bench if b), default=0)
    our_by_position = []
    for i in range(count):
        rates = [b["positions"][i][0] * 1000.0 / b["positions"][i][1] for b in bench
                 if b and i < len(b["positions"]) and b["positions"][i][1] > 0]
        our_by_position.append(median(rates))
    peer_nps, peer_by_position, peer_kib = {}, {}, {}
    for name, results in peers.items():
        ok = [res for res in results if res]
        totals = []
        for per_position, _ in ok:
            nodes = sum(n for n, s in per_position if n and s)
            secs = sum(s for n, s in per_position if n and s)
            totals.append(nodes / secs if secs > 0 else None)
        peer_nps[name] = median(totals)
        peer_kib[name] = median(kib for _, kib in ok)
        by = []
        for i in range(len(positions)):
            rates = [pp[i][0] / pp[i][1] for pp, _ in ok
                     if i < len(pp) and pp[i][0] and pp[i][1]]
            by.append(median(rates))
        peer_by_position[name] = by
    our_kib = median(mem)
    arv_ok = [a for a in arv if a and a[0]]
    arv_kib = median(a[0] for a in arv_ok)
    arv_qt = median(a[1] for a in arv_ok)
    arv_libs = median(a[2] for a in arv_ok)
    tables_kib = tables / 1024.0 if tables else None

    rows = []  # measure, Sablemir, peer, ratio, target, met
    perft_ratio = our_perft_s / sf_perft_s if our_perft_s and sf_perft_s else None
    rows.append([f"perft {depth} from the start: seconds ({fmt(perft_nodes)} nodes; "
                 f"Stockfish {fmt(sf_nodes)}), median of {len(ours_perft)} (range)",
                 fmt(our_perft_s, " s", 2) + spread(p[1] for p in ours_perft if p),
                 "Stockfish " + fmt(sf_perft_s, " s", 2) + spread(p[1] for p in sf_perft if p),
                 fmt(perft_ratio, "x", 2),
                 "at most %gx" % PERFT_TARGET,
                 verdict(None if perft_ratio is None else perft_ratio <= PERFT_TARGET)])
    for name, _, _, _ in PEERS:
        ratio = our_nps / peer_nps[name] if our_nps and peer_nps[name] else None
        classical = name in CLASSICAL
        rows.append([f"bench nodes per second ({fmt(bench_nodes)} nodes) vs {name}"
                     + ("" if classical else " (not a classical peer)"),
                     fmt(our_nps), f"{name} " + fmt(peer_nps[name]), fmt(ratio, "x", 2),
                     "above 1x" if classical else "",
                     verdict(None if ratio is None or not classical else ratio > 1.0)])
    rows.append(["evaluations per second, caches off (evalspeed)", fmt(median(evals)), "", "",
                 "", ""])
    st = median(stest)
    rows.append(["stest: 10 000 000 move generations, seconds", fmt(st, " s", 2), "",
                 "" if not st else fmt(1e7 / st, " per s"), "", ""])
    ratio = our_kib / tables_kib if our_kib and tables_kib else None
    rows.append(["Sablemir peak resident memory vs its tables", fmt(our_kib and our_kib / 1024,
                 " MiB", 1), "tables " + fmt(tables_kib and tables_kib / 1024, " MiB", 1),
                 fmt(ratio, "x", 3), "within 1.10x",
                 verdict(None if ratio is None else abs(ratio - 1.0) <= 0.10)])
    if arv_kib:
        own = arv_kib - (arv_libs or 0)
        ratio = own / tables_kib if tables_kib else None
        rows.append([f"Arvendel peak resident memory: {fmt(arv_kib / 1024, ' MiB', 1)} in all, "
                     f"{fmt(arv_libs and arv_libs / 1024, ' MiB', 1)} in shared libraries "
                     f"(Qt {fmt(arv_qt and arv_qt / 1024, ' MiB', 1)})",
                     fmt(own / 1024, " MiB", 1) + " without them",
                     "tables " + fmt(tables_kib and tables_kib / 1024, " MiB", 1),
                     fmt(ratio, "x", 3), "within 1.10x (+ toolkit)",
                     verdict(None if ratio is None else abs(ratio - 1.0) <= 0.10)])
    else:
        rows.append(["Arvendel peak resident memory", NA, "", "", "", ""])
    def depth_result(name):
        """A program's time-to-depth sum, the number of its searches stopped at the cap, and
        both as table text."""
        result = next((r for r in depth_seconds[name] if r), None)
        if not result:
            return None, 0, NA
        total, stopped = result
        text = fmt(total, " s", 2)
        if stopped:
            text += f" ({stopped} of {len(positions)} stopped at {args.time_cap} s)"
        return total, stopped, text

    ours_depth, ours_stopped, ours_text = depth_result("Sablemir")
    for name in depth_seconds:
        if name == "Sablemir":
            continue
        theirs, theirs_stopped, theirs_text = depth_result(name)
        ratio = fmt(ours_depth / theirs if ours_depth and theirs else None, "x", 2)
        if ours_stopped and theirs_stopped:
            ratio = "not comparable (both stopped)"
        elif ours_stopped and ratio != NA:
            ratio = "at least " + ratio
        elif theirs_stopped and ratio != NA:
            ratio = "at most " + ratio
        rows.append([f"seconds to depth {args.time_depth} on the {len(positions)} bench "
                     f"positions vs {name}'s to its own depth {args.time_depth} (informational)",
                     ours_text, f"{name} " + theirs_text, ratio, "", ""])
    for name, _, _, _ in PEERS:
        kib = peer_kib[name]
        rows.append([f"{name} peak resident memory", "", fmt(kib and kib / 1024, " MiB", 1),
                     "", "", ""])
    rows += threads

    table = table_of(rows)
    print("\n".join(table))

    out = os.path.abspath(args.out)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    png = os.path.splitext(out)[0] + "-nps.png"
    labels = [str(i + 1) for i in range(max(count, len(positions)))]
    plotted = plot(png, labels, our_by_position,
                   [(name, peer_by_position[name]) for name, _, _, _ in PEERS
                    if any(v for v in peer_by_position[name])])
    text = [
        "# Performance",
        "",
        "Written by `make bench` (tools/bench/bench.py): every figure is the median of "
        f"{runs} runs on one machine, one thread per program but in the thread rows.",
        "",
        f"Machine: {machine}.",
        "",
        f"Build: {build_text(build)}.",
        "",
        "\n".join(table),
        "",
        "How each figure is taken:",
        "",
        f"- perft: `sablemir perft {depth}` reports its own time; Stockfish's `go perft "
        f"{depth}` is timed from the command to its node count, after its start-up. The two "
        f"alternate {args.perft_repeat} times a run: on a shared machine a single timing "
        "of this length varies by a third.",
        "- bench: `sablemir bench` searches the bench positions to its fixed depth; each peer "
        f"searches the same positions for a fixed time ({args.peer_ms} ms for UCI peers, "
        f"{args.peer_seconds} s for xboard peers) and its nodes per second are its reported "
        "nodes over its reported time.",
        f"- time to depth: each UCI program (Sablemir in its UCI mode, without its book) "
        f"searches every bench position with `go depth {args.time_depth}` after `ucinewgame`; "
        "the seconds from `go` to `bestmove` are summed, in the first run only. The depths "
        "are each program's own and do not search the same tree. A search still short of the "
        f"depth after {args.time_cap} s is stopped and counts {args.time_cap} s (the table says "
        "how many were), which keeps the whole run near twenty minutes; a sum with stopped "
        "searches is a lower bound, and the ratio says \"at least\" or \"at most\".",
        f"- threads: Sablemir in its UCI mode with `Threads` set to each count "
        f"({', '.join(str(n) for n in thread_counts())}: no more than the machine's cores) "
        f"searches every bench position with `go depth {THREAD_DEPTH}` after `ucinewgame`, "
        "in the first run's place at the end; nodes per second are the nodes over the time "
        "of each search's last info line, summed, and the seconds are those from `go` to "
        "`bestmove`, summed. Each is set against one thread's.",
                "- evaluations per second: `sablemir evalspeed` (the evaluation without its caches); "
        "stest: the command \"stest\" sent to a WinBoard session, timed between its two "
        "output lines.",
        "- memory: the peak resident size (VmHWM) of a WinBoard session that searches one "
        "move, and of Arvendel a few seconds after start-up (offscreen), against the sizes "
        "that `sablemir tables` prints for the transposition table, the two evaluation "
        "caches, the two book slots and the comments table.",
        "",
    ]
    if plotted:
        text += [f"![nodes per second by bench position]({os.path.basename(png)})", ""]
    else:
        text += ["(No plot: gnuplot is not installed.)", ""]
    text += [kept_profile(out)]
    with open(out, "w") as f:
        f.write("\n".join(text))
    print(f"written: {out}" + (f" and {png}" if plotted else ""))


if __name__ == "__main__":
    main()
